/*
 * Turns the argument list into one CommandLine value, or into a refusal carrying its message.
 * Arguments are read left to right into the fields, and the checks that need several options at
 * once wait until the loop is done. Paths stay as typed until MakePathsAbsolute rewrites them
 * against a working directory.
 */
#include "cmdline/command_line.h"

#include <string_view>

#include "resources/dutyloom/strings.h"

namespace dl {

namespace {

std::string Text(int id) {
  return std::string(res::String(id));
}

// The option that takes a value, and where the value goes.
struct ValueOption {
  std::string_view name;
  // Null for --print, whose style name is checked once all arguments are read.
  std::string CommandLine::*value;
};

constexpr ValueOption kValueOptions[] = {
    {"--csv", &CommandLine::csv},
    {"--ics", &CommandLine::ics},
    {"--pdf", &CommandLine::pdf},
    {"--hours", &CommandLine::hours},
    {"--ics-ward", &CommandLine::icsWard},
    {"--publish", &CommandLine::publish},
    {"--print", nullptr},
};

// Starts from a fresh CommandLine, so nothing read before the error survives and batch() is false.
CommandLine Refused(std::string error) {
  CommandLine c;
  c.action = CommandLine::Action::Usage;
  c.error = std::move(error);
  return c;
}

}  // namespace

// The index of a name is the number stored in printStyle, so the order must follow the print
// styles.
const char* const PrintStyleNames[kPrintStyleCount] = {
    "master-calendar", "master-matrix", "individual-calendar", "individual-list", "loading-day",
    "loading-person",  "hours"};

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine c;
  std::string style;
  bool fileGiven = false;
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" is taken for an option, and refused as unknown, unless "--" came before it.
    if (optionsEnded || arg.empty() || arg[0] != '-') {
      if (arg.empty()) return Refused(Text(res::kCmdNoFileGiven));
      if (fileGiven) return Refused(Text(res::kCmdExtraFile) + arg);
      c.file = arg;
      fileGiven = true;
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    // Help and version end the reading at once: later arguments go unchecked, but an error further
    // left has already been returned.
    if (arg == "--help") {
      c.action = CommandLine::Action::Help;
      return c;
    }
    if (arg == "--version") {
      c.action = CommandLine::Action::Version;
      return c;
    }
    if (arg == "--check") {
      if (c.check) return Refused(arg + Text(res::kCmdGivenTwice));
      c.check = true;
      continue;
    }
    size_t equals = arg.find('=');
    std::string name = arg.substr(0, equals);
    const ValueOption* option = nullptr;
    for (const ValueOption& o : kValueOptions) {
      if (o.name == name) option = &o;
    }
    if (!option) return Refused(Text(res::kCmdUnknownOption) + name);
    std::string value;
    // "--csv=" yields an empty value and is refused below, without taking the next argument. The
    // separate form takes the next argument whatever it is, even one starting with "-".
    if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      value = args[++i];
    }
    if (value.empty()) return Refused(Text(res::kCmdMissingArgument) + name);
    std::string& slot = option->value ? c.*(option->value) : style;
    // Empty values were refused above, so a filled slot can only mean that the option came before.
    if (!slot.empty()) return Refused(name + Text(res::kCmdGivenTwice));
    slot = value;
  }
  // Checked after the loop so that --print and --pdf may come in either order; each needs the
  // other.
  if (!style.empty()) {
    for (int i = 0; i < kPrintStyleCount; ++i) {
      if (style == PrintStyleNames[i]) c.printStyle = i;
    }
    if (c.printStyle < 0) return Refused(Text(res::kCmdUnknownStyle) + style);
    if (c.pdf.empty()) return Refused(Text(res::kCmdPrintWithoutPdf));
  } else if (!c.pdf.empty()) {
    return Refused(Text(res::kCmdPdfWithoutPrint));
  }
  if (c.batch() && !fileGiven) return Refused(Text(res::kCmdNoFileGiven));
  return c;
}

std::string AbsolutePath(const std::string& path, const std::string& workingDirectory) {
  if (path.empty()) return path;
  std::string full =
      path[0] == '/' || workingDirectory.empty() ? path : workingDirectory + "/" + path;
  // Rebuilds the path part by part: "./b//c" in "/home/a" is joined to "/home/a/./b//c" and comes
  // out as "/home/a/b/c".
  std::string out;
  size_t i = 0;
  while (i < full.size()) {
    size_t end = full.find('/', i);
    if (end == std::string::npos) end = full.size();
    std::string_view part(full.data() + i, end - i);
    if (!part.empty() && part != ".") {
      if (!out.empty() || full[0] == '/') out += '/';
      out += part;
    }
    i = end + 1;
  }
  if (out.empty()) return full[0] == '/' ? "/" : ".";
  return out;
}

void MakePathsAbsolute(CommandLine& c, const std::string& workingDirectory) {
  // An output not asked for stays empty, which batch() relies on. The publish URL is left out,
  // since joining and slash removal would spoil it.
  for (std::string* path : {&c.file, &c.csv, &c.ics, &c.pdf, &c.hours, &c.icsWard}) {
    *path = AbsolutePath(*path, workingDirectory);
  }
}

std::string UsageText() {
  return Text(res::kCmdUsage);
}

}  // namespace dl
