/*
 * Turns a worksheet's weeks into dialog rows and the user's choice back into a bit mask. The init
 * handler works out how many rows the worksheet needs, labels those and disables the rest. The
 * command handler then reads the same rows when OK is pressed, and the mask travels back as the
 * dialog's integer result. The row count set at init bounds each later loop, so init has to run
 * before any command.
 */
#include "print/weeks_dialog.h"

#include <cstring>

#include "model/dates.h"
#include "platform/dialog_host.h"
#include "resources/dutyloom/dialogs.h"
#include "resources/dutyloom/ids.h"

namespace dl {

namespace {

class WeeksToPrint : public DialogEvents {
 public:
  WeeksToPrint(Help& help, const Worksheet& ws, bool calendarWeeks)
      : help_(help), ws_(ws), calendarWeeks_(calendarWeeks) {}

  void onInit(Dialog& d) override {
    char start[kDateTextLength + 1];
    std::memcpy(start, ws_.headerField(header::kStartDate), kDateTextLength);
    start[kDateTextLength] = 0;
    int16_t weekday = 0;
    int16_t week = DateTextToWeek(start, &weekday);
    listed_ = ws_.WeekCount;
    // Four weeks starting on a Wednesday touch five Sunday-to-Saturday weeks, hence the extra row.
    if (calendarWeeks_ && weekday != 0) ++listed_;
    // The labels take the date at this offset: 0 picks the Sunday, while a Wednesday start keeps 3
    // and picks characters 33 to 43.
    if (calendarWeeks_) weekday = 0;
    for (int row = 0; row < res::kWeeksRows; ++row) {
      if (row < listed_) {
        char texts[77];
        WeekDateTexts(week + row, texts);
        d.setChecked(res::kWeeksFirstPrint + row, true);
        d.setText(res::kWeeksFirstPrint + row, std::string_view(texts + 11 * weekday, 11));
      } else {
        d.setEnabled(res::kWeeksFirstOmit + row, false);
        d.setEnabled(res::kWeeksFirstPrint + row, false);
      }
    }
  }

  void onCommand(Dialog& d, int id) override {
    switch (id) {
      case res::kIdOk: {
        unsigned mask = 0;
        for (int row = 0; row < listed_; ++row) {
          // Rows 0 and 2 on Print give 1 | 4 = 5.
          if (d.isChecked(res::kWeeksFirstPrint + row)) mask |= 1u << row;
        }
        d.end(static_cast<int>(mask));
        break;
      }
      case res::kIdCancel:
        d.end(0);
        break;
      case res::kWeeksHelp:
        help_.open(res::kHelpWeeksToPrint);
        break;
      case res::kWeeksOmitAll:
      case res::kWeeksPrintAll:
        for (int row = 0; row < listed_; ++row) {
          d.setChecked(res::kWeeksFirstOmit + row, id == res::kWeeksOmitAll);
          d.setChecked(res::kWeeksFirstPrint + row, id == res::kWeeksPrintAll);
        }
        break;
      default:
        break;
    }
  }

 private:
  Help& help_;
  const Worksheet& ws_;
  bool calendarWeeks_;
  int listed_ = 0;
};

}  // namespace

uint16_t WeeksToPrintDialog(DialogHost& dialogs, Help& help, const Worksheet& ws,
                            bool calendarWeeks) {
  WeeksToPrint events(help, ws, calendarWeeks);
  int result = dialogs.runModal(res::WeeksToPrintDialog(), events);
  // A dialog closed from its frame or one that failed returns no mask.
  return result > 0 ? static_cast<uint16_t>(result) : 0;
}

}  // namespace dl
