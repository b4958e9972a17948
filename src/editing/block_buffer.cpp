#include "editing/block_buffer.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <optional>

#include "display/damage.h"
#include "model/block_tag.h"
#include "model/edit_history.h"
#include "model/text.h"
#include "platform/message_boxes.h"
#include "resources/dutyloom/ids.h"
#include "resources/dutyloom/strings.h"

namespace dl {

namespace {

// Takes the tagged block into a new buffer, blanking the person cells when cutting. False when
// the buffer could not be had; then nothing has changed.
bool CopyBlockToBuffer(Worksheet& ws, View& v, MessageBoxes& boxes, const Memory& memory,
                       bool cutting) {
  BlockRect b = NormaliseBlock(v);
  int rows = b.lastName - b.firstName + 1;
  int days = b.lastDay - b.firstDay + 1;
  // The largest block, 128 names by 70 days, takes 98,560 bytes: the size is counted in size_t.
  size_t rowBytes = static_cast<size_t>(days) * kCellLength;
  std::unique_ptr<char[]> buffer;
  if (memory.available(kMemoryBlockBuffer)) {
    buffer.reset(new (std::nothrow) char[static_cast<size_t>(rows) * rowBytes]);
  }
  if (!buffer) {
    ShowAlert(boxes, res::String(res::kUnableToAllocateMemory).data());
    return false;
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
  return true;
}

void PasteBuffer(Worksheet& ws, const View& v) {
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

void BlockCommand(Worksheet& ws, View& v, EditHistory& history, Damage& damage, Window& w,
                  MessageBoxes& boxes, const Memory& memory, int operation) {
  if (operation == kBlockCut || operation == kBlockCopy) {
    bool cutting = operation == kBlockCut;
    // A copy changes no cell, so only a cut is a step of the history.
    std::optional<EditStep> step;
    if (cutting) step.emplace(history, ws, v);
    if (!CopyBlockToBuffer(ws, v, boxes, memory, cutting)) {
      if (step) step->cancel();
      return;
    }
    step.reset();
    w.setMenuItemEnabled(res::kCmdCut, false);
    w.setMenuItemEnabled(res::kCmdCopy, false);
    w.setMenuItemEnabled(res::kCmdPaste, true);
    ws.EditButtonState = 4;
    v.BlockTagged = false;
    damage.mark(v, RepaintEditButtons | RepaintSelectorOn | RepaintCells);
  } else if (operation == kBlockPaste) {
    if (v.BlockTagged) return;
    {
      EditStep step(history, ws, v);
      PasteBuffer(ws, v);
    }
    damage.mark(v, RepaintSelectorOn | RepaintCells);
  }
}

void FreeBlockBuffer(View& v) {
  v.BlockBuffer.reset();
  v.BufferRows = 0;
  v.BufferDays = 0;
}

void DropTag(Worksheet& ws, View& v, Damage& damage, Window& menus) {
  menus.setMenuItemEnabled(res::kCmdCut, false);
  menus.setMenuItemEnabled(res::kCmdCopy, false);
  ws.EditButtonState = 0;
  v.BlockTagged = false;
  damage.mark(v, RepaintEditButtons | RepaintSelectorOn | RepaintCells);
}

void EndTagging(Worksheet& ws, View& v, Damage& damage, Window& menus) {
  menus.setMenuItemEnabled(res::kCmdCut, true);
  menus.setMenuItemEnabled(res::kCmdCopy, true);
  menus.setMenuItemEnabled(res::kCmdPaste, false);
  ws.EditButtonState = 3;
  v.FirstVisibleName = v.SavedFirstName;
  v.FirstVisibleDay = v.SavedFirstDay;
  damage.mark(v, RepaintEditButtons | RepaintNamesAndCells | RepaintDateHeader);
  v.Tagging = false;
  v.TaggingByKeys = false;
}

}  // namespace dl
