#pragma once

#include <GLES3/gl3.h>

#include <string>

#include "host/Types.h"
#include "host/sdl/Damage.h"
#include "host/sdl/GlProgram.h"
#include "host/sdl/TextCache.h"
#include "host/sdl/UiShaders.h"

namespace vellary::host {

// Where an element sits on the canvas: its pivot point at (x, y), its rectangle of w × h
// canvas pixels around the pivot, turned (degrees, counter-clockwise) and scaled about it.
struct UiPlacement {
    float x = 0, y = 0;
    float width = 0, height = 0;
    float pivotX = 0.5f, pivotY = 0.5f;
    float rotation = 0;
    float scale = 1;
};

// A text ready to draw: its texture and where it sits in its element's own rectangle, in
// canvas pixels from the rectangle's bottom-left corner.
struct PlacedText {
    TextTexture texture;
    float x = 0, y = 0, width = 0, height = 0;
};

// Draws the 2D layer over the lane: shapes by signed distance, texts from the text cache.
// One quad per shape or text; no allocation per frame once the texts are cached.
class UiRenderer {
  public:
    explicit UiRenderer(const std::string& fontDir);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // The target's size in pixels (the canvas is 720 × 1280; texts are rendered at the target's
    // own scale so they stay sharp in a big window).
    void SetTarget(int width, int height);
    // The target's pixels a rectangle of an element's own pixels (x, y from its bottom-left
    // corner, w × h) covers once placed, turned and scaled, with a pixel of smoothing around.
    PixelRect Covers(const UiPlacement& place, float x, float y, float w, float h) const;
    // fontSize in canvas pixels; the text is centred vertically in the rectangle and aligned
    // horizontally; lines longer than the rectangle wrap. No texture for an empty text.
    PlacedText PlaceText(const UiPlacement& place, const std::string& text, float fontSize,
                         bool bold, TextAlign align);

    // Starts the layer on the target.
    void Begin();
    void DrawShape(const UiPlacement& place, shaders::UiShape shape, Color color, float radius);
    void DrawText(const UiPlacement& place, const PlacedText& text, Color color);
    void End();

    TextCache& Texts() { return texts_; }

  private:
    // One program per shape; the uniforms' places in each.
    struct ShapeProgram {
        GlProgram program;
        GLint uTransform = -1, uSize = -1, uColor = -1, uRadius = -1, uTexture = -1;
        bool built = false;
    };
    static constexpr int kShapeCount = shaders::kRing + 1;

    const ShapeProgram& Use(shaders::UiShape shape);
    void SetTransform(const ShapeProgram& program, const UiPlacement& place, float offsetX,
                      float offsetY) const;

    ShapeProgram programs_[kShapeCount];
    int current_ = -1;  // the program in use
    GLuint vao_ = 0, vbo_ = 0;
    TextCache texts_;
    float textScale_ = 1;   // target pixels per canvas pixel, up the canvas
    float widthScale_ = 1;  // and across it
};

}  // namespace vellary::host
