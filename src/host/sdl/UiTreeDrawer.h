#pragma once

namespace vellary::host {

class UiRenderer;
class UiTree;

// Draws the screen's UI elements in their order: each shown element's shape, then its text.
// A button is drawn 15 % darker while a press that began on it is held over it.
void DrawUiTree(UiRenderer& renderer, const UiTree& ui);

}  // namespace vellary::host
