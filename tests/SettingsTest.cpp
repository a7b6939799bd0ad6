#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "QuizFixture.h"
#include "Scripts/Ajustes.h"
#include "Scripts/GameManager.h"
#include "Scripts/Sounds.h"
#include "Scripts/cmdOpcion.h"
#include "platform/services/Log.h"
#include "platform/services/StoragePersistence.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

using eng::Node;

constexpr const char* kMaster = "MixerMaster";

class Settings : public QuizFixture {
  protected:
    // A game on the copied data with what a previous run stored; the phase choice is done.
    void start(const std::map<std::string, std::string>& stored = {}) {
        h = std::make_unique<EngineHarness>(dir.path() / "data", "es");
        h->prefs().set("Datos", R"({"mostroMenuEleccion":true})");
        for (const auto& [key, value] : stored) h->prefs().set(key, value);
        ASSERT_TRUE(h->engine().loadSceneNow("Menu"));
        h->advance(0.5);
    }
    // What the store holds, then a new process on it.
    void restart() {
        std::map<std::string, std::string> stored;
        for (const char* key : {"Datos", Ajustes::kKey}) {
            if (h->prefs().has(key)) stored[key] = h->prefs().get(key);
        }
        h.reset();
        freshProcess();
        start(stored);
    }
    void openSettings() {
        ASSERT_TRUE(h->tap("cmdMas"));
        h->advance(0.6);
        ASSERT_TRUE(h->tap("cmdAjustesMas"));
        h->advance(0.6);
        ASSERT_NE(h->find("EmerAjustes"), nullptr);
    }
    // The level's first question, its options on the board.
    void toQuiz() {
        ASSERT_TRUE(BotonEtapas::PrepararNivel("F1_Nivel1"));
        ASSERT_TRUE(h->engine().loadSceneNow("Juego"));
        h->frame();
        settle();
    }
    void pressAlong(const char* track, float share) {
        Node* n = h->find(track);
        ASSERT_NE(n, nullptr);
        const eng::Rect& r = n->rect.world;
        h->pressAt({r.x + r.w * share, r.y + r.h / 2});
    }
    float db() const { return h->backend().audio().parameterDb(kMaster); }
    float questionSize() {
        Node* q = h->find("txtPregunta");
        return q ? q->getComponent<eng::Text>()->fontSize : 0;
    }
    float optionSize() {
        Node* o = h->find("OpcionCorrecta");
        return o ? o->getComponentInChildren<eng::Text>(true)->fontSize : 0;
    }
};

// Each choice made in the popup, then a restart: the new process shows it.
TEST_F(Settings, EachChoiceIsKeptAcrossARestart) {
    writeBank("F1_Nivel1", textBank(6));
    struct Case {
        const char* what;
        std::function<void()> choose;
        std::function<void()> check;
    };
    const std::vector<Case> cases{
        {"sound off", [this] { ASSERT_TRUE(h->tap("cmdSonidoAjustes")); },
         [this] {
             EXPECT_TRUE(Sounds::registrado()->mute);
             EXPECT_EQ(db(), Sounds::kSilencioDb);
         }},
        {"volume by dragging",
         [this] {
             pressAlong("Pista", 0.5f);
             h->frame();
             Node* track = h->find("Pista");
             h->moveTo(
                 {track->rect.world.x + track->rect.world.w * 0.25f, track->rect.world.center().y});
             h->frame();
             h->releaseAt(
                 {track->rect.world.x + track->rect.world.w * 0.25f, track->rect.world.center().y});
             h->frame();
         },
         [this] { EXPECT_NEAR(db(), -30, 0.5); }},
        {"language by name", [this] { ASSERT_TRUE(h->tap("cmdEnglish")); },
         [this] {
             EXPECT_EQ(GameManagerGuardar::instance().idioma, "English");
             openSettings();
             EXPECT_EQ(h->find("txtAjustes")->getComponent<eng::Text>()->text, "Settings");
         }},
        {"relaxed clock", [this] { ASSERT_TRUE(h->tap("cmdRelojRelajado")); },
         [this] {
             toQuiz();
             EXPECT_GT(timer().tiempo, 45);
             EXPECT_LE(timer().tiempo, 50);
         }},
        {"larger text", [this] { ASSERT_TRUE(h->tap("cmdTextoGrande")); },
         [this] {
             toQuiz();
             EXPECT_EQ(questionSize(), 64);
             EXPECT_EQ(optionSize(), 64);
         }},
        {"reduced motion", [this] { ASSERT_TRUE(h->tap("cmdMovimientoReducido")); },
         [this] { EXPECT_TRUE(h->engine().reducedMotion()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshProcess();
        start();
        openSettings();
        c.choose();
        restart();
        c.check();
    }
    // Without a choice nothing of it shows.
    freshProcess();
    start();
    EXPECT_FALSE(Sounds::registrado()->mute);
    EXPECT_EQ(db(), 0);
    EXPECT_FALSE(h->engine().reducedMotion());
    toQuiz();
    EXPECT_LE(timer().tiempo, 25);
    EXPECT_EQ(questionSize(), 52);
    EXPECT_EQ(optionSize(), 48);
}

// A press on the track sets the volume where it lands; past the ends it stops at them.
TEST_F(Settings, TheVolumeSliderTakesATapAndStopsAtItsEnds) {
    start();
    openSettings();
    struct Case {
        float share;
        float db;
    };
    for (Case c : {Case{0.75f, -10}, Case{0, Ajustes::kVolumenMinimo}, Case{-0.5f, -40},
                   Case{1.1f, Ajustes::kVolumenMaximo}}) {
        SCOPED_TRACE(c.share);
        pressAlong("Pista", c.share);
        h->frame();
        Node* track = h->find("Pista");
        h->releaseAt(
            {track->rect.world.x + track->rect.world.w * c.share, track->rect.world.center().y});
        h->frame();
        EXPECT_NEAR(db(), c.db, 0.5);
        EXPECT_NEAR(h->find("Volumen")->getComponent<eng::Slider>()->value,
                    std::clamp(c.share, 0.0f, 1.0f), 0.01);
    }
    // Muted, the slider's volume waits for the sound to come back.
    ASSERT_TRUE(h->tap("cmdSonidoAjustes"));
    EXPECT_EQ(db(), Sounds::kSilencioDb);
    ASSERT_TRUE(h->tap("cmdSonidoAjustes"));
    EXPECT_EQ(db(), Ajustes::kVolumenMaximo);
}

// A damaged stored value falls back to its default with one log line; the others stay.
TEST_F(Settings, ADamagedValueFallsBackToItsDefaultWithOneLogLine) {
    struct Case {
        const char* stored;
        float db;
        bool largerText;
        const char* logged;
    };
    const Case cases[]{
        {"{\"volumenDb\": -6", 0, false, "unreadable"},
        {R"(["textoGrande"])", 0, false, "unreadable"},
        {R"({"volumenDb": "loud", "textoGrande": true})", 0, true, "volumenDb"},
        {R"({"volumenDb": 12, "textoGrande": true})", 0, true, "out of range"},
        {R"({"volumenDb": -6, "textoGrande": "yes"})", -6, false, "textoGrande"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        freshProcess();
        eng::LogCapture log;
        start({{Ajustes::kKey, c.stored}});
        EXPECT_EQ(log.count("settings"), 1);
        EXPECT_EQ(log.count(c.logged), 1);
        EXPECT_EQ(db(), c.db);
        EXPECT_EQ(Ajustes::actual().textoGrande, c.largerText);
    }
}

// The same share of the question's time left earns the same coins and counts as quick the
// same way, on the 25-s and on the 50-s clock.
TEST_F(Settings, TheRelaxedClockPaysAsTheNormalOneAtTheSameShareOfTimeLeft) {
    writeBank("F1_Nivel1", textBank(6));
    struct Answer {
        int coins;
        int quick;
    };
    auto answerAt = [&](bool relaxed, float share) {
        freshProcess();
        start({{Ajustes::kKey, relaxed ? R"({"relojRelajado":true})" : "{}"}});
        toQuiz();
        float full = relaxed ? Ajustes::kTiempoRelajado : Ajustes::kTiempoNormal;
        while (timer().tiempo > full * share) h->frame();
        h->find("OpcionCorrecta")->getComponent<cmdOpcion>()->Tap();
        return Answer{GameManager::instance().monedasGanadas,
                      GameManagerGuardar::instance().prCorrectas3Seg};
    };
    struct Case {
        float share;  // of the time left, midway between whole seconds of the 25-s clock
        int coins;
        int quick;
    };
    for (Case c : {Case{0.86f, 24, 1}, Case{0.62f, 18, 0}, Case{0.1f, 5, 0}}) {
        SCOPED_TRACE(c.share);
        Answer normal = answerAt(false, c.share);
        Answer relaxed = answerAt(true, c.share);
        EXPECT_EQ(normal.coins, c.coins);
        EXPECT_EQ(relaxed.coins, normal.coins);
        EXPECT_EQ(normal.quick, c.quick);
        EXPECT_EQ(relaxed.quick, normal.quick);
    }
}

// From its first frame the start card hides the board being built under it (no option text
// shows through a fade), and the clock under it already shows the time the player will get.
TEST_F(Settings, TheStartCardCoversTheBoardAndTheClockShowsTheChosenTime) {
    writeBank("F1_Nivel1", textBank(6));
    struct Case {
        const char* stored;
        const char* clock;
    };
    for (Case c : {Case{"{}", "25\""}, Case{R"({"relojRelajado":true})", "50\""},
                   Case{R"({"movimientoReducido":true,"relojRelajado":true})", "50\""}}) {
        SCOPED_TRACE(c.stored);
        freshProcess();
        start({{Ajustes::kKey, c.stored}});
        ASSERT_TRUE(BotonEtapas::PrepararNivel("F1_Nivel1"));
        ASSERT_TRUE(h->engine().loadSceneNow("Juego"));
        h->frame();
        Node* card = h->find("Comenzamos");
        ASSERT_NE(card, nullptr);
        EXPECT_FLOAT_EQ(card->opacity, 1);
        h->frame();
        ASSERT_FALSE(timer().relojActivo);
        EXPECT_EQ(h->find("txtReloj")->getComponent<eng::Text>()->text, c.clock);
    }
}

// Popups come in with their opening animation and refuse taps meanwhile; with reduced
// motion they are there at once, and their buttons take the first tap.
TEST_F(Settings, ReducedMotionOpensPopupsAtOnceAndTheirButtonsTakeTheFirstTap) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        freshProcess();
        start({{Ajustes::kKey, reduced ? R"({"movimientoReducido":true})" : "{}"}});
        ASSERT_TRUE(h->tap("cmdMas"));
        h->frame();
        Node* panel = h->find("EmergenteMas")->find("Panel");
        EXPECT_EQ(panel->opacity == 1 && panel->rect.anchoredPosition.y == -260, reduced);
        ASSERT_TRUE(h->tap("cmdAjustesMas"));
        h->frame();
        ASSERT_EQ(h->find("EmerAjustes") != nullptr, reduced);
        if (!reduced) continue;
        Node* card = h->find("EmerAjustes")->find("Tarjeta");
        EXPECT_EQ(card->rect.scale.x, 1);
        EXPECT_EQ(card->opacity, 1);
        ASSERT_TRUE(h->tap("cmdCerrarAjustes"));
        h->frame();
        EXPECT_EQ(h->find("EmerAjustes"), nullptr);
    }
}

// In a browser a line says whether it keeps the profile for good, on the card under the
// close button; a desktop profile is the player's own file, and the card says nothing.
TEST_F(Settings, InABrowserALineSaysWhetherTheProfileIsKept) {
    using State = eng::StoragePersistence::State;
    struct Restore {
        ~Restore() { eng::StoragePersistence::set(State::Local); }
    } restore;
    struct Case {
        State state;
        const char* line;  // none: no line
    };
    const Case cases[] = {
        {State::Local, nullptr},
        {State::NotGranted, "El navegador puede borrar tu progreso"},
        {State::Granted, "Este navegador conserva tu progreso"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        eng::StoragePersistence::set(c.state);
        freshProcess();
        start();
        openSettings();
        Node* card = h->find("EmerAjustes")->find("Tarjeta");
        Node* line = card->find("txtGuardado");
        ASSERT_NE(line, nullptr);
        ASSERT_EQ(line->activeInHierarchy(), c.line != nullptr);
        if (c.line) {
            EXPECT_EQ(line->getComponent<eng::Text>()->text, c.line);
            const eng::Rect& l = line->rect.world;
            const eng::Rect& close = h->find("cmdCerrarAjustes")->rect.world;
            const eng::Rect& r = card->rect.world;
            EXPECT_GE(l.y, close.y + close.h);
            EXPECT_LE(l.y + l.h, r.y + r.h);
        }
    }
}

}  // namespace
