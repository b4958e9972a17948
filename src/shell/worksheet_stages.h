#pragma once
// The memory of the worksheet and the pieces the App keeps beside it, obtained in twelve
// start-up stages that a test can make fail one by one.
#include <memory>

#include "model/worksheet.h"

namespace dl {

struct App;

// Obtains the worksheet's tables, the file object and the buttons in twelve stages; 0 when all
// succeeded, 1 when a stage failed (the message has been shown and AllocStage tells how far it
// came).
int AllocateWorksheet(App& app);
// Releases exactly the stages AllocateWorksheet obtained, in reverse order.
void FreeWorksheet(App& app);
// Allocates a row of DayCount cells as NewRow over the App's memory gate does.
std::unique_ptr<char[]> NewRow(App& app, int dayCount, bool label);

}  // namespace dl
