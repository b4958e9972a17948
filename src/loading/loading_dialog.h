#pragma once
// The loading dialog: the counts of one day or one person, stepped through with a scroll bar.
#include "loading/loading.h"
#include "model/worksheet.h"
#include "platform/dialog_host.h"
#include "platform/help.h"
#include "platform/memory.h"
#include "platform/message_boxes.h"

namespace dl {

// What the loading dialog works with: the worksheet it counts, the loading state it keeps while
// it is up, and the services it shows itself, its help and its messages through.
struct LoadingDialogContext {
  const Worksheet& ws;
  Loading& loading;
  DialogHost& dialogs;
  MessageBoxes& boxes;
  Help& help;
  const Memory& memory;
};

// Shows the loading of every day starting at day; when its buffers cannot be had it says
// "Unable to allocate memory" and does not open.
void OpenLoadingByDay(const LoadingDialogContext& context, int day);
// Shows the loading of every person starting at name; the buffers as for OpenLoadingByDay.
void OpenLoadingByPerson(const LoadingDialogContext& context, int name);

}  // namespace dl
