#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

#include "host/Types.h"
#include "host/sdl/GlProgram.h"
#include "host/sdl/Letterbox.h"
#include "host/sdl/WorldRenderer.h"

namespace vellary::host {

// How the edges of the lane, the pins and the ball are smoothed.
enum class EdgeSmoothing {
    None,
    // A post pass that blends across the edges it finds where the balls and pins are (their
    // white outlines on the dark deck are where steps show): five texture reads a pixel, seven
    // on an edge, too many for a software renderer to pay over the whole picture every frame.
    Fxaa,
    // 4× multisampling of the lane's picture: the finest edges, but a software renderer pays
    // for every sample of every pixel.
    Multisample,
};
const char* EdgeSmoothingName(EdgeSmoothing smoothing);

// Where a frame is drawn. The lane (the 3D layer) is drawn into a picture of its own, which is
// kept: a frame whose lane did not change reuses it. Each frame copies it into the window's
// letterbox, smooths its edges there, and the UI goes on top, its shapes smoothing their own
// edges. Nothing else is kept off screen: a software renderer's memory and copies cost.
class CanvasTarget {
  public:
    CanvasTarget();
    ~CanvasTarget();
    CanvasTarget(const CanvasTarget&) = delete;
    CanvasTarget& operator=(const CanvasTarget&) = delete;

    // Pixel size of the lane's picture (the letterbox's), and the share of it a picture of the
    // moving lane has (1: none of its own); rebuilds the buffers when one or the smoothing
    // changes (true then: the kept picture is gone). Falls back to no smoothing when the driver
    // refuses multisampling.
    bool Resize(int width, int height, EdgeSmoothing smoothing, float movingScale = 1);
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The moving lane's picture: smaller, its edges smoothed at its own size
    // (SmoothMovingPicture), then scaled up into the window.
    bool HasMovingPicture() const { return movingFbo_ != 0; }
    // Draws the moving lane's picture at another share of the picture's size, no larger than
    // the one Resize gave (the kept picture stays as it is; the moving one is drawn anew).
    void SetMovingShare(float share);
    int MovingWidth() const { return movingWidth_; }
    int MovingHeight() const { return movingHeight_; }
    EdgeSmoothing Smoothing() const { return smoothing_; }
    // Whether the moving picture's edges are smoothed (where the smoothing is FXAA): a machine
    // late with its frames draws them without.
    void SmoothMoving(bool on) { smoothMoving_ = on; }
    // Once the moving picture is drawn: its edges (in its own pixels) smoothed in place, by a
    // quicker and softer pass than the standing picture's, so that every frame showing it,
    // drawn anew or not, scales up the same smoothed picture.
    void SmoothMovingPicture(const std::vector<PixelRect>& edges) const;

    // Binds the lane's picture (with its depth buffer), or the moving lane's, and sets the
    // viewport to all of it.
    void BindWorld(bool moving = false) const;
    // After the lane is drawn: a multisampled one is resolved into the kept picture.
    void FinishWorld() const;
    // Black bars where the letterbox leaves some of the window uncovered.
    void ClearBars(const Letterbox& box, int drawableWidth, int drawableHeight) const;
    // The first layer of a part of the window's letterbox (part in letterbox pixels, as the
    // lane's picture when it has the letterbox's size): the kept lane picture with its edges
    // smoothed (edges: where the pass runs, in the picture's pixels), or the background colour
    // when the screen has no lane. Leaves the letterbox bound for the UI and the scissor on the
    // part. moving: the moving lane's picture is shown, scaled up with filtering (its edges
    // smoothed before, by SmoothMovingPicture).
    void Compose(const Letterbox& box, int drawableWidth, int drawableHeight, const PixelRect& part,
                 bool world, bool moving, const std::vector<PixelRect>& edges,
                 Color background) const;
    // RGBA rows of the window's letterbox as drawn so far, top row first (as PNG files store
    // them): read before the swap.
    std::vector<std::uint8_t> ReadPixels(const Letterbox& box) const;

  private:
    void Release();
    // The squares a pass covers, as triangles in the tiles' buffer; returns their vertices.
    GLsizei LoadTiles(const std::vector<PixelRect>& tiles) const;

    int width_ = 0, height_ = 0;
    EdgeSmoothing smoothing_ = EdgeSmoothing::None;
    GlProgram fxaa_, quickSmooth_, copy_;
    GLint uTexel_ = -1, uOrigin_ = -1, uFxaaTarget_ = -1, uQuickTarget_ = -1, uCopyTarget_ = -1;
    // The squares of the edges a smoothing pass covers: one draw, each pixel once.
    GLuint tilesVao_ = 0, tilesVbo_ = 0;
    // The lane's picture: multisampled buffers resolved into the texture, or the texture with
    // a depth buffer.
    GLuint msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
    GLuint worldFbo_ = 0, worldTexture_ = 0, worldDepth_ = 0;
    float movingScale_ = 1;
    GLuint movingFbo_ = 0, movingTexture_ = 0, movingDepth_ = 0;
    // Where the moving picture's edges are smoothed before they go back into it: the smoothing
    // reads the picture and cannot write where it reads.
    GLuint smoothFbo_ = 0, smoothTexture_ = 0;
    bool smoothMoving_ = true;
    int movingWidth_ = 0, movingHeight_ = 0;
};

}  // namespace vellary::host
