#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

#include "host/sdl/Letterbox.h"

namespace vellary::host {

// The off-screen picture of the canvas: drawn multisampled (4× where the driver allows, plain
// otherwise), resolved into a texture, then scaled into the window's letterbox. Screenshots read
// the resolved picture, so they are the canvas whatever the window's size.
class CanvasTarget {
  public:
    CanvasTarget() = default;
    ~CanvasTarget();
    CanvasTarget(const CanvasTarget&) = delete;
    CanvasTarget& operator=(const CanvasTarget&) = delete;

    // Pixel size of the picture; rebuilds the buffers when it changes. samples: 4 for 4× MSAA.
    void Resize(int width, int height, int samples);
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Samples() const { return samples_; }

    // Binds the drawing buffer and sets the viewport to the whole picture.
    void BindForDrawing() const;
    // Resolves the multisampled picture into the texture.
    void Resolve() const;
    // Binds the resolved picture for drawing on top of it without multisampling (the UI, whose
    // shapes smooth their own edges).
    void BindResolved() const;
    // Draws the resolved picture into the window's default framebuffer, black bars around it.
    void Present(const Letterbox& box, int drawableWidth, int drawableHeight) const;
    // RGBA rows, top row first (as PNG files store them).
    std::vector<std::uint8_t> ReadPixels() const;

  private:
    void Release();

    int width_ = 0, height_ = 0, samples_ = 0;
    GLuint msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
    GLuint resolveFbo_ = 0, resolveTexture_ = 0, resolveDepth_ = 0;
};

}  // namespace vellary::host
