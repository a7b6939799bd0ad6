#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "ButtonCanvas.h"
#include "EngineHarness.h"
#include "QuizFixture.h"
#include "TestComponents.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusOrder.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using eng::Node;
using eng::Rect;

eng::InputEvent key(std::string name, bool shift = false) {
    eng::InputEvent e;
    e.kind = eng::InputEvent::Kind::Key;
    e.key = std::move(name);
    e.shift = shift;
    return e;
}

// The ring keeps one gap around the button and follows its corners: round on a round button.
TEST(FocusRing, FollowsTheCornersOfTheButton) {
    struct Case {
        const char* what;
        Rect button;
        float corner;  // the button's own corner radius; 0 for a picture
        float radius;
    } cases[] = {
        {"a round lifeline", {0, 0, 150, 150}, 75, 93},
        {"a pill", {0, 0, 600, 150}, 75, 93},
        {"a corner past the middle", {0, 0, 150, 150}, 200, 93},
        {"a tile with small corners", {0, 0, 200, 240}, 24, 42},
        {"a picture", {0, 0, 120, 120}, 0, 48},
    };
    EngineHarness h;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = h.engine().createNode("Boton");
        n->rect.world = c.button;
        n->addComponent<eng::Image>()->cornerRadius = c.corner;
        eng::FocusRing::Shape ring = eng::FocusRing::of(*n);
        EXPECT_FLOAT_EQ(ring.radius, c.radius);
        EXPECT_EQ(ring.outer, (Rect{-18, -18, c.button.w + 36, c.button.h + 36}));
    }
}

TEST(FocusOrder, ReadsRowsTopDownAndEachRowLeftToRight) {
    struct Case {
        const char* what;
        std::vector<Rect> rects;
        std::vector<int> order;
    } cases[] = {
        {"a grid given bottom first",
         {{0, 200, 100, 100}, {200, 0, 100, 100}, {0, 0, 100, 100}},
         {2, 1, 0}},
        // A row whose buttons sit a little out of line is still one row.
        {"ragged row", {{300, 10, 100, 100}, {0, 40, 100, 100}, {150, 0, 100, 100}}, {1, 2, 0}},
        {"a column", {{0, 400, 960, 150}, {0, 0, 960, 150}, {0, 200, 960, 150}}, {1, 2, 0}},
        {"nothing", {}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eng::FocusOrder::readingOrder(c.rects), c.order) << c.what;
}

TEST(FocusOrder, NearestLiesThatWayAndStraightAheadFirst) {
    // A 3 x 2 grid of tiles 100 apart; from the middle of the top row.
    std::vector<Rect> grid;
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col) grid.push_back({col * 100.0f, row * 100.0f, 80, 80});
    struct Case {
        eng::Vec2 direction;
        int expected;
    } cases[] = {{{1, 0}, 2}, {{-1, 0}, 0}, {{0, 1}, 4}, {{0, -1}, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(eng::FocusOrder::nearest(grid[1], grid, c.direction), c.expected)
            << c.direction.x << "," << c.direction.y;
    }
}

// Takes one key in its update, as a screen with its own use of a key does.
class KeyTaker : public eng::Component {
  public:
    std::string key;
    void onUpdate() override { engine().takeKey(key); }
};

// Buttons on a canvas that note their taps, and a popup that can cover them.
class KeyFocus : public ButtonCanvas {
  protected:
    // A full-screen blocker with its buttons, as the popups are built.
    Node* popup() {
        Node* p = h.engine().createNode("Popup", canvas);
        p->rect.stretchToParent();
        p->addComponent<eng::Image>();
        return p;
    }

    std::string focused() {
        Node* n = h.engine().widgets().focused();
        return n ? n->name : "(none)";
    }

    // The focus after each key, one frame per key.
    std::vector<std::string> walk(const std::vector<eng::InputEvent>& keys) {
        std::vector<std::string> seen;
        for (const auto& k : keys) {
            h.frame({k});
            seen.push_back(focused());
        }
        return seen;
    }
};

TEST_F(KeyFocus, TabWalksTheReachableButtonsInReadingOrderAndSkipsDisabledOnes) {
    button("Bottom", {100, 1500, 300, 150});
    button("TopRight", {600, 100, 300, 150});
    button("TopLeft", {100, 120, 300, 150});
    button("Locked", {100, 800, 300, 150})->getComponent<eng::Button>()->interactable = false;
    button("OffCanvas", {1200, 800, 300, 150});
    h.frame();
    EXPECT_EQ(walk({key("Tab"), key("Tab"), key("Tab"), key("Tab")}),
              (std::vector<std::string>{"TopLeft", "TopRight", "Bottom", "TopLeft"}));
    EXPECT_EQ(walk({key("Tab", true), key("Tab", true)}),
              (std::vector<std::string>{"Bottom", "TopRight"}));

    // A popup: only its own buttons take the focus, and the one under it loses it.
    Node* p = popup();
    button("Accept", {600, 900, 300, 150}, p);
    button("Cancel", {100, 900, 300, 150}, p);
    h.frame();
    EXPECT_EQ(focused(), "(none)");
    EXPECT_EQ(walk({key("Tab"), key("Tab"), key("Tab")}),
              (std::vector<std::string>{"Cancel", "Accept", "Cancel"}));
}

TEST_F(KeyFocus, ReturnAndSpacePressTheFocusedButtonElseThePopupsMainOne) {
    button("Screen", {100, 100, 300, 150});
    h.frame();
    h.frame({key("Return")});  // nothing focused, nothing open: nothing pressed
    EXPECT_EQ(pings("Screen"), 0);
    h.frame({key("Tab")});
    h.frame({key("Return")});
    h.frame({key("Space")});
    EXPECT_EQ(pings("Screen"), 2);

    Node* p = popup();
    button("Later", {100, 900, 300, 150}, p);
    button("Next", {600, 900, 300, 150}, p)->getComponent<eng::Button>()->principal = true;
    h.frame();
    h.frame({key("Keypad Enter")});
    EXPECT_EQ(pings("Next"), 1);
    EXPECT_EQ(pings("Screen"), 2);  // covered: its focus is gone
    // A focused button wins over the main one; a pointer press takes the focus away.
    h.frame({key("Tab")});
    ASSERT_EQ(focused(), "Later");
    h.frame({key("Return")});
    EXPECT_EQ(pings("Later"), 1);
    h.pressAt({50, 50});
    h.releaseAt({50, 50});
    EXPECT_EQ(focused(), "(none)");
    h.frame({key("Return")});
    EXPECT_EQ(pings("Next"), 2);
    // A main button that is not interactable refuses, as a tap would.
    p->find("Next")->getComponent<eng::Button>()->interactable = false;
    h.frame({key("Return")});
    EXPECT_EQ(pings("Next"), 2);
}

TEST_F(KeyFocus, ArrowsMoveToTheNearestButtonThatWayAndAScreensOwnKeysComeFirst) {
    button("A", {100, 100, 200, 200});
    button("B", {400, 100, 200, 200});
    button("C", {100, 400, 200, 200});
    h.frame();
    EXPECT_EQ(walk({key("Down"), key("Right"), key("Right"), key("Down"), key("Up"), key("Left")}),
              (std::vector<std::string>{"A", "B", "B", "C", "A", "A"}));
    // A key a component took in its update is not seen by the focus.
    Node* taker = h.engine().createNode("Taker", canvas);
    taker->addComponent<KeyTaker>()->key = "Right";
    h.frame();
    EXPECT_EQ(walk({key("Right")}), std::vector<std::string>{"A"});
}

// The quiz answered by key and by tap, question after question, with the same clock.
class QuizKeys : public QuizFixture {
  protected:
    void SetUp() override {
        QuizFixture::SetUp();
        writeBank("F1_Nivel1", textBank(12));
    }

    struct Tally {
        int points, coins, answered, right, fast, hearts, errors;
        bool saved;  // the profile on disk holds the coins and the answers
        friend bool operator==(const Tally&, const Tally&) = default;
    };
    Tally tally() {
        const auto& p = GameManagerGuardar::instance();
        std::string datos = h->prefs().get("Datos");
        auto disk = datos.empty() ? nlohmann::json::object() : nlohmann::json::parse(datos);
        bool saved = disk.value("monedas", -1) == p.monedas &&
                     disk.value("prRespondidas", -1) == p.prRespondidas;
        return {level().puntosActuales, p.monedas, p.prRespondidas, p.prCorrectas,
                p.prCorrectas3Seg,      p.vidas,   level().errores, saved};
    }
    static Tally change(const Tally& a, const Tally& b) {
        return {
            b.points - a.points, b.coins - a.coins,   b.answered - a.answered, b.right - a.right,
            b.fast - a.fast,     b.hearts - a.hearts, b.errors - a.errors,     b.saved};
    }
    // The place (1...) of the right or of a wrong option among those shown.
    int place(bool right) {
        int n = 0;
        for (const auto& o : quiz().cmdOpciones) {
            ++n;
            if ((o->name == "OpcionCorrecta") == right) return n;
        }
        return 0;
    }
    Node* optionAt(int place) {
        return quiz().cmdOpciones[static_cast<std::size_t>(place - 1)].get();
    }
    enum class Route { Tap, Key, Keypad };
    // Answers the question, once settled, right or wrong by the route; what it changed.
    Tally answer(bool right, Route route) {
        settle();
        timer().tiempo = 21.5f;
        Tally before = tally();
        int where = place(right);
        if (route == Route::Tap) {
            eng::Vec2 centre = optionAt(where)->rect.world.center();
            h->pressAt(centre);
            h->releaseAt(centre);
        } else {
            h->frame({key((route == Route::Keypad ? "Keypad " : "") + std::to_string(where))});
        }
        return change(before, tally());
    }
    void next() {
        h->advance(1.7);
        ASSERT_TRUE(h->tap("cmdSiguiente"));
    }
};

TEST_F(QuizKeys, AKeyAnswersAsATapOnTheOptionInThatPlace) {
    play();
    editLevel([&](ClaseNiveles& l) { l.limitePuntos = 100; });
    Tally byTap = answer(true, Route::Tap);
    next();
    Tally byKey = answer(true, Route::Key);
    EXPECT_EQ(byKey, byTap);
    EXPECT_EQ(byKey.points, 1);
    EXPECT_EQ(byKey.coins, 24);  // 21 whole seconds left + 3
    EXPECT_TRUE(byKey.saved);
    next();
    // A wrong one by the keypad: the same heart, error and statistics as a wrong tap.
    Tally wrongByTap = answer(false, Route::Tap);
    next();
    Tally wrongByKey = answer(false, Route::Keypad);
    EXPECT_EQ(wrongByKey, wrongByTap);
    EXPECT_EQ(wrongByKey.hearts, -1);
    EXPECT_EQ(wrongByKey.errors, 1);
}

TEST_F(QuizKeys, KeysAreRefusedWhileTheOptionsComeInOrAreLockedAndBadgesWaitForAKey) {
    play();
    // The options come in 0.2 s apart once the banner has gone.
    auto isPlaced = [&](int place) { return optionAt(place)->parent() != nullptr; };
    for (int i = 0; i < 600 && !isPlaced(1); ++i) h->frame();
    ASSERT_TRUE(isPlaced(1));
    ASSERT_FALSE(isPlaced(4));
    for (int place = 1; place <= 4; ++place) {
        EXPECT_FALSE(optionAt(place)->find("Tecla")->activeSelf()) << "badge before any key";
    }
    h->frame({key("4")});
    EXPECT_EQ(GameManagerGuardar::instance().prRespondidas, 0);
    settle();
    // The key that was refused still shows the badges, numbered in the order shown.
    for (int place = 1; place <= 4; ++place) {
        Node* badge = optionAt(place)->find("Tecla");
        EXPECT_TRUE(badge->activeSelf());
        EXPECT_EQ(badge->getComponentInChildren<eng::Text>()->text, std::to_string(place));
    }
    h->frame({key("1")});
    EXPECT_EQ(GameManagerGuardar::instance().prRespondidas, 1);
    for (const char* later : {"2", "Keypad 3", "1"}) {
        h->frame({key(later)});
        EXPECT_EQ(GameManagerGuardar::instance().prRespondidas, 1) << later;
    }
}

// Notes the name of every button of a tree that is pressed.
void listen(Node& node, const eng::Component& owner, std::vector<std::string>& pressed) {
    if (auto* b = node.getComponent<eng::Button>())
        b->addListener(owner, [&pressed, name = node.name] { pressed.push_back(name); });
    for (const auto& child : node.children()) listen(*child, owner, pressed);
}

// Return on each kind of popup presses its main button, once the popup has come in.
TEST_F(GameTest, ReturnPressesTheMainButtonOfEachPopup) {
    struct Case {
        const char* popup;
        const char* main;
    } cases[] = {
        {"Emergentes/EmerPrCorrecta", "cmdSiguiente"},
        {"Emergentes/EmerPrIncorrecta", "cmdSiguiente"},
        {"Emergentes/EmerEtapaCompleta", "cmdSiguiente"},
        {"Emergentes/EmerSalir", "cmdQuedarme"},
        {"Emergentes/EmerTienda", "cmdCerrar"},
        {"Emergentes/EmerNoTienesCorazones", "cmdCerrar"},
        {"Emergentes/EmerCalificanos", "cmdMasTarde"},
        {"Emergentes/EmerCompartirAmigos", "cmdCerrar"},
        {"Emergentes/EmerColecBloqueado", "cmdCerrar"},
        {"Emergentes/EmerInfoColeccionable", "cmdCerrar"},
        {"Emergentes/EmerTutoColec", "cmdEntendido"},
        {"Emergentes/EmerEstadisticas", "cmdCerrarEstadisticas"},
        {"Emergentes/EmerRepaso", "cmdCerrarRepaso"},
        {"Emergentes/EmerAjustes", "cmdCerrarAjustes"},
        {"Varios/MenuEleccion", "cmdEmpezarFase1"},  // last: its choice reloads the menu
    };
    registerTestTypes();
    EngineHarness h;
    ASSERT_TRUE(h.engine().loadSceneNow("Menu"));
    h.advance(1);
    Node* canvas = h.find("Canvas");
    Node* owner = h.engine().createNode("Owner", canvas);
    auto* probe = owner->addComponent<Probe>();
    for (const auto& c : cases) {
        Node* popup = h.engine().instantiate(c.popup, canvas);
        ASSERT_NE(popup, nullptr) << c.popup;
        eng::Handle<Node> handle = popup->handle();
        std::vector<std::string> pressed;
        listen(*popup, *probe, pressed);
        h.frame({key("Return")});  // still coming in: refused, as a tap is
        EXPECT_TRUE(pressed.empty()) << c.popup;
        h.advance(1);
        h.frame({key("Return")});
        EXPECT_EQ(pressed, std::vector<std::string>{c.main}) << c.popup;
        // Most main buttons close their popup; the others go here.
        if (Node* left = handle.get()) h.engine().destroy(*left);
        h.frame();
    }
}

}  // namespace
