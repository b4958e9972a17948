#include "editing/block_buffer.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>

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
                  MessageBoxes& boxes, const Memory& memory, Clipboard& clipboard, int operation) {
  if (operation == kBlockCut || operation == kBlockCopy) {
    // The keys reach the command whatever the menu shows; without a tag there is no block.
    if (!v.BlockTagged) return;
    // Shift+Delete may come while Shift still tags by keys: the tag ends where it stands.
    if (v.Tagging) EndTagging(ws, v, damage, w);
    bool cutting = operation == kBlockCut;
    // A copy changes no cell, so only a cut is a step of the history.
    std::optional<EditStep> step;
    if (cutting) step.emplace(history, ws, v);
    if (!CopyBlockToBuffer(ws, v, boxes, memory, cutting)) {
      if (step) step->cancel();
      return;
    }
    step.reset();
    TextGrid grid = BufferGrid(ws, v);
    clipboard.write(GridAsTabText(grid), GridAsHtml(grid));
    w.setMenuItemEnabled(res::kCmdCut, false);
    w.setMenuItemEnabled(res::kCmdCopy, false);
    w.setMenuItemEnabled(res::kCmdPaste, true);
    ws.EditButtonState = 4;
    v.BlockTagged = false;
    damage.mark(v, RepaintEditButtons | RepaintSelectorOn | RepaintCells);
  } else if (operation == kBlockPaste) {
    if (v.BlockTagged) return;
    if (clipboard.hasForeignText()) {
      PasteTextGrid(ws, v, history, damage, boxes,
                    ClipboardGrid(clipboard.html(), clipboard.plainText()));
      return;
    }
    {
      EditStep step(history, ws, v);
      PasteBuffer(ws, v);
    }
    damage.mark(v, RepaintSelectorOn | RepaintCells);
  }
}

TextGrid BufferGrid(const Worksheet& ws, const View& v) {
  TextGrid grid;
  if (!v.BlockBuffer) return grid;
  size_t shown = static_cast<size_t>(CellTextLength[ws.FieldSize]);
  for (int i = 0; i < v.BufferRows; ++i) {
    auto& row = grid.emplace_back();
    for (int j = 0; j < v.BufferDays; ++j) {
      const char* cell =
          v.BlockBuffer.get() + (static_cast<size_t>(i) * v.BufferDays + j) * kCellLength;
      // A cell that starts with a space shows nothing, on the screen as in the exports.
      std::string_view text(cell, cell[0] == ' ' ? 0 : shown);
      while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
      row.push_back(Cp1252AsUtf8(text));
    }
  }
  return grid;
}

void PasteTextGrid(Worksheet& ws, View& v, EditHistory& history, Damage& damage,
                   MessageBoxes& boxes, const TextGrid& grid) {
  int rows = static_cast<int>(grid.size());
  int days = 0;
  for (const auto& row : grid) days = std::max(days, static_cast<int>(row.size()));
  if (rows == 0 || days == 0) return;
  int s = v.SelectorName;
  int t = v.SelectorDay;
  int rowsLeft = std::max(ws.NameCount - s, 0);
  int daysLeft = std::max(ws.DayCount - t, 0);
  if (rows > rowsLeft || days > daysLeft) {
    std::string left = rows > rowsLeft
                           ? res::FormatNumbers(res::String(res::kPasteRowsLeft), {rows, rowsLeft})
                           : res::FormatNumbers(res::String(res::kPasteDaysLeft), {days, daysLeft});
    ShowAlert(boxes, res::String(res::kPasteBlockDoesNotFit).data(), left.c_str());
    return;
  }
  int limit = CellTextLength[ws.FieldSize];
  int shortened = 0;
  {
    EditStep step(history, ws, v);
    for (int i = 0; i < rows; ++i) {
      // A label row keeps its "~" cells; the grid row meant for it is passed over, as the
      // block buffer's paste does.
      if (ws.isLabel(s + i)) continue;
      for (size_t j = 0; j < grid[i].size(); ++j) {
        CellBytes cell = Utf8AsCellBytes(grid[i][j], limit);
        if (cell.shortened) ++shortened;
        char* target = ws.cell(s + i, t + static_cast<int>(j));
        std::memset(target, ' ', kCellLength);
        std::memcpy(target, cell.bytes.data(), cell.bytes.size());
      }
    }
  }
  damage.mark(v, RepaintSelectorOn | RepaintCells);
  if (shortened > 0) {
    ShowAlert(boxes, res::FormatNumbers(res::String(res::kPasteTextsCut), {shortened}).c_str(),
              res::String(res::kPasteToFitCells).data());
  }
}

void ShowPasteState(Worksheet& ws, View& v, Damage& damage, Window& menus, Clipboard& clipboard) {
  if (v.BlockTagged || v.Tagging) return;
  bool pasteable = v.BlockBuffer != nullptr || clipboard.hasForeignText();
  menus.setMenuItemEnabled(res::kCmdPaste, pasteable);
  int16_t state = pasteable ? 4 : 0;
  if (ws.EditButtonState == state) return;
  ws.EditButtonState = state;
  damage.mark(v, RepaintEditButtons);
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
