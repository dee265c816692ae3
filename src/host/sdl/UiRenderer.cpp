#include "host/sdl/UiRenderer.h"

#include <cmath>
#include <numbers>

#include "host/sdl/Letterbox.h"

namespace vellary::host {

UiRenderer::UiRenderer(const std::string& fontDir) : texts_(fontDir) {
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
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void UiRenderer::Begin(int targetHeight) {
    textScale_ = static_cast<float>(targetHeight) / kCanvasHeight;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    current_ = -1;
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
}

const UiRenderer::ShapeProgram& UiRenderer::Use(shaders::UiShape shape) {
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

void UiRenderer::SetTransform(const ShapeProgram& program, const UiPlacement& place, float offsetX,
                              float offsetY) const {
    // Local pixel (u, v) of the rectangle -> canvas: about the pivot, scaled, turned; then the
    // canvas -> clip space.
    const float radians = place.rotation * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians) * place.scale, s = std::sin(radians) * place.scale;
    const float ox = offsetX - place.pivotX * place.width;
    const float oy = offsetY - place.pivotY * place.height;
    const float tx = place.x + c * ox - s * oy;
    const float ty = place.y + s * ox + c * oy;
    const float sx = 2.0f / kCanvasWidth, sy = 2.0f / kCanvasHeight;
    const float m[9] = {c * sx, s * sy, 0, -s * sx, c * sy, 0, tx * sx - 1, ty * sy - 1, 1};
    glUniformMatrix3fv(program.uTransform, 1, GL_FALSE, m);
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

void UiRenderer::DrawText(const UiPlacement& place, const std::string& text, float fontSize,
                          bool bold, TextAlign align, Color color) {
    if (text.empty() || color.a <= 0 || place.scale == 0) return;
    const int pixelSize = static_cast<int>(std::lround(fontSize * textScale_));
    const int wrap = place.width > 0 ? static_cast<int>(place.width * textScale_) : 0;
    const TextTexture& tex = texts_.Get(text, pixelSize, bold, wrap, align);
    if (!tex.texture) return;
    const float w = static_cast<float>(tex.width) / textScale_;
    const float h = static_cast<float>(tex.height) / textScale_;
    float x = (place.width - w) * 0.5f;
    if (align == TextAlign::Left) x = 0;
    if (align == TextAlign::Right) x = place.width - w;
    const float y = (place.height - h) * 0.5f;
    const ShapeProgram& p = Use(shaders::kText);
    SetTransform(p, place, x, y);
    glUniform2f(p.uSize, w, h);
    glUniform4f(p.uColor, color.r, color.g, color.b, color.a);
    glBindTexture(GL_TEXTURE_2D, tex.texture);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void UiRenderer::End() {
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    texts_.EndFrame();
}

}  // namespace vellary::host
