#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/Types.h"
#include "host/physics/PhysicsTypes.h"
#include "host/sdl/Damage.h"
#include "host/sdl/GhostLine.h"
#include "host/sdl/GlProgram.h"
#include "host/sdl/GpuMesh.h"
#include "host/sdl/TextCache.h"

namespace vellary::host {

class PhysicsScene;

// How the screen's camera looks: the scene file fixes its direction and field of view; the
// game moves only its position.
struct CameraView {
    Vec3 lookDirection{0, -4.0f, 11.0f};  // the lane's default: from (0, 3.5, -11) at (0, -0.5, 0)
    float verticalFov = 60;               // degrees
};

// Draws the lane's pieces, the pins and the ball, lit from above the pins, with soft blob
// shadows of the ball and pins on the lane. The pin mesh is the physics' own turned profile.
// The curtain over the pit is drawn as a tall velvet drape (taller than the piece the pins
// meet, so the hall above the pit is never a black hole); as the camera closes on the pins its
// light comes up on the game's name woven into it, and the view tilts down a little, so the
// close-up keeps the front pin clear of the screen's bottom band.
class WorldRenderer {
  public:
    // fontDir holds the font the game's name on the curtain is set in.
    explicit WorldRenderer(const std::string& fontDir);
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // One mark a body, in a target of width × height pixels: its look, and the pixels it and
    // its shadow on the lane may cover (the whole target when it reaches behind the camera);
    // then one a segment of the ghost line.
    static std::vector<Mark> BodyMarks(const PhysicsScene& scene,
                                       const std::vector<VisibleBody>& bodies,
                                       const CameraView& view, int width, int height);

    // The lane's pieces from the scene, the balls and pins as given (see DrawnBodies), into the
    // bound target of width × height pixels, inside `parts` only (each cleared first; the rest
    // of the target keeps what it held). Returns the parts of the whole target where the
    // picture's edges show steps: around the balls and pins (white on the dark deck) and along
    // the lane's long sides against the gutters.
    std::vector<PixelRect> Draw(const PhysicsScene& scene, const std::vector<VisibleBody>& bodies,
                                const CameraView& view, int width, int height,
                                const std::vector<PixelRect>& parts);

  private:
    void EnsurePinMesh(const PhysicsScene& scene);
    void DrawPiece(const StaticPiece& piece);

    GlProgram program_;
    GlProgram backdrop_;
    GLint uGlow_ = -1;
    GLuint emptyVao_ = 0;
    GLint uModel_ = -1, uNormalMatrix_ = -1, uViewProj_ = -1, uMaterial_ = -1, uColor_ = -1,
          uEye_ = -1, uHalfExtents_ = -1, uStripes_ = -1, uCasterA_ = -1, uCasterB_ = -1,
          uCasterCount_ = -1, uCasterBounds_ = -1;
    GLint uLabel_ = -1, uLabelArea_ = -1, uVelvet_ = -1, uCurtainLight_ = -1;
    TextCache names_;
    TextTexture name_;  // the game's name, set once
    std::unique_ptr<GpuMesh> box_, sphere_, pin_;
    GhostLine ghost_;
    const void* pinProfileSource_ = nullptr;  // the profile the pin mesh was built from
    float stripes_[4] = {};
};

}  // namespace vellary::host
