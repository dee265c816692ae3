#include "host/sdl/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "host/FloatMath.h"
#include "host/physics/PhysicsScene.h"
#include "host/sdl/MeshData.h"
#include "host/sdl/PictureKey.h"
#include "host/sdl/WorldShaders.h"

namespace vellary::host {

namespace {

constexpr int kMaxCasters = 16;
// The ghost line's segments are marked from the top of the id space down, below no element's.
constexpr std::uint32_t kGhostMarks = 0xFFFFFFFFu;

float ToLinear(float c) {
    return Pow(std::clamp(c, 0.0f, 1.0f), 2.2f);
}

shaders::WorldMaterial MaterialOf(PieceKind kind) {
    switch (kind) {
        case PieceKind::Lane:
            return shaders::kWood;
        case PieceKind::Gutter:
            return shaders::kGutter;
        case PieceKind::PitFloor:
            return shaders::kPit;
        case PieceKind::Wall:
            return shaders::kWall;
        case PieceKind::Curtain:
            return shaders::kCurtain;
        case PieceKind::Other:
            break;
    }
    return shaders::kOther;
}

glm::vec3 ToGlm(Vec3 v) {
    return {v.x, v.y, v.z};
}

// The view looks along the scene's direction with +x on the right-hand side, as the player
// standing at the start spot sees the lane (the world is left-handed in that sense).
glm::mat4 ViewMatrix(glm::vec3 eye, glm::vec3 forward) {
    forward = glm::normalize(forward);
    glm::vec3 up{0, 1, 0};
    if (std::abs(glm::dot(forward, up)) > 0.999f) up = {0, 0, 1};
    const glm::vec3 right = glm::normalize(glm::cross(up, forward));
    const glm::vec3 trueUp = glm::cross(forward, right);
    glm::mat4 view(1.0f);
    for (int i = 0; i < 3; ++i) {
        view[i][0] = right[i];
        view[i][1] = trueUp[i];
        view[i][2] = -forward[i];
    }
    view[3][0] = -glm::dot(right, eye);
    view[3][1] = -glm::dot(trueUp, eye);
    view[3][2] = glm::dot(forward, eye);
    return view;
}

// The drape over the pit rises this far above the curtain piece the pins meet.
constexpr float kDrapeRise = 3.5f;
// Deep wine velvet once the curtain is lit (sRGB 0-1, as the pieces' colours).
constexpr Color kVelvet{0.46f, 0.13f, 0.2f, 1};

// The close-up: the view tilts down by up to this many degrees as the camera runs to the pins,
// from none at kTiltFrom units before the curtain to all of it at kTiltFull.
constexpr float kCloseUpTilt = 6;
constexpr float kTiltFrom = 9.4f, kTiltFull = 5.4f;

// How far the camera has closed on the pins: 0 at home and until it runs, 1 in the close-up
// (measured by its distance to the curtain over the pit).
float CloseUp(const PhysicsScene& scene) {
    for (const StaticPiece& piece : scene.StaticPieces()) {
        if (piece.kind != PieceKind::Curtain) continue;
        const float distance = piece.center.z - scene.CameraPosition().z;
        return std::clamp((kTiltFrom - distance) / (kTiltFrom - kTiltFull), 0.0f, 1.0f);
    }
    return 0;
}

// Where the view looks: the screen's direction, tilted down in the close-up. A camera the game
// aims itself (the replay's pin cam) looks exactly where it is aimed.
glm::vec3 LookOf(const PhysicsScene& scene, const CameraView& view) {
    glm::vec3 look = ToGlm(view.lookDirection);
    if (!(scene.CameraDirection() == Vec3{})) return look;
    {
        const float share = CloseUp(scene);
        const float along = std::sqrt(look.x * look.x + look.z * look.z);
        if (share <= 0 || along <= 0) return look;
        const float pitch = Atan2(look.y, along) - glm::radians(kCloseUpTilt) * share;
        const float length = glm::length(look);
        const glm::vec2 flat = glm::vec2(look.x, look.z) / along;
        look = glm::vec3(flat.x * Cos(pitch), Sin(pitch), flat.y * Cos(pitch)) * length;
    }
    return look;
}

glm::mat4 ViewProjection(const PhysicsScene& scene, const CameraView& view, int width, int height) {
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    const glm::mat4 projection =
        glm::perspective(glm::radians(view.verticalFov), aspect, 0.1f, 100.0f);
    return projection * ViewMatrix(ToGlm(scene.CameraPosition()), LookOf(scene, view));
}

// The target's pixels a world box from lo to hi covers, a few pixels added for the smoothing's
// reach. The whole target when the box reaches behind the camera.
// The pixels eight points of a box may cover in a target of width × height, with a margin for
// what is drawn along its edges; the whole target when one lies behind the camera.
PixelRect ProjectedCorners(const glm::vec3 (&corners)[8], const glm::mat4& viewProj, int width,
                           int height) {
    float lo[2] = {1, 1}, hi[2] = {-1, -1};
    for (const glm::vec3& p : corners) {
        const glm::vec4 clip = viewProj * glm::vec4(p, 1);
        if (clip.w <= 0.01f) return {0, 0, width, height};
        for (int i = 0; i < 2; ++i) {
            lo[i] = std::min(lo[i], clip[i] / clip.w);
            hi[i] = std::max(hi[i], clip[i] / clip.w);
        }
    }
    if (lo[0] > hi[0]) return {};
    const auto toPixel = [](float ndc, int size) {
        return static_cast<int>(std::floor((std::clamp(ndc, -1.0f, 1.0f) * 0.5f + 0.5f) * size));
    };
    const int x0 = std::max(0, toPixel(lo[0], width) - 3);
    const int y0 = std::max(0, toPixel(lo[1], height) - 3);
    const int x1 = std::min(width, toPixel(hi[0], width) + 4);
    const int y1 = std::min(height, toPixel(hi[1], height) + 4);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect Projected(glm::vec3 from, glm::vec3 to, const glm::mat4& viewProj, int width,
                    int height) {
    glm::vec3 corners[8];
    for (int corner = 0; corner < 8; ++corner)
        corners[corner] = glm::vec3((corner & 1) ? to.x : from.x, (corner & 2) ? to.y : from.y,
                                    (corner & 4) ? to.z : from.z);
    return ProjectedCorners(corners, viewProj, width, height);
}

// The target's pixels a body itself may cover: its bounding box projected.
PixelRect Covered(const VisibleBody& body, const glm::mat4& viewProj, const PinDef& pin, int width,
                  int height) {
    const glm::vec3 centre(body.position.x, body.position.y, body.position.z);
    const float reach = body.kind == BodyKind::Sphere
                            ? 0.5f * body.scale
                            : (pin.height - pin.originHeight) * body.scale * 1.05f;
    return Projected(centre - glm::vec3(reach), centre + glm::vec3(reach), viewProj, width, height);
}

// The pixels a body's outline may step across: a pin's own box turned as the pin lies, which
// is a third as wide as the box Covered gives for any way it may lie.
PixelRect Outline(const VisibleBody& body, const glm::mat4& viewProj, const PinDef& pin, int width,
                  int height) {
    if (body.kind == BodyKind::Sphere) return Covered(body, viewProj, pin, width, height);
    const glm::mat4 model = glm::make_mat4(body.matrix);
    const float r = pin.BellyRadius() * 1.05f;
    const float base = -pin.originHeight, top = pin.height - pin.originHeight;
    glm::vec3 corners[8];
    for (int corner = 0; corner < 8; ++corner)
        corners[corner] =
            glm::vec3(model * glm::vec4((corner & 1) ? r : -r, (corner & 2) ? top : base,
                                        (corner & 4) ? r : -r, 1));
    return ProjectedCorners(corners, viewProj, width, height);
}

// A body's shadow caster: the ball as a disc under its centre, a pin as a capsule from belly to
// head, so a fallen pin throws a long shadow.
struct Caster {
    glm::vec3 a, b;
    float radius = 0;
    float strength = 0;
};

Caster CasterOf(const VisibleBody& body, const PinDef& pin) {
    const glm::mat4 m = glm::make_mat4(body.matrix);
    if (body.kind == BodyKind::Sphere) {
        const glm::vec3 centre(m[3]);
        return {centre, centre, 0.5f * body.scale * 0.95f, 0.8f};
    }
    const float belly = -pin.originHeight + pin.height * 0.3f;
    const float head = -pin.originHeight + pin.height * 0.85f;
    return {glm::vec3(m * glm::vec4(0, belly, 0, 1)), glm::vec3(m * glm::vec4(0, head, 0, 1)),
            0.13f * body.scale, 0.6f};
}

// A surface that takes shadows (the lane, the deck, the gutters, the pit) as the box holding it.
// Upright ones are exact; a turned one is held by the box round its corners, all of it counted
// as its sides.
struct Receiver {
    glm::vec3 lo, hi;
    bool upright = true;
};

std::vector<Receiver> ShadowReceivers(const PhysicsScene& scene) {
    std::vector<Receiver> receivers;
    for (const StaticPiece& p : scene.StaticPieces()) {
        if (p.kind != PieceKind::Lane && p.kind != PieceKind::Gutter &&
            p.kind != PieceKind::PitFloor)
            continue;
        const bool upright = p.rotation.x == 0 && p.rotation.y == 0 && p.rotation.z == 0;
        const glm::quat q(p.rotation.w, p.rotation.x, p.rotation.y, p.rotation.z);
        const glm::vec3 c = ToGlm(p.center), h = ToGlm(p.halfExtents);
        Receiver r{c, c, upright};
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 at =
                c + q * glm::vec3((corner & 1) ? h.x : -h.x, (corner & 2) ? h.y : -h.y,
                                  (corner & 4) ? h.z : -h.z);
            r.lo = glm::min(r.lo, at);
            r.hi = glm::max(r.hi, at);
        }
        receivers.push_back(r);
    }
    return receivers;
}

// The target's pixels a caster's shadow may darken, surface by surface. The shader's shadow
// fades out within radius × 1.7 + 0.35 × the height above the surface, and vanishes where that
// height passes 2.3. On a surface the shadow reaches only its top face, unless it reaches past
// the surface's edge onto its sides (or the eye is below it and sees its underside).
PixelRect ShadowCovered(const Caster& c, const std::vector<Receiver>& receivers,
                        const glm::vec3& eye, const glm::mat4& viewProj, int width, int height) {
    const float top = std::max(c.a.y, c.b.y), bottom = std::min(c.a.y, c.b.y);
    PixelRect covered;
    for (const Receiver& s : receivers) {
        if (bottom - s.hi.y >= 2.3f) continue;
        const auto reachDown = [&](float y) {
            return c.radius * 1.7f + std::clamp(top - y, 0.0f, 2.3f) * 0.35f + 0.02f;
        };
        const auto within = [&](float reach, glm::vec3& from, glm::vec3& to) {
            from = glm::max(s.lo, glm::vec3(std::min(c.a.x, c.b.x) - reach, s.lo.y,
                                            std::min(c.a.z, c.b.z) - reach));
            to = glm::min(s.hi, glm::vec3(std::max(c.a.x, c.b.x) + reach, s.hi.y,
                                          std::max(c.a.z, c.b.z) + reach));
            return from.x <= to.x && from.z <= to.z;
        };
        glm::vec3 from, to;
        if (!within(reachDown(s.hi.y), from, to)) continue;
        const bool sides = !s.upright || from.x <= s.lo.x || to.x >= s.hi.x || from.z <= s.lo.z ||
                           to.z >= s.hi.z || eye.y < s.lo.y;
        if (sides) {
            // Down the sides the shadow is taken from further below, so it spreads further.
            if (!within(reachDown(s.lo.y), from, to)) continue;
        } else {
            from.y = s.hi.y;
        }
        covered = Union(covered, Projected(from, to, viewProj, width, height));
    }
    return covered;
}

// The lane's two long top edges as strips of small rectangles along their lines on screen.
void AddLaneSides(const StaticPiece& piece, const glm::mat4& viewProj, int width, int height,
                  std::vector<PixelRect>& edges) {
    const glm::quat q(piece.rotation.w, piece.rotation.x, piece.rotation.y, piece.rotation.z);
    const glm::vec3 c = ToGlm(piece.center), h = ToGlm(piece.halfExtents);
    constexpr int kStrips = 48;
    constexpr int kMargin = 3;
    for (float side : {-1.0f, 1.0f}) {
        glm::vec2 previous{};
        bool havePrevious = false;
        for (int i = 0; i <= kStrips; ++i) {
            const float along = -1.0f + 2.0f * static_cast<float>(i) / kStrips;
            const glm::vec3 world = c + q * glm::vec3(side * h.x, h.y, along * h.z);
            const glm::vec4 clip = viewProj * glm::vec4(world, 1);
            if (clip.w <= 0.05f) {
                havePrevious = false;
                continue;
            }
            const glm::vec2 pixel((clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(width),
                                  (clip.y / clip.w * 0.5f + 0.5f) * static_cast<float>(height));
            if (havePrevious) {
                const int x0 =
                    std::max(0, static_cast<int>(std::min(previous.x, pixel.x)) - kMargin);
                const int y0 =
                    std::max(0, static_cast<int>(std::min(previous.y, pixel.y)) - kMargin);
                const int x1 =
                    std::min(width, static_cast<int>(std::max(previous.x, pixel.x)) + kMargin + 1);
                const int y1 =
                    std::min(height, static_cast<int>(std::max(previous.y, pixel.y)) + kMargin + 1);
                if (x1 > x0 && y1 > y0) edges.push_back({x0, y0, x1 - x0, y1 - y0});
            }
            previous = pixel;
            havePrevious = true;
        }
    }
}

}  // namespace

WorldRenderer::WorldRenderer(const std::string& fontDir)
    : program_(shaders::kWorldVertex, shaders::kWorldFragment),
      backdrop_(shaders::kFullScreenVertex, shaders::kBackdropFragment),
      names_(fontDir) {
    name_ = names_.Get("Vellary Bowling", 112, true, 0, TextAlign::Center);
    uLabel_ = program_.Uniform("uLabel");
    uLabelArea_ = program_.Uniform("uLabelArea");
    uVelvet_ = program_.Uniform("uVelvet");
    uCurtainLight_ = program_.Uniform("uCurtainLight");
    uGlow_ = backdrop_.Uniform("uGlow");
    glGenVertexArrays(1, &emptyVao_);
    uModel_ = program_.Uniform("uModel");
    uNormalMatrix_ = program_.Uniform("uNormalMatrix");
    uViewProj_ = program_.Uniform("uViewProj");
    uMaterial_ = program_.Uniform("uMaterial");
    uColor_ = program_.Uniform("uColor");
    uEye_ = program_.Uniform("uEye");
    uHalfExtents_ = program_.Uniform("uHalfExtents");
    uStripes_ = program_.Uniform("uStripes");
    uCasterA_ = program_.Uniform("uCasterA");
    uCasterB_ = program_.Uniform("uCasterB");
    uCasterCount_ = program_.Uniform("uCasterCount");
    uCasterBounds_ = program_.Uniform("uCasterBounds");
    box_ = std::make_unique<GpuMesh>(BuildBox());
    sphere_ = std::make_unique<GpuMesh>(BuildSphere(32, 48));
}

WorldRenderer::~WorldRenderer() {
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

void WorldRenderer::EnsurePinMesh(const PhysicsScene& scene) {
    const auto& profile = scene.PinProfile();
    if (pin_ && pinProfileSource_ == &profile) return;
    pinProfileSource_ = &profile;
    // A finer lathe than the collider's: the drawn pin follows the same profile, only rounder.
    pin_ = std::make_unique<GpuMesh>(BuildLathe(profile, 40));
    // The neck stripes, in inches of the real 15 in pin above its base.
    const PinDef& pin = scene.Pin();
    const float perInch = pin.UnitsPerInch();
    const float base = -pin.originHeight;
    const float bands[4] = {9.45f, 9.85f, 10.3f, 10.7f};
    for (int i = 0; i < 4; ++i)
        stripes_[i] = base + bands[i] * perInch;
}

void WorldRenderer::DrawPiece(const StaticPiece& piece) {
    glm::vec3 centre = ToGlm(piece.center), half = ToGlm(piece.halfExtents);
    const Color color = piece.color;
    if (piece.kind == PieceKind::Curtain) {
        // The drape: from the curtain's foot up past the top of the hall's view.
        centre.y += kDrapeRise * 0.5f;
        half.y += kDrapeRise * 0.5f;
        // The name across the middle of the face, a little above the curtain piece's middle
        // (where the close-up sees it), its texture's shape kept.
        const float width = std::min(2.6f, half.x * 2 * 0.8f);
        const float aspect =
            name_.height > 0 ? static_cast<float>(name_.width) / static_cast<float>(name_.height)
                             : 8.0f;
        const float u0 = 0.5f - width / (half.x * 4), u1 = 0.5f + width / (half.x * 4);
        const float nameMiddle = piece.center.y + piece.halfExtents.y * 0.6f;
        const float v = (nameMiddle - (centre.y - half.y)) / (half.y * 2);
        const float dv = width / aspect / (half.y * 4);
        glUniform4f(uLabelArea_, u0, v - dv, u1, v + dv);
    }
    const glm::quat q(piece.rotation.w, piece.rotation.x, piece.rotation.y, piece.rotation.z);
    const glm::mat4 model = glm::translate(glm::mat4(1.0f), centre) * glm::mat4_cast(q) *
                            glm::scale(glm::mat4(1.0f), half * 2.0f);
    const glm::mat3 normal = glm::mat3_cast(q);
    glUniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(uNormalMatrix_, 1, GL_FALSE, glm::value_ptr(normal));
    glUniform1i(uMaterial_, MaterialOf(piece.kind));
    glUniform3f(uColor_, ToLinear(color.r), ToLinear(color.g), ToLinear(color.b));
    glUniform3f(uHalfExtents_, half.x, half.y, half.z);
    box_->Draw();
}

std::vector<Mark> WorldRenderer::BodyMarks(const PhysicsScene& scene,
                                           const std::vector<VisibleBody>& bodies,
                                           const CameraView& view, int width, int height) {
    const glm::mat4 viewProj = ViewProjection(scene, view, width, height);
    const std::vector<Receiver> receivers = ShadowReceivers(scene);
    const glm::vec3 eye = ToGlm(scene.CameraPosition());
    std::vector<Mark> marks;
    marks.reserve(bodies.size());
    for (const VisibleBody& body : bodies) {
        const PixelRect own = Covered(body, viewProj, scene.Pin(), width, height);
        const PixelRect shadow =
            ShadowCovered(CasterOf(body, scene.Pin()), receivers, eye, viewProj, width, height);
        marks.push_back({body.element.id, BodyLook(body), Union(own, shadow)});
    }
    // A segment of the ghost line stays where it was drawn: only the new ones are drawn again.
    const std::vector<Vec3>& line = scene.GhostLine();
    const Color c = scene.GhostLineColor();
    const std::uint64_t tint = (static_cast<std::uint64_t>(c.r * 255) << 24) ^
                               (static_cast<std::uint64_t>(c.g * 255) << 16) ^
                               (static_cast<std::uint64_t>(c.b * 255) << 8) ^
                               static_cast<std::uint64_t>(c.a * 255);
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        Vec3 lo, hi;
        GhostLine::SegmentBox(line, i, lo, hi);
        marks.push_back({kGhostMarks - static_cast<std::uint32_t>(i), tint,
                         Projected(ToGlm(lo), ToGlm(hi), viewProj, width, height)});
    }
    return marks;
}

std::vector<PixelRect> WorldRenderer::Draw(const PhysicsScene& scene,
                                           const std::vector<VisibleBody>& bodies,
                                           const CameraView& view, int width, int height,
                                           const std::vector<PixelRect>& parts) {
    if (!program_.Id()) return {};
    EnsurePinMesh(scene);
    const glm::vec3 eye = ToGlm(scene.CameraPosition());
    const glm::mat4 viewProj = ViewProjection(scene, view, width, height);
    const PinDef& pin = scene.Pin();
    std::vector<PixelRect> covered;
    covered.reserve(bodies.size());
    for (const VisibleBody& body : bodies)
        covered.push_back(Covered(body, viewProj, pin, width, height));

    // Shadow casters; the shader skips them outside the rectangle holding all their shadows.
    float casterA[kMaxCasters * 4] = {}, casterB[kMaxCasters * 4] = {};
    int casters = 0;
    float bounds[4] = {1e9f, 1e9f, -1e9f, -1e9f};
    for (const VisibleBody& body : bodies) {
        if (casters >= kMaxCasters) break;
        const Caster c = CasterOf(body, pin);
        // Reach of the soft edge: radius, its softness and the height's spread (see the shader).
        const float reach = c.radius * 1.7f + std::max(c.a.y, c.b.y) * 0.35f + 0.05f;
        bounds[0] = std::min({bounds[0], c.a.x - reach, c.b.x - reach});
        bounds[1] = std::min({bounds[1], c.a.z - reach, c.b.z - reach});
        bounds[2] = std::max({bounds[2], c.a.x + reach, c.b.x + reach});
        bounds[3] = std::max({bounds[3], c.a.z + reach, c.b.z + reach});
        float* pa = casterA + static_cast<std::ptrdiff_t>(casters) * 4;
        float* pb = casterB + static_cast<std::ptrdiff_t>(casters) * 4;
        pa[0] = c.a.x, pa[1] = c.a.y, pa[2] = c.a.z, pa[3] = c.radius;
        pb[0] = c.b.x, pb[1] = c.b.y, pb[2] = c.b.z, pb[3] = c.strength;
        ++casters;
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glClearColor(0.012f, 0.012f, 0.018f, 1);
    glClearDepthf(1);
    glEnable(GL_SCISSOR_TEST);
    for (const PixelRect& part : parts) {
        glScissor(part.x, part.y, part.width, part.height);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(program_.Id());
        glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform3f(uEye_, eye.x, eye.y, eye.z);
        glUniform4fv(uStripes_, 1, stripes_);
        glUniform4fv(uCasterA_, kMaxCasters, casterA);
        glUniform4fv(uCasterB_, kMaxCasters, casterB);
        glUniform1i(uCasterCount_, casters);
        glUniform4fv(uCasterBounds_, 1, bounds);

        // The balls and pins first: the depth test then spares the lane's costly wood and
        // shadows wherever a body stands in front of it (most of the pin cam's picture).
        glDisable(GL_CULL_FACE);
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            // A body that does not reach into this part costs nothing to leave out.
            if (Intersection(covered[i], part).Empty()) continue;
            const VisibleBody& body = bodies[i];
            const glm::mat4 model = glm::make_mat4(body.matrix);
            const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
            glUniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(model));
            glUniformMatrix3fv(uNormalMatrix_, 1, GL_FALSE, glm::value_ptr(normal));
            glUniform3f(uColor_, ToLinear(body.color.r), ToLinear(body.color.g),
                        ToLinear(body.color.b));
            if (body.kind == BodyKind::Sphere) {
                glUniform1i(uMaterial_, shaders::kBall);
                sphere_->Draw();
            } else {
                glUniform1i(uMaterial_, shaders::kPin);
                pin_->Draw();
            }
        }

        // The boxes' hidden faces are skipped. Their faces wind counter-clockwise seen from
        // outside; the view's mirrored x (see ViewMatrix) makes that clockwise on screen.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, name_.texture);
        glUniform1i(uLabel_, 0);
        glUniform3f(uVelvet_, ToLinear(kVelvet.r), ToLinear(kVelvet.g), ToLinear(kVelvet.b));
        glUniform1f(uCurtainLight_, CloseUp(scene));
        for (const StaticPiece& piece : scene.StaticPieces())
            DrawPiece(piece);
        glDisable(GL_CULL_FACE);
        ghost_.Draw(scene.GhostLine(), scene.GhostLineColor(), glm::value_ptr(viewProj));

        if (backdrop_.Id()) {
            // The glow sits where the pin deck is on screen.
            const glm::vec4 deck = viewProj * glm::vec4(0, 1.5f, 8.5f, 1);
            glUseProgram(backdrop_.Id());
            if (deck.w > 0)
                glUniform2f(uGlow_, deck.x / deck.w * 0.5f + 0.5f, deck.y / deck.w * 0.5f + 0.5f);
            // Last, at the far plane: it shades only what the lane left empty.
            glDepthMask(GL_FALSE);
            glBindVertexArray(emptyVao_);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            glDepthMask(GL_TRUE);
        }
        glBindVertexArray(0);
    }
    glDisable(GL_SCISSOR_TEST);
    // One rectangle a body's outline: a fallen rack spread over the deck leaves most of it bare.
    std::vector<PixelRect> edges;
    for (const VisibleBody& body : bodies)
        if (const PixelRect r = Outline(body, viewProj, pin, width, height); !r.Empty())
            edges.push_back(r);
    for (const StaticPiece& piece : scene.StaticPieces())
        if (piece.kind == PieceKind::Lane) AddLaneSides(piece, viewProj, width, height, edges);
    return edges;
}

}  // namespace vellary::host
