/*
 * Runs the modal publish dialog, with the whole publish carried out inside one command handler. A
 * start command has the URL checked, collects the worksheet's events and stays in publish until
 * PublishCalendars returns its report. Meanwhile the progress callback moves done_ and total_,
 * which onPaint turns into the bar, and hands cancelled_ back through its return value. running_
 * decides whether the cancel command closes the dialog or only asks the publish to stop.
 */
#include "publish/publish_dialog.h"

#include <cstdio>

#include "export/export_text.h"
#include "export/icalendar_export.h"
#include "publish/caldav_publish.h"
#include "resources/dutyloom/dialogs.h"
#include "resources/dutyloom/ids.h"
#include "resources/dutyloom/strings.h"
#include "resources/version.h"
#include "shifts/shift_codes.h"

namespace dl {

namespace {

std::string Text(int id) {
  return std::string(res::String(id));
}

constexpr size_t kMaxUrlLength = 1024;

class PublishEvents : public DialogEvents {
 public:
  explicit PublishEvents(const PublishDialogContext& c) : c_(c) {}

  void onInit(Dialog& d) override {
    d.setTextLimit(res::kPublishUrl, static_cast<int>(kMaxUrlLength));
    d.setText(res::kPublishUrl,
              c_.profile.readString(c_.settingsPath, res::String(res::kProgramName),
                                    res::String(res::kPublishUrlKey), "", kMaxUrlLength));
    d.setFocus(res::kPublishUrl);
  }

  void onCommand(Dialog& d, int id) override {
    if (id == res::kIdCancel) {
      // The dialog may end only while nothing runs, because publish still writes to its controls
      // after PublishCalendars returns.
      if (!running_) {
        d.end(0);
        return;
      }
      // The requests under way end first; the publish then reports what it did.
      cancelled_ = true;
      d.setText(res::kPublishStatus, Text(res::kPublishCancelling));
      return;
    }
    // running_ keeps a second start from nesting inside the first.
    if ((id == res::kPublishStart || id == res::kIdOk) && !running_) publish(d);
  }

  void onPaint(Dialog& d) override {
    // The bar stands where the template keeps the progress text's place, in dialog units of
    // 6 x 13 pixel base units.
    Rect bar{8 * 6 / 4, 38 * 13 / 8, (8 + 244) * 6 / 4, (38 + 8) * 13 / 8};
    std::unique_ptr<Canvas> canvas = d.canvas();
    canvas->setPen({PenStyle::Solid, 1, kBlack});
    canvas->setBrush(Brush::solid(kWhite));
    canvas->rectangle(bar);
    // Both counts are 0 until the first publish, which leaves the bar empty and keeps the division
    // below from a zero total. Afterwards they hold their last values, so the bar stays until the
    // next start.
    if (total_ > 0 && done_ > 0) {
      Rect filled = bar;
      filled.left += 1;
      filled.top += 1;
      filled.bottom -= 1;
      // The multiplication must come first: with 1 of 4 done, done_ / total_ alone is 0 in
      // integers, and the bar would stay empty until the last calendar.
      filled.right = filled.left + (bar.width() - 2) * done_ / total_;
      FillBox(*canvas, Rect{filled.left, filled.top, filled.right + 1, filled.bottom + 1},
              Rgb(0, 0, 128));
    }
  }

 private:
  void publish(Dialog& d) {
    std::string url = d.text(res::kPublishUrl);
    PublishTarget target;
    Login login;
    if (std::string error = PreparePublish(c_.files, url, &target, &login); !error.empty()) {
      d.setText(res::kPublishStatus, error);
      return;
    }
    // Saved only once PreparePublish has accepted the URL, so a refused one is never remembered.
    c_.profile.writeString(c_.settingsPath, res::String(res::kProgramName),
                           res::String(res::kPublishUrlKey), url);
    ShiftCodeTable codes = ReadShiftCodes(c_.profile, c_.settingsPath);
    std::vector<PersonEvents> people =
        WorksheetPeopleEvents(c_.ws, codes, RosterTitle(c_.ws, c_.worksheetFile));
    if (people.empty()) {
      d.setText(res::kPublishStatus, Text(res::kCmdNothingToExport));
      return;
    }
    if (!c_.http) {
      d.setText(res::kPublishStatus, Text(res::kPublishUnreachable) + url);
      return;
    }
    running_ = true;
    cancelled_ = false;
    done_ = 0;
    total_ = static_cast<int>(people.size());
    d.setEnabled(res::kPublishStart, false);
    d.setEnabled(res::kPublishUrl, false);
    d.setText(res::kIdCancel, Text(res::kPublishCancelButton));
    d.setText(res::kPublishStatus, "");
    PublishReport report = PublishCalendars(
        *c_.http, target, login, people, WorksheetDayDate(c_.ws, 0),
        WorksheetDayDate(c_.ws, c_.ws.DayCount - 1), c_.clock.utcNow(), ProgramVersion,
        [&](int done, int total) {
          // A repeated count skips the redraw, but the callback still answers with the cancel
          // flag.
          if (done != done_ || total != total_) {
            done_ = done;
            total_ = total;
            char caption[128];
            // The resource text is the format itself, so its conversions must take two ints, done
            // before total. A longer result is cut to fit the buffer.
            std::snprintf(caption, sizeof caption,
                          std::string(Text(res::kPublishProgressCaption)).c_str(), done, total);
            d.setCaption(caption);
            d.repaintAll();
          }
          return !cancelled_;
        });
    running_ = false;
    // A report of Cancelled takes the failure line too.
    std::string line = report.failure == PublishReport::Failure::None
                           ? PublishSummaryLine(report)
                           : PublishFailureLine(report, url);
    d.setText(res::kPublishStatus, line);
    // The caption carries the outcome too, where window lists and screen readers see it.
    d.setCaption(Text(res::kPublishDialogCaption) + line);
    d.setText(res::kIdCancel, Text(res::kPublishCloseButton));
    d.setEnabled(res::kPublishStart, true);
    d.setEnabled(res::kPublishUrl, true);
    d.repaintAll();
  }

  // Only a reference: the context must outlive the dialog, which the modal run in
  // PublishCalendarsCommand ensures.
  const PublishDialogContext& c_;
  bool running_ = false;
  bool cancelled_ = false;
  int done_ = 0;
  int total_ = 0;
};

}  // namespace

void PublishCalendarsCommand(const PublishDialogContext& context) {
  PublishEvents events(context);
  context.dialogs.runModal(res::PublishDialog(), events);
}

}  // namespace dl
