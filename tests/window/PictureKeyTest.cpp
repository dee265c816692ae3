// An unchanged picture is not drawn again, so the keys that decide it must change with
// everything a player would see change, and stay put otherwise.

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "host/physics/PhysicsScene.h"
#include "host/sdl/DrawnBodies.h"
#include "host/sdl/PictureKey.h"
#include "host/sdl/WorldRenderer.h"
#include "host/ui/UiTree.h"

namespace vellary::host {

namespace {

struct Screen {
    Screen() {
        const nlohmann::json scene = {
            {"screen", "Test"},
            {"elements",
             {{{"kind", "text"}, {"tag", "Score"}, {"text", "12"}, {"pos", {360, 1200}}},
              {{"kind", "image"},
               {"tag", "Needle"},
               {"shape", "needle"},
               {"pos", {100, 400}},
               {"size", {40, 200}}}}}};
        std::string error;
        EXPECT_TRUE(ui.Load(scene, {}, {}, &error)) << error;
        ball = physics.CreateSphere();
        physics.SetPosition(ball, {0, 0.3f, -8});
    }
    // Everything the picture is drawn from: the lane's key, each body's look, each shown
    // element's look.
    std::vector<std::uint64_t> Picture() const {
        std::vector<std::uint64_t> looks = {LaneKey(physics, view, 720, 1280)};
        for (const VisibleBody& body : DrawnBodies(physics))
            looks.push_back(BodyLook(body));
        for (const UiElement& e : ui.Elements())
            if (ui.IsShown(e.id)) looks.push_back(ElementLook(e, false));
        return looks;
    }

    UiTree ui;
    PhysicsScene physics;
    CameraView view;
    Element ball;
};

}  // namespace

TEST(PictureKey, StaysWhileNothingChanges) {
    Screen s;
    const auto key = s.Picture();
    const std::uint64_t revision = s.ui.Revision();
    s.physics.Advance(1.0f / 60);  // a ball without mass does not move
    s.ui.SetText(s.ui.FindByTag("Score"), "12");
    // A resting body nudged by a hair from tick to tick moves no pixel.
    s.physics.SetPosition(s.ball, {0, 0.3f + 2e-6f, -8});
    EXPECT_EQ(s.Picture(), key);
    // A set that changes nothing is no change of the tree: the UI is not even looked at again.
    s.ui.SetRotation(s.ui.FindByTag("Needle"), 0);
    s.ui.SetScale(s.ui.FindByTag("Needle"), 1);
    s.ui.SetActive(s.ui.FindByTag("Needle"), true);
    EXPECT_EQ(s.ui.Revision(), revision);
}

TEST(PictureKey, ChangesWithWhatThePlayerSees) {
    const struct {
        const char* what;
        std::function<void(Screen&)> change;
        bool ui = false;  // a change of the UI tree
    } cases[] = {
        {"a score's text", [](Screen& s) { s.ui.SetText(s.ui.FindByTag("Score"), "13"); }, true},
        {"a needle turning", [](Screen& s) { s.ui.SetRotation(s.ui.FindByTag("Needle"), 5); },
         true},
        {"a gauge hidden", [](Screen& s) { s.ui.SetActive(s.ui.FindByTag("Needle"), false); },
         true},
        {"a colour",
         [](Screen& s) {
             s.ui.SetColor(s.ui.FindByTag("Score"), {1, 0, 0, 1});
         },
         true},
        {"the ball moved",
         [](Screen& s) {
             s.physics.SetPosition(s.ball, {0.1f, 0.3f, -8});
         }},
        {"the ball's colour",
         [](Screen& s) {
             s.physics.SetColor(s.ball, {1, 0.3f, 0.6f, 1});
         }},
        {"the ball hidden", [](Screen& s) { s.physics.SetActive(s.ball, false); }},
        {"the camera moved",
         [](Screen& s) {
             s.physics.SetCameraPosition({0, 3.5f, -5});
         }},
        {"the camera turned",
         [](Screen& s) {
             s.view.lookDirection = {0, -1, 1};
         }},
    };
    for (const auto& c : cases) {
        Screen s;
        const auto key = s.Picture();
        const std::uint64_t revision = s.ui.Revision();
        c.change(s);
        EXPECT_NE(s.Picture(), key) << c.what;
        if (c.ui) {
            EXPECT_NE(s.ui.Revision(), revision) << c.what;
        }
    }
}

}  // namespace vellary::host
