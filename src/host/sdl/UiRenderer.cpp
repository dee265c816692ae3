#include "host/sdl/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/FloatMath.h"
#include "host/sdl/Letterbox.h"

namespace vellary::host {

UiRenderer::UiRenderer(const std::string& fontDir) : texts_(fontDir) {
    // Strip order: bottom-left, bottom-right, top-left, top-right; the vertex shader multiplies
    // each corner by uSize.
    const float corners[] = {0, 0, 1, 0, 0, 1, 1, 1};
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
    // Needs the GL context still current.
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void UiRenderer::SetTarget(int width, int height) {
    textScale_ = static_cast<float>(height) / kCanvasHeight;
    widthScale_ = static_cast<float>(width) / kCanvasWidth;
}

void UiRenderer::Begin() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so it adds up as coverage: 0.5 over an opaque target stays 0.5 +
    // 0.5 = 1, where GL_SRC_ALPHA would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Other renderers call glUseProgram between layers, so the first Use must bind again.
    current_ = -1;
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
}

const UiRenderer::ShapeProgram& UiRenderer::Use(shaders::UiShape shape) {
    // The shape's value is the index, so kShapeCount must stay above the highest UiShape.
    ShapeProgram& p = programs_[shape];
    if (!p.built) {
        // Built when a screen first draws the shape: the menu's start waits for its own three.
        const std::string fragment = "#version 300 es\n#define SHAPE " + std::to_string(shape) +
                                     "\n" + shaders::kUiFragmentBody;
        p.program = GlProgram(shaders::kUiVertex, fragment.c_str());
        p.uTransform = p.program.Uniform("uTransform");
        p.uSize = p.program.Uniform("uSize");
        p.uColor = p.program.Uniform("uColor");
        p.uRadius = p.program.Uniform("uRadius");
        p.uTexture = p.program.Uniform("uTexture");
        p.built = true;
    }
    if (current_ != shape) {
        glUseProgram(p.program.Id());
        glUniform1i(p.uTexture, 0);
        current_ = shape;
    }
    return p;
}

namespace {

// Local pixel (u, v) of an element's rectangle, offset within it -> canvas: about the pivot,
// scaled, turned. The canvas point is (c u - s v + tx, s u + c v + ty).
struct Placing {
    float c = 1, s = 0, tx = 0, ty = 0;
};

Placing PlacingOf(const UiPlacement& place, float offsetX, float offsetY) {
    const float radians = place.rotation * std::numbers::pi_v<float> / 180.0f;
    const float c = Cos(radians) * place.scale, s = Sin(radians) * place.scale;
    const float ox = offsetX - place.pivotX * place.width;
    const float oy = offsetY - place.pivotY * place.height;
    return {c, s, place.x + c * ox - s * oy, place.y + s * ox + c * oy};
}

}  // namespace

void UiRenderer::SetTransform(const ShapeProgram& program, const UiPlacement& place, float offsetX,
                              float offsetY) const {
    // The canvas -> clip space after the placing.
    const Placing p = PlacingOf(place, offsetX, offsetY);
    const float sx = 2.0f / kCanvasWidth, sy = 2.0f / kCanvasHeight;
    // Column by column, as GL reads it; the -1 moves canvas 0..720 from 0..2 to -1..1.
    const float m[9] = {p.c * sx,      p.s * sy,      0, -p.s * sx, p.c * sy, 0,
                        p.tx * sx - 1, p.ty * sy - 1, 1};
    glUniformMatrix3fv(program.uTransform, 1, GL_FALSE, m);
}

PixelRect UiRenderer::Covers(const UiPlacement& place, float x, float y, float w, float h) const {
    const Placing p = PlacingOf(place, x, y);
    // A turned rectangle's extremes can be any of its corners, so all four are measured.
    float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
    for (const float u : {0.0f, w})
        for (const float v : {0.0f, h}) {
            const float cx = (p.c * u - p.s * v + p.tx) * widthScale_;
            const float cy = (p.s * u + p.c * v + p.ty) * textScale_;
            lo[0] = std::min(lo[0], cx), hi[0] = std::max(hi[0], cx);
            lo[1] = std::min(lo[1], cy), hi[1] = std::max(hi[1], cy);
        }
    // Rounded outwards, then one pixel more: 10.4 to 20.2 becomes 9 to 22, a width of 13. The
    // result is not clipped to the target.
    const int x0 = static_cast<int>(std::floor(lo[0])) - 1;
    const int y0 = static_cast<int>(std::floor(lo[1])) - 1;
    const int x1 = static_cast<int>(std::ceil(hi[0])) + 1;
    const int y1 = static_cast<int>(std::ceil(hi[1])) + 1;
    return {x0, y0, x1 - x0, y1 - y0};
}

void UiRenderer::DrawShape(const UiPlacement& place, shaders::UiShape shape, Color color,
                           float radius) {
    if (place.width <= 0 || place.height <= 0 || color.a <= 0 || place.scale == 0) return;
    const ShapeProgram& p = Use(shape);
    SetTransform(p, place, 0, 0);
    glUniform2f(p.uSize, place.width, place.height);
    glUniform4f(p.uColor, color.r, color.g, color.b, color.a);
    glUniform1f(p.uRadius, radius);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

PlacedText UiRenderer::PlaceText(const UiPlacement& place, const std::string& text, float fontSize,
                                 bool bold, TextAlign align) {
    if (text.empty()) return {};
    const int pixelSize = static_cast<int>(std::lround(fontSize * textScale_));
    // Truncated, so the wrap width never exceeds the rectangle.
    const int wrap = place.width > 0 ? static_cast<int>(place.width * textScale_) : 0;
    const TextTexture& tex = texts_.Get(text, pixelSize, bold, wrap, align);
    if (!tex.texture) return {};
    // Back to canvas pixels: at scale 1.5 a 300 px texture is 200 wide, so in a 320 wide rectangle
    // x is 60 centred and 120 right-aligned.
    const float w = static_cast<float>(tex.width) / textScale_;
    const float h = static_cast<float>(tex.height) / textScale_;
    float x = (place.width - w) * 0.5f;
    if (align == TextAlign::Left) x = 0;
    if (align == TextAlign::Right) x = place.width - w;
    return {tex, x, (place.height - h) * 0.5f, w, h};
}

void UiRenderer::DrawText(const UiPlacement& place, const PlacedText& text, Color color) {
    // The rectangle's size is not tested: a text in a zero-sized element still draws, around its
    // pivot when centred.
    if (!text.texture.texture || color.a <= 0 || place.scale == 0) return;
    const ShapeProgram& p = Use(shaders::kText);
    SetTransform(p, place, text.x, text.y);
    glUniform2f(p.uSize, text.width, text.height);
    glUniform4f(p.uColor, color.r, color.g, color.b, color.a);
    // Goes to unit 0, which Begin made active and Use gave the sampler.
    glBindTexture(GL_TEXTURE_2D, text.texture.texture);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void UiRenderer::End() {
    glBindVertexArray(0);
    // Depth testing stays off; WorldRenderer::Draw enables it for itself.
    glDisable(GL_BLEND);
}

}  // namespace vellary::host
