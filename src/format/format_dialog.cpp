/*
 * Lets the user change the worksheet's field size, week count, start date, title and footers in
 * one modal dialog. FormatCommand opens an edit step around the whole run; within it
 * RunFormatDialog fills the controls from the worksheet, and OK writes them back through the Apply
 * functions. ApplyWeeks and ApplyStartDate come first because they can refuse a value and keep the
 * dialog open, while the others report no failure. Once the dialog has ended, FormatCommand
 * converts the cells if need be and marks the window for redrawing.
 */
#include "format/format_dialog.h"

#include <cstring>
#include <string>
#include <vector>

#include "format/calendar.h"
#include "model/dates.h"
#include "model/edit_history.h"
#include "model/text.h"
#include "platform/dialog_host.h"
#include "platform/message_boxes.h"
#include "resources/dutyloom/dialogs.h"
#include "resources/dutyloom/ids.h"
#include "resources/dutyloom/strings.h"
#include "shell/app.h"

namespace dl {

namespace {

// The number in the week edit: its first two characters, leading spaces skipped, an optional
// minus sign, then digits; no digits give 0.
int WeekEditNumber(const std::string& text) {
  // Two characters bound the result to -9 through 99, so callers can narrow it to int16_t: "-5"
  // gives -5, " 7" gives 7 and "1x" gives 1.
  std::string_view s(text.data(), text.size() < 2 ? text.size() : 2);
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool minus = i < s.size() && s[i] == '-';
  if (minus) ++i;
  int value = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') value = value * 10 + (s[i++] - '0');
  return minus ? -value : value;
}

// A text of the dialog cut to the field's length.
std::string FieldText(Dialog& dialog, int id, size_t length) {
  std::string text = dialog.text(id);
  if (text.size() > length) text.resize(length);
  return text;
}

class FormatDialogEvents : public DialogEvents {
 public:
  FormatDialogEvents(Worksheet& ws, EditHistory& history, const View& view,
                     const CalendarServices& services)
      : ws_(ws), history_(history), view_(view), services_(services) {}

  void onInit(Dialog& d) override {
    const Worksheet& ws = ws_;
    d.setChecked(res::kFmtFieldSize0 + ws.FieldSize, true);
    d.setTextLimit(res::kFmtWeeks, 2);
    d.setText(res::kFmtWeeks, std::string_view(ws.headerField(header::kWeeksText), 2));
    d.setTextLimit(res::kFmtStartDate, 11);
    d.setText(res::kFmtStartDate, std::string_view(ws.headerField(header::kStartDate), 11));

    std::string_view title(ws.headerField(header::kTitle), kTitleLength);
    // The title is stored centred between spaces; untrimmed, they would fill the edit up to its
    // limit and leave no room for typing.
    title = TrimSpaces(title);
    d.setTextLimit(res::kFmtTitle, kTitleLength);
    d.setText(res::kFmtTitle, title);

    d.setTextLimit(res::kFmtFooter1, kFooterLength);
    d.setText(res::kFmtFooter1, std::string_view(ws.Footers->data(), kFooterLength));
    d.setTextLimit(res::kFmtFooter2, kFooterLength);
    d.setText(res::kFmtFooter2, std::string_view(ws.Footers->data() + 81, kFooterLength));
  }

  void onCommand(Dialog& d, int id) override {
    switch (id) {
      case res::kIdOk:
        // The week count goes in before the date is looked at, so a refused date leaves the new
        // count in the worksheet while the dialog stays open.
        if (!ApplyWeeks(ws_, history_, view_, d, services_.boxes, services_.memory) ||
            !ApplyStartDate(ws_, d, services_.boxes)) {
          return;
        }
        ApplyFieldSize(d);
        ApplyTitleAndFooters(ws_, history_, view_, d);
        d.end(1);
        break;
      case res::kIdCancel:
        d.end(0);
        break;
      case res::kFmtHelp:
        services_.help.open(res::kHelpFormat);
        break;
      case res::kFmtCalendar: {
        // Twelve zero bytes with at most 11 copied over them leave the text ended by a zero. The
        // date chosen goes only into the edit; the worksheet gets it from ApplyStartDate on OK.
        char buffer[12] = {};
        std::string date = FieldText(d, res::kFmtStartDate, 11);
        std::memcpy(buffer, date.data(), date.size());
        if (OpenStartDateCalendar(services_, buffer)) d.setText(res::kFmtStartDate, buffer);
        break;
      }
      default:
        break;
    }
  }

  // The arrows act when the mouse button is released, on the code they sent while it was held,
  // so that holding an arrow changes the count only once.
  void onScroll(Dialog& d, int id, ScrollCode code, int position) override {
    if (id != res::kFmtWeeksScroll) return;
    if (code == ScrollCode::EndScroll && (LastWeeksScrollCode == ScrollCode::LineUp ||
                                          LastWeeksScrollCode == ScrollCode::LineDown)) {
      int n = WeekEditNumber(d.text(res::kFmtWeeks));
      if (LastWeeksScrollCode == ScrollCode::LineUp && n < kMaxWeeks) ++n;
      if (LastWeeksScrollCode == ScrollCode::LineDown && n > 1) --n;
      d.setText(res::kFmtWeeks, NumberText(static_cast<int16_t>(n), false, 2));
    }
    LastWeeksScrollCode = code;
  }

 private:
  void ApplyFieldSize(Dialog& d) {
    // Relies on the four button ids being consecutive; with none checked the mode is 0. FieldSize
    // and the digit in the header are written together so that they agree.
    int16_t mode = 0;
    for (int16_t m = 0; m < 4; ++m) {
      if (d.isChecked(res::kFmtFieldSize0 + m)) {
        mode = m;
        break;
      }
    }
    ws_.FieldSize = mode;
    ws_.headerField(header::kFieldSizeDigit)[0] = static_cast<char>('0' + mode);
  }

  Worksheet& ws_;
  EditHistory& history_;
  const View& view_;
  const CalendarServices& services_;
  // The code the week scroll bar sent last.
  ScrollCode LastWeeksScrollCode = ScrollCode::EndScroll;
};

}  // namespace

bool RunFormatDialog(App& app) {
  CalendarServices services{app.platform.dialogs, app.platform.boxes, app.platform.help,
                            app.platform.clock, app.memory};
  FormatDialogEvents events(app.ws, app.history, app.view, services);
  return app.platform.dialogs.runModal(res::FormatDialog(), events) == 1;
}

bool ApplyWeeks(Worksheet& ws, EditHistory& history, const View& view, Dialog& dialog,
                MessageBoxes& boxes, const Memory& memory) {
  int n = WeekEditNumber(dialog.text(res::kFmtWeeks));
  if (n == ws.WeekCount) return true;
  if (n < 1 || n > kMaxWeeks) {
    std::string line1 = NumberText(static_cast<int16_t>(n), false, 2);
    line1 += res::String(res::kWeeksIsWrong);
    ShowAlert(boxes, line1.c_str(), res::String(res::kValidWeeksRange).data());
    return false;
  }

  // Every new row is obtained before any old one is given up, so that a failed allocation
  // leaves the worksheet exactly as it was.
  int days = 7 * n;
  // Going from 4 weeks to 6 copies 28 days and leaves the other 14 as NewRow made them; going from
  // 6 to 4 copies 28 and drops the last 14.
  int kept = ws.DayCount < days ? ws.DayCount : days;
  std::vector<std::unique_ptr<char[]>> rows;
  rows.reserve(static_cast<size_t>(ws.NameCount));
  for (int i = 0; i < ws.NameCount; ++i) {
    std::unique_ptr<char[]> row = NewRow(memory, days, ws.isLabel(i));
    if (!row) {
      ShowAlert(boxes, res::String(res::kUnableToAllocateMemory).data());
      return false;
    }
    std::memcpy(row.get(), ws.row(i), static_cast<size_t>(kept) * kCellLength);
    rows.push_back(std::move(row));
  }
  // Opened after the last point at which the change can be refused, and before the first change to
  // the worksheet.
  EditStep step(history, ws, view);
  for (int i = 0; i < ws.NameCount; ++i) (*ws.Rows)[i] = std::move(rows[i]);

  ws.WeekCount = static_cast<int16_t>(n);
  ws.DayCount = static_cast<int16_t>(days);
  StoreWeeksText(ws);
  RebuildDayDates(ws);
  return true;
}

bool ApplyStartDate(Worksheet& ws, Dialog& dialog, MessageBoxes& boxes) {
  char text[12] = {};
  std::string typed = FieldText(dialog, res::kFmtStartDate, 11);
  std::memcpy(text, typed.data(), typed.size());
  int16_t weekday = 0;
  int16_t week = DateTextToWeek(text, &weekday);
  if (week < 0 || week > kLastWeek - 9) {
    ShowAlert(boxes, res::String(res::kDateIsInvalid).data());
    return false;
  }
  std::memcpy(ws.headerField(header::kStartDate), text, 11);
  ws.headerField(header::kStartDate)[11] = 0;
  // ApplyWeeks may have returned early or rebuilt the dates from the old start date, so they are
  // rebuilt here whatever it did.
  RebuildDayDates(ws);
  return true;
}

void ApplyTitleAndFooters(Worksheet& ws, EditHistory& history, const View& view, Dialog& dialog) {
  std::string typed = FieldText(dialog, res::kFmtTitle, kTitleLength);
  char title[kTitleLength];
  std::memset(title, ' ', kTitleLength);
  // When the spare places are odd in number the extra space goes to the right: 5 spare give 2
  // before the title and 3 after. FieldText has cut the text to kTitleLength, so the difference
  // cannot be negative.
  std::memcpy(title + (kTitleLength - typed.size()) / 2, typed.data(), typed.size());
  if (std::memcmp(title, ws.headerField(header::kTitle), kTitleLength) != 0) {
    EditStep step(history, ws, view);
    std::memcpy(ws.headerField(header::kTitle), title, kTitleLength);
    ws.headerField(header::kTitle)[kTitleLength] = 0;
  }

  const int footers[2] = {res::kFmtFooter1, res::kFmtFooter2};
  for (int line = 0; line < 2; ++line) {
    std::string footer = FieldText(dialog, footers[line], kFooterLength);
    // Padded to the full length, the text can be compared with the stored one byte by byte, and an
    // unchanged footer opens no edit step.
    footer.resize(kFooterLength, ' ');
    char* stored = ws.Footers->data() + 81 * line;
    if (std::memcmp(footer.data(), stored, kFooterLength) != 0) {
      EditStep step(history, ws, view);
      std::memcpy(stored, footer.data(), kFooterLength);
      stored[kFooterLength] = 0;
    }
  }
}

void FormatCommand(App& app) {
  // Day 0 exists whatever week count the dialog leaves, while an old position might lie past the
  // new last day.
  app.view.SelectorName = app.view.SelectorDay = 0;
  app.view.FirstVisibleName = app.view.FirstVisibleDay = 0;
  // Taken before the dialog overwrites FieldSize, so that cells are converted only on a change to
  // size 0 and not when it was 0 already.
  int16_t fieldSizeBefore = app.ws.FieldSize;
  {
    // Whatever the dialog applied, OK or not, is one step.
    EditStep step(app.history, app.ws, app.view);
    if (!RunFormatDialog(app)) step.cancel();
    // The smallest field size shows one mark per cell, so the texts become marks.
    if (app.ws.FieldSize == 0 && fieldSizeBefore != 0) ConvertCellsToMarks(app.ws);
  }
  std::memset(app.ws.EditBuffer.data(), ' ', 11);
  app.ws.EditBuffer[11] = 0;
  // Has to follow the dialog, since the range comes from the DayCount it leaves.
  app.platform.window.setScrollRange(ScrollBar::Horizontal, 0, app.ws.DayCount, false);
  app.damage.markWholeWindow(app.view);
}

}  // namespace dl
