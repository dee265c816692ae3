#pragma once

namespace vellary::host {

// Whether the window's picture survives a swap, so that a frame may draw only the parts that
// changed over the one before. Some drivers keep it (a software renderer copies its picture to
// the window and keeps its own); others hand back an older picture or nothing defined. It is
// found out, not assumed: two frames drawn whole leave one pixel in the window's corner in two
// marker colours, and the next frames read it back before they draw. Until both marks come back
// as drawn, and for good once one does not, every frame is drawn whole.
class BackBufferCheck {
  public:
    // Before a frame draws anything into the window (the GL context current): reads the mark
    // the frame before left. True when this frame must be drawn whole: the picture is not known
    // to be kept, or a mark still lies in it.
    bool BeforeDraw();
    // After the frame is drawn, before the swap: leaves the next mark while checking.
    void BeforeSwap();
    // The window's buffers may have changed (shown, resized, uncovered): check again.
    void Restart();
    bool Kept() const { return stage_ == Stage::Kept; }

  private:
    enum class Stage { Unchecked, FirstMarked, SecondMarked, Kept, NotKept };
    Stage stage_ = Stage::Unchecked;
    bool marked_ = false;  // this frame must leave a mark
};

}  // namespace vellary::host
