#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/sdl/Damage.h"
#include "host/sdl/UiRenderer.h"
#include "host/sdl/UiShaders.h"
#include "host/ui/UiElement.h"

namespace vellary::host {

class UiTree;

// The screen's UI as it is drawn: each shown element's shape, then its text, in the tree's
// order, with the target's pixels each covers. A button is drawn 15 % darker while a press
// that began on it is held over it. The list is built again only when the tree changed; the
// parts of the picture it must draw again are where its marks changed.
//
// A prompt's backdrop (a shown panel over the whole canvas, as under the continue prompt, the
// leave panel and the result panel) makes the game behind it recede: the elements drawn before
// it stand as they were when it came up, while the screen goes on changing them underneath,
// and show as they are once it goes (or once an element behind it comes or goes). So a meter
// swinging behind a prompt costs no drawing.
class UiDrawList {
  public:
    // Builds the list for the renderer's target (texts rendered as needed). Ends one round of
    // the text cache: texts that no list used for a while are dropped.
    void Build(UiRenderer& renderer, const UiTree& ui);
    // The elements that reach into clip, drawn into it (the scissor is the caller's).
    void Draw(UiRenderer& renderer, const PixelRect& clip) const;
    // One mark per drawn element: its look and the pixels it covers.
    const std::vector<Mark>& Marks() const { return marks_; }
    // The tree's revision the list was built from.
    std::uint64_t Revision() const { return revision_; }

  private:
    // The pixels an item paints solid: the inside of an opaque, unturned rectangle clear of its
    // rounded corners; empty for anything else.
    struct Item;
    static PixelRect Solid(const Item& item, const PixelRect& covers);
    struct Item {
        UiPlacement place;
        bool hasShape = false;
        shaders::UiShape shape = shaders::kFlat;
        std::uint64_t look = 0;  // its mark's look while nothing hides it
        Color fill;
        float radius = 0;
        PlacedText text;
        Color ink;
        // The text's settings, to keep its texture in the cache while the item stands still.
        std::string words;
        float font = 0;
        bool bold = false;
        TextAlign align = TextAlign::Center;
    };
    Item Make(UiRenderer& renderer, const UiElement& element, bool held, PixelRect& covers) const;
    std::vector<Item> items_;
    std::vector<Mark> marks_;  // one per item, same order
    std::uint64_t revision_ = 0;
    std::uint32_t tree_ = 0;  // the first element of the tree last built
    // The backdrop the items before it stand still behind, and how many they are.
    Element backdrop_;
    std::vector<std::uint32_t> behindShown_;  // the elements shown behind it
    std::size_t behind_ = 0;
};

}  // namespace vellary::host
