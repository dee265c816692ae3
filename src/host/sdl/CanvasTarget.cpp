#include "host/sdl/CanvasTarget.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace vellary::host {

namespace {

// Edge smoothing after the picture is drawn: where the four diagonal neighbours differ enough
// in brightness from the pixel, blend along the edge's direction; elsewhere (most of the lane)
// the pixel is copied after five reads.
constexpr const char* kFxaaFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uWorld;
uniform vec2 uTexel;   // one pixel in texture units
uniform vec2 uOrigin;  // the picture's corner in the target
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec2 at = gl_FragCoord.xy - uOrigin;
    ivec2 c = ivec2(at);
    vec3 rgbM = texelFetch(uWorld, c, 0).rgb;
    float lumaNW = Luma(texelFetch(uWorld, c + ivec2(-1, 1), 0).rgb);
    float lumaNE = Luma(texelFetch(uWorld, c + ivec2(1, 1), 0).rgb);
    float lumaSW = Luma(texelFetch(uWorld, c + ivec2(-1, -1), 0).rgb);
    float lumaSE = Luma(texelFetch(uWorld, c + ivec2(1, -1), 0).rgb);
    float lumaM = Luma(rgbM);
    float lumaMin = min(lumaM, min(min(lumaNW, lumaNE), min(lumaSW, lumaSE)));
    float lumaMax = max(lumaM, max(max(lumaNW, lumaNE), max(lumaSW, lumaSE)));
    // No edge here (most of the deck between the pins): the pixel as it is, without the
    // blend's two reads.
    if (lumaMax - lumaMin < max(0.05, lumaMax * 0.18)) {
        fragColor = vec4(rgbM, 1.0);
        return;
    }
    vec2 dir = vec2(-((lumaNW + lumaNE) - (lumaSW + lumaSE)), (lumaNW + lumaSW) - (lumaNE + lumaSE));
    float reduce = max((lumaNW + lumaNE + lumaSW + lumaSE) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, -4.0, 4.0) * uTexel;
    vec2 uv = at * uTexel;
    vec3 rgbA = 0.5 * (texture(uWorld, uv - dir * (1.0 / 6.0)).rgb +
                       texture(uWorld, uv + dir * (1.0 / 6.0)).rgb);
    fragColor = vec4(rgbA, 1.0);
}
)";

// The moving picture's quicker smoothing, five reads a pixel: where the pixel and its four
// diagonal neighbours differ enough in brightness (as above), it is blended half and half with
// the diagonal pair that differs least, which runs along the edge. Softer than the pass above
// (a pin's stripes blur a little), which only a picture on the move can afford; it takes less
// than half the pass's time on a software renderer.
constexpr const char* kQuickSmoothFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uWorld;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    ivec2 c = ivec2(gl_FragCoord.xy);
    vec3 rgbM = texelFetch(uWorld, c, 0).rgb;
    vec3 rgbNW = texelFetch(uWorld, c + ivec2(-1, 1), 0).rgb;
    vec3 rgbNE = texelFetch(uWorld, c + ivec2(1, 1), 0).rgb;
    vec3 rgbSW = texelFetch(uWorld, c + ivec2(-1, -1), 0).rgb;
    vec3 rgbSE = texelFetch(uWorld, c + ivec2(1, -1), 0).rgb;
    float lumaNW = Luma(rgbNW), lumaNE = Luma(rgbNE), lumaSW = Luma(rgbSW), lumaSE = Luma(rgbSE);
    float lumaM = Luma(rgbM);
    float lumaMin = min(lumaM, min(min(lumaNW, lumaNE), min(lumaSW, lumaSE)));
    float lumaMax = max(lumaM, max(max(lumaNW, lumaNE), max(lumaSW, lumaSE)));
    float edge = step(max(0.05, lumaMax * 0.18), lumaMax - lumaMin);
    vec3 along = abs(lumaNW - lumaSE) < abs(lumaNE - lumaSW) ? rgbNW + rgbSE : rgbNE + rgbSW;
    fragColor = vec4(mix(rgbM, rgbM * 0.5 + along * 0.25, edge), 1.0);
}
)";

// The smoothed pixels put back into the moving picture, which is what is scaled up.
constexpr const char* kCopyFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uWorld;
out vec4 fragColor;
void main() { fragColor = texelFetch(uWorld, ivec2(gl_FragCoord.xy), 0); }
)";

// The squares of a picture a pass covers, given in the target's pixels.
constexpr const char* kTilesVertex = R"(#version 300 es
layout(location = 0) in vec2 aPixel;
uniform vec2 uTarget;  // the viewport's size in pixels
void main() { gl_Position = vec4(aPixel / uTarget * 2.0 - 1.0, 0.0, 1.0); }
)";

// Squares of 4 pixels: fine enough that a thin lane side or a pin's outline costs little more
// than its own rectangles (with squares of 8 the moving lane took a third longer to smooth).
constexpr int kTile = 4;

// A picture of width × height, read smoothly when scaled and never wrapped at its edges.
void SizeTexture(GLuint texture, int width, int height) {
    glBindTexture(GL_TEXTURE_2D, texture);
    // The null pointer only reserves storage: the pixels are undefined until something is drawn.
    // Called on a texture that already has storage, this replaces it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GLuint MakeTexture(int width, int height) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    SizeTexture(texture, width, height);
    return texture;
}

// Leaves the new framebuffer bound, which Resize relies on to attach the depth buffer.
GLuint MakeFramebuffer(GLuint texture) {
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    return fbo;
}

}  // namespace

const char* EdgeSmoothingName(EdgeSmoothing smoothing) {
    switch (smoothing) {
        case EdgeSmoothing::None:
            return "none";
        case EdgeSmoothing::Fxaa:
            return "fxaa";
        case EdgeSmoothing::Multisample:
            return "msaa";
    }
    return "none";
}

CanvasTarget::CanvasTarget()
    : fxaa_(kTilesVertex, kFxaaFragment),
      quickSmooth_(kTilesVertex, kQuickSmoothFragment),
      copy_(kTilesVertex, kCopyFragment) {
    uTexel_ = fxaa_.Uniform("uTexel");
    uOrigin_ = fxaa_.Uniform("uOrigin");
    uFxaaTarget_ = fxaa_.Uniform("uTarget");
    uQuickTarget_ = quickSmooth_.Uniform("uTarget");
    uCopyTarget_ = copy_.Uniform("uTarget");
    glGenVertexArrays(1, &tilesVao_);
    glGenBuffers(1, &tilesVbo_);
    glBindVertexArray(tilesVao_);
    glBindBuffer(GL_ARRAY_BUFFER, tilesVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
}

CanvasTarget::~CanvasTarget() {
    Release();
    if (tilesVbo_) glDeleteBuffers(1, &tilesVbo_);
    if (tilesVao_) glDeleteVertexArrays(1, &tilesVao_);
}

void CanvasTarget::Release() {
    const GLuint fbos[] = {msaaFbo_, worldFbo_, movingFbo_, smoothFbo_};
    const GLuint renderbuffers[] = {msaaColor_, msaaDepth_, worldDepth_, movingDepth_};
    const GLuint textures[] = {worldTexture_, movingTexture_, smoothTexture_};
    for (GLuint f : fbos)
        if (f) glDeleteFramebuffers(1, &f);
    for (GLuint r : renderbuffers)
        if (r) glDeleteRenderbuffers(1, &r);
    for (GLuint t : textures)
        if (t) glDeleteTextures(1, &t);
    msaaFbo_ = msaaColor_ = msaaDepth_ = worldFbo_ = worldTexture_ = worldDepth_ = 0;
    movingFbo_ = movingTexture_ = movingDepth_ = 0;
    smoothFbo_ = smoothTexture_ = 0;
    movingWidth_ = movingHeight_ = 0;
}

bool CanvasTarget::Resize(int width, int height, EdgeSmoothing smoothing, float movingScale) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (smoothing == EdgeSmoothing::Fxaa && !fxaa_.Id()) smoothing = EdgeSmoothing::None;
    movingScale = std::clamp(movingScale, 0.1f, 1.0f);
    if (width == width_ && height == height_ && smoothing == smoothing_ &&
        movingScale == movingScale_ && worldFbo_)
        return false;
    Release();
    width_ = width;
    height_ = height;
    smoothing_ = smoothing;
    movingScale_ = movingScale;

    if (smoothing_ == EdgeSmoothing::Multisample) {
        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        const int samples = std::min(4, static_cast<int>(maxSamples));
        glGenRenderbuffers(1, &msaaColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glGenRenderbuffers(1, &msaaDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width,
                                         height);
        glGenFramebuffers(1, &msaaFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  msaaColor_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
        if (samples < 2 || glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            std::fprintf(stderr, "vellary: multisampling refused; drawing without it\n");
            smoothing_ = EdgeSmoothing::None;
        }
    }
    if (smoothing_ != EdgeSmoothing::Multisample) {
        if (msaaFbo_) glDeleteFramebuffers(1, &msaaFbo_);
        if (msaaColor_) glDeleteRenderbuffers(1, &msaaColor_);
        if (msaaDepth_) glDeleteRenderbuffers(1, &msaaDepth_);
        msaaFbo_ = msaaColor_ = msaaDepth_ = 0;
    }
    worldTexture_ = MakeTexture(width, height);
    worldFbo_ = MakeFramebuffer(worldTexture_);
    if (smoothing_ != EdgeSmoothing::Multisample) {
        glGenRenderbuffers(1, &worldDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, worldDepth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  worldDepth_);
    }
    if (movingScale_ < 1) {
        glGenTextures(1, &movingTexture_);
        glGenFramebuffers(1, &movingFbo_);
        glGenRenderbuffers(1, &movingDepth_);
        glGenTextures(1, &smoothTexture_);
        glGenFramebuffers(1, &smoothFbo_);
        SetMovingShare(movingScale_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

void CanvasTarget::SetMovingShare(float share) {
    if (!movingFbo_) return;
    share = std::min(share, movingScale_);
    const int w = std::max(1, static_cast<int>(std::lround(width_ * share)));
    const int h = std::max(1, static_cast<int>(std::lround(height_ * share)));
    if (w == movingWidth_ && h == movingHeight_) return;
    movingWidth_ = w;
    movingHeight_ = h;
    // The texture's own size, not a corner of a bigger one: the scaling's filter reads a pixel
    // past the picture's edge, which would be an older picture's.
    SizeTexture(movingTexture_, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, movingDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, movingFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, movingTexture_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, movingDepth_);
    SizeTexture(smoothTexture_, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, smoothFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, smoothTexture_, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GLsizei CanvasTarget::LoadTiles(const std::vector<PixelRect>& tiles) const {
    std::vector<float> corners;
    corners.reserve(tiles.size() * 12);
    for (const PixelRect& t : tiles) {
        const auto x0 = static_cast<float>(t.x), y0 = static_cast<float>(t.y);
        const auto x1 = static_cast<float>(t.Right()), y1 = static_cast<float>(t.Top());
        corners.insert(corners.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
    }
    glBindBuffer(GL_ARRAY_BUFFER, tilesVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(float)),
                 corners.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return static_cast<GLsizei>(corners.size() / 2);
}

void CanvasTarget::SmoothMovingPicture(const std::vector<PixelRect>& edges) const {
    if (smoothing_ != EdgeSmoothing::Fxaa || !smoothMoving_ || !smoothFbo_ || !quickSmooth_.Id() ||
        !copy_.Id())
        return;
    const int w = movingWidth_, h = movingHeight_;
    const GLsizei vertices = LoadTiles(CoveringTiles(edges, {0, 0, w, h}, kTile));
    if (vertices == 0) return;
    // The edges smoothed into the second picture, then put back over the first: each covered
    // pixel is read and written twice, the rest of the picture not at all.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(tilesVao_);
    glActiveTexture(GL_TEXTURE0);
    glViewport(0, 0, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, smoothFbo_);
    glUseProgram(quickSmooth_.Id());
    glUniform2f(uQuickTarget_, static_cast<float>(w), static_cast<float>(h));
    glBindTexture(GL_TEXTURE_2D, movingTexture_);
    glDrawArrays(GL_TRIANGLES, 0, vertices);
    glBindFramebuffer(GL_FRAMEBUFFER, movingFbo_);
    glUseProgram(copy_.Id());
    glUniform2f(uCopyTarget_, static_cast<float>(w), static_cast<float>(h));
    glBindTexture(GL_TEXTURE_2D, smoothTexture_);
    glDrawArrays(GL_TRIANGLES, 0, vertices);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void CanvasTarget::BindWorld(bool moving) const {
    // When there is no moving picture the request falls through to the full-size one, and Compose
    // makes the same choice.
    if (moving && movingFbo_) {
        glBindFramebuffer(GL_FRAMEBUFFER, movingFbo_);
        glViewport(0, 0, movingWidth_, movingHeight_);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_ ? msaaFbo_ : worldFbo_);
    glViewport(0, 0, width_, height_);
}

void CanvasTarget::FinishWorld() const {
    if (!msaaFbo_) return;
    // A blit is clipped by the scissor, and Compose leaves one set on its part: with it on, only
    // that part would be resolved.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, worldFbo_);
    // Resolving samples demands the same rectangle on both sides, so any scaling waits until
    // Compose. Depth is not copied.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void CanvasTarget::ClearBars(const Letterbox& box, int drawableWidth, int drawableHeight) const {
    if (box.x <= 0 && box.y <= 0 && box.width >= drawableWidth && box.height >= drawableHeight)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableWidth, drawableHeight);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    // This clears the whole window, letterbox included, so it has to run before Compose and not
    // after.
    glClear(GL_COLOR_BUFFER_BIT);
}

void CanvasTarget::Compose(const Letterbox& box, int drawableWidth, int drawableHeight,
                           const PixelRect& part, bool world, bool moving,
                           const std::vector<PixelRect>& edges, Color background) const {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    const bool small = world && moving && movingFbo_;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableWidth, drawableHeight);
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.x + part.x, box.y + part.y, part.width, part.height);
    if (!world) {
        glClearColor(background.r, background.g, background.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    } else {
        // The whole picture onto the whole letterbox, the scissor keeping it to the part: a
        // picture of another size is scaled exactly as when all of it is drawn.
        const int w = small ? movingWidth_ : width_, h = small ? movingHeight_ : height_;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, small ? movingFbo_ : worldFbo_);
        const bool sameSize = box.width == w && box.height == h;
        glBlitFramebuffer(0, 0, w, h, box.x, box.y, box.x + box.width, box.y + box.height,
                          GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (smoothing_ == EdgeSmoothing::Fxaa && sameSize && !small && !edges.empty()) {
            const GLsizei vertices = LoadTiles(CoveringTiles(edges, part, kTile));
            glViewport(box.x, box.y, box.width, box.height);
            glUseProgram(fxaa_.Id());
            glUniform2f(uTexel_, 1.0f / static_cast<float>(width_),
                        1.0f / static_cast<float>(height_));
            glUniform2f(uOrigin_, static_cast<float>(box.x), static_cast<float>(box.y));
            glUniform2f(uFxaaTarget_, static_cast<float>(box.width),
                        static_cast<float>(box.height));
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, worldTexture_);
            glBindVertexArray(tilesVao_);
            if (vertices > 0) glDrawArrays(GL_TRIANGLES, 0, vertices);
            glBindVertexArray(0);
        }
    }
    glViewport(box.x, box.y, box.width, box.height);
}

std::vector<std::uint8_t> CanvasTarget::ReadPixels(const Letterbox& box) const {
    const int width = box.width, height = box.height;
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(box.x, box.y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows run bottom-up; flip them so the first row is the top of the canvas.
    std::vector<std::uint8_t> row(rowBytes);
    // Rows are swapped in pairs up to the middle: of 5 rows, 0 goes with 4 and 1 with 3, and row 2
    // stays.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = pixels.data() + static_cast<std::size_t>(y) * rowBytes;
        std::uint8_t* b = pixels.data() + static_cast<std::size_t>(height - 1 - y) * rowBytes;
        std::memcpy(row.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, row.data(), rowBytes);
    }
    // The window's alpha is whatever drawing left there, so every fourth byte is set to opaque.
    for (std::size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 255;
    return pixels;
}

}  // namespace vellary::host
