#pragma once
// Batch mode: loads a worksheet read-only, writes the outputs the command line asks for and
// ends, with no window and every message on standard error.
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "cmdline/command_line.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/http.h"
#include "platform/memory.h"
#include "platform/message_boxes.h"
#include "platform/printing.h"
#include "platform/profile.h"

namespace dl {

// The host's services batch mode works with; it needs no window and no dialogs, and only reads
// the settings file.
struct BatchServices {
  FileSystem& files;
  // The settings file, for the shift codes.
  Profile& profile;
  std::string settingsPath;
  Clock& clock;
  Printing& printing;
  // Every failure is one message here.
  MessageBoxes& boxes;
  const Memory& memory;
  // Where the roster check's lines go: standard output.
  std::FILE* findings;
  // The calendar server's transport for --publish; null where none is.
  Http* http = nullptr;
  // Where a line for the user that is no failure goes (the summary of a publish).
  std::function<void(std::string_view)> print;
};

// Message boxes for a program without a window: each text is one line on a stream after
// "dutyloom: ", its lines joined; a question is answered No, or Cancel where it offers one, so
// that nothing is done on the user's behalf.
class StreamMessageBoxes : public MessageBoxes {
 public:
  explicit StreamMessageBoxes(std::FILE* stream) : stream_(stream) {}
  void warning(std::string_view text) override;
  bool question(std::string_view text, std::string_view caption, bool yesIsDefault) override;
  Answer questionOrCancel(std::string_view text, std::string_view caption,
                          bool yesIsDefault) override;
  Answer questionWithButtons(std::string_view text, std::string_view caption, std::string_view yes,
                             std::string_view no, std::string_view cancel) override;
  bool keepsWholeLines() const override { return true; }

 private:
  std::FILE* stream_;
};

// The text of a message box as one line: its non-empty lines joined by a space where the text
// reads on (after "," or ".", or before a lower-case letter), else by ": ".
std::string OneLine(std::string_view text);

// Runs batch mode for a command line whose file has been made absolute: loads the worksheet
// into a worksheet of its own and writes the outputs from it; returns the exit code. The
// worksheet file is only read: neither it, a backup nor the settings are written.
int RunBatch(const BatchServices& services, const CommandLine& commandLine);

}  // namespace dl
