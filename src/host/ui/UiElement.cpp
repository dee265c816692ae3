/*
 * Turns element kinds and text alignments into fixed lowercase words through switches that cover
 * each enumerator, returning string literals the caller must not free.
 */
#include "host/ui/UiElement.h"

namespace vellary::host {

const char* KindName(UiKind kind) {
    switch (kind) {
        case UiKind::Panel:
            return "panel";
        case UiKind::Image:
            return "image";
        case UiKind::Text:
            return "text";
        case UiKind::Button:
            return "button";
        case UiKind::Sound:
            return "sound";
    }
    // Reached only by a value outside the enum; matches UiElement's default kind.
    return "panel";
}

const char* AlignName(TextAlign align) {
    switch (align) {
        case TextAlign::Left:
            return "left";
        case TextAlign::Center:
            return "center";
        case TextAlign::Right:
            return "right";
    }
    // Same fallback rule: center is UiElement's default align.
    return "center";
}

}  // namespace vellary::host
