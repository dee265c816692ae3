#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>
#include <vector>

#include "host/physics/MaterialCombine.h"
#include "host/physics/PhysicsScene.h"
#include "host/physics/PinModel.h"

namespace vellary::host {

namespace {

host::PhysicsDef Weightless(int substeps) {
    PhysicsDef def;
    def.gravity = 0;
    def.substepsPerTick = substeps;
    return def;
}

host::Element FreeBall(PhysicsScene& scene, float mass) {
    Element e = scene.CreateSphere();
    scene.SetMass(e, mass);
    return e;
}

// A floor of the given material, its top at y = 0.
void Floor(PhysicsScene& scene, const char* material) {
    auto lane = nlohmann::json::parse(std::string(R"({"materials": {"floor": )") + material +
                                      R"(}, "pieces": [{"kind": "lane", "center": [0, -0.5, 0],
        "halfExtents": [5, 0.5, 5], "material": "floor"}]})");
    std::string error;
    ASSERT_TRUE(scene.LoadLane(lane, &error)) << error;
}

}  // namespace

class OneTickForce : public ::testing::TestWithParam<int> {};

TEST_P(OneTickForce, GivesForceTimesTheTickWhateverTheSubsteps) {
    PhysicsScene scene(Weightless(GetParam()));
    Element ball = FreeBall(scene, 10);
    scene.AddForce(ball, {1300, 0, 8200});
    scene.Advance(0.02f);  // one tick
    EXPECT_NEAR(scene.Velocity(ball).x, 1300 * 0.02f / 10, 1e-4f);
    EXPECT_NEAR(scene.Velocity(ball).z, 8200 * 0.02f / 10, 1e-4f);
    for (int i = 0; i < 5; ++i)
        scene.Advance(1.0f / 60);
    EXPECT_NEAR(scene.Velocity(ball).z, 8200 * 0.02f / 10, 1e-4f) << "the push lasts one tick";
}

INSTANTIATE_TEST_SUITE_P(Substeps, OneTickForce, ::testing::Values(1, 2, 4, 5, 8));

TEST(PhysicsWorld, FramesShorterThanATickWaitForAWholeTick) {
    PhysicsScene scene(Weightless(4));
    Element ball = FreeBall(scene, 10);
    scene.AddForce(ball, {0, 0, 500});
    scene.Advance(0.015f);
    EXPECT_EQ(scene.TickCount(), 0);
    EXPECT_EQ(scene.Velocity(ball).z, 0);
    scene.Advance(0.015f);
    EXPECT_EQ(scene.TickCount(), 1);
    EXPECT_NEAR(scene.Velocity(ball).z, 1, 1e-5f);
}

TEST(PhysicsWorld, RelativeForceFollowsTheBodysOwnAxes) {
    PhysicsScene scene(Weightless(5));
    Element ball = FreeBall(scene, 10);
    // Turned a quarter about y: its own +x points along world -z.
    scene.SetRotation(ball, {0, std::sin(0.7853982f), 0, std::cos(0.7853982f)});
    scene.SetRelativeForce(ball, {40, 0, 0});
    for (int i = 0; i < 50; ++i)
        scene.Tick();  // 1 s
    EXPECT_NEAR(scene.Velocity(ball).z, -4, 1e-3f);
    EXPECT_NEAR(scene.Velocity(ball).x, 0, 1e-3f);
}

// The stronger of the two modes decides: Average < Minimum < Multiply < Maximum.
struct CombineCase {
    float a;
    CombineMode modeA;
    float b;
    CombineMode modeB;
    float expected;
};

class MaterialCombine : public ::testing::TestWithParam<CombineCase> {};

// The listing shows the pair, e.g. "0.5 multiply with 0.2 maximum gives 0.5", not its bytes.
void PrintTo(const CombineCase& c, std::ostream* os) {
    auto mode = [](CombineMode m) {
        switch (m) {
            case CombineMode::Average:
                return "average";
            case CombineMode::Minimum:
                return "minimum";
            case CombineMode::Multiply:
                return "multiply";
            case CombineMode::Maximum:
                return "maximum";
        }
        return "?";
    };
    *os << c.a << ' ' << mode(c.modeA) << " with " << c.b << ' ' << mode(c.modeB) << " gives "
        << c.expected;
}

TEST_P(MaterialCombine, StrongerModeWins) {
    const CombineCase& c = GetParam();
    EXPECT_FLOAT_EQ(Combine(c.a, c.modeA, c.b, c.modeB), c.expected);
    EXPECT_FLOAT_EQ(Combine(c.b, c.modeB, c.a, c.modeA), c.expected) << "order does not matter";
}

using M = CombineMode;
INSTANTIATE_TEST_SUITE_P(Pairs, MaterialCombine,
                         ::testing::Values(CombineCase{1, M::Average, 0, M::Average, 0.5f},
                                           CombineCase{0.2f, M::Minimum, 0.6f, M::Minimum, 0.2f},
                                           CombineCase{0.5f, M::Multiply, 0.6f, M::Multiply, 0.3f},
                                           CombineCase{0, M::Maximum, 0.12f, M::Maximum, 0.12f},
                                           CombineCase{0, M::Maximum, 0.12f, M::Average,
                                                       0.12f},  // ball on lane
                                           CombineCase{1, M::Average, 0.4f, M::Minimum, 0.4f},
                                           CombineCase{0.5f, M::Minimum, 0.6f, M::Multiply, 0.3f},
                                           CombineCase{0.5f, M::Multiply, 0.2f, M::Maximum, 0.5f}));

// A pin against a pin uses the pins' own figures; a pin against the ball (no figures of its
// own kind) combines the two materials.
TEST(MaterialCombineOwnKind, OnlyWhereBothSidesGiveThem) {
    const PhysicsMaterial pin{0.1f, 0.15f, 0.15f, M::Minimum, M::Average};
    const PhysicsMaterial ball{1, 0, 0, M::Maximum, M::Average};
    const OwnKindFigures inPlay{true, 0.58f, 0.1f}, none{};
    const ContactFigures pinPin = CombinedContact(pin, inPlay, pin, inPlay);
    EXPECT_FLOAT_EQ(pinPin.friction, 0.58f);
    EXPECT_FLOAT_EQ(pinPin.bounce, 0.1f);
    const ContactFigures ballPin = CombinedContact(ball, none, pin, inPlay);
    EXPECT_FLOAT_EQ(ballPin.friction, 0.15f);
    EXPECT_FLOAT_EQ(ballPin.bounce, 0.55f);
    EXPECT_FLOAT_EQ(CombinedContact(pin, inPlay, pin, none).friction, 0.15f);
}

// The combine runs per contact inside the world: a ball of bounce 1 dropped on a dead floor.
TEST(PhysicsWorld, ContactBounceUsesThePairsCombine) {
    auto rebound = [](CombineMode ballMode) {
        PhysicsScene scene;
        Floor(scene, R"({"bounciness": 0, "bounceCombine": "average"})");
        Element ball = FreeBall(scene, 10);
        scene.SetMaterial(ball, {1, 0, 0, CombineMode::Maximum, ballMode});
        scene.SetPosition(ball, {0, 1.5f, 0});
        float top = 0;
        bool fell = false;
        for (int i = 0; i < 150; ++i) {
            scene.Tick();
            const float y = scene.Position(ball).y;
            if (scene.Velocity(ball).y > 0) fell = true;
            if (fell) top = std::max(top, y);
        }
        return (top - 0.5f) / 1.0f;  // height of the rebound over the drop
    };
    // Restitution 0.5 would rebound to a quarter of the drop; in 1/100 s substeps the contact
    // is found a little late and the ball comes back somewhat higher.
    EXPECT_NEAR(rebound(CombineMode::Average), 0.28f, 0.06f) << "restitution 0.5";
    EXPECT_NEAR(rebound(CombineMode::Maximum), 1.0f, 0.2f)
        << "restitution 1: back near the drop height";
}

// Pins meet each other with figures of their own, not with what their material gives the
// ball and the lane: weightless, a pin sent square into a resting one and another sent past
// its side. Held upright (as a racked pin lands), the struck pin takes (1 + bounce) / 2 of the
// speed (a little more: the contact is found a substep late); free, friction at the glancing
// touch turns it about its axis.
struct PinOnPin {
    float speedHandedOn = 0;  // share of the striker's speed
    float turnDegrees = 0;    // the struck pin about its own axis
};

PinOnPin StrikeAPin(float pinOnPinFriction, float pinOnPinBounce, float sideOffset, bool held) {
    PinDef pin;
    pin.material = {0.5f, 0.3f, 0.3f, CombineMode::Minimum, CombineMode::Average};
    pin.pinOnPinFriction = pinOnPinFriction;
    pin.pinOnPinBounce = pinOnPinBounce;
    pin.holdWhileLanding = held;
    PhysicsScene scene(Weightless(2), pin);
    Element striker = scene.Instantiate(kPinModel, {sideOffset, 1, -0.6f});
    Element struck = scene.Instantiate(kPinModel, {0, 1, 0});
    scene.SetVelocity(striker, {0, 0, 4});
    for (int i = 0; i < 15; ++i)
        scene.Tick();
    const Quat q = scene.Rotation(struck);
    const Vec3 v = scene.Velocity(struck);
    return {std::sqrt(v.x * v.x + v.z * v.z) / 4,
            std::fabs(2 * std::atan2(q.y, q.w)) * 180 / 3.14159265f};
}

TEST(PhysicsWorld, PinsMeetEachOtherWithTheirOwnBounce) {
    const float dead = StrikeAPin(0.3f, 0, 0, true).speedHandedOn;
    const float lively = StrikeAPin(0.3f, 0.8f, 0, true).speedHandedOn;
    EXPECT_NEAR(dead, 0.55f, 0.07f);
    EXPECT_NEAR(lively - dead, 0.4f, 0.05f) << "half the bounce more";
}

TEST(PhysicsWorld, PinsGripEachOtherWithTheirOwnFriction) {
    EXPECT_LT(StrikeAPin(0, 0.1f, 0.15f, false).turnDegrees, 5) << "frictionless: hardly turns";
    EXPECT_GT(StrikeAPin(0.8f, 0.1f, 0.15f, false).turnDegrees, 30) << "gripping: turns";
}

// Weightless, a ball driven into the end of a row of four resting balls that touch: the speed
// of the row's far end a tick after the hit. Each iteration of the solver passes the push one
// contact further along the row.
float FarEndSpeed(float solverResidual) {
    PhysicsDef def = Weightless(1);
    def.solverResidual = solverResidual;
    PhysicsScene scene(def);
    Element striker = FreeBall(scene, 10);
    scene.SetPosition(striker, {-1.0f, 0, 0});
    scene.SetVelocity(striker, {1, 0, 0});
    Element far;
    for (int i = 0; i < 4; ++i) {
        far = FreeBall(scene, 10);
        scene.SetPosition(far, {static_cast<float>(i), 0, 0});
    }
    scene.Tick();
    return scene.Velocity(far).x;
}

TEST(PhysicsWorld, TheSolverStopsEarlyOnlyAboveItsResidual) {
    const float whole = FarEndSpeed(0);
    EXPECT_GT(whole, 0.1f) << "every iteration: the push reaches the far end";
    EXPECT_NEAR(FarEndSpeed(1e-9f), whole, 0.02f) << "a tiny residual: the same";
    EXPECT_LT(FarEndSpeed(100), whole * 0.5f) << "a huge residual: one iteration";
}

TEST(PhysicsWorld, AContactBeginsOncePerNewPairWithTheSpeedTheyMetAt) {
    PhysicsScene scene;
    Floor(scene, R"({"bounciness": 0})");
    Element ball = FreeBall(scene, 10);
    scene.SetPosition(ball, {0, 1, 0});  // 0.5 above the floor
    std::vector<Scene::Contact> read;
    int reads = 0;
    scene.OnContacts([&](const std::vector<Scene::Contact>& contacts) {
        ++reads;
        EXPECT_EQ(contacts.size(), scene.Contacts().size()) << "what the scene reports";
        read.insert(read.end(), contacts.begin(), contacts.end());
    });
    for (int i = 0; i < 100; ++i)
        scene.Advance(1.0f / 60);
    ASSERT_EQ(read.size(), 1u) << "resting on the floor is one contact";
    EXPECT_EQ(reads, 1) << "the reader hears only the frames where a contact began";
    EXPECT_EQ(read[0].b, ball) << "the floor was made first";
    EXPECT_EQ(read[0].a, scene.StaticPieces().at(0).element);
    // Fallen 0.5: sqrt(2 g h), to within a substep's gravity.
    EXPECT_NEAR(read[0].approachSpeed, std::sqrt(2 * 9.81f * 0.5f), 0.15f);
    EXPECT_TRUE(scene.Contacts().empty()) << "the latest frame began none";

    // Set down touching: a new contact that closes at no speed.
    scene.SetPosition(ball, {0, 1, 0});
    scene.SetVelocity(ball, {});
    scene.Advance(0.1f);
    scene.SetPosition(ball, {0, 0.5f, 0});
    scene.SetVelocity(ball, {});
    for (int i = 0; i < 30; ++i)
        scene.Advance(1.0f / 60);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_LT(read[1].approachSpeed, 0.15f);
}

TEST(PhysicsWorld, TheContactReaderMayDestroyWhatTouched) {
    PhysicsScene scene(Weightless(4));
    Element a = FreeBall(scene, 1), b = FreeBall(scene, 1);
    scene.SetPosition(b, {0, 0, 2});
    scene.SetVelocity(a, {0, 0, 5});
    std::vector<Scene::Contact> read;
    scene.OnContacts([&](const std::vector<Scene::Contact>& contacts) {
        read.insert(read.end(), contacts.begin(), contacts.end());
        for (const Scene::Contact& c : contacts) {
            scene.Destroy(c.a);
            scene.Destroy(c.b);
        }
    });
    for (int i = 0; i < 60; ++i)
        scene.Advance(1.0f / 60);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].a, a);
    EXPECT_EQ(read[0].b, b);
    EXPECT_NEAR(read[0].approachSpeed, 5, 1e-3f) << "nothing slowed a before it met b";
    EXPECT_FALSE(scene.Exists(a));
    EXPECT_FALSE(scene.Exists(b));
}

TEST(PhysicsWorld, HiddenBodiesKeepTheirPlaceAndDoNotCollide) {
    PhysicsScene scene;
    Floor(scene, R"({"bounciness": 0})");
    Element ball = FreeBall(scene, 10);
    scene.SetPosition(ball, {0, 1, 0});
    scene.SetActive(ball, false);
    for (int i = 0; i < 30; ++i)
        scene.Tick();
    EXPECT_EQ(scene.Position(ball), (Vec3{0, 1, 0}));
    int drawn = 0;
    scene.ForEachVisible([&](const VisibleBody&) { ++drawn; });
    EXPECT_EQ(drawn, 0);
    scene.SetActive(ball, true);
    for (int i = 0; i < 60; ++i)
        scene.Tick();
    EXPECT_NEAR(scene.Position(ball).y, 0.5f, 0.01f);
}

// A thin board and a ball far faster than any throw: with continuous collision it stops at the
// board; without, it skips through between two substeps.
TEST(PhysicsWorld, ContinuousCollisionStopsAFastBallAtAThinBoard) {
    auto farSide = [](bool continuous) {
        PhysicsScene scene(Weightless(4));
        std::string error;
        EXPECT_TRUE(scene.LoadLane(nlohmann::json::parse(R"({"pieces": [{"kind": "wall",
            "center": [0, 0, 5], "halfExtents": [2, 2, 0.02]}]})"),
                                   &error))
            << error;
        Element ball = FreeBall(scene, 10);
        scene.SetScale(ball, 0.517f);
        scene.SetContinuousCollision(ball, continuous);
        scene.SetVelocity(ball, {0, 0, 300});
        for (int i = 0; i < 5; ++i)
            scene.Tick();
        return scene.Position(ball).z > 5;
    };
    EXPECT_FALSE(farSide(true));
    EXPECT_TRUE(farSide(false));
}

TEST(PhysicsWorld, MalformedLaneIsRefusedWithAReason) {
    PhysicsScene scene;
    std::string error;
    EXPECT_FALSE(
        scene.LoadLane(nlohmann::json::parse(R"({"pieces": [{"kind": "lane"}]})"), &error));
    EXPECT_NE(error.find("center"), std::string::npos) << error;
    EXPECT_FALSE(scene.LoadLane(nlohmann::json::parse(
                                    R"({"pieces": [{"kind": "moat", "center": [0,0,0],
                                        "halfExtents": [1,1,1]}]})"),
                                &error));
    EXPECT_NE(error.find("moat"), std::string::npos) << error;
    EXPECT_TRUE(scene.StaticPieces().empty());
    EXPECT_FALSE(scene.LoadLaneFile("/nonexistent/Lane.json", &error));
}

TEST(PhysicsWorld, PinModelMatchesTheRealProportions) {
    PhysicsScene scene;
    const auto& profile = scene.PinProfile();
    ASSERT_FALSE(profile.empty());
    float widest = 0;
    for (const auto& p : profile)
        widest = std::max(widest, p.radius * 2);
    EXPECT_NEAR(profile.back().height - profile.front().height, 0.87f, 1e-4f);
    EXPECT_NEAR(widest, 0.276f, 0.005f);
    Element pin = scene.Instantiate("Prefabs/Pin0", {0, 1, 6});
    EXPECT_EQ(scene.ClipOf(pin), "PinSound");
    EXPECT_EQ(scene.Position(pin), (Vec3{0, 1, 6}));
    EXPECT_FALSE(scene.Instantiate("Prefabs/Unknown", {}));
    Element ball = scene.CreateSphere();
    EXPECT_EQ(scene.ClipOf(ball), "");
}

// Either collider, the cheap compound or the turned hull, fills the drawn pin: as tall, about
// as wide, and its base where the profile's is.
TEST(PhysicsWorld, PinColliderFillsTheDrawnPin) {
    for (bool compound : {true, false}) {
        PinDef def;
        def.compound = compound;
        const PinModel model(def);
        btTransform identity;
        identity.setIdentity();
        btVector3 lo, hi;
        model.MakeShape(1.0f)->getAabb(identity, lo, hi);
        const float base = model.Profile().front().height - model.ComHeight();
        EXPECT_NEAR(lo.y(), base, 0.005f) << compound;
        EXPECT_NEAR(hi.y() - lo.y(), def.height, 0.02f) << compound;
        EXPECT_NEAR(hi.x() - lo.x(), 0.276f, 0.01f) << compound;
        EXPECT_NEAR(hi.z() - lo.z(), 0.276f, 0.01f) << compound;
    }
}

}  // namespace vellary::host
