#pragma once
// Cutting, copying and pasting a tagged block of cells through the block buffer and the
// desktop's clipboard, and the end of tagging: the tag dropped, or the block left tagged for a
// cut or copy.

#include "display/damage.h"
#include "editing/clipboard_grid.h"
#include "model/edit_history.h"
#include "model/view.h"
#include "model/worksheet.h"
#include "platform/clipboard.h"
#include "platform/memory.h"
#include "platform/message_boxes.h"
#include "platform/window.h"

namespace dl {

enum BlockOperation : int { kBlockCut = 0, kBlockCopy = 1, kBlockPaste = 2 };

// Cut or copy the tagged block into the block buffer and onto the clipboard, or paste at the
// selector: the clipboard's text when another program put it there since the last cut or copy,
// else the block buffer. When a new buffer cannot be had, the old buffer and the tag stay and
// the message is shown. Cut and copy do nothing without a tagged block, paste nothing with one.
// The Edit menu's items follow what can be done next.
void BlockCommand(Worksheet& ws, View& v, EditHistory& history, Damage& damage, Window& menus,
                  MessageBoxes& boxes, const Memory& memory, Clipboard& clipboard, int operation);
// The block buffer's cells as the texts a spreadsheet shows: each cell's shown characters
// without trailing spaces; label rows and cells that start with a space are empty.
TextGrid BufferGrid(const Worksheet& ws, const View& v);
// Pastes a grid of texts with its top-left at the selector as one undo step, a label row of the
// worksheet taking a grid row and keeping its cells. A grid that would run past the last name or
// day is refused with a message before anything changes; texts cut to fit are counted in a
// message after the paste.
void PasteTextGrid(Worksheet& ws, View& v, EditHistory& history, Damage& damage,
                   MessageBoxes& boxes, const TextGrid& grid);
// Offers Paste, in the menu and as the paste button, whenever no block is tagged and the block
// buffer or the clipboard has something to paste.
void ShowPasteState(Worksheet& ws, View& v, Damage& damage, Window& menus, Clipboard& clipboard);
// Releases the block buffer; the main window does so when it is destroyed.
void FreeBlockBuffer(View& v);
// The tag was dropped without a cut or copy.
void DropTag(Worksheet& ws, View& v, Damage& damage, Window& menus);
// Tagging ended with the block still tagged.
void EndTagging(Worksheet& ws, View& v, Damage& damage, Window& menus);

}  // namespace dl
