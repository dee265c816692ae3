/*
 * Renders strings to GL textures on first use and hands the same texture back while the text and
 * its settings stay the same. Get looks an entry up by hash, checks it in full and stamps it with
 * the current frame number; EndFrame advances that number and drops entries left unused too long,
 * while DropUnused drops them at once. Creating, dropping and destroying textures all need the GL
 * context to be current, so the cache has to go before the context does.
 */
#include "host/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>

namespace vellary::host {

TextCache::TextCache(std::string fontDir) : fontDir_(std::move(fontDir)) {
    // Counted: each cache starts the library once and ends it once.
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "vellary: text is off (%s)\n", TTF_GetError());
        return;
    }
    ready_ = true;
}

// Fonts are closed before the library ends, as they belong to it. TTF_Quit is skipped if the start
// failed, which keeps SDL_ttf's count of starts and ends even.
TextCache::~TextCache() {
    for (auto& [key, entry] : entries_)
        if (entry.texture.texture) glDeleteTextures(1, &entry.texture.texture);
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (ready_) TTF_Quit();
}

TTF_Font* TextCache::Font(int pixelSize, bool bold) {
    const auto key = std::make_pair(pixelSize, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    const std::string path = fontDir_ + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font)
        std::fprintf(stderr, "vellary: font %s not opened (%s)\n", path.c_str(), TTF_GetError());
    // A failed open is stored as null too, so a missing font is reported once per size and weight
    // rather than tried again for each new text.
    fonts_.emplace(key, font);
    return font;
}

// The reference points into the cache: adding other texts leaves it valid, but it dies when
// EndFrame or DropUnused erases the entry.
const TextTexture& TextCache::Get(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                                  TextAlign align) {
    if (!ready_ || text.empty() || pixelSize <= 0) return empty_;
    std::uint64_t key = 1469598103934665603ull;  // FNV-1a
    auto mix = [&key](std::uint64_t byte) {
        key ^= byte;
        key *= 1099511628211ull;
    };
    for (char ch : text)
        mix(static_cast<unsigned char>(ch));
    mix(static_cast<std::uint64_t>(pixelSize));
    mix(bold ? 1 : 0);
    mix(static_cast<std::uint64_t>(wrapWidth));
    mix(static_cast<std::uint64_t>(align));
    // Different texts can share a hash, so every candidate is compared field by field. On a
    // collision both stay side by side under one key.
    auto [from, to] = entries_.equal_range(key);
    for (auto it = from; it != to; ++it) {
        Entry& e = it->second;
        if (e.text == text && e.pixelSize == pixelSize && e.bold == bold &&
            e.wrapWidth == wrapWidth && e.align == static_cast<int>(align)) {
            e.lastUsed = frame_;
            return e.texture;
        }
    }
    Entry entry{text, pixelSize, wrapWidth, static_cast<int>(align), bold, {}, frame_};
    ++rendered_;
    TTF_Font* font = Font(pixelSize, bold);
    if (font) {
        // Alignment is a setting of the font, which texts of the same size and weight share, so it
        // is set before each render.
        TTF_SetFontWrappedAlign(font, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                      : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                  : TTF_WRAPPED_ALIGN_CENTER);
        const SDL_Color white{255, 255, 255, 255};
        SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                               static_cast<Uint32>(wrapWidth));
        // SDL_ttf's surface is converted to a format whose bytes lie in memory as R, G, B, A on
        // little-endian machines, the order the upload below names.
        SDL_Surface* rgba =
            rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
        if (rgba) {
            GLuint texture = 0;
            glGenTextures(1, &texture);
            glBindTexture(GL_TEXTURE_2D, texture);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            // Surface rows may be padded, so GL is told the row length in pixels: a pitch of 512
            // bytes means 128 pixels per row even if the text is 125 wide. It is reset after the
            // upload because the setting would affect later uploads in this context.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         rgba->pixels);
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            entry.texture = {texture, rgba->w, rgba->h};
        }
        if (rgba) SDL_FreeSurface(rgba);
        if (rendered) SDL_FreeSurface(rendered);
    }
    // Stored even if rendering failed, with texture 0, so the failure is not repeated every frame.
    return entries_.emplace(key, std::move(entry))->second.texture;
}

// Call after the new screen has fetched its texts and before EndFrame. Right after EndFrame no
// entry carries the new frame number yet, so everything would go.
void TextCache::DropUnused() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.lastUsed != frame_) {
            if (it->second.texture.texture) glDeleteTextures(1, &it->second.texture.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextCache::EndFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // A text last used in frame 10 is still kept when the count reaches 190 and is dropped at
        // 191, where the difference of 181 exceeds 180.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.texture.texture) glDeleteTextures(1, &it->second.texture.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace vellary::host
