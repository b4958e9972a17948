#pragma once
// Cutting, copying and pasting a tagged block of cells through the block buffer, and the end
// of tagging: the tag dropped, or the block left tagged for a cut or copy.

namespace dl {

struct App;

enum BlockOperation : int { kBlockCut = 0, kBlockCopy = 1, kBlockPaste = 2 };

// Cut or copy the tagged block into the block buffer, or paste the buffer at the selector.
// When a new buffer cannot be had, the old buffer and the tag stay and the message is shown.
void BlockCommand(App& app, int operation);
// Releases the block buffer; the main window does so when it is destroyed.
void FreeBlockBuffer(App& app);
// The tag was dropped without a cut or copy.
void DropTag(App& app);
// Tagging ended with the block still tagged.
void EndTagging(App& app);

}  // namespace dl
