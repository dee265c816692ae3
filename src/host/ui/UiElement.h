#pragma once

#include <string>

#include "host/Canvas.h"

namespace vellary::host {

enum class UiKind { Panel, Image, Text, Button, Sound };
enum class TextAlign { Left, Center, Right };

// Canvas pixels, origin bottom-left.
struct Vec2 {
    float x = 0, y = 0;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

// One element of a screen's UI as the scene file describes it and the game changes it.
struct UiElement {
    Element id;
    UiKind kind = UiKind::Panel;
    std::string tag;   // unique within the screen; "" when none
    std::string name;  // a button without one is named after its handler, others after the tag
    Element parent;    // visibility and draw order nest under it; positions stay canvas ones
    Vec2 pos;          // where the pivot sits on the canvas
    Vec2 size;         // width, height
    Vec2 pivot{0.5f, 0.5f};        // point of the element's own rectangle, 0-1
    Color color;                   // fill (panel, image, button) or the text colour (text)
    Color textColor = kTextColor;  // a button's or image's label colour
    std::string text;
    float font = 32;  // px
    bool bold = false;
    TextAlign align = TextAlign::Center;
    float rotation = 0;           // degrees about the pivot, counter-clockwise positive
    float scale = 1;              // uniform, about the pivot
    std::string shape = "plain";  // images: plain|arrow|gauge|needle|banner|star|circle|level|ring
    float radius = 0;             // corner radius, px
    std::string clip;             // sound source: assets/sounds/<clip>.ogg; "" = none
    bool loop = false;
    float volume = 1;  // 0-1
    bool active = true;
    // A dialog: while it is shown, the buttons drawn under it take no touch and no focus.
    bool modal = false;
    // A dialog's safe and main choice: the focus ring starts on it, and Enter, Space or the
    // gamepad's A press it while no ring is up.
    bool isDefault = false;
    std::string handler;  // buttons: the controller's handler it calls

    // The canvas rectangle after scale (rotation is not applied; hits use this box).
    float Left() const { return pos.x - pivot.x * size.x * scale; }
    float Bottom() const { return pos.y - pivot.y * size.y * scale; }
    float Right() const { return Left() + size.x * scale; }
    float Top() const { return Bottom() + size.y * scale; }
    bool Contains(float x, float y) const {
        return x >= Left() && x <= Right() && y >= Bottom() && y <= Top();
    }
};

const char* KindName(UiKind kind);
const char* AlignName(TextAlign align);

}  // namespace vellary::host
