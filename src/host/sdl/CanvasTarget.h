#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

#include "host/sdl/GlProgram.h"
#include "host/sdl/Letterbox.h"
#include "host/sdl/WorldRenderer.h"

namespace vellary::host {

// How the edges of the lane, the pins and the ball are smoothed.
enum class EdgeSmoothing {
    None,
    // A post pass that blends across the edges it finds where the balls and pins are (their
    // white outlines on the dark deck are where steps show): seven texture reads a pixel, too
    // many for a software renderer to pay over the whole picture every frame.
    Fxaa,
    // 4× multisampling of the lane's picture: the finest edges, but a software renderer pays
    // for every sample of every pixel.
    Multisample,
};
const char* EdgeSmoothingName(EdgeSmoothing smoothing);

// The off-screen pictures of a frame. The lane (the 3D layer) is drawn into its own picture and
// smoothed into the canvas; the UI goes on the canvas, its shapes smoothing their own edges;
// the canvas is scaled into the window's letterbox. The lane's picture is kept: a frame whose
// lane did not change reuses it. Screenshots read the canvas, so they are the canvas whatever
// the window's size.
class CanvasTarget {
  public:
    CanvasTarget();
    ~CanvasTarget();
    CanvasTarget(const CanvasTarget&) = delete;
    CanvasTarget& operator=(const CanvasTarget&) = delete;

    // Pixel size of the pictures; rebuilds the buffers when it or the smoothing changes. Falls
    // back to no smoothing when the driver refuses multisampling.
    void Resize(int width, int height, EdgeSmoothing smoothing);
    int Width() const { return width_; }
    int Height() const { return height_; }
    EdgeSmoothing Smoothing() const { return smoothing_; }

    // Binds the lane's picture (with its depth buffer) and sets the viewport to all of it.
    void BindWorld() const;
    // After the lane is drawn: resolves or smooths it (edges: where the smoothing pass runs)
    // into the kept picture.
    void FinishWorld(const std::vector<PixelRect>& edges) const;
    // The kept lane picture into the canvas: the frame's first layer.
    void CopyWorldToCanvas() const;
    // Binds the canvas for the UI layer.
    void BindCanvas() const;
    // Draws the canvas into the window's default framebuffer, black bars around it.
    void Present(const Letterbox& box, int drawableWidth, int drawableHeight) const;
    // RGBA rows, top row first (as PNG files store them).
    std::vector<std::uint8_t> ReadPixels() const;

  private:
    void Release();

    int width_ = 0, height_ = 0;
    EdgeSmoothing smoothing_ = EdgeSmoothing::None;
    GlProgram fxaa_;
    GLint uTexel_ = -1;
    GLuint emptyVao_ = 0;
    // The lane's picture: multisampled buffers, or a texture with a depth buffer.
    GLuint msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
    GLuint worldFbo_ = 0, worldTexture_ = 0, worldDepth_ = 0;
    GLuint smoothFbo_ = 0, smoothTexture_ = 0;  // the lane smoothed (Fxaa only)
    GLuint canvasFbo_ = 0, canvasTexture_ = 0;
};

}  // namespace vellary::host
