#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "host/ui/UiElement.h"

struct _TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL2_ttf's own name for its font

namespace vellary::host {

// A rendered string, white with its coverage in alpha; tinted when drawn.
struct TextTexture {
    GLuint texture = 0;
    int width = 0, height = 0;  // texture pixels
};

// Strings rendered once with SDL2_ttf (DejaVu Sans, regular and bold) and kept as textures, so
// an unchanged text costs nothing per frame. Textures unused for a while are dropped: a timer
// that counts every frame does not pile them up.
class TextCache {
  public:
    // fontDir holds DejaVuSans.ttf and DejaVuSans-Bold.ttf.
    explicit TextCache(std::string fontDir);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool Ready() const { return ready_; }
    // pixelSize: font size in texture pixels; wrapWidth: texture pixels, 0 = one line per '\n'.
    // An empty texture for empty text or when the font is missing.
    const TextTexture& Get(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                           TextAlign align);
    // Call once a frame: forgets textures not used for kKeepFrames frames.
    void EndFrame();
    // Forgets at once every texture not used since the last EndFrame (another screen came up:
    // the last one's texts would otherwise stay beside the new one's).
    void DropUnused();
    std::size_t Size() const { return entries_.size(); }
    // Texts rendered and uploaded as textures so far (a text seen again costs none).
    long Rendered() const { return rendered_; }

    static constexpr std::uint64_t kKeepFrames = 180;

  private:
    _TTF_Font* Font(int pixelSize, bool bold);

    // Looked up by a hash of the text and its settings, so a lookup copies no string.
    struct Entry {
        std::string text;
        int pixelSize = 0, wrapWidth = 0, align = 0;
        bool bold = false;
        TextTexture texture;
        std::uint64_t lastUsed = 0;
    };
    std::string fontDir_;
    bool ready_ = false;
    std::map<std::pair<int, bool>, _TTF_Font*> fonts_;
    std::unordered_multimap<std::uint64_t, Entry> entries_;
    std::uint64_t frame_ = 0;
    long rendered_ = 0;
    TextTexture empty_;
};

}  // namespace vellary::host
