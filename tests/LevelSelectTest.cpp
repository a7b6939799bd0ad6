#include <gtest/gtest.h>

#include <set>

#include "QuizFixture.h"
#include "Scripts/Etapas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using eng::Node;

class LevelSelect : public QuizFixture {
  protected:
    // A fresh process: "Menu" loads the profile and builds the catalogue.
    void boot(const std::string& phone = "es") {
        h.reset();
        freshProcess();
        h = std::make_unique<EngineHarness>(dir.path() / "data", phone);
        ASSERT_TRUE(h->engine().loadSceneNow("Menu"));
    }
    // The main menu's phase button, as it opens the level select.
    void enter(const std::string& fase = "Fase1") {
        GameManager::instance().nombreKeyfase = fase;
        ASSERT_TRUE(h->engine().loadSceneNow("Etapas"));
        h->frame();
    }
    static const ClaseNiveles& record(const std::string& key) {
        return *GameManager::instance().dicNiveles.find(key);
    }
    template <class Change>
    static void editRecord(const std::string& key, Change&& change) {
        GameManager::instance().dicNiveles.update(key, change);
    }
    Node* button(const std::string& key) { return h->find(key); }
    bool interactable(const std::string& key) {
        return button(key)->getComponent<eng::Button>()->interactable;
    }
    std::string text(const std::string& key, int child) {
        return button(key)->child(child)->getComponent<eng::Text>()->text;
    }
    // The star holder is the last child, whether the lock is still there or not.
    Node* stars(const std::string& key) {
        Node* b = button(key);
        return b->child(b->childCount() - 1);
    }
    int starsOn(const std::string& key) {
        int on = 0;
        for (const auto& s : stars(key)->children()) on += s->activeSelf();
        return on;
    }
    std::vector<std::string> grid(const std::string& name) {
        std::vector<std::string> out;
        for (const auto& c : h->find(name)->children()) out.push_back(c->name);
        return out;
    }
    int notices() {
        int n = 0;
        h->engine().visitActive([&](Node& node) {
            n += node.name == "Aviso";
            return false;
        });
        return n;
    }
    static std::string level(int i) { return "F1_Nivel" + std::to_string(i); }
};

TEST_F(LevelSelect, RatedLevelsUnlockTheNextButtonInListOrderAcrossGrids) {
    struct Case {
        std::set<int> rated;
        std::set<int> unlocked;
    } cases[] = {
        {{}, {1}},
        {{1, 2, 3}, {1, 2, 3, 4}},  // the last easy level opens the first intermediate one
        {{6}, {1, 7}},              // the list decides, not whether the rated level is open
        {{9}, {1}},                 // the last level has no successor, not even in Fase2
    };
    for (const auto& c : cases) {
        boot();
        for (int i : c.rated)
            editRecord(level(i), [](ClaseNiveles& r) { r.calificacion = "1 Estrellas"; });
        enter();
        for (int i = 1; i <= 9; ++i) {
            bool open = c.unlocked.count(i) != 0;
            SCOPED_TRACE(level(i));
            EXPECT_EQ(record(level(i)).desbloqueado, open);
            EXPECT_EQ(interactable(level(i)), open);
            EXPECT_EQ(button(level(i))->find("Candado") == nullptr, open);
            eng::Color label = button(level(i))->child(0)->getComponent<eng::Text>()->color;
            EXPECT_EQ(label == *eng::Color::parse("#1B2A49"), open);
        }
        EXPECT_FALSE(record("F2_Nivel1").desbloqueado);
    }
    // A locked level does not start.
    ASSERT_TRUE(h->tap(level(2)));
    EXPECT_EQ(h->engine().activeScene(), "Etapas");
    EXPECT_EQ(GameManager::instance().nombreTxt, "");
}

TEST_F(LevelSelect, ArrowsMoveTheRingAcrossTheUnlockedTilesAndReturnStartsTheLevel) {
    boot();
    for (int i : {1, 2, 3})
        editRecord(level(i), [](ClaseNiveles& r) { r.calificacion = "1 Estrellas"; });
    enter();
    h->advance(1);  // the screen has come in
    struct Step {
        const char* key;
        int focused;
    } steps[] = {
        {"Down", 4},   // the ring starts on the furthest level reached
        {"Up", 1},     // straight above it
        {"Right", 2},  //
        {"Right", 3},  //
        {"Right", 3},  // locked tiles are not stepped on
        {"Down", 4},   // the only unlocked tile below
    };
    for (const auto& s : steps) {
        eng::InputEvent e;
        e.kind = eng::InputEvent::Kind::Key;
        e.key = s.key;
        h->frame({e});
        Node* focused = h->engine().widgets().focused();
        ASSERT_NE(focused, nullptr) << s.key;
        EXPECT_EQ(focused->name, level(s.focused)) << s.key;
    }
    eng::InputEvent enter;
    enter.kind = eng::InputEvent::Kind::Key;
    enter.key = "Return";
    h->frame({enter});
    h->frame();
    EXPECT_EQ(h->engine().activeScene(), "Juego");
    EXPECT_EQ(GameManager::instance().nombreTxt, level(4));
}

TEST_F(LevelSelect, ButtonsShowPointsAndStarsByRatingInTheDifficultyColour) {
    boot();
    struct Case {
        int level;
        const char* rating;
        int points;
        int stars;
        const char* colour;
    } cases[] = {
        {1, "3 Estrellas", 5, 3, "#00CD9A"}, {2, "Sin calificacion", 0, 0, "#00CD9A"},
        {4, "2 Estrellas", 4, 2, "#FFBB44"}, {7, "1 Estrellas", 8, 1, "#FB484D"},
        {8, "4 Estrellas", 3, 0, "#FB484D"},
    };
    for (const auto& c : cases) {
        editRecord(level(c.level), [&](ClaseNiveles& r) {
            r.calificacion = c.rating;
            r.puntosActuales = c.points;
        });
    }
    enter();
    EXPECT_EQ(grid("GridFacil"), (std::vector<std::string>{level(1), level(2), level(3)}));
    EXPECT_EQ(grid("GridIntermedio"), (std::vector<std::string>{level(4), level(5), level(6)}));
    EXPECT_EQ(grid("GridDificil"), (std::vector<std::string>{level(7), level(8), level(9)}));
    for (const auto& c : cases) {
        const std::string key = level(c.level);
        SCOPED_TRACE(key);
        EXPECT_EQ(text(key, 0), record(key).nombreBoton);
        EXPECT_EQ(text(key, 1),
                  std::to_string(c.points) + "/" + std::to_string(record(key).limitePuntos));
        EXPECT_EQ(starsOn(key), c.stars);
        EXPECT_EQ(button(key)->getComponent<eng::Image>()->outlineColor.withAlpha(1),
                  *eng::Color::parse(c.colour));
    }
    // Switched on in list order: one star is the first one.
    EXPECT_TRUE(stars(level(7))->child(0)->activeSelf());
}

TEST_F(LevelSelect, AnEasyLevelAfterAHarderOneJoinsThatGrid) {
    dir.write("data/Varios/TxtVariosSpanish/txtConstructorFase1.txt",
              "F1_Nivel1;H;5;Facil\nF1_Nivel2;He;5;Intermedio\nF1_Nivel3;Li;5;Facil\n"
              "F1_Nivel4;Be;6;Dificil\nF1_Nivel5;B;6;Facil\n");
    boot();
    editRecord(level(2), [](ClaseNiveles& r) { r.calificacion = "2 Estrellas"; });
    enter();
    EXPECT_EQ(grid("GridFacil"), (std::vector<std::string>{level(1)}));
    EXPECT_EQ(grid("GridIntermedio"), (std::vector<std::string>{level(2), level(3)}));
    EXPECT_EQ(grid("GridDificil"), (std::vector<std::string>{level(4), level(5)}));
    // Placed by the grid before it, still drawn as an easy level.
    EXPECT_EQ(button(level(3))->getComponent<eng::Image>()->outlineColor,
              Etapas::colorDificultad("Facil"));
    std::vector<std::string> order;
    for (const auto& b : h->engine().findComponent<Etapas>()->listaBotones)
        order.push_back(b->name);
    EXPECT_EQ(order, (std::vector<std::string>{level(1), level(2), level(3), level(4), level(5)}));
    EXPECT_TRUE(record(level(3)).desbloqueado);
    EXPECT_FALSE(record(level(4)).desbloqueado);
}

TEST_F(LevelSelect, ACompletedLevelStartsANewPassAndAnUnfinishedOneContinues) {
    boot();
    editRecord(level(1), [](ClaseNiveles& done) {
        done.puntosActuales = done.limitePuntos;
        done.errores = 2;
        done.calificacion = "2 Estrellas";
        done.preguntasHechas = {0, 3, 4, 7, 9};
        done.preguntasRecientes = {3, 4, 7, 9, 0};
    });
    editRecord(level(2), [](ClaseNiveles& half) {
        half.puntosActuales = 3;
        half.errores = 1;
        half.preguntasHechas = {1, 2, 5};
        half.preguntasRecientes = {5};
    });
    const ClaseNiveles& done = record(level(1));
    const ClaseNiveles& half = record(level(2));

    enter();
    ASSERT_TRUE(h->tap(level(1)));
    EXPECT_EQ(h->engine().activeScene(), "Juego");
    EXPECT_EQ(GameManager::instance().nombreTxt, level(1));
    EXPECT_EQ(done.puntosActuales, 0);
    EXPECT_EQ(done.errores, 0);
    EXPECT_TRUE(done.preguntasHechas.empty());
    EXPECT_EQ(done.preguntasRecientes, (std::vector<int>{3, 4, 7, 9, 0}));
    EXPECT_EQ(done.calificacion, "2 Estrellas");

    enter();
    EXPECT_EQ(starsOn(level(1)), 2);  // the new pass keeps its stars on the button
    ASSERT_TRUE(h->tap(level(2)));
    EXPECT_EQ(h->engine().activeScene(), "Juego");
    EXPECT_EQ(GameManager::instance().nombreTxt, level(2));
    EXPECT_EQ(half.puntosActuales, 3);
    EXPECT_EQ(half.errores, 1);
    EXPECT_EQ(half.preguntasHechas, (std::vector<int>{1, 2, 5}));
}

TEST_F(LevelSelect, ALevelStoredPastItsLimitCountsAsCompletedAndStartsANewPass) {
    boot();
    editRecord(level(1), [](ClaseNiveles& over) {
        over.puntosActuales = over.limitePuntos + 1;
        over.errores = 1;
        over.preguntasHechas = {0, 1, 2, 3, 4, 5};
    });
    const ClaseNiveles& over = record(level(1));
    enter();
    ASSERT_TRUE(h->tap(level(1)));
    EXPECT_EQ(h->engine().activeScene(), "Juego");
    EXPECT_EQ(over.puntosActuales, 0);
    EXPECT_EQ(over.errores, 0);
    EXPECT_TRUE(over.preguntasHechas.empty());
}

TEST_F(LevelSelect, WithoutHeartsATapShowsOneTranslatedNoticeForAMoment) {
    boot("en");
    GameManagerGuardar::instance().vidas = 0;
    GameManager::instance().ofrecerRegaloCorazones = true;  // the heart offer was made already
    enter();
    ASSERT_TRUE(h->tap(level(1)));
    ASSERT_TRUE(h->tap(level(1)));
    EXPECT_EQ(notices(), 1);
    EXPECT_EQ(h->find("Aviso")->getComponentInChildren<eng::Text>()->text, "Not enough hearts");
    EXPECT_EQ(h->find("Aviso")->parent(), h->find("Canvas"));
    h->advance(0.7);
    EXPECT_EQ(notices(), 1);
    h->advance(0.15);
    EXPECT_EQ(notices(), 0);
    EXPECT_EQ(h->engine().activeScene(), "Etapas");
    EXPECT_EQ(GameManager::instance().nombreTxt, "");
    ASSERT_TRUE(h->tap(level(1)));
    EXPECT_EQ(notices(), 1);
}

TEST_F(LevelSelect, BackReturnsToTheMenuUnlessAPopupIsOpen) {
    for (const char* tag : {"Emergente", "PopupConexion"}) {
        boot();
        enter();
        Node* popup = h->engine().createNode("Popup", h->find("Canvas"));
        popup->tag = tag;
        h->back();
        h->frame();
        EXPECT_EQ(h->engine().activeScene(), "Etapas") << tag;
        h->engine().destroy(*popup);
        h->frame();
        h->back();
        EXPECT_EQ(h->engine().activeScene(), "Menu") << tag;
    }
}

}  // namespace
