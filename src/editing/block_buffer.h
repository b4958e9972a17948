#pragma once
// Cutting, copying and pasting a tagged block of cells through the block buffer.

namespace dl {

struct App;

enum BlockOperation : int { kBlockCut = 0, kBlockCopy = 1, kBlockPaste = 2 };

// Cut or copy the tagged block into the block buffer, or paste the buffer at the selector.
// When a new buffer cannot be had, the old buffer and the tag stay and the message is shown.
void BlockCommand(App& app, int operation);
// Releases the block buffer; the main window does so when it is destroyed.
void FreeBlockBuffer(App& app);

}  // namespace dl
