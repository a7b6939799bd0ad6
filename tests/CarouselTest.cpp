#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "GameTest.h"
#include "Scripts/ScrollSnapt.h"
#include "TestComponents.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace {

using eng::Node;
using eng::Vec2;

// Four phase items 700 apart in a strip whose container starts off centre; every locked
// panel starts shown, so the carousel has to hide them.
std::string carouselScene() {
    std::string items;
    for (int i = 1; i <= 4; ++i) {
        items += std::string(i > 1 ? "," : "") + R"({"name": "Fase)" + std::to_string(i) +
                 R"(", "rect": {"size": [600, 800]},
            "components": [{"type": "Image"}, {"type": "Button"}],
            "children": [{"name": "Texto"}, {"name": "Progreso"}, {"name": "Imagen"},
                         {"name": "PanelBloqueado"}]})";
    }
    return R"({"roots": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "ScrollSnaptMenu",
         "rect": {"anchor": [0.5, 0], "pivot": [0.5, 0], "position": [0, 500], "size": [1080, 900]},
         "components": [{"type": "Image", "color": "#00000000"},
                        {"type": "ScrollSnapt", "separacionXObjetos": 700,
                         "escalaMinima": [0.6, 0.6], "escalaMaxima": [1, 1]}],
         "children": [{"name": "Contenedor", "rect": {"position": [40, 0], "size": [600, 800]},
                       "children": [)" +
           items + "]}]}]}]}";
}

class Carousel : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        auto& fases = GameManager::instance().dicFases;
        for (int i = 1; i <= 4; ++i) {
            ClaseFases f;
            f.desbloqueado = i % 2 == 1;  // Fase2 and Fase4 locked
            fases.insert("Fase" + std::to_string(i), f);
        }
        dir.write("scenes/Carrusel.json", carouselScene());
        h = std::make_unique<EngineHarness>(dir.path());
        ASSERT_TRUE(h->engine().loadSceneNow("Carrusel"));
        h->frame();
    }
    ScrollSnapt& carousel() { return *h->engine().findComponent<ScrollSnapt>(); }
    Node* container() { return h->find("Contenedor"); }
    Node* item(int i) { return container()->child(i); }
    // Press on the selected item, move in a few steps, release.
    void drag(Vec2 by) {
        h->engine().updateLayout();
        Vec2 at = h->find("ScrollSnaptMenu")->rect.world.center();
        h->pressAt(at);
        for (int s = 1; s <= 4; ++s) h->moveTo(at + by * (s / 4.0f));
        h->releaseAt(at + by);
    }
    void settle() {
        for (int i = 0; i < 600 && carousel().lerpActivo; ++i) h->frame();
    }

    TempDir dir;
    std::unique_ptr<EngineHarness> h;
};

TEST_F(Carousel, EachDragMovesOneItemAndTheEndsHold) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(item(i)->rect.anchoredPosition, (Vec2{700.0f * i, 0}));
        EXPECT_EQ(item(i)->rect.scale, i == 0 ? (Vec2{1, 1}) : (Vec2{0.6f, 0.6f}));
    }
    struct Step {
        Vec2 drag;
        int selected;
        bool slides;
    } steps[] = {
        {{300, 0}, 0, false},   // to the right on the first item
        {{-10, 0}, 0, false},   // below the drag threshold: a tap, not a drag
        {{-40, 0}, 1, true},    // length does not matter
        {{-600, 20}, 2, true},  // nor does a long one move two
        {{0, 250}, 3, true},    // no horizontal movement: the next one
        {{-300, 0}, 3, true},   // the last item holds (the slide before still runs)
        {{300, 0}, 2, true},
    };
    for (const auto& s : steps) {
        drag(s.drag);
        SCOPED_TRACE(s.drag.x);
        EXPECT_EQ(carousel().objetoSeleccionado, s.selected);
        EXPECT_EQ(carousel().final, (Vec2{40 - 700.0f * s.selected, 0}));
        EXPECT_EQ(carousel().lerpActivo, s.slides);
    }
    settle();
    EXPECT_EQ(container()->rect.anchoredPosition, (Vec2{40 - 1400, 0}));
    drag({300, 0});
    drag({300, 0});  // two quick drags, the second during the slide
    settle();
    EXPECT_EQ(carousel().objetoSeleccionado, 0);
    EXPECT_EQ(container()->rect.anchoredPosition, (Vec2{40, 0}));
}

TEST_F(Carousel, ArrowsMoveOneItemAndReturnPressesTheSelectedOneUnlessCovered) {
    auto keyEvent = [](const char* name) {
        eng::InputEvent e;
        e.kind = eng::InputEvent::Kind::Key;
        e.key = name;
        return e;
    };
    int pressed[4] = {};
    Node* owner = h->engine().createNode("Owner");
    auto* probe = owner->addComponent<Probe>();
    for (int i = 0; i < 4; ++i)
        item(i)->getComponent<eng::Button>()->addListener(*probe, [&pressed, i] { ++pressed[i]; });
    struct Step {
        const char* key;
        int selected;
    } steps[] = {{"Left", 0}, {"Right", 1}, {"Right", 2}, {"Left", 1}, {"Return", 1}};
    for (const auto& s : steps) {
        h->frame({keyEvent(s.key)});
        EXPECT_EQ(carousel().objetoSeleccionado, s.selected) << s.key;
    }
    settle();
    EXPECT_EQ(pressed[1], 1);
    EXPECT_EQ(pressed[0] + pressed[2] + pressed[3], 0);
    // Under a popup's background the carousel takes no key.
    Node* cover = h->engine().createNode("Fondo", h->find("Canvas"));
    cover->rect.stretchToParent();
    cover->addComponent<eng::Image>();
    h->frame({keyEvent("Right")});
    h->frame({keyEvent("Return")});
    EXPECT_EQ(carousel().objetoSeleccionado, 1);
    EXPECT_EQ(pressed[1], 1);
}

TEST_F(Carousel, EachFrameCoversNineTimesItsDurationOfTheRemainingDistance) {
    carousel().NextObjeto();
    struct Frame {
        double seconds;
        float t;
    } frames[] = {{1.0 / 60, 0.15f}, {1.0 / 60, 0.15f}, {1.0 / 30, 0.3f}, {0.2, 1.0f}};
    for (const auto& f : frames) {
        Vec2 p = container()->rect.anchoredPosition;
        Vec2 s0 = item(0)->rect.scale;
        Vec2 s1 = item(1)->rect.scale;
        h->engine().frame(f.seconds);
        SCOPED_TRACE(f.seconds);
        EXPECT_NEAR(container()->rect.anchoredPosition.x, p.x + (-660 - p.x) * f.t, 1e-3);
        EXPECT_NEAR(item(0)->rect.scale.x, s0.x + (0.6f - s0.x) * f.t, 1e-5);
        EXPECT_NEAR(item(1)->rect.scale.y, s1.y + (1.0f - s1.y) * f.t, 1e-5);
    }
    // The long frame arrived: the slide is over and the scales stay where it left them.
    EXPECT_FALSE(carousel().lerpActivo);
    EXPECT_EQ(container()->rect.anchoredPosition, (Vec2{-660, 0}));

    carousel().PrevObjeto();
    settle();
    EXPECT_EQ(container()->rect.anchoredPosition, (Vec2{40, 0}));
    Vec2 large = item(0)->rect.scale;
    EXPECT_NEAR(large.x, 1.0f, 0.01f);
    EXPECT_NE(large.x, 1.0f);
    h->frames(10);
    EXPECT_EQ(item(0)->rect.scale, large);
}

TEST_F(Carousel, OnlyTheSelectedLockedItemShowsItsPanel) {
    auto shown = [&] {
        std::vector<int> out;
        for (int i = 0; i < 4; ++i) {
            if (item(i)->child(3)->activeSelf()) out.push_back(i);
        }
        return out;
    };
    EXPECT_EQ(shown(), std::vector<int>{});
    std::vector<int> expected[] = {{1}, {}, {3}};
    for (const auto& e : expected) {
        carousel().NextObjeto();
        EXPECT_EQ(shown(), e) << carousel().objetoSeleccionado;
    }
    GameManager::instance().dicFases.update("Fase4", [](ClaseFases& p) { p.desbloqueado = true; });
    carousel().EsconderInfoBloqueado();
    EXPECT_EQ(shown(), std::vector<int>{});
}

struct OpeningCase {
    const char* phase;  // the run state's current phase when the menu starts
    int selected;
    std::vector<int> lockedPanels;
};

class CarouselOpening : public Carousel, public testing::WithParamInterface<OpeningCase> {};

// The menu comes back on the phase the player was placed in or last played, large and with
// the strip already there; no phase, or one the strip does not hold, opens on the first.
TEST_P(CarouselOpening, ShowsThePhaseThePlayerIsIn) {
    const OpeningCase& c = GetParam();
    GameManager::instance().nombreKeyfase = c.phase;
    ASSERT_TRUE(h->engine().loadSceneNow("Carrusel"));
    h->frame();
    EXPECT_EQ(carousel().objetoSeleccionado, c.selected);
    EXPECT_FALSE(carousel().lerpActivo);
    EXPECT_EQ(container()->rect.anchoredPosition, (Vec2{40 - 700.0f * c.selected, 0}));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(item(i)->rect.scale, i == c.selected ? (Vec2{1, 1}) : (Vec2{0.6f, 0.6f})) << i;
    }
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) {
        if (item(i)->child(3)->activeSelf()) shown.push_back(i);
    }
    EXPECT_EQ(shown, c.lockedPanels);
    carousel().PrevObjeto();
    EXPECT_EQ(carousel().objetoSeleccionado, std::max(c.selected - 1, 0));
}

INSTANTIATE_TEST_SUITE_P(Phases, CarouselOpening,
                         testing::Values(OpeningCase{"", 0, {}}, OpeningCase{"Fase2", 1, {1}},
                                         OpeningCase{"Fase3", 2, {}}, OpeningCase{"Fase4", 3, {3}},
                                         OpeningCase{"Fase9", 0, {}}));

}  // namespace
