#pragma once
// The window's Publish Calendars dialog: the collection's URL, a progress bar over the
// calendars with Cancel, and the outcome in one line.
#include <string>

#include "model/worksheet.h"
#include "platform/clock.h"
#include "platform/dialog_host.h"
#include "platform/file_system.h"
#include "platform/http.h"
#include "platform/profile.h"

namespace dl {

// What the dialog works with; the shell's router builds it.
struct PublishDialogContext {
  DialogHost& dialogs;
  FileSystem& files;
  // The settings file, which remembers the URL and holds the shift codes.
  Profile& profile;
  std::string settingsPath;
  Clock& clock;
  // Null where the program has no transport; the dialog then says the server cannot be reached.
  Http* http;
  const Worksheet& ws;
  // The worksheet's file name, for the roster's title when it has none.
  std::string worksheetFile;
};

// Runs the dialog modally; the worksheet is only read.
void PublishCalendarsCommand(const PublishDialogContext& context);

}  // namespace dl
