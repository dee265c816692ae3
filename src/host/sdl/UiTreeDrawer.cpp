#include "host/sdl/UiTreeDrawer.h"

#include "host/sdl/UiRenderer.h"
#include "host/ui/UiTree.h"

namespace vellary::host {

namespace {

shaders::UiShape ShapeOf(const UiElement& element) {
    const bool square = element.radius <= 0 && element.rotation == 0;
    if (element.kind != UiKind::Image) return square ? shaders::kFlat : shaders::kPlain;
    const std::string& s = element.shape;
    if (s == "circle") return shaders::kCircle;
    if (s == "arrow") return shaders::kArrow;
    if (s == "gauge") return shaders::kGauge;
    if (s == "needle") return shaders::kNeedle;
    if (s == "banner") return shaders::kBanner;
    if (s == "star") return shaders::kStar;
    if (s == "level") return shaders::kLevel;
    if (s == "ring") return shaders::kRing;
    return square ? shaders::kFlat : shaders::kPlain;
}

// The focus ring: the game's gold, 6 px out from the button.
constexpr Color kFocusRing{1, 0.69f, 0.13f, 1};
constexpr float kFocusGap = 6;

// Button feedback: 15 % darker while held.
Color Darker(Color c) {
    return {c.r * 0.85f, c.g * 0.85f, c.b * 0.85f, c.a};
}

}  // namespace

void DrawUiTree(UiRenderer& renderer, const UiTree& ui) {
    const Element pressed = ui.PressedButton();
    const Element focused = ui.Focused();
    for (const UiElement& element : ui.Elements()) {
        if (element.kind == UiKind::Sound || !ui.IsShown(element.id)) continue;
        const UiPlacement place{element.pos.x,   element.pos.y,   element.size.x,   element.size.y,
                                element.pivot.x, element.pivot.y, element.rotation, element.scale};
        const bool held = element.kind == UiKind::Button && element.id == pressed;
        if (element.kind != UiKind::Text) {
            const Color fill = held ? Darker(element.color) : element.color;
            renderer.DrawShape(place, ShapeOf(element), fill, element.radius);
        }
        if (!element.text.empty()) {
            const Color ink = element.kind == UiKind::Text ? element.color : element.textColor;
            renderer.DrawText(place, element.text, element.font, element.bold, element.align, ink);
        }
        if (element.id == focused) {
            // The gamepad's focus ring: a band just outside the button's edge.
            const UiPlacement ring{place.x,
                                   place.y,
                                   place.width + kFocusGap * 2,
                                   place.height + kFocusGap * 2,
                                   place.pivotX,
                                   place.pivotY,
                                   place.rotation,
                                   place.scale};
            renderer.DrawShape(ring, shaders::kRing, kFocusRing, element.radius + kFocusGap);
        }
    }
}

}  // namespace vellary::host
