#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "TestComponents.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerDispatcher.h"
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

class InputDispatch : public testing::Test {
  protected:
    void SetUp() override {
        registerTestTypes();
        journal().clear();
        canvas = h.engine().createNode("Canvas");
        canvas->addComponent<eng::Canvas>();
    }

    // A button at a rectangle of the canvas whose tap pings a Probe on the same node.
    Node* button(const std::string& name, eng::Rect r, Node* parent = nullptr) {
        Node* n = h.engine().createNode(name, parent ? parent : canvas);
        n->rect.anchorMin = n->rect.anchorMax = {0, 0};
        n->rect.pivot = {0, 0};
        n->rect.anchoredPosition = {r.x, r.y};
        n->rect.sizeDelta = {r.w, r.h};
        n->addComponent<eng::Image>();
        n->addComponent<Probe>();
        auto* b = n->addComponent<eng::Button>();
        b->onTap.push_back({"Probe", "Ping", "", {}});
        return n;
    }

    static std::string lastEvent() {
        for (auto it = journal().rbegin(); it != journal().rend(); ++it) {
            if (it->find(":update") == std::string::npos) return *it;
        }
        return {};
    }

    int pings(const std::string& name) {
        return static_cast<int>(std::count(journal().begin(), journal().end(), name + ":ping"));
    }

    TempDir dir;
    EngineHarness h{dir.path()};
    Node* canvas = nullptr;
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
