#include "editing/block_buffer.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <optional>

#include "display/repaint.h"
#include "model/block_tag.h"
#include "model/edit_history.h"
#include "model/text.h"
#include "platform/message_boxes.h"
#include "resources/dutyloom/ids.h"
#include "resources/dutyloom/strings.h"
#include "shell/app.h"

namespace dl {

namespace {

// Takes the tagged block into a new buffer, blanking the person cells when cutting. 1 when the
// buffer could not be had; then nothing has changed.
int CopyBlockToBuffer(App& app, bool cutting) {
  Worksheet& ws = app.ws;
  View& v = app.view;
  BlockRect b = NormaliseBlock(v);
  int rows = b.lastName - b.firstName + 1;
  int days = b.lastDay - b.firstDay + 1;
  // The largest block, 128 names by 70 days, takes 98,560 bytes: the size is counted in size_t.
  size_t rowBytes = static_cast<size_t>(days) * kCellLength;
  std::unique_ptr<char[]> buffer;
  if (app.memory.available(kMemoryBlockBuffer)) {
    buffer.reset(new (std::nothrow) char[static_cast<size_t>(rows) * rowBytes]);
  }
  if (!buffer) {
    ShowAlert(app.platform.boxes, res::String(res::kUnableToAllocateMemory).data());
    return 1;
  }
  for (int i = 0; i < rows; ++i) {
    int name = b.firstName + i;
    char* target = buffer.get() + static_cast<size_t>(i) * rowBytes;
    if (ws.isLabel(name)) {
      std::memset(target, ' ', rowBytes);
      continue;
    }
    char* source = ws.cell(name, b.firstDay);
    std::memcpy(target, source, rowBytes);
    if (cutting) std::memset(source, ' ', rowBytes);
  }
  // The old buffer goes only now, when the new one holds the block.
  v.BlockBuffer = std::move(buffer);
  v.BufferRows = static_cast<int16_t>(rows);
  v.BufferDays = static_cast<int16_t>(days);
  return 0;
}

void PasteBuffer(App& app) {
  Worksheet& ws = app.ws;
  const View& v = app.view;
  if (!v.BlockBuffer) return;
  int s = v.SelectorName;
  int t = v.SelectorDay;
  int days = std::min<int>(v.BufferDays, ws.DayCount - t);
  if (days <= 0) return;
  size_t rowBytes = static_cast<size_t>(v.BufferDays) * kCellLength;
  for (int i = 0; i < v.BufferRows && s + i < ws.NameCount; ++i) {
    // A label row keeps its "~" cells and the buffer row meant for it is passed over.
    if (ws.isLabel(s + i)) continue;
    std::memcpy(ws.cell(s + i, t), v.BlockBuffer.get() + static_cast<size_t>(i) * rowBytes,
                static_cast<size_t>(days) * kCellLength);
  }
}

}  // namespace

void BlockCommand(App& app, int operation) {
  Window& w = app.platform.window;
  if (operation == kBlockCut || operation == kBlockCopy) {
    bool cutting = operation == kBlockCut;
    // A copy changes no cell, so only a cut is a step of the history.
    std::optional<EditStep> step;
    if (cutting) step.emplace(app.history, app.ws, app.view);
    if (CopyBlockToBuffer(app, cutting) != 0) return;
    step.reset();
    if (cutting) app.ws.Altered = 1;
    w.setMenuItemEnabled(res::kCmdCut, false);
    w.setMenuItemEnabled(res::kCmdCopy, false);
    w.setMenuItemEnabled(res::kCmdPaste, true);
    app.ws.EditButtonState = 4;
    app.view.BlockTagged = 0;
    RepaintRegions(app, RepaintEditButtons | RepaintSelectorOn | RepaintCells);
  } else if (operation == kBlockPaste) {
    if (app.view.BlockTagged != 0) return;
    app.ws.Altered = 1;
    {
      EditStep step(app.history, app.ws, app.view);
      PasteBuffer(app);
    }
    RepaintRegions(app, RepaintSelectorOn | RepaintCells);
  }
}

void FreeBlockBuffer(App& app) {
  app.view.BlockBuffer.reset();
  app.view.BufferRows = 0;
  app.view.BufferDays = 0;
}

void DropTag(App& app) {
  app.platform.window.setMenuItemEnabled(res::kCmdCut, false);
  app.platform.window.setMenuItemEnabled(res::kCmdCopy, false);
  app.ws.EditButtonState = 0;
  app.view.BlockTagged = 0;
  RepaintRegions(app, RepaintEditButtons | RepaintSelectorOn | RepaintCells);
}

void EndTagging(App& app) {
  app.platform.window.setMenuItemEnabled(res::kCmdCut, true);
  app.platform.window.setMenuItemEnabled(res::kCmdCopy, true);
  app.platform.window.setMenuItemEnabled(res::kCmdPaste, false);
  app.ws.EditButtonState = 3;
  app.view.FirstVisibleName = app.view.SavedFirstName;
  app.view.FirstVisibleDay = app.view.SavedFirstDay;
  RepaintRegions(app, RepaintEditButtons | RepaintNamesAndCells | RepaintDateHeader);
  app.view.Tagging = 0;
  app.view.TaggingByKeys = 0;
}

}  // namespace dl
