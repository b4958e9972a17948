#pragma once
// Cutting, copying and pasting a tagged block of cells through the block buffer, and the end
// of tagging: the tag dropped, or the block left tagged for a cut or copy.

#include "display/damage.h"
#include "model/edit_history.h"
#include "model/view.h"
#include "model/worksheet.h"
#include "platform/memory.h"
#include "platform/message_boxes.h"
#include "platform/window.h"

namespace dl {

enum BlockOperation : int { kBlockCut = 0, kBlockCopy = 1, kBlockPaste = 2 };

// Cut or copy the tagged block into the block buffer, or paste the buffer at the selector.
// When a new buffer cannot be had, the old buffer and the tag stay and the message is shown.
// The Edit menu's items follow what can be done next.
void BlockCommand(Worksheet& ws, View& v, EditHistory& history, Damage& damage, Window& menus,
                  MessageBoxes& boxes, const Memory& memory, int operation);
// Releases the block buffer; the main window does so when it is destroyed.
void FreeBlockBuffer(View& v);
// The tag was dropped without a cut or copy.
void DropTag(Worksheet& ws, View& v, Damage& damage, Window& menus);
// Tagging ended with the block still tagged.
void EndTagging(Worksheet& ws, View& v, Damage& damage, Window& menus);

}  // namespace dl
