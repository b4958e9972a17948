#include "cmdline/batch.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "export/csv_export.h"
#include "export/export_text.h"
#include "export/hours_csv.h"
#include "export/icalendar_export.h"
#include "export/output_file.h"
#include "files/file_object.h"
#include "files/worksheet_io.h"
#include "loading/loading.h"
#include "model/dates.h"
#include "model/view.h"
#include "model/worksheet.h"
#include "platform/printing.h"
#include "print/print_job.h"
#include "publish/caldav_publish.h"
#include "resources/dutyloom/strings.h"
#include "resources/version.h"
#include "shifts/hours.h"
#include "shifts/roster_check.h"

namespace dl {

namespace {

std::string Text(int id) {
  return std::string(res::String(id));
}

// A printer that counts the pages it is given, so that a document without any can be told apart
// from a printed one.
class CountingDevice : public PrintDevice {
 public:
  // The output file is named as the user gave it, as every other output is.
  CountingDevice(PrintDevice& device, std::string given) : device_(device), given_(given) {}
  std::string printerName() override { return device_.printerName(); }
  bool printsToFile() override { return device_.printsToFile(); }
  std::string outputFile() override { return given_; }
  bool setLandscape() override { return device_.setLandscape(); }
  int resolutionX() override { return device_.resolutionX(); }
  int resolutionY() override { return device_.resolutionY(); }
  int printableWidthMm() override { return device_.printableWidthMm(); }
  int printableHeightMm() override { return device_.printableHeightMm(); }
  bool startDocument(std::string_view name) override { return device_.startDocument(name); }
  bool startPage() override {
    ++pages;
    return device_.startPage();
  }
  bool endPage() override { return device_.endPage(); }
  bool endDocument() override { return device_.endDocument(); }
  void abortDocument() override { device_.abortDocument(); }
  Canvas& canvas() override { return device_.canvas(); }
  int pages = 0;

 private:
  PrintDevice& device_;
  std::string given_;
};

class Batch {
 public:
  Batch(const BatchServices& services, const CommandLine& c)
      : services_(services),
        files_(services.files),
        boxes_(services.boxes),
        c_(c),
        file_(services.files, services.boxes) {}

  int run() {
    int16_t weekday = 0;
    if (TodayWeek(services_.clock, &weekday) < 0) {
      say(Text(res::kComputerDateNotCorrect));
      return kExitOutputNotMade;
    }
    if (!ObtainWorksheetTables(ws_)) {
      ShowAlert(boxes_, Text(res::kUnableToAllocateMemory).c_str());
      return kExitOutputNotMade;
    }
    ResetWorksheet(ws_, view_, services_.clock);

    if (int code = checkFile(); code != kExitDone) return code;
    worksheet_ = files_.resolveLinks(c_.file);
    worksheetIdentity_ = files_.fileIdentity(c_.file);
    if (!c_.pdf.empty() && !claim(c_.pdf)) return kExitUsage;
    if (!c_.csv.empty() && !claim(c_.csv)) return kExitUsage;
    if (!c_.ics.empty() && !claim(c_.ics)) return kExitUsage;
    if (!c_.hours.empty() && !claim(c_.hours)) return kExitUsage;
    if (!c_.icsWard.empty() && !claim(c_.icsWard)) return kExitUsage;

    file_.setFileName(c_.file);
    if (!ReadWorksheetFile(file_, ws_, view_, boxes_, services_.memory)) return kExitFileNotLoaded;
    ws_.HasFileName = true;

    ShiftCodeTable codes;
    if (!c_.ics.empty() || !c_.hours.empty() || c_.printStyle == kPrintHours || c_.check ||
        !c_.icsWard.empty() || !c_.publish.empty()) {
      codes = readCodes();
    }
    std::string title = RosterTitle(ws_, c_.file);
    std::vector<CalendarFile> calendars;
    if (!c_.ics.empty()) {
      calendars = WorksheetCalendars(ws_, codes, services_.clock.utcNow(), ProgramVersion, title);
      for (const CalendarFile& calendar : calendars) {
        if (!claim(c_.ics + "/" + calendar.fileName)) return kExitUsage;
      }
    }

    int result = kExitDone;
    if (!c_.pdf.empty() && !print(codes)) result = kExitOutputNotMade;
    if (!c_.csv.empty() && !ReplaceFile(files_, c_.csv, WorksheetCsv(ws_))) {
      say(Text(res::kCmdUnableToWrite) + c_.csv);
      result = kExitOutputNotMade;
    }
    if (!c_.ics.empty() && !writeCalendars(calendars)) result = kExitOutputNotMade;
    if (!c_.icsWard.empty()) {
      std::string ward =
          WardCalendarText(ws_, codes, services_.clock.utcNow(), ProgramVersion, title);
      if (!ReplaceFile(files_, c_.icsWard, ward)) {
        say(Text(res::kCmdUnableToWrite) + c_.icsWard);
        result = kExitOutputNotMade;
      }
    }
    if (!c_.publish.empty() && !publish(codes, title)) result = kExitOutputNotMade;
    if (!c_.hours.empty()) {
      WorksheetHours hours;
      ComputeHours(ws_, codes, hours);
      if (!ReplaceFile(files_, c_.hours, HoursCsv(ws_, hours))) {
        say(Text(res::kCmdUnableToWrite) + c_.hours);
        result = kExitOutputNotMade;
      }
    }
    // An output not made is the failure to report; the check's lines are printed all the same.
    if (c_.check && printCheck(codes) && result == kExitDone) result = kExitFindings;
    return result;
  }

 private:
  void say(const std::string& line) { boxes_.warning(line); }

  // The shift codes of the settings file; each line that does not read is named, and the
  // outputs are made without it.
  ShiftCodeTable readCodes() {
    ShiftCodeTable codes = ReadShiftCodes(services_.profile, services_.settingsPath);
    for (const std::string& line : codes.unread) say(Text(res::kCmdShiftCodeNotRead) + line);
    return codes;
  }

  // Prints each finding of the roster check, then each cell it could not check, one line each
  // in UTF-8; true when a line was printed, since a roster with a cell not checked has not been
  // shown to keep the rules.
  bool printCheck(const ShiftCodeTable& codes) {
    ReadRules rules = ReadCheckRules(services_.profile, services_.settingsPath);
    for (const std::string& line : rules.unread) say(Text(res::kCmdCheckRuleNotRead) + line);
    RosterCheck check;
    CheckRoster(ws_, codes, rules.rules, check);
    std::string out;
    for (const RosterFinding& f : check.findings) out += ExportUtf8(FindingText(ws_, f)) + "\n";
    for (const UncountedCell& cell : check.notChecked) {
      out += ExportUtf8(NotCheckedText(ws_, cell)) + "\n";
    }
    std::fwrite(out.data(), 1, out.size(), services_.findings);
    std::fflush(services_.findings);
    return !out.empty();
  }

  // Whether the worksheet file can be read, before anything else is done with it.
  int checkFile() {
    if (!files_.exists(c_.file)) {
      say(Text(res::kCmdFileMissing) + c_.file);
      return kExitFileNotLoaded;
    }
    if (files_.isDirectory(c_.file)) {
      say(Text(res::kCmdFileIsDirectory) + c_.file);
      return kExitFileNotLoaded;
    }
    FileHandle handle = files_.open(c_.file, OpenMode::Read);
    if (handle == kNoFile) {
      say(Text(res::kCmdFileUnreadable) + c_.file);
      return kExitFileNotLoaded;
    }
    files_.close(handle);
    return kExitDone;
  }

  // Takes a path for an output; false, after the message, when it leads to the worksheet file
  // (by a symbolic or a hard link too) or to a path another output has taken.
  bool claim(const std::string& path) {
    std::string resolved = ResolvedOutputPath(files_, path);
    std::optional<FileIdentity> identity = files_.fileIdentity(path);
    if (resolved == worksheet_ || (identity && identity == worksheetIdentity_)) {
      say(Text(res::kCmdOutputIsWorksheet) + path);
      return false;
    }
    for (const std::string& taken : claimed_) {
      if (taken == resolved) {
        say(Text(res::kCmdSameOutput) + path);
        return false;
      }
    }
    claimed_.push_back(resolved);
    return true;
  }

  // Prints every week in the chosen style on a fresh printer at its defaults, as the print
  // dialog would offer it, to the PDF file. The printer itself writes the file beside its place
  // and renames it when complete, and leaves none when no page was printed. True when printed.
  bool print(const ShiftCodeTable& codes) {
    // A link keeps leading to the file, as it does for the other outputs.
    std::string target = files_.exists(c_.pdf) ? files_.resolveLinks(c_.pdf) : c_.pdf;
    std::unique_ptr<PrintDevice> device = services_.printing.openPrinter(target);
    if (!device) {
      say(Text(res::kCmdUnableToWrite) + c_.pdf);
      return false;
    }
    CountingDevice counting(*device, c_.pdf);
    PrintOutcome outcome =
        PrintDocument(PrintSource{ws_, loading_, boxes_, services_.memory, codes,
                                  ReadCheckRules(services_.profile, services_.settingsPath).rules},
                      counting, c_.printStyle, kAllWeeks, nullptr);
    // Refusals and write failures have said why.
    if (outcome != PrintOutcome::Printed) return false;
    if (counting.pages == 0) {
      say(Text(res::kCmdNoPageToPrint));
      return false;
    }
    return true;
  }

  // Every calendar is written in full before the first takes its place, so that a failure
  // leaves the directory as it was. True when every calendar took its place.
  bool writeCalendars(const std::vector<CalendarFile>& calendars) {
    if (calendars.empty()) {
      say(Text(res::kCmdNothingToExport));
      return false;
    }
    // A directory made for the calendars goes again when they cannot be written.
    bool made = false;
    if (!files_.isDirectory(c_.ics)) {
      if (files_.makeDirectory(c_.ics) != 0) {
        say(Text(res::kCmdUnableToMakeDirectory) + c_.ics);
        return false;
      }
      made = true;
    }
    std::vector<StagedFile> staged;
    for (const CalendarFile& calendar : calendars) {
      std::string path = c_.ics + "/" + calendar.fileName;
      StagedFile file;
      if (!StageFile(files_, path, calendar.text, &file, ".ics", false)) {
        for (StagedFile& s : staged) DiscardStaged(files_, s);
        say(Text(res::kCmdUnableToWrite) + path);
        if (made) files_.removeDirectory(c_.ics);
        return false;
      }
      staged.push_back(file);
    }
    // The directories are forced to the disk once, after the last file took its place.
    std::vector<std::string> directories;
    bool ok = true;
    for (size_t i = 0; i < staged.size(); ++i) {
      if (!CommitStaged(files_, staged[i])) {
        for (size_t j = i + 1; j < staged.size(); ++j) DiscardStaged(files_, staged[j]);
        say(Text(res::kCmdUnableToWrite) + c_.ics + "/" + calendars[i].fileName);
        if (made) files_.removeDirectory(c_.ics);
        ok = false;
        break;
      }
      std::string directory = staged[i].target.substr(0, staged[i].target.find_last_of('/'));
      if (directory.empty()) directory = "/";
      if (std::find(directories.begin(), directories.end(), directory) == directories.end())
        directories.push_back(directory);
    }
    for (const std::string& directory : directories) files_.flushDirectory(directory);
    return ok;
  }

  // Publishes the people's calendars to the collection --publish names; true when every one is
  // up to date, after the summary line.
  bool publish(const ShiftCodeTable& codes, const std::string& title) {
    PublishTarget target;
    Login login;
    if (std::string error = PreparePublish(files_, c_.publish, &target, &login); !error.empty()) {
      say(error);
      return false;
    }
    std::vector<PersonEvents> people = WorksheetPeopleEvents(ws_, codes, title);
    if (people.empty()) {
      say(Text(res::kCmdNothingToExport));
      return false;
    }
    if (!services_.http) {
      say(Text(res::kPublishUnreachable) + c_.publish);
      return false;
    }
    PublishReport report = PublishCalendars(
        *services_.http, target, login, people, WorksheetDayDate(ws_, 0),
        WorksheetDayDate(ws_, ws_.DayCount - 1), services_.clock.utcNow(), ProgramVersion, nullptr);
    if (report.failure != PublishReport::Failure::None) {
      say(PublishFailureLine(report, c_.publish));
      return false;
    }
    if (services_.print) services_.print(PublishSummaryLine(report));
    return true;
  }

  const BatchServices& services_;
  FileSystem& files_;
  MessageBoxes& boxes_;
  const CommandLine& c_;
  // What the worksheet is loaded into and printed from.
  Worksheet ws_;
  View view_;
  Loading loading_;
  FileObject file_;
  std::string worksheet_;
  std::optional<FileIdentity> worksheetIdentity_;
  // The files the outputs finally name, links followed.
  std::vector<std::string> claimed_;
};

}  // namespace

std::string OneLine(std::string_view text) {
  std::string line;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view part = text.substr(start, end - start);
    if (!part.empty() && part.back() == '\r') part.remove_suffix(1);
    if (!part.empty()) {
      if (!line.empty()) {
        bool readsOn =
            line.back() == ',' || line.back() == '.' || (part[0] >= 'a' && part[0] <= 'z');
        line += readsOn ? " " : ": ";
      }
      line += part;
    }
    start = end + 1;
  }
  return line;
}

void StreamMessageBoxes::warning(std::string_view text) {
  std::string line = "dutyloom: " + OneLine(text) + "\n";
  std::fwrite(line.data(), 1, line.size(), stream_);
  std::fflush(stream_);
}

bool StreamMessageBoxes::question(std::string_view text, std::string_view, bool) {
  warning(text);
  return false;
}

MessageBoxes::Answer StreamMessageBoxes::questionOrCancel(std::string_view text, std::string_view,
                                                          bool) {
  warning(text);
  return Answer::Cancel;
}

MessageBoxes::Answer StreamMessageBoxes::questionWithButtons(std::string_view text,
                                                             std::string_view, std::string_view,
                                                             std::string_view, std::string_view) {
  warning(text);
  return Answer::Cancel;
}

int RunBatch(const BatchServices& services, const CommandLine& commandLine) {
  return Batch(services, commandLine).run();
}

}  // namespace dl
