#include "host/sdl/UiTreeDrawer.h"

#include "host/sdl/UiRenderer.h"
#include "host/ui/UiTree.h"

namespace vellary {

void DrawUiTree(UiRenderer&, const UiTree&) {}

}  // namespace vellary
