#pragma once

namespace vellary::host {

// Picks the size the moving lane is drawn at, frame by frame, so that its frames keep within
// their time. A machine that draws them in time keeps the largest size, and the picture the
// player sees never changes; on a slow one (a software renderer on few cores) the size drops
// while frames overrun, as far as the late frames say it must, and climbs back a step at a time
// once frames at the larger size would fit again with room to spare. The drawing's cost
// grows with the picture's pixels, so a size's cost is told from the last frame's by the ratio
// of their areas; what does not shrink with the picture (the copy into the window, the swap)
// makes that a guess on the high side when climbing.
//
// With smoothing, the largest size also has its edges smoothed while frames fit: late frames
// first give up the smoothing, then the size; the smoothing comes back only at the largest
// size, once frames would fit with its cost (as last measured) added.
class LaneSizeGovernor {
  public:
    // Sizes are shares of the full picture's width and height, in steps of kStep from largest
    // down to smallest; budget: seconds a moving frame's drawing may take, usually 1/60.
    LaneSizeGovernor(float largest, float smallest, double budget, bool smoothing = false);

    // The share to draw the next moving picture at.
    float Share() const { return ShareAt(level_); }
    // The next moving picture's edges are smoothed.
    bool Smoothed() const { return smoothed_; }
    // A moving picture drawn at Share() took this many seconds to draw and finish (not counting
    // the swap, which with vsync waits for the display).
    void Drawn(double seconds);

    static constexpr float kStep = 0.05f;
    // Frames in a row that would fit at the next size up, with this share of the budget left,
    // before the size climbs: a size that fits only now and then is not worth the change.
    static constexpr int kFramesToClimb = 20;
    static constexpr double kRoomToClimb = 0.15;

  private:
    float ShareAt(int level) const { return largest_ - static_cast<float>(level) * kStep; }

    float largest_;
    int lowest_;     // the smallest size, as steps below the largest
    int level_ = 0;  // the size now, as steps below the largest
    double budget_;
    bool smoothing_;
    bool smoothed_;
    double smoothedCost_ = 0, plainCost_ = 0;  // the frames just before and after it gave up
    int fitting_ = 0;                          // frames in a row that would have fit one step up
    double last_ = 0;                          // seconds the frame before took
};

}  // namespace vellary::host
