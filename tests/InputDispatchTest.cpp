#include <gtest/gtest.h>

#include <cstdio>

#include "ButtonCanvas.h"
#include "EngineHarness.h"
#include "TestComponents.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerDispatcher.h"
#include "platform/ui/ReachIntoBars.h"
#include "platform/ui/ScrollView.h"

namespace {

using eng::Node;

// A press handler that notes the name of the node hit, as a popup closer does.
class PressNoter : public eng::Component {
  public:
    bool onPress(const eng::PointerEvent& e) override {
        journal().push_back("pressed " + e.hit->name);
        return true;
    }
};

// A press hook that adds components to its own node: the node's list moves under the walk.
class Grower : public eng::Component {
  public:
    class Filler : public eng::Component {};
    bool onPress(const eng::PointerEvent&) override {
        for (int i = 0; i < 64; ++i) node().addComponent<Filler>();
        return true;
    }
};

class InputDispatch : public ButtonCanvas {
  protected:
    static std::string lastEvent() {
        for (auto it = journal().rbegin(); it != journal().rend(); ++it) {
            if (it->find(":update") == std::string::npos) return *it;
        }
        return {};
    }
};

TEST_F(InputDispatch, TopmostTargetWinsAndAFullScreenBackgroundBlocks) {
    button("Under", {100, 100, 300, 300});
    button("Over", {300, 300, 300, 300});
    h.frame();
    h.pressAt({350, 350});
    h.releaseAt({350, 350});
    EXPECT_EQ(pings("Over"), 1);
    EXPECT_EQ(pings("Under"), 0);
    h.pressAt({150, 150});
    h.releaseAt({150, 150});
    EXPECT_EQ(pings("Under"), 1);

    // A popup's dark background takes the presses meant for what lies beneath.
    Node* popup = h.engine().createNode("Popup", canvas);
    popup->rect.stretchToParent();
    popup->addComponent<PressNoter>();
    Node* background = h.engine().createNode("Fondo", popup);
    background->rect.stretchToParent();
    background->addComponent<eng::Image>();
    h.frame();
    ASSERT_TRUE(h.tap("Under"));
    EXPECT_EQ(pings("Under"), 1);
    EXPECT_EQ(lastEvent(), "pressed Fondo");
    // Nothing without a pointer target is ever hit.
    background->getComponent<eng::Image>()->raycastTarget = false;
    ASSERT_TRUE(h.tap("Under"));
    EXPECT_EQ(pings("Under"), 2);
}

TEST_F(InputDispatch, ClickNeedsPressAndReleaseOnTheSameButtonWithoutDrag) {
    button("A", {0, 0, 400, 400});
    button("B", {500, 0, 400, 400});
    h.frame();
    // Released on another button: no click for either.
    h.pressAt({100, 100});
    h.releaseAt({600, 100});
    EXPECT_EQ(pings("A") + pings("B"), 0);
    // Moved past the drag threshold and back: a drag, not a click.
    h.pressAt({100, 100});
    h.moveTo({100, 100 + eng::PointerDispatcher::kDragThreshold + 5});
    h.moveTo({100, 100});
    h.releaseAt({100, 100});
    EXPECT_EQ(pings("A"), 0);
    // A small wobble stays a click.
    h.pressAt({100, 100});
    h.moveTo({104, 103});
    h.releaseAt({104, 103});
    EXPECT_EQ(pings("A"), 1);
}

TEST_F(InputDispatch, AHookThatAddsComponentsToItsNodeLeavesTheOthersTheirPress) {
    Node* grows = button("Grows", {0, 0, 400, 400});
    grows->addComponent<Grower>();
    grows->addComponent<PressNoter>();
    const std::size_t before = grows->components().size();
    h.frame();
    h.pressAt({100, 100});
    EXPECT_EQ(lastEvent(), "pressed Grows");
    h.releaseAt({100, 100});
    EXPECT_EQ(pings("Grows"), 1);
    EXPECT_EQ(grows->components().size(), before + 64);
}

TEST_F(InputDispatch, DisabledButtonSwallowsThePressAndDoesNothing) {
    button("Back", {0, 0, 400, 400});
    Node* front = button("Front", {0, 0, 400, 400});
    front->getComponent<eng::Button>()->interactable = false;
    h.frame();
    ASSERT_TRUE(h.tap("Front"));
    EXPECT_EQ(pings("Front"), 0);
    EXPECT_EQ(pings("Back"), 0);
}

TEST_F(InputDispatch, DragOverAButtonScrollsTheScrollViewAbove) {
    Node* view = h.engine().createNode("View", canvas);
    view->rect.anchorMin = view->rect.anchorMax = {0, 0};
    view->rect.pivot = {0, 0};
    view->rect.sizeDelta = {600, 600};
    Node* content = h.engine().createNode("Content", view);
    content->rect.anchorMin = content->rect.anchorMax = {0, 0};
    content->rect.pivot = {0, 0};
    content->rect.sizeDelta = {600, 1800};
    view->addComponent<eng::Image>();
    auto* scroll = view->addComponent<eng::ScrollView>();
    scroll->content = content->handle();
    button("Item", {0, 0, 600, 300}, content);
    h.frame();
    h.pressAt({300, 150});
    for (int i = 1; i <= 5; ++i) h.moveTo({300, 150.0f - 60.0f * static_cast<float>(i)});
    h.releaseAt({300, -150});
    EXPECT_EQ(pings("Item"), 0);
    EXPECT_FLOAT_EQ(content->rect.anchoredPosition.y, -300);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.25f, 1e-5);
    // Never past the end.
    h.pressAt({300, 500});
    for (int i = 1; i <= 10; ++i) h.moveTo({300, 500.0f - 300.0f * static_cast<float>(i)});
    h.releaseAt({300, -2500});
    EXPECT_FLOAT_EQ(content->rect.anchoredPosition.y, -1200);
}

TEST_F(InputDispatch, BindingsFindTheirComponentAndCarryTheArgument) {
    Node* b = button("WithArg", {0, 0, 300, 300});
    b->getComponent<eng::Button>()->onTap = {{"Probe", "PingWith", "Fase2", {}}};
    h.frame();
    ASSERT_TRUE(h.tap("WithArg"));
    EXPECT_EQ(lastEvent(), "WithArg:ping Fase2");
}

// A canvas with a resolution of its own is letterboxed onto the screen like the reference one
// and hit in its own units; its handlers get positions in those units. On the headless
// screen (the reference canvas itself) a 540 x 960 overlay is drawn at twice its scale, and a
// 1920 x 1080 one at 0.5625 in a band from y = 656.
struct OverlayCase {
    const char* name;
    eng::Vec2 resolution;
    eng::Rect button;  // in the overlay's units
    eng::Vec2 tap;     // an input position
    const char* tapped;
    const char* pressed;  // the node and the position its handler got
};

void PrintTo(const OverlayCase& c, std::ostream* os) {
    *os << c.name;
}

// Notes where a press landed, in the units it was handed.
class PressPositionNoter : public eng::Component {
  public:
    bool onPress(const eng::PointerEvent& e) override {
        char text[64];
        std::snprintf(text, sizeof text, "%s at %.0f,%.0f", e.hit->name.c_str(),
                      static_cast<double>(e.position.x), static_cast<double>(e.position.y));
        journal().push_back(text);
        return false;
    }
};

class OverlayCanvas : public InputDispatch, public testing::WithParamInterface<OverlayCase> {
  protected:
    Node* overlay(eng::Vec2 resolution) {
        Node* root = h.engine().createNode("Overlay");
        auto* c = root->addComponent<eng::Canvas>();
        c->referenceResolution = resolution;
        c->sortOrder = 1;
        return root;
    }
};

TEST_P(OverlayCanvas, IsHitInItsOwnUnits) {
    const OverlayCase& c = GetParam();
    button("Base", {0, 0, 1080, 1920})->addComponent<PressPositionNoter>();
    button("Over", c.button, overlay(c.resolution))->addComponent<PressPositionNoter>();
    h.frame();
    h.pressAt(c.tap);
    h.releaseAt(c.tap);
    EXPECT_EQ(lastEvent(), std::string(c.tapped) + ":ping");
    EXPECT_NE(std::find(journal().begin(), journal().end(), c.pressed), journal().end())
        << "the press lands elsewhere";
    // A tap on a node's centre aims through its canvas.
    journal().clear();
    ASSERT_TRUE(h.tap("Over"));
    EXPECT_EQ(pings("Over"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Canvases, OverlayCanvas,
    testing::Values(
        OverlayCase{
            "Reference", {1080, 1920}, {100, 100, 300, 300}, {150, 150}, "Over", "Over at 150,150"},
        OverlayCase{"HalfSizeScaledUp",
                    {540, 960},
                    {270, 480, 270, 480},
                    {800, 1400},
                    "Over",
                    "Over at 400,700"},
        OverlayCase{"HalfSizeNotWhereItsUnitsWouldBe",
                    {540, 960},
                    {270, 480, 270, 480},
                    {400, 700},
                    "Base",
                    "Base at 400,700"},
        OverlayCase{
            "WideInItsBand", {1920, 1080}, {0, 0, 960, 540}, {270, 800}, "Over", "Over at 480,256"},
        OverlayCase{"WideNotAboveItsBand",
                    {1920, 1080},
                    {0, 0, 960, 540},
                    {270, 300},
                    "Base",
                    "Base at 270,300"}),
    [](const auto& info) { return std::string(info.param.name); });

// A drag in a half-size canvas moves its scroll view by half the pointer's movement: under
// the finger.
TEST_F(InputDispatch, DragInACanvasOfItsOwnMovesInItsUnits) {
    Node* root = h.engine().createNode("Half");
    root->addComponent<eng::Canvas>()->referenceResolution = {540, 960};
    Node* view = h.engine().createNode("View", root);
    view->rect.anchorMin = view->rect.anchorMax = {0, 0};
    view->rect.pivot = {0, 0};
    view->rect.sizeDelta = {400, 400};
    Node* content = h.engine().createNode("Content", view);
    content->rect.anchorMin = content->rect.anchorMax = {0, 0};
    content->rect.pivot = {0, 0};
    content->rect.sizeDelta = {400, 1200};
    view->addComponent<eng::Image>();
    view->addComponent<eng::ScrollView>()->content = content->handle();
    h.frame();
    h.pressAt({200, 600});  // (100, 300) in the half-size canvas
    for (int i = 1; i <= 5; ++i) h.moveTo({200, 600.0f - 40.0f * static_cast<float>(i)});
    h.releaseAt({200, 400});
    EXPECT_FLOAT_EQ(content->rect.anchoredPosition.y, -100);
}

// The bars around the canvas show its background: a press there hits nothing, not even a
// node that reaches into them, unless it lies beside the canvas under one marked to. On a
// 1600 x 900 window the bars lie left and right of the canvas, on a 900 x 2400 one above and
// below it (input positions are canvas units).
struct BarCase {
    const char* name;
    eng::Vec2 screen;
    eng::Vec2 tap;
    const char* pinged;  // empty: nothing
};

void PrintTo(const BarCase& c, std::ostream* os) {
    *os << c.name;
}

class Bars : public InputDispatch, public testing::WithParamInterface<BarCase> {};

TEST_P(Bars, TakeNoPress) {
    const BarCase& c = GetParam();
    h.backend().setScreenSize(c.screen);
    button("Left", {-200, 800, 400, 200});
    button("Right", {880, 800, 400, 200});
    button("Bottom", {400, 1820, 200, 200});
    // Beside the canvas, and only beside it, what lies under a node that reaches into the bars
    // is pressed.
    Node* strip = h.engine().createNode("Strip", canvas);
    strip->rect.stretchToParent();
    strip->addComponent<eng::ReachIntoBars>();
    button("Reaching", {-300, 1700, 600, 400}, strip);
    h.frame();
    h.pressAt(c.tap);
    h.releaseAt(c.tap);
    std::vector<std::string> pinged;
    for (const auto& e : journal()) {
        if (e.ends_with(":ping")) pinged.push_back(e.substr(0, e.size() - 5));
    }
    EXPECT_EQ(pinged, *c.pinged ? std::vector<std::string>{c.pinged} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Windows, Bars,
    testing::Values(BarCase{"WideInsideTheLeftEdge", {1600, 900}, {100, 900}, "Left"},
                    BarCase{"WideLeftBar", {1600, 900}, {-100, 900}, ""},
                    BarCase{"WideInsideTheRightEdge", {1600, 900}, {1000, 900}, "Right"},
                    BarCase{"WideRightBar", {1600, 900}, {1200, 900}, ""},
                    BarCase{"TallInsideTheBottomEdge", {900, 2400}, {500, 1880}, "Bottom"},
                    BarCase{"TallBottomBar", {900, 2400}, {500, 1980}, ""},
                    BarCase{"WideLeftBarReached", {1600, 900}, {-100, 1750}, "Reaching"},
                    BarCase{"TallBottomBarBelowWhatReaches", {900, 2400}, {100, 1980}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Input positions in a canvas's units and back, on screens of other shapes.
struct ScreenCase {
    const char* name;
    eng::Vec2 screen;  // pixels
    eng::Vec2 resolution;
    eng::Vec2 input;
    eng::Vec2 canvas;
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

class ScreenMapping : public testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenMapping, InputPositionsInACanvasOwnUnitsAndBack) {
    const ScreenCase& c = GetParam();
    eng::Input input;
    input.setScreen(c.screen);
    eng::Vec2 canvas = input.toCanvas(c.input, c.resolution);
    EXPECT_NEAR(canvas.x, c.canvas.x, 1);
    EXPECT_NEAR(canvas.y, c.canvas.y, 1);
    eng::Vec2 back = input.fromCanvas(c.canvas, c.resolution);
    EXPECT_NEAR(back.x, c.input.x, 1);
    EXPECT_NEAR(back.y, c.input.y, 1);
}

// A 1600 x 900 window shows the reference canvas 506 pixels wide from x = 547 (0.46875 pixel
// a unit), and a 1920 x 1080 canvas over the whole window (0.833 pixel a unit).
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenMapping,
    testing::Values(
        ScreenCase{
            "TheReferenceCanvasIsTheInput", {1600, 900}, {1080, 1920}, {123, 456}, {123, 456}},
        ScreenCase{
            "WideCanvasOnALandscapeWindow", {1600, 900}, {1920, 1080}, {540, 960}, {960, 540}},
        ScreenCase{"WideCanvasReachesUnderTheBars", {1600, 900}, {1920, 1080}, {-1167, 0}, {0, 0}},
        ScreenCase{"HalfSizeCanvasOnAPhone", {1080, 1920}, {540, 960}, {800, 1400}, {400, 700}}),
    [](const auto& info) { return std::string(info.param.name); });

// Pointer events are hit-tested against the tree as it is when they come, not as it was at
// the last frame's layout: after a scene load, and after a tap that opened a popup.
TEST(InputOrder, TapsHitTheTreeAsItIsWhenTheyArrive) {
    registerTestTypes();
    TempDir dir;
    dir.write("scenes/One.json", R"({"roots": [{"name": "Canvas",
        "components": [{"type": "Canvas"}], "children": [
        {"name": "Open", "rect": {"anchor": [0.5, 0.5], "size": [300, 150]},
         "components": [{"type": "Image"}, {"type": "Probe"}, {"type": "Button",
            "onTap": [{"component": "Probe", "method": "Spawn", "arg": "T/Blocker"}]}]}]}]})");
    dir.write("T/Blocker.json", R"({"name": "Blocker", "rect": {"stretch": true},
        "components": [{"type": "Image"}, {"type": "Probe"}, {"type": "Button",
            "onTap": [{"component": "Probe", "method": "Ping"}]}]})");
    EngineHarness h(dir.path());
    ASSERT_TRUE(h.engine().loadSceneNow("One"));
    journal().clear();
    const eng::Vec2 centre{540, 960};  // the centre of the 1080 x 1920 canvas
    using K = eng::InputEvent::Kind;
    auto tap =
        std::vector<eng::InputEvent>{{K::PointerDown, centre, {}}, {K::PointerUp, centre, {}}};
    auto twoTaps = tap;
    twoTaps.insert(twoTaps.end(), tap.begin(), tap.end());
    h.frame(twoTaps);  // the first frame of the scene: nothing has been laid out yet
    auto count = [](const std::string& entry) {
        return std::count(journal().begin(), journal().end(), entry);
    };
    EXPECT_EQ(count("Open:spawn"), 1) << "the first tap opens, the second hits the blocker";
    EXPECT_EQ(count("Blocker:ping"), 1);
}

}  // namespace
