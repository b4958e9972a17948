// Weak stand-ins for two painters of the status line and the button bar, so that the editing
// code links where those painters are absent. A real definition elsewhere always replaces them.
#include "display/butn3d.h"
#include "editing/keyboard.h"

namespace dl {

[[gnu::weak]] void BUTN3D::press(Window&, Clock&) {}

[[gnu::weak]] void PaintBufferText(App&) {}

}  // namespace dl
