// The UI tree as the screens and the frame loop use it: loading scene files (and refusing bad
// ones with a message that names the element), draw order, visibility through parents, and the
// button press that runs a handler only when it begins and ends on the same shown button.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "host/ui/UiTree.h"

namespace vellary::host {
namespace {

using nlohmann::json;

// One finger, as the frame loop hands it over.
class FakeInput : public Input {
  public:
    // count stays 1 even for Ended, so the tree still gets to see the release.
    void Set(TouchPhase phase, float x, float y) {
        touch = {phase, x, y};
        count = 1;
    }
    int TouchCount() const override { return count; }
    Touch GetTouch(int) const override { return touch; }
    int ScreenHeight() const override { return 1280; }
    bool BackKeyHeld() const override { return false; }
    RuntimePlatform Platform() const override { return RuntimePlatform::Headless; }
    bool HasBackKey() const override { return true; }
    float DeltaTime() const override { return 1.0f / 60; }
    // The low bound every time, so a random choice cannot vary between runs.
    float Random(float lo, float) override { return lo; }
    Touch touch;
    int count = 0;
};

// pos is the middle of the button: at x 360 with a width of 200 it spans 260 to 460. With no tag
// or name given, the tree names it after its handler.
json Button(const std::string& handler, float x, float y) {
    return {{"kind", "button"}, {"handler", handler}, {"pos", {x, y}}, {"size", {200, 100}}};
}

// Takes the element by value, so the caller's json is left alone. A key in extra replaces one of
// the same name.
json With(json element, const json& extra) {
    element.update(extra);
    return element;
}

// Loads one scene for the press tests, with handlers that write their names to calls, so a test
// sees both which ran and in what order. Box and Dialog start inactive, which leaves Ok and Over
// as the only buttons shown.
struct PressFixture : ::testing::Test {
    void SetUp() override {
        const json scene = {{"screen", "Test"},
                            {"elements",
                             {Button("Ok", 360, 600),
                              {{"kind", "panel"}, {"tag", "Box"}, {"active", false}},
                              With(Button("Inside", 100, 100), {{"parent", "Box"}}),
                              // Drawn later over "Ok"'s right half: it takes the touches there.
                              Button("Over", 460, 600),
                              // A dialog over the whole screen, with a button of its own.
                              {{"kind", "panel"},
                               {"tag", "Dialog"},
                               {"pos", {360, 640}},
                               {"size", {720, 1280}},
                               {"active", false},
                               {"modal", true}},
                              With(Button("Keep", 360, 300), {{"parent", "Dialog"}})}}};
        std::string error;
        // A fatal failure in SetUp keeps the test body from running on a tree that did not load.
        ASSERT_TRUE(ui.Load(scene, handlers, {}, &error)) << error;
    }
    // One event handed over in one HandleTouch call, as in a frame; a whole tap therefore takes
    // two calls, Began and Ended.
    void Touch(TouchPhase phase, float x, float y) {
        input.Set(phase, x, y);
        ui.HandleTouch(input);
    }
    std::vector<std::string> calls;
    // The lambdas write to this fixture's own calls. The test framework builds a new fixture for
    // each test, so the list starts empty.
    HandlerTable handlers = {{"Ok", [this] { calls.push_back("Ok"); }},
                             {"Inside", [this] { calls.push_back("Inside"); }},
                             {"Over", [this] { calls.push_back("Over"); }},
                             {"Keep", [this] { calls.push_back("Keep"); }}};
    UiTree ui;
    FakeInput input;
};

TEST_F(PressFixture, ReleaseOnTheButtonWherePressBeganRunsItsHandlerOnce) {
    // x 300 is inside Ok's span of 260 to 460 and left of Over, which starts at 360, so only Ok is
    // under the finger.
    Touch(TouchPhase::Began, 300, 600);
    Touch(TouchPhase::Stationary, 300, 600);
    EXPECT_TRUE(calls.empty()) << "nothing runs while the finger is still down";
    EXPECT_EQ(ui.PressedButton(), ui.FindButton("Ok"));
    // The finger has slid by 10 pixels each way: the release must be on the same button, not at
    // the same point.
    Touch(TouchPhase::Ended, 310, 590);
    EXPECT_EQ(calls, std::vector<std::string>{"Ok"});
    EXPECT_FALSE(ui.PressedButton());
}

TEST_F(PressFixture, PressThatLeavesOrArrivesDoesNothing) {
    // Began on the button, released off it.
    Touch(TouchPhase::Began, 300, 600);
    // Ok spans y 550 to 650, so 900 is well off it while the finger is still down.
    Touch(TouchPhase::Moved, 300, 900);
    EXPECT_FALSE(ui.PressedButton()) << "no darkening while the finger is off the button";
    Touch(TouchPhase::Ended, 300, 900);
    // Began off every button, released on one.
    Touch(TouchPhase::Began, 300, 1000);
    // The release is on Ok, but the press that began at y 1000 belongs to no button.
    Touch(TouchPhase::Ended, 300, 600);
    EXPECT_TRUE(calls.empty());
}

TEST_F(PressFixture, HiddenButtonsAndHiddenParentsTakeNoTouch) {
    Touch(TouchPhase::Began, 100, 100);
    Touch(TouchPhase::Ended, 100, 100);
    EXPECT_TRUE(calls.empty());
    // Only the parent's flag changes between the two taps, so it was Box that kept Inside from
    // firing the first time.
    ui.SetActive(ui.FindByTag("Box"), true);
    Touch(TouchPhase::Began, 100, 100);
    Touch(TouchPhase::Ended, 100, 100);
    EXPECT_EQ(calls, std::vector<std::string>{"Inside"});
}

TEST_F(PressFixture, ButtonHiddenDuringThePressDoesNotFire) {
    Touch(TouchPhase::Began, 300, 600);
    ui.SetActive(ui.FindButton("Ok"), false);
    // The release lands on the same point as the press, so only the button being hidden in between
    // can stop the handler.
    Touch(TouchPhase::Ended, 300, 600);
    EXPECT_TRUE(calls.empty());
}

TEST_F(PressFixture, TopmostButtonTakesTheTouch) {
    // x 440 lies in both Ok (260 to 460) and Over (360 to 560); Over comes later in the scene and
    // is drawn on top.
    Touch(TouchPhase::Began, 440, 600);
    Touch(TouchPhase::Ended, 440, 600);
    EXPECT_EQ(calls, std::vector<std::string>{"Over"});
}

// A shown dialog takes every touch and the focus ring: the buttons under it are out of reach,
// its own work, and once it closes the screen's buttons work again.
TEST_F(PressFixture, AShownDialogKeepsTouchesAndFocusToItself) {
    auto tap = [&](float x, float y) {
        Touch(TouchPhase::Began, x, y);
        Touch(TouchPhase::Ended, x, y);
    };
    // With no ring yet, the first move only places it. y grows upwards, so (0, 1) means up. Ok and
    // Over share y 600, and the ring is expected on Ok, the first listed.
    ASSERT_TRUE(ui.MoveFocus(0, 1));
    ASSERT_EQ(ui.Focused(), ui.FindButton("Ok")) << "the ring starts on the highest button";
    ui.SetActive(ui.FindByTag("Dialog"), true);
    EXPECT_FALSE(ui.Focused()) << "the ring's button is under the dialog now";
    EXPECT_FALSE(ui.PressFocused());
    // These two points hit Ok and Over when no dialog is shown, so the dialog alone is what blocks
    // them.
    tap(300, 600);
    tap(460, 600);
    // Running a handler by its name is held back by the dialog in the same way as a touch.
    EXPECT_FALSE(ui.PressShownHandler("Ok"));
    EXPECT_TRUE(calls.empty()) << "no button under the dialog fired";
    tap(360, 300);
    EXPECT_EQ(calls, std::vector<std::string>{"Keep"});
    EXPECT_TRUE(ui.MoveFocus(0, 1));
    EXPECT_EQ(ui.Focused(), ui.FindButton("Keep"));
    // Ok and Over at y 600 are above Keep at y 300, but they belong to the screen under the dialog
    // and do not count.
    EXPECT_FALSE(ui.MoveFocus(0, 1)) << "nothing of the dialog lies above its own button";

    ui.SetActive(ui.FindByTag("Dialog"), false);
    tap(300, 600);
    // calls still holds the earlier Keep, so the tap after closing adds Ok as the second entry.
    EXPECT_EQ(calls, (std::vector<std::string>{"Keep", "Ok"}));
}

// A touch on no button (the lane) puts the ring away; a tap on a button leaves it where it is.
TEST_F(PressFixture, ATouchOnTheLanePutsTheRingAway) {
    ASSERT_TRUE(ui.MoveFocus(0, 1));
    const Element ring = ui.Focused();
    ASSERT_TRUE(ring);
    // The ring is on Ok and the tap goes to Over, so this shows that tapping a different button
    // neither moves nor clears it.
    Touch(TouchPhase::Began, 460, 600);
    Touch(TouchPhase::Ended, 460, 600);
    EXPECT_EQ(ui.Focused(), ring) << "a button tapped";
    Touch(TouchPhase::Began, 300, 1000);
    Touch(TouchPhase::Ended, 300, 1000);
    EXPECT_FALSE(ui.Focused()) << "the lane touched";
    EXPECT_FALSE(ui.PressFocused());
}

// The first button's tag, name and handler all differ, so each lookup can succeed by one route
// only.
TEST_F(PressFixture, FindButtonByTagNameOrHandler) {
    const json scene = {
        {"screen", "Test"},
        {"elements",
         {With(Button("Ok", 0, 0), {{"tag", "OkTag"}, {"name", "OkName"}}), Button("Over", 0, 0)}}};
    ASSERT_TRUE(ui.Load(scene, handlers));
    const Element ok = ui.FindByTag("OkTag");
    // Checked first because the comparisons below would also hold between two empty elements.
    EXPECT_TRUE(ok);
    EXPECT_EQ(ui.FindButton("OkTag"), ok);
    EXPECT_EQ(ui.FindButton("OkName"), ok);
    EXPECT_EQ(ui.FindButton("Ok"), ok);
    EXPECT_EQ(ui.FindButton("Over"), ui.FindByName("Over")) << "named after its handler";
    EXPECT_FALSE(ui.FindButton("Nothing"));
}

// A dialog as the play screens and the records have them: two rows, the second of two buttons
// side by side whose destructive one comes first in reading order, the safe one its default.
struct DialogRingFixture : ::testing::Test {
    void SetUp() override {
        const json scene = {
            {"screen", "Test"},
            {"elements",
             {Button("Lane", 360, 120),
              {{"kind", "panel"},
               {"tag", "Ask"},
               {"pos", {360, 640}},
               {"size", {720, 1280}},
               {"modal", true}},
              // Drawn in another order than read.
              With(Button("Keep", 500, 540), {{"parent", "Ask"}, {"default", true}}),
              With(Button("Reset", 220, 536), {{"parent", "Ask"}}),
              With(Button("Title", 360, 800), {{"parent", "Ask"}})}}};
        std::string error;
        ASSERT_TRUE(ui.Load(scene, handlers, {}, &error)) << error;
    }
    std::string Focus() const {
        const UiElement* e = ui.Get(ui.Focused());
        return e ? e->name : "";
    }
    std::vector<std::string> calls;
    HandlerTable handlers = {{"Lane", [this] { calls.push_back("Lane"); }},
                             {"Title", [this] { calls.push_back("Title"); }},
                             {"Reset", [this] { calls.push_back("Reset"); }},
                             {"Keep", [this] { calls.push_back("Keep"); }}};
    UiTree ui;
};

TEST_F(DialogRingFixture, TheRingStartsOnTheDialogsSafeChoiceWhicheverWayItFirstMoves) {
    const std::vector<std::pair<int, int>> moves = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    for (const auto& [dx, dy] : moves) {
        ui.ClearFocus();
        ASSERT_TRUE(ui.MoveFocus(dx, dy));
        EXPECT_EQ(Focus(), "Keep") << dx << "," << dy;
    }
    ui.ClearFocus();
    ASSERT_TRUE(ui.StepFocus(1));
    EXPECT_EQ(Focus(), "Keep") << "Tab starts there too";
    ui.ClearFocus();
    EXPECT_TRUE(ui.PressDefault()) << "Enter with no ring up";
    EXPECT_EQ(calls, std::vector<std::string>{"Keep"});
}

TEST_F(DialogRingFixture, TabGoesThroughEveryShownButtonInReadingOrderAndShiftTabBack) {
    ASSERT_TRUE(ui.StepFocus(1));
    // From Keep: round to the top row, then the second row from the left; the lane's button
    // under the dialog is never reached.
    std::vector<std::string> forward;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(ui.StepFocus(1));
        forward.push_back(Focus());
    }
    EXPECT_EQ(forward, (std::vector<std::string>{"Title", "Reset", "Keep"}));
    std::vector<std::string> back;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(ui.StepFocus(-1));
        back.push_back(Focus());
    }
    EXPECT_EQ(back, (std::vector<std::string>{"Reset", "Title", "Keep"}));
}

TEST_F(DialogRingFixture, WithoutADialogNothingIsADefaultAndTheFirstMoveGoesToTheTop) {
    ui.SetActive(ui.FindByTag("Ask"), false);
    EXPECT_FALSE(ui.PressDefault()) << "Enter stays a touch on the lane";
    EXPECT_TRUE(calls.empty());
    ASSERT_TRUE(ui.MoveFocus(0, -1));
    EXPECT_EQ(Focus(), "Lane");
}

TEST(UiTreeLoad, BadScenesAreRefusedWithTheScreenAndElementNamed) {
    const HandlerTable handlers = {{"Go", [] {}}};
    struct Case {
        const char* what;
        json elements;
        std::vector<std::string> required;
        std::string message;  // a part of the error
    };
    const std::vector<Case> cases = {
        // A list of one made as one: a braced single value would be the value itself to clang.
        {"unknown handler",
         json::array({Button("Gone", 0, 0)}),
         {},
         "element 0 (handler \"Gone\")"},
        {"duplicate tag",
         {{{"kind", "text"}, {"tag", "A"}}, {{"kind", "image"}, {"tag", "A"}}},
         {},
         "tag \"A\" is already used by element 0"},
        {"unknown kind", {{{"kind", "slider"}, {"tag", "S"}}}, {}, "unknown kind \"slider\""},
        {"no kind", {{{"tag", "S"}}}, {}, "has no \"kind\""},
        {"missing required tag", {{{"kind", "text"}, {"tag", "A"}}}, {"Score"}, "\"Score\""},
        {"unknown parent",
         {{{"kind", "text"}, {"tag", "A"}, {"parent", "Nope"}}},
         {},
         "parent \"Nope\""},
        {"parent loop",
         {{{"kind", "panel"}, {"tag", "A"}, {"parent", "B"}},
          {{"kind", "panel"}, {"tag", "B"}, {"parent", "A"}}},
         {},
         "loop"},
        {"wrong type", {{{"kind", "text"}, {"tag", "A"}, {"pos", "middle"}}}, {}, "\"pos\""},
        {"misspelt field", {{{"kind", "text"}, {"tag", "A"}, {"colour", {1, 0, 0}}}}, {}, "colour"},
        {"handler on a text", {{{"kind", "text"}, {"handler", "Go"}}}, {}, "only a button"},
        {"unknown shape", {{{"kind", "image"}, {"shape", "blob"}}}, {}, "blob"},
    };
    for (const auto& c : cases) {
        UiTree ui;
        std::string error;
        const json scene = {{"screen", "Broken"}, {"elements", c.elements}};
        EXPECT_FALSE(ui.Load(scene, handlers, c.required, &error)) << c.what;
        EXPECT_NE(error.find("scene Broken"), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
        EXPECT_TRUE(ui.Elements().empty()) << c.what << ": nothing half-loaded";
    }
}

TEST(UiTreeLoad, DrawOrderNamesDefaultsAndVisibility) {
    const json scene = {{"screen", "Order"},
                        {"elements",
                         {{{"kind", "text"}, {"tag", "Child"}, {"parent", "Panel"}, {"text", "hi"}},
                          {{"kind", "panel"}, {"tag", "Panel"}},
                          {{"kind", "button"}, {"handler", "Go"}, {"parent", "Panel"}},
                          {{"kind", "sound"}, {"tag", "Music"}, {"clip", "BowlingSound"}}}}};
    UiTree ui;
    std::string error;
    // The third argument names the tags the scene must have; Child is there, so the load goes
    // through.
    ASSERT_TRUE(ui.Load(scene, {{"Go", [] {}}}, {"Child"}, &error)) << error;
    std::vector<std::string> order;
    for (const auto& el : ui.Elements())
        order.push_back(el.name);
    // Child is written before its parent in the scene, yet Panel comes first: a parent is drawn
    // under its children, and Child and Go keep their file order.
    EXPECT_EQ(order, (std::vector<std::string>{"Panel", "Child", "Go", "Music"}));

    const Element child = ui.FindByTag("Child");
    EXPECT_EQ(ui.Get(child)->color, (Color{0.96f, 0.97f, 0.98f, 1})) << "text default colour";
    EXPECT_EQ(ui.Get(child)->font, 32);
    EXPECT_TRUE(ui.IsShown(child));
    // Only Panel is switched off. IsActive reads the element's own flag, while IsShown also
    // depends on its parents, so the two answers for Child differ.
    ui.SetActive(ui.FindByTag("Panel"), false);
    EXPECT_TRUE(ui.IsActive(child)) << "a child keeps its own flag";
    EXPECT_FALSE(ui.IsShown(child));
    EXPECT_EQ(ui.ClipOf(ui.FindByTag("Music")), "BowlingSound");

    // child is held across Clear, so the calls after it use a handle whose element is gone.
    ui.Clear();
    EXPECT_FALSE(ui.FindByTag("Child"));
    ui.SetText(child, "ignored");  // a dead handle is ignored, not a crash
    EXPECT_EQ(ui.Text(child), "");
}

// Sets values through the tree and reads them back from its json dump, where numbers must come out
// as short as they were written.
TEST(UiTreeLoad, ChangesShowInTheDumpAsWritten) {
    UiTree ui;
    ASSERT_TRUE(
        ui.Load({{"screen", "S"},
                 {"elements", {{{"kind", "image"}, {"tag", "Arrow"}, {"color", {1, 0.31, 0.64}}}}}},
                {}));
    const Element arrow = ui.FindByTag("Arrow");
    ui.SetSize(arrow, 20, 140.5f);
    ui.SetRotation(arrow, -12.5f);
    ui.SetScale(arrow, 1.25f);
    ui.SetText(arrow, "Wind");
    const json j = ui.ToJson()[0];
    // As a double, 0.31f is about 0.3100000024, so a plain conversion would not equal 0.31. The
    // scene gave three colour parts; the fourth, alpha, is filled in as 1.
    EXPECT_EQ(j["color"], json({1, 0.31, 0.64, 1})) << "0.31f dumps as 0.31";
    EXPECT_EQ(j["size"], json({20, 140.5}));
    // -12.5, like 140.5 and 1.25, is exact in binary, so these can be compared without a
    // tolerance.
    EXPECT_EQ(j["rotation"], -12.5);
    EXPECT_EQ(j["scale"], 1.25);
    EXPECT_EQ(j["text"], "Wind");
    EXPECT_EQ(j["shown"], true);
    EXPECT_EQ(j["name"], "Arrow") << "named after its tag";
}

}  // namespace
}  // namespace vellary::host
