#include "host/sdl/CanvasTarget.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "host/sdl/WorldShaders.h"

namespace vellary::host {

namespace {

// Edge smoothing after the picture is drawn: where the four diagonal neighbours differ enough
// in brightness from the pixel, blend along the edge's direction; elsewhere (most of the lane)
// the pixel is copied after five reads.
constexpr const char* kFxaaFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uWorld;
uniform vec2 uTexel;   // one pixel in texture units
uniform vec2 uOrigin;  // the letterbox's corner in the window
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
    vec2 dir = vec2(-((lumaNW + lumaNE) - (lumaSW + lumaSE)), (lumaNW + lumaSW) - (lumaNE + lumaSE));
    float reduce = max((lumaNW + lumaNE + lumaSW + lumaSE) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, -4.0, 4.0) * uTexel;
    vec2 uv = at * uTexel;
    vec3 rgbA = 0.5 * (texture(uWorld, uv - dir * (1.0 / 6.0)).rgb +
                       texture(uWorld, uv + dir * (1.0 / 6.0)).rgb);
    float edge = step(max(0.05, lumaMax * 0.18), lumaMax - lumaMin);
    fragColor = vec4(mix(rgbM, rgbA, edge), 1.0);
}
)";

// A picture of width × height, read smoothly when scaled and never wrapped at its edges.
void SizeTexture(GLuint texture, int width, int height) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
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

CanvasTarget::CanvasTarget() : fxaa_(shaders::kFullScreenVertex, kFxaaFragment) {
    uTexel_ = fxaa_.Uniform("uTexel");
    uOrigin_ = fxaa_.Uniform("uOrigin");
    glGenVertexArrays(1, &emptyVao_);
}

CanvasTarget::~CanvasTarget() {
    Release();
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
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

bool CanvasTarget::SmoothMovingEdges(const std::vector<PixelRect>& edges) const {
    if (smoothing_ != EdgeSmoothing::Fxaa || !smoothMoving_ || !smoothFbo_ || edges.empty())
        return false;
    const int w = movingWidth_, h = movingHeight_;
    // The picture as it is, then its edges blended over it, all at its own size.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, movingFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, smoothFbo_);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, smoothFbo_);
    glViewport(0, 0, w, h);
    glUseProgram(fxaa_.Id());
    glUniform2f(uTexel_, 1.0f / static_cast<float>(w), 1.0f / static_cast<float>(h));
    glUniform2f(uOrigin_, 0, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, movingTexture_);
    glBindVertexArray(emptyVao_);
    glEnable(GL_SCISSOR_TEST);
    for (const PixelRect& edge : edges) {
        const PixelRect r = Intersection(edge, {0, 0, w, h});
        if (r.Empty()) continue;
        glScissor(r.x, r.y, r.width, r.height);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

void CanvasTarget::BindWorld(bool moving) const {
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
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, worldFbo_);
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
    glClear(GL_COLOR_BUFFER_BIT);
}

void CanvasTarget::Compose(const Letterbox& box, int drawableWidth, int drawableHeight,
                           const PixelRect& part, bool world, bool moving,
                           const std::vector<PixelRect>& edges, Color background) const {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    const bool small = world && moving && movingFbo_;
    const bool smoothed = small && SmoothMovingEdges(edges);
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
        glBindFramebuffer(GL_READ_FRAMEBUFFER, smoothed ? smoothFbo_
                                               : small  ? movingFbo_
                                                        : worldFbo_);
        const bool sameSize = box.width == w && box.height == h;
        glBlitFramebuffer(0, 0, w, h, box.x, box.y, box.x + box.width, box.y + box.height,
                          GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (smoothing_ == EdgeSmoothing::Fxaa && sameSize && !small && !edges.empty()) {
            glViewport(box.x, box.y, box.width, box.height);
            glUseProgram(fxaa_.Id());
            glUniform2f(uTexel_, 1.0f / static_cast<float>(width_),
                        1.0f / static_cast<float>(height_));
            glUniform2f(uOrigin_, static_cast<float>(box.x), static_cast<float>(box.y));
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, worldTexture_);
            glBindVertexArray(emptyVao_);
            for (const PixelRect& edge : edges) {
                const PixelRect r = Intersection(edge, part);
                if (r.Empty()) continue;
                glScissor(box.x + r.x, box.y + r.y, r.width, r.height);
                glDrawArrays(GL_TRIANGLES, 0, 3);
            }
            glBindVertexArray(0);
            glScissor(box.x + part.x, box.y + part.y, part.width, part.height);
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
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = pixels.data() + static_cast<std::size_t>(y) * rowBytes;
        std::uint8_t* b = pixels.data() + static_cast<std::size_t>(height - 1 - y) * rowBytes;
        std::memcpy(row.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, row.data(), rowBytes);
    }
    for (std::size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 255;
    return pixels;
}

}  // namespace vellary::host
