#pragma once

#include "host/physics/PhysicsScene.h"
#include "lane/Lane.h"
#include "tools/SimRoll.h"

namespace vellary::tools {

// Watches a roll tick by tick for what a real lane never shows (SimFaults): Tick after every
// physics tick from the launch, Count once at the count.
class FaultWatch {
  public:
    FaultWatch(const host::PhysicsScene& scene, const lane::Lane& lane, float ballRadius);
    void Tick();
    // Pins counted standing that had tilted past 45 degrees, or that lean 10-45 degrees.
    void Count();

    SimFaults faults;
    SimPinAction action;

  private:
    bool OverLane(host::Vec3 p) const;
    // The lowest point of a pin's body, world y.
    float LowestPoint(host::Vec3 origin, host::Vec3 up) const;

    const host::PhysicsScene& scene_;
    const lane::Lane& lane_;
    float ballRadius_;
    // The axis from lo_ to hi_ (heights from the origin), pins overlapping when two such
    // axes come closer than overlap_; the pin's top; the lane's surface; the pin deck.
    float lo_ = 0, hi_ = 0, overlap_ = 0, inch_ = 1, pinTop_ = 0, laneTop_ = -1e30f;
    host::StaticPiece deck_;
    float maxTilt_[lane::kPinCount] = {};
    // The side walls' pieces; whether each pin touched one, came back over the deck after it,
    // and the most its lowest point rose off the lane.
    std::vector<host::Element> kickbacks_;
    bool atWall_[lane::kPinCount] = {}, back_[lane::kPinCount] = {};
    float rise_[lane::kPinCount] = {}, centreRise_[lane::kPinCount] = {};
};

}  // namespace vellary::tools
