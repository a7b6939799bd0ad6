#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "QuizFixture.h"
#include "Scripts/DentroEmergente.h"
#include "Scripts/MecanicasJuego.h"
#include "Scripts/cmdOpcion.h"
#include "platform/ui/AnimationPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using eng::Node;

class Scoring : public QuizFixture {
  protected:
    void SetUp() override {
        QuizFixture::SetUp();
        std::string bank = textBank(12);
        writeBank("F1_Nivel1", bank);
        bank.clear();
        for (int i = 0; i < 12; ++i)
            bank += "T3;Pregunta imagen " + std::to_string(i) + ";lab 1;lab 2;lab 3;lab 4\n";
        writeBank("F1_Nivel2", bank);
    }
    // Answers the question on screen with `seconds` left on the clock.
    void answer(bool right, float seconds) {
        settle();
        timer().tiempo = seconds;
        Node* option = nullptr;
        for (const auto& o : quiz().cmdOpciones) {
            if ((o->name == "OpcionCorrecta") == right) option = o.get();
        }
        option->getComponent<cmdOpcion>()->Tap();
    }
    Node* nextButton() { return h->find("cmdSiguiente"); }
    // The saved profile and the saved record of the level being played.
    nlohmann::json saved() { return nlohmann::json::parse(h->prefs().get("Datos")); }
    nlohmann::json savedLevel() {
        auto profile = saved();
        const auto& keys = profile["keysDicNiveles"];
        auto at = std::find(keys.begin(), keys.end(), GameManager::instance().nombreTxt);
        return nlohmann::json::parse(
            profile["valuesDicNiveles"][at - keys.begin()].get<std::string>());
    }
    void next() {
        h->advance(1.7);  // the result popup, come in
        ASSERT_TRUE(h->tap("cmdSiguiente"));
    }
};

TEST_F(Scoring, CoinsFollowTheTimeLeftAndTheCompletingAnswerPaysFifty) {
    play();
    struct Case {
        float seconds;
        int coins;
        int fast;
    } cases[] = {{17.8f, 20, 0}, {0.4f, 5, 0}, {1.9f, 5, 0}, {20.0f, 23, 1}, {19.99f, 22, 0}};
    int before = GameManagerGuardar::instance().monedas;
    int fastBefore = GameManagerGuardar::instance().prCorrectas3Seg;
    editLevel([](ClaseNiveles& l) { l.limitePuntos = 100; });
    for (const auto& c : cases) {
        answer(true, c.seconds);
        EXPECT_EQ(GameManager::instance().monedasGanadas, c.coins) << c.seconds;
        EXPECT_EQ(GameManagerGuardar::instance().monedas, before + c.coins) << c.seconds;
        EXPECT_EQ(GameManagerGuardar::instance().prCorrectas3Seg, fastBefore + c.fast) << c.seconds;
        before += c.coins;
        fastBefore += c.fast;
        next();
    }
    editLevel([](ClaseNiveles& l) { l.limitePuntos = l.puntosActuales + 1; });
    answer(true, 24.5f);
    EXPECT_EQ(GameManager::instance().monedasGanadas, 50);
}

TEST_F(Scoring, CountersThatGrowStopAtTheLargestInt) {
    constexpr int kMax = std::numeric_limits<int>::max();
    play();
    auto& p = GameManagerGuardar::instance();
    p.monedas = kMax - 3;
    p.prRespondidas = kMax;
    p.prCorrectas = kMax;
    editLevel([](ClaseNiveles& l) { l.limitePuntos = 100; });
    answer(true, 20);
    EXPECT_EQ(p.monedas, kMax);
    EXPECT_EQ(p.prRespondidas, kMax);
    EXPECT_EQ(p.prCorrectas, kMax);
    next();
    editLevel([&](ClaseNiveles& l) { l.errores = kMax; });
    answer(false, 12);
    EXPECT_EQ(level().errores, kMax);
    EXPECT_NE(h->prefs().get("Datos").find("\"monedas\":2147483647"), std::string::npos);
}

TEST_F(Scoring, AWrongTapLocksMarksCountsAndTakesOneHeartAtOnce) {
    play();
    answer(false, 12);
    for (const auto& o : quiz().cmdOpciones)
        EXPECT_FALSE(o->getComponent<eng::Button>()->interactable);
    Node* correct = h->find("OpcionCorrecta");
    EXPECT_EQ(correct->getComponent<eng::Image>()->color.toHex(), "#00CD9AFF");
    EXPECT_EQ(level().errores, 1);
    EXPECT_EQ(GameManagerGuardar::instance().prRespondidas, 1);
    // The heart goes with the judgement and is saved with it: a quit before the popup
    // cannot keep it. The HUD shows the loss when the popup opens.
    EXPECT_EQ(GameManagerGuardar::instance().vidas, 9);
    EXPECT_EQ(saved()["vidas"], 9);
    EXPECT_EQ(savedLevel()["errores"], 1);
    EXPECT_FALSE(timer().relojActivo);
    h->advance(1.45);
    EXPECT_EQ(GameManagerGuardar::instance().vidas, 9);  // the popup takes no second one
    ASSERT_NE(h->find("EmerPrIncorrecta"), nullptr);
    EXPECT_EQ(h->find("txtVidasHud")->getComponent<eng::Text>()->text, "9");
    h->advance(0.3);
    ASSERT_TRUE(h->tap("cmdSiguiente"));
    h->frame();
    EXPECT_EQ(h->find("txtVidasHud")->getComponent<eng::Text>()->text, "9");
}

TEST_F(Scoring, AWrongPictureTapMarksBothTheTappedAndTheCorrectOption) {
    play("F1_Nivel2");
    answer(false, 12);
    int ticks = 0, crosses = 0;
    for (const auto& o : quiz().cmdOpciones) {
        auto* mark = o->child(1)->getComponent<eng::Image>();
        if (!mark->enabled()) continue;
        ticks += mark->sprite == "Img/Visto";
        crosses += mark->sprite == "Img/Cruz";
    }
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(crosses, 1);
}

TEST_F(Scoring, TimeOutCostsOneErrorAndOneHeartAndShowsTheTimeOutPopup) {
    play();
    settle();
    timer().tiempo = 0.01f;
    h->frame();
    EXPECT_EQ(level().errores, 1);
    EXPECT_EQ(GameManagerGuardar::instance().vidas, 9);
    EXPECT_EQ(GameManagerGuardar::instance().prRespondidas, 0);
    // First the board: the right option marked in place and no option left to tap.
    Node* correct = h->find("OpcionCorrecta");
    EXPECT_EQ(correct->getComponent<eng::Image>()->color.toHex(), "#00CD9AFF");
    for (const auto& o : quiz().cmdOpciones)
        EXPECT_FALSE(o->getComponent<eng::Button>()->interactable);
    EXPECT_EQ(h->find("EmerPrIncorrecta"), nullptr);
    eng::Vec2 at = correct->rect.world.center();  // a tap now scores nothing
    h->pressAt(at);
    h->releaseAt(at);
    EXPECT_EQ(level().puntosActuales, 0);
    EXPECT_EQ(GameManagerGuardar::instance().prRespondidas, 0);
    h->advance(1.45);
    Node* popup = h->find("EmerPrIncorrecta");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->find("Contenido/imgResultado")->getComponent<eng::Image>()->sprite,
              "img/imgEmergenteTiempo");
    EXPECT_EQ(popup->find("Contenido/txtIncorrecto")->getComponent<eng::Text>()->text,
              "Tiempo agotado");
    h->advance(3);
    EXPECT_EQ(level().errores, 1);  // exactly one
    // The next question starts again from a full clock.
    ASSERT_TRUE(h->tap("cmdSiguiente"));
    h->advance(0.5);
    EXPECT_GT(timer().tiempo, 24.0f);
}

TEST_F(Scoring, ATimeOutIsSavedWithItsError) {
    play();
    settle();
    timer().tiempo = 0.01f;
    h->frame();  // a quit now must find the error stored
    EXPECT_EQ(savedLevel()["errores"], 1);
    h->advance(1.45);
    ASSERT_NE(h->find("EmerPrIncorrecta"), nullptr);
    EXPECT_EQ(savedLevel()["errores"], 1);
    EXPECT_EQ(saved()["vidas"], 9);
}

TEST_F(Scoring, TheClockIsHeldBehindAStartOfferAndRunsOnOnceItCloses) {
    GameManagerGuardar::instance().nivelesCompletos = 2;  // the rate offer opens in the quiz
    play();
    settle();
    ASSERT_NE(h->find("EmerCalificanos"), nullptr);
    timer().tiempo = 3;
    h->advance(5);
    EXPECT_FLOAT_EQ(timer().tiempo, 3);
    EXPECT_EQ(h->find("EmerPrIncorrecta"), nullptr);
    EXPECT_NE(h->find("EmerCalificanos")->child(1)->getComponent<eng::Image>()->sprite,
              "img/imgEmergenteTiempo");
    EXPECT_EQ(level().errores, 0);
    EXPECT_EQ(GameManagerGuardar::instance().vidas, 10);
    ASSERT_TRUE(h->tap("cmdMasTarde"));
    h->advance(1);
    EXPECT_LT(timer().tiempo, 2.1f);
    EXPECT_GT(timer().tiempo, 1.9f);
    h->advance(4);
    EXPECT_NE(h->find("EmerPrIncorrecta"), nullptr);
    EXPECT_EQ(level().errores, 1);
}

TEST_F(Scoring, ClockShowsWholeSecondsAndTicksOnlyInTheLastFive) {
    play();
    settle();
    timer().tiempo = 24.6f + static_cast<float>(EngineHarness::kFrame);
    h->frame();
    EXPECT_EQ(h->find("txtReloj")->getComponent<eng::Text>()->text, "25\"");
}

// Once the question is answered or out of time the clock stops where it was: it must not
// jump back to a full clock while the board and the result card show.
TEST_F(Scoring, TheClockStaysWhereTheAnswerOrTheTimeOutStoppedIt) {
    struct Case {
        const char* name;
        bool timeOut;
        bool right;
        float seconds;
        const char* shown;
    } cases[] = {
        {"a right answer", false, true, 12.2f, "12\""},
        {"a wrong answer", false, false, 7.1f, "7\""},
        {"time out", true, false, 0.01f, "0\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        play();
        if (c.timeOut) {
            settle();
            timer().tiempo = c.seconds;
            h->frame();
        } else {
            answer(c.right, c.seconds);
        }
        const float stopped = timer().tiempo;
        for (double wait : {0.5, 1.5}) {  // the board, then the result card
            h->advance(wait);
            EXPECT_EQ(h->find("txtReloj")->getComponent<eng::Text>()->text, c.shown);
            EXPECT_EQ(timer().tiempo, stopped);
        }
    }
}

TEST_F(Scoring, StarBandsUseThirtyTwoBitRatios) {
    struct Case {
        int errors, limit, stars;
    } cases[] = {{10, 100, 3}, {11, 100, 2}, {29, 100, 2}, {30, 100, 1},
                 {3, 10, 1},   {1, 10, 3},   {0, 5, 3},    {0, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(MecanicasJuego::estrellasPara(c.errors, c.limit), c.stars)
            << c.errors << "/" << c.limit;
    }
}

TEST_F(Scoring, CompletionRatesTheLevelWithoutEverLoweringItAndCountsOnce) {
    play();
    struct Case {
        const char* before;
        int errors;
        const char* after;
    } cases[] = {{"3 Estrellas", 5, "3 Estrellas"},
                 {"2 Estrellas", 8, "2 Estrellas"},
                 {"Sin calificacion", 8, "1 Estrellas"},
                 {"1 Estrellas", 0, "3 Estrellas"}};
    auto& profile = GameManagerGuardar::instance();
    int completions = 0;
    for (const auto& c : cases) {
        BotonEtapas::PrepararNivel("F1_Nivel1");
        editLevel([&](ClaseNiveles& l) {
            l.calificacion = c.before;
            l.puntosActuales = l.limitePuntos - 1;
            l.errores = c.errors;  // a limit of 5: 5 errors is a ratio of 100
        });
        int threeStars = profile.nivelesCon3Estrellas;
        answer(true, 10);
        h->advance(1.45);
        ASSERT_NE(h->find("EmerEtapaCompleta"), nullptr);
        EXPECT_EQ(level().calificacion, std::string(c.after)) << c.before;
        EXPECT_EQ(profile.nivelesCon3Estrellas - threeStars, c.errors == 0 ? 1 : 0);
        ++completions;
        h->advance(0.3);
        ASSERT_TRUE(h->tap("cmdSiguiente"));  // back to the level select, then a new pass
        h->frame();
        ASSERT_EQ(h->engine().activeScene(), "Etapas");
        ASSERT_TRUE(h->engine().loadSceneNow("Juego"));
        h->frame();
    }
    // Completing the same level again changes no completion statistic.
    EXPECT_EQ(profile.nivelesCompletos, 1);
    EXPECT_EQ(profile.nivelesFacilesCompletos, 1);
    EXPECT_EQ(GameManager::instance().dicFases.find("Fase1")->nivelesCompletos,
              std::vector<std::string>{"H"});
    EXPECT_EQ(profile.nivelesCon3EstrellasFase1, 1);
}

// A phone may kill the game between the completing answer and its popup: the completion, the
// rating and the counters are saved with the answer, and the popup adds nothing to them.
TEST_F(Scoring, TheCompletingAnswerSavesTheCompletionBeforeItsPopupOpens) {
    play();
    editLevel([](ClaseNiveles& l) { l.puntosActuales = l.limitePuntos - 1; });
    answer(true, 10);
    h->frame();
    ASSERT_EQ(h->find("EmerEtapaCompleta"), nullptr);
    auto profile = saved();
    EXPECT_EQ(savedLevel()["calificacion"], "3 Estrellas");
    EXPECT_EQ(profile["nivelesCompletos"], 1);
    EXPECT_EQ(profile["nivelesFacilesCompletos"], 1);
    EXPECT_EQ(profile["nivelesCon3Estrellas"], 1);
    EXPECT_EQ(profile["nivelesCon3EstrellasFase1"], 1);
    const auto& phases = profile["keysDicFases"];
    auto at = std::find(phases.begin(), phases.end(), "Fase1") - phases.begin();
    EXPECT_EQ(
        nlohmann::json::parse(profile["valuesDicFases"][at].get<std::string>())["nivelesCompletos"],
        nlohmann::json::parse(R"(["H"])"));
    h->advance(1.5);
    ASSERT_NE(h->find("EmerEtapaCompleta"), nullptr);
    EXPECT_EQ(saved()["nivelesCompletos"], 1);
    EXPECT_EQ(saved()["nivelesCon3Estrellas"], 1);
}

}  // namespace

#include "platform/headless/SilentAudio.h"

namespace {

TEST_F(Scoring, TheTickComesFromTheSurvivingSoundManagerInTheLastFiveSeconds) {
    play();  // "Menu" brought the sound manager; the quiz's own copy removed itself
    settle();
    auto& audio = dynamic_cast<eng::SilentAudio&>(h->backend().audio());
    timer().tiempo = 5.2f;
    h->frame();
    EXPECT_NE(audio.lastClip(), "sounds/reloj");
    h->advance(0.3);
    EXPECT_EQ(audio.lastClip(), "sounds/reloj");
}

TEST_F(Scoring, TheChangeLifelineCannotDropTheCompletingAnswersPopup) {
    play();
    editLevel([](ClaseNiveles& l) { l.puntosActuales = l.limitePuntos - 1; });
    answer(true, 12);
    ASSERT_TRUE(h->tap("cmdAyudaCambio"));
    h->advance(1.5);
    EXPECT_NE(h->find("EmerEtapaCompleta"), nullptr);
    EXPECT_EQ(level().calificacion, "3 Estrellas");
}

// The ring warns in the last seconds, and is calm again once the question is answered.
TEST_F(Scoring, TheClockRingTurnsRedAndPulsesInTheLastSeconds) {
    play();
    settle();
    Node* ring = h->find("Anillo");
    ASSERT_NE(ring, nullptr);
    const eng::Color calm = ring->getComponent<eng::Image>()->color;
    const eng::Color red = Timer::kColorUrgente;
    ASSERT_NE(calm, red);
    struct Case {
        float secondsLeft;
        bool urgent;
    } cases[] = {{12, false}, {5.6f, false}, {4.9f, true}, {0.6f, true}};
    for (const auto& c : cases) {
        timer().tiempo = c.secondsLeft;
        float faintest = 1;
        for (int i = 0; i < 15; ++i) {  // a quarter of a second: half a beat
            h->frame();
            faintest = std::min(faintest, ring->getComponent<eng::Image>()->color.a);
        }
        EXPECT_EQ(ring->getComponent<eng::Image>()->color.withAlpha(1), c.urgent ? red : calm)
            << c.secondsLeft;
        EXPECT_EQ(faintest < 0.8f, c.urgent) << c.secondsLeft;
    }
    answer(true, 3);
    h->frame();
    EXPECT_EQ(ring->getComponent<eng::Image>()->color, calm);
}

// A wrong answer or a time-out: when the popup opens, the HUD shows the heart lost.
TEST_F(Scoring, TheHudShowsTheLostHeartWhenTheResultPopupOpens) {
    play();
    auto shown = [&] { return h->find("txtVidasHud")->getComponent<eng::Text>()->text; };
    auto* blink = h->find("imgCorazonHud")->getComponent<eng::AnimationPlayer>();
    ASSERT_NE(blink, nullptr);
    for (bool timeOut : {false, true}) {
        SCOPED_TRACE(timeOut ? "time-out" : "wrong answer");
        int before = GameManagerGuardar::instance().vidas;
        if (timeOut) {
            settle();
            timer().tiempo = 0.01f;
            h->frame();
            h->advance(1.45);
        } else {
            answer(false, 10);
            h->advance(1.45);
        }
        ASSERT_NE(h->find("cmdSiguiente"), nullptr);
        EXPECT_EQ(shown(), std::to_string(before - 1));
        EXPECT_TRUE(blink->playing());
        h->advance(0.3);  // the popup's buttons take taps once it has come in
        ASSERT_TRUE(h->tap("cmdSiguiente"));
        h->frame();
    }
}

}  // namespace
