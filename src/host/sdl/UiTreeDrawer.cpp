#include "host/sdl/UiTreeDrawer.h"

#include <cmath>

#include "host/sdl/PictureKey.h"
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
// Marks the ring's mark apart from its button's.
constexpr std::uint32_t kRingMark = 0x80000000u;

// Button feedback: 15 % darker while held.
Color Darker(Color c) {
    return {c.r * 0.85f, c.g * 0.85f, c.b * 0.85f, c.a};
}

// A prompt's backdrop: a shown, unturned panel over the whole canvas.
bool IsBackdrop(const UiElement& e) {
    return e.kind == UiKind::Panel && e.rotation == 0 && e.color.a > 0 && e.Left() <= 0 &&
           e.Bottom() <= 0 && e.Right() >= kCanvasWidth && e.Top() >= kCanvasHeight;
}

}  // namespace

UiDrawList::Item UiDrawList::Make(UiRenderer& renderer, const UiElement& element, bool held,
                                  PixelRect& covers) const {
    Item item;
    item.place = {element.pos.x,   element.pos.y,   element.size.x,   element.size.y,
                  element.pivot.x, element.pivot.y, element.rotation, element.scale};
    covers = {};
    if (element.kind != UiKind::Text) {
        item.fill = held ? Darker(element.color) : element.color;
        item.shape = ShapeOf(element);
        item.radius = element.radius;
        item.hasShape = element.size.x > 0 && element.size.y > 0 && item.fill.a > 0;
        if (item.hasShape)
            covers = renderer.Covers(item.place, 0, 0, element.size.x, element.size.y);
    }
    item.ink = element.kind == UiKind::Text ? element.color : element.textColor;
    if (item.ink.a > 0) {
        item.words = element.text;
        item.font = element.font;
        item.bold = element.bold;
        item.align = element.align;
        item.text = renderer.PlaceText(item.place, item.words, item.font, item.bold, item.align);
    }
    if (item.text.texture.texture)
        covers = Union(covers, renderer.Covers(item.place, item.text.x, item.text.y,
                                               item.text.width, item.text.height));
    return item;
}

void UiDrawList::Build(UiRenderer& renderer, const UiTree& ui) {
    revision_ = ui.Revision();
    const Element pressed = ui.PressedButton();
    const Element focused = ui.Focused();
    std::vector<const UiElement*> shown;
    shown.reserve(ui.Elements().size());
    Element backdrop;
    for (const UiElement& element : ui.Elements()) {
        if (element.kind == UiKind::Sound || !ui.IsShown(element.id)) continue;
        shown.push_back(&element);
        if (IsBackdrop(element)) backdrop = element.id;
    }
    // What is shown behind the backdrop: an element that comes or goes there still shows.
    std::vector<std::uint32_t> behind;
    for (std::size_t i = 0; backdrop && shown[i]->id != backdrop; ++i)
        behind.push_back(shown[i]->id.id);

    // Behind a backdrop that was already up over the same elements, the items stand as they
    // were: turning, growing or changing their text there is not drawn.
    const bool standing = backdrop && backdrop == backdrop_ && behind == behindShown_;
    behindShown_ = std::move(behind);
    std::size_t from = 0;
    if (standing) {
        items_.resize(behind_);
        marks_.resize(behind_);
        for (Item& item : items_)
            if (!item.words.empty())
                item.text =
                    renderer.PlaceText(item.place, item.words, item.font, item.bold, item.align);
        while (shown[from]->id != backdrop)
            ++from;
    } else {
        items_.clear();
        marks_.clear();
    }
    backdrop_ = backdrop;
    for (std::size_t i = from; i < shown.size(); ++i) {
        const UiElement& element = *shown[i];
        if (element.id == backdrop) behind_ = items_.size();
        if (element.scale == 0) continue;
        const bool held = element.kind == UiKind::Button && element.id == pressed;
        PixelRect covers;
        Item item = Make(renderer, element, held, covers);
        if (covers.Empty()) continue;
        item.look = ElementLook(element, held);
        marks_.push_back({element.id.id, item.look, covers});
        items_.push_back(std::move(item));
        if (element.id == focused) {
            // The gamepad's focus ring: a band just outside the button's edge.
            Item ring;
            ring.place = items_.back().place;
            ring.place.width += kFocusGap * 2;
            ring.place.height += kFocusGap * 2;
            ring.hasShape = true;
            ring.shape = shaders::kRing;
            ring.fill = kFocusRing;
            ring.radius = element.radius + kFocusGap;
            const PixelRect band =
                renderer.Covers(ring.place, 0, 0, ring.place.width, ring.place.height);
            ring.look = ElementLook(element, held) ^ kRingMark;
            // Its own mark, apart from the button's: the ring coming or going redraws its band.
            marks_.push_back({element.id.id | kRingMark, ring.look, band});
            items_.push_back(std::move(ring));
        }
    }
    std::vector<PixelRect> solid(items_.size());
    for (std::size_t i = 0; i < items_.size(); ++i) {
        marks_[i].look = items_[i].look;
        solid[i] = Solid(items_[i], marks_[i].bounds);
    }
    HideCovered(marks_, solid);
    // Another screen's tree (its elements are all new): the texts of the one before go now.
    const std::uint32_t tree = ui.Elements().empty() ? 0 : ui.Elements().front().id.id;
    if (tree != tree_) renderer.Texts().DropUnused();
    tree_ = tree;
    renderer.Texts().EndFrame();
}

PixelRect UiDrawList::Solid(const Item& item, const PixelRect& covers) {
    const bool rectangle = item.shape == shaders::kFlat || item.shape == shaders::kPlain;
    if (!item.hasShape || !rectangle || item.fill.a < 1 || item.place.rotation != 0 ||
        item.place.width <= 0 || covers.Empty())
        return {};
    // Canvas pixels to the target's, then a pixel more for the soft edge.
    const float perCanvasPixel =
        static_cast<float>(covers.width) / (item.place.width * item.place.scale);
    return Grown(covers, -(static_cast<int>(std::ceil(item.radius * perCanvasPixel)) + 1));
}

void UiDrawList::Draw(UiRenderer& renderer, const PixelRect& clip) const {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (Intersection(marks_[i].bounds, clip).Empty()) continue;
        const Item& item = items_[i];
        if (item.hasShape) renderer.DrawShape(item.place, item.shape, item.fill, item.radius);
        if (item.text.texture.texture) renderer.DrawText(item.place, item.text, item.ink);
    }
}

}  // namespace vellary::host
