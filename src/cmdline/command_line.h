#pragma once
// The program's arguments: a worksheet to open, or batch mode, which writes exports of a
// worksheet and ends without a window.
#include <string>
#include <vector>

#include "print/print_job.h"

namespace dl {

// The exit codes of the program.
enum ExitCode : int {
  kExitDone = 0,
  kExitOutputNotMade = 1,
  kExitUsage = 2,
  kExitFileNotLoaded = 3,
  // The roster check found breaches of its rules, or cells it could not check.
  kExitFindings = 4,
};

struct CommandLine {
  enum class Action {
    Run,      // open the window, or run the batch when an output is asked for
    Help,     // print the usage
    Version,  // print the program's version
    Usage,    // the arguments are wrong: error says how
  };
  Action action = Action::Run;
  // The worksheet file as given; empty when none was.
  std::string file;
  // The outputs of batch mode; empty when not asked for.
  std::string csv;
  std::string ics;
  std::string pdf;
  std::string hours;
  // Whether the roster check's findings are asked for.
  bool check = false;
  std::string icsWard;
  // The calendar collection --publish names, a URL.
  std::string publish;
  // The print style --print names, a PrintStyle; -1 when none is asked for.
  int printStyle = -1;
  // The text of a usage error, without the program's name.
  std::string error;

  // Whether an output was asked for, so that no window opens.
  bool batch() const {
    return check || !csv.empty() || !ics.empty() || !pdf.empty() || !hours.empty() ||
           !icsWard.empty() || !publish.empty();
  }
};

// The names --print takes, in the order of the print styles.
extern const char* const PrintStyleNames[kPrintStyleCount];

// Reads the arguments after the program's name. "--" ends the options, so that a file name
// may start with "-"; an option's value follows it or comes after "=".
CommandLine ParseCommandLine(const std::vector<std::string>& args);
// A path relative to the working directory made absolute, with "." components and repeated
// slashes dropped; ".." stays, since a link may stand before it.
std::string AbsolutePath(const std::string& path, const std::string& workingDirectory);
// Makes the worksheet file and every output absolute.
void MakePathsAbsolute(CommandLine& commandLine, const std::string& workingDirectory);
// The usage text --help prints, ending with a line break.
std::string UsageText();

}  // namespace dl
