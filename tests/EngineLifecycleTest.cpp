#include <gtest/gtest.h>

#include <algorithm>

#include "EngineHarness.h"
#include "TestComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/WidgetLayer.h"
#include "platform/headless/HeadlessServices.h"
#include "platform/services/Log.h"
#include "platform/services/ResourceStore.h"
#include "platform/ui/WidgetPasses.h"

namespace {

using eng::Node;

// Journal entries that are not per-frame updates.
std::vector<std::string> events() {
    std::vector<std::string> out;
    for (const auto& e : journal()) {
        if (e.find(":update") == std::string::npos) out.push_back(e);
    }
    return out;
}

class EngineLifecycle : public testing::Test {
  protected:
    void SetUp() override {
        registerTestTypes();
        journal().clear();
        KeptSingleton::instance = nullptr;
    }

    TempDir dir;
};

TEST_F(EngineLifecycle, GameTypesWakeLocalizationThenMenuThenTheRest) {
    EngineHarness h(dir.path());  // registers the game's types
    auto orderOf = [](const char* type) {
        const eng::TypeInfo* info = eng::TypeRegistry::global().find(type);
        EXPECT_NE(info, nullptr) << type;
        return info ? info->executionOrder : 0;
    };
    EXPECT_LT(orderOf("Traducir"), orderOf("Menu"));
    EXPECT_LT(orderOf("Menu"), orderOf("Hud"));
    EXPECT_EQ(orderOf("Hud"), 0);
}

TEST_F(EngineLifecycle, SceneWakesByExecutionOrderThenHierarchyAndStartsNextFrame) {
    dir.write("scenes/S.json", R"({"roots": [
        {"name": "A", "components": [{"type": "Probe"}],
         "children": [{"name": "A1", "components": [{"type": "EarlyProbe"}]}]},
        {"name": "B", "components": [{"type": "Probe"}, {"type": "EarlyProbe", "label": "B-early"}]},
        {"name": "Off", "active": false, "components": [{"type": "Probe"}]}]})");
    EngineHarness h(dir.path());
    ASSERT_TRUE(h.engine().loadSceneNow("S"));
    EXPECT_EQ(events(), (std::vector<std::string>{"A1:wake", "B-early:wake", "A:wake", "B:wake"}));
    journal().clear();
    h.frame();
    EXPECT_EQ(events(),
              (std::vector<std::string>{"A1:start", "B-early:start", "A:start", "B:start"}));
    // An inactive node wakes when it is activated, and starts in the frame after.
    journal().clear();
    h.engine().findPath("Off")->setActive(true);
    EXPECT_EQ(events(), std::vector<std::string>{"Off:wake"});
    h.frame();
    EXPECT_EQ(events(), (std::vector<std::string>{"Off:wake", "Off:start"}));
}

TEST_F(EngineLifecycle, InstantiateWakesAtOnceAndStartsLaterWithTheNewName) {
    dir.write("Popups/P.json", R"({"name": "P", "components": [{"type": "Probe"}],
        "children": [{"name": "Inner", "components": [{"type": "Probe"}]}]})");
    EngineHarness h(dir.path());
    Node* canvas = h.engine().createNode("Canvas");
    Node* popup = h.engine().instantiate("Popups/P", canvas);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(events(), (std::vector<std::string>{"P:wake", "Inner:wake"}));
    EXPECT_EQ(canvas->child(canvas->childCount() - 1), popup);
    popup->name = "Renamed";
    h.frame();
    EXPECT_EQ(events(),
              (std::vector<std::string>{"P:wake", "Inner:wake", "Renamed:start", "Inner:start"}));
}

TEST_F(EngineLifecycle, DestroyedNodeLivesUntilTheFrameEndsThenReadsEmpty) {
    EngineHarness h(dir.path());
    Node* n = h.engine().createNode("Doomed");
    auto* probe = n->addComponent<RoutineProbe>();
    probe->startRoutine(probe->waitTwice(0.1));
    probe->schedule("Ping", 0.05f);
    auto nodeHandle = n->handle();
    auto probeHandle = probe->handleAs<RoutineProbe>();
    h.frame();
    h.engine().destroy(*n);
    // Same frame: still there, still found, flagged.
    EXPECT_EQ(h.find("Doomed"), n);
    EXPECT_TRUE(nodeHandle.queuedForDestruction());
    EXPECT_FALSE(nodeHandle.empty());
    h.frame();
    EXPECT_TRUE(nodeHandle.empty());
    EXPECT_TRUE(probeHandle.empty());
    EXPECT_EQ(h.find("Doomed"), nullptr);
    h.advance(1.0);
    EXPECT_EQ(events(), (std::vector<std::string>{"Doomed:wake", "Doomed:r0", "Doomed:start",
                                                  "Doomed:destroy"}));
    EXPECT_EQ(h.engine().routines().liveCount(), 0u);
    EXPECT_EQ(h.engine().scheduler().pendingCount(), 0u);
}

TEST_F(EngineLifecycle, DelayedDestroyWaitsGameTime) {
    EngineHarness h(dir.path());
    Node* n = h.engine().createNode("Notice");
    auto handle = n->handle();
    h.engine().destroy(*n, 0.8f);
    h.advance(0.75);
    EXPECT_FALSE(handle.empty());
    h.advance(0.1);
    EXPECT_TRUE(handle.empty());
}

TEST_F(EngineLifecycle, RoutinesWaitGameTimeFollowingTheTimeScale) {
    EngineHarness h(dir.path());
    auto* probe = h.engine().createNode("R")->addComponent<RoutineProbe>();
    h.engine().clock().setTimeScale(0.5f);
    probe->startRoutine(probe->waitTwice(0.2));
    EXPECT_EQ(journal().back(), "R:r0");  // runs to its first wait at once
    h.advance(0.35);                      // 0.175 s of game time
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "R:r1"), 0);
    h.advance(0.1);  // 0.225 s
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "R:r1"), 1);
    h.engine().clock().setTimeScale(0);
    h.advance(5);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "R:r2"), 0);
}

TEST_F(EngineLifecycle, NextFrameEndOfFrameAndStop) {
    EngineHarness h(dir.path());
    auto* probe = h.engine().createNode("R")->addComponent<RoutineProbe>();
    h.frame();  // started
    journal().clear();
    probe->startRoutine(probe->frameByFrame());
    EXPECT_EQ(events(), std::vector<std::string>{"R:f0"});
    h.frame();
    EXPECT_EQ(events(), (std::vector<std::string>{"R:f0", "R:f1"}));
    // End of frame: after this frame's updates, before the next frame.
    journal().clear();
    probe->startRoutine(probe->endOfFrameOnce());
    h.frame();
    auto e = journal();
    auto update = std::find(e.begin(), e.end(), "R:update");
    auto end = std::find(e.begin(), e.end(), "R:end-of-frame");
    ASSERT_NE(end, e.end());
    EXPECT_LT(update, end);
    // A routine that stops itself finishes its current step and never resumes.
    journal().clear();
    probe->lastId = probe->startRoutine(probe->stopsItself());
    h.frames(3);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "R:s1"), 1);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "R:s2 must not run"), 0);
    // Stopping from outside.
    journal().clear();
    auto id = probe->startRoutine(probe->frameByFrame());
    probe->stopRoutine(id);
    h.frames(3);
    EXPECT_EQ(events(), std::vector<std::string>{"R:f0"});
}

// A member routine of one component started by another (a popup running the scene's tween)
// ends when either of the two is destroyed, and never runs on a freed object.
TEST_F(EngineLifecycle, RoutineEndsWhenItsOwnerOrItsStarterIsDestroyed) {
    for (bool destroyOwner : {true, false}) {
        SCOPED_TRACE(destroyOwner ? "owner destroyed" : "starter destroyed");
        EngineHarness h(dir.path());
        auto* owner = h.engine().createNode("Owner")->addComponent<RoutineProbe>();
        auto* starter = h.engine().createNode("Starter")->addComponent<RoutineProbe>();
        h.frame();
        journal().clear();
        starter->startRoutine(owner->frameByFrame());
        // Destroyed at the end of the next frame, which still resumes the routine once.
        h.engine().destroy(destroyOwner ? owner->node() : starter->node());
        h.frames(3);
        EXPECT_EQ(std::count(journal().begin(), journal().end(), "Owner:f1"), 1);
        EXPECT_EQ(std::count(journal().begin(), journal().end(), "Owner:f2"), 0);
        EXPECT_EQ(h.engine().routines().liveCount(), 0u);
    }
}

TEST_F(EngineLifecycle, SceneLoadKeepsSurvivorsAndDuplicatesRemoveThemselves) {
    dir.write("scenes/One.json", R"({"roots": [
        {"name": "Keeper", "components": [{"type": "KeptSingleton", "label": "first"}]},
        {"name": "Local", "components": [{"type": "Probe"}]}]})");
    dir.write("scenes/Two.json", R"({"roots": [
        {"name": "Keeper", "components": [{"type": "KeptSingleton", "label": "second"}]},
        {"name": "Other", "components": [{"type": "Probe"}]}]})");
    EngineHarness h(dir.path());
    Node* survivor = nullptr;
    ASSERT_TRUE(h.engine().loadSceneNow("One"));
    survivor = h.find("Keeper");
    auto* listenerOwner = h.find("Keeper")->getComponent<KeptSingleton>();
    h.engine().addSceneChangedListener(*listenerOwner, [&] {
        // The new scene has woken when the notice comes.
        journal().push_back(std::string("changed, Other found: ") +
                            (h.find("Other") ? "yes" : "no"));
    });
    h.frame();
    journal().clear();
    h.engine().loadScene("Two");
    h.frame();
    EXPECT_EQ(events(), (std::vector<std::string>{"Local:destroy", "second:duplicate", "Other:wake",
                                                  "changed, Other found: yes"}));
    h.frame();
    EXPECT_EQ(h.engine().activeScene(), "Two");
    EXPECT_EQ(h.find("Keeper"), survivor);
    EXPECT_EQ(h.engine().findAllByTag("").size(), 2u);  // the survivor and Other
}

// An immediate scene load asked for from inside a frame or a scene's wake-up would free the
// objects the engine is walking; it waits for the end of the frame instead.
TEST_F(EngineLifecycle, ImmediateSceneLoadInsideTheEngineWaitsForTheFrameEnd) {
    dir.write("scenes/Two.json",
              R"({"roots": [{"name": "Other", "components": [{"type": "Probe"}]}]})");
    for (const char* atWake : {"false", "true"}) {
        SCOPED_TRACE(std::string("at wake: ") + atWake);
        dir.write("scenes/One.json", std::string(R"({"roots": [
            {"name": "Switcher", "components": [{"type": "SceneSwitcher", "scene": "Two",
                "atWake": )") + atWake + R"(}]},
            {"name": "After", "components": [{"type": "Probe"}]}]})");
        EngineHarness h(dir.path());
        journal().clear();
        ASSERT_TRUE(h.engine().loadSceneNow("One"));
        EXPECT_EQ(h.engine().activeScene(), "One");
        h.frame();
        EXPECT_EQ(std::count(journal().begin(), journal().end(), "Switcher:deferred"), 1);
        EXPECT_EQ(h.engine().activeScene(), "Two");
        EXPECT_EQ(std::count(journal().begin(), journal().end(), "After:wake"), 1);
        EXPECT_EQ(std::count(journal().begin(), journal().end(), "After:destroy"), 1);
        EXPECT_EQ(std::count(journal().begin(), journal().end(), "Other:wake"), 1);
    }
}

// Reading a destroyed object through its handle stops with a message, in every build.
TEST_F(EngineLifecycle, EmptyHandleStopsWithAMessageWhenDereferenced) {
    EngineHarness h(dir.path());
    Node* n = h.engine().createNode("Gone");
    auto handle = n->handle();
    h.engine().destroy(*n);
    h.frame();
    ASSERT_TRUE(handle.empty());
    EXPECT_DEATH((void)(*handle).name.size(), "empty handle");
    EXPECT_DEATH((void)handle->name.size(), "empty handle");
}

TEST_F(EngineLifecycle, LookupsSkipInactiveNodesButPathsAndIndicesSeeThem) {
    EngineHarness h(dir.path());
    Node* root = h.engine().createNode("Root");
    Node* hidden = h.engine().createNode("Panel", root);
    hidden->tag = "Emergente";
    hidden->addComponent<Probe>();
    Node* shown = h.engine().createNode("Panel", root);
    shown->tag = "Emergente";
    hidden->setActive(false);
    EXPECT_EQ(h.find("Panel"), shown);
    EXPECT_EQ(h.engine().findByTag("Emergente"), shown);
    EXPECT_EQ(h.engine().findComponent<Probe>(), nullptr);
    EXPECT_EQ(root->child(0), hidden);
    EXPECT_EQ(root->find("Panel"), hidden);
    root->setActive(false);
    EXPECT_EQ(h.find("Panel"), nullptr);
}

TEST_F(EngineLifecycle, FocusChangesReachActiveComponents) {
    EngineHarness h(dir.path());
    h.engine().createNode("On")->addComponent<Probe>();
    Node* off = h.engine().createNode("Off");
    off->addComponent<Probe>();
    off->setActive(false);
    h.frame();
    journal().clear();
    h.frame({{eng::InputEvent::Kind::FocusLost, {}, {}}});
    EXPECT_EQ(events(), std::vector<std::string>{"On:blur"});
}

}  // namespace

namespace {

// An engine made before anything installed the widgets would lay out and hit nothing; it says so.
TEST(WidgetLayerInstall, AnEngineMadeWithoutWidgetsSaysSo) {
    eng::ResourceStore store{PROBETA_DATA_DIR};
    eng::HeadlessServices headless(store);
    for (bool installed : {false, true}) {
        eng::WidgetLayer::install(installed ? &eng::WidgetPasses::create : nullptr);
        eng::LogCapture log;
        eng::Engine engine(headless.services());
        EXPECT_EQ(log.contains("before the widget types were registered"), !installed);
    }
}

}  // namespace
