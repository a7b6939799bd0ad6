#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "QuizFixture.h"
#include "Scripts/Ayudas.h"
#include "Scripts/DentroEmergente.h"
#include "Scripts/Save.h"
#include "Scripts/cmdOpcion.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using eng::Node;

const std::string kGris = "#808080FF";
const std::string kBlanco = "#FFFFFFFF";

bool interactable(const Node& n) {
    return n.getComponent<eng::Button>()->interactable;
}
std::string faceColor(const Node& n) {
    return n.getComponent<eng::Image>()->color.toHex();
}

class Lifelines : public QuizFixture {
  protected:
    void SetUp() override {
        QuizFixture::SetUp();
        std::string bank = textBank(12);
        writeBank("F1_Nivel1", bank);
        writeBank("F1_Nivel1", bank, "English");
        bank.clear();
        for (int i = 0; i < 12; ++i)
            bank += "T3;Pregunta imagen " + std::to_string(i) + ";lab 1;lab 2;lab 3;lab 4\n";
        writeBank("F1_Nivel2", bank);
    }
    GameManagerGuardar& profile() { return GameManagerGuardar::instance(); }
    Node* bulb() { return h->find("cmdAyudaBombilla"); }
    std::string lastClip() { return h->backend().silentAudio().lastClip(); }
    std::vector<Node*> disabledOptions() {
        std::vector<Node*> out;
        for (const auto& o : quiz().cmdOpciones) {
            if (!interactable(*o)) out.push_back(o.get());
        }
        return out;
    }
    void tapOption(bool right) {
        for (const auto& o : quiz().cmdOpciones) {
            if ((o->name == "OpcionCorrecta") == right) {
                o->getComponent<cmdOpcion>()->Tap();
                return;
            }
        }
    }
};

TEST_F(Lifelines, PricesAreBoundsAndShortCoinsGiveOneTranslatedNotice) {
    play("F1_Nivel1", "en");
    settle();
    struct Case {
        const char* button;
        int coins;
        bool bought;
    } cases[] = {{"cmdAyudaBombilla", 30, true},
                 {"cmdAyudaBombilla", 29, false},
                 {"cmdAyudaCambio", 50, true},
                 {"cmdAyudaCambio", 49, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.coins));
        quiz().MostrarPregunta();  // a fresh question: the bulb is usable
        settle();
        profile().monedas = c.coins;
        int spent = profile().monedasGastadas;
        int uses = profile().ayudaBombilla + profile().ayudaCambio;
        ASSERT_TRUE(h->tap(c.button));
        EXPECT_EQ(profile().monedas, c.bought ? 0 : c.coins);
        EXPECT_EQ(profile().monedasGastadas - spent, c.bought ? c.coins : 0);
        EXPECT_EQ(profile().ayudaBombilla + profile().ayudaCambio - uses, c.bought ? 1 : 0);
        // (a new question plays its reveal sound at once)
        if (!c.bought || c.button == std::string("cmdAyudaBombilla")) {
            EXPECT_EQ(lastClip(), c.bought ? "sounds/comprar" : "sounds/botonNegativo");
        }
        if (c.bought) {
            EXPECT_EQ(h->find("txtMonedaHud")->getComponent<eng::Text>()->text, "0");
            EXPECT_EQ(h->find("Aviso"), nullptr);
            continue;
        }
        ASSERT_NE(h->find("Aviso"), nullptr);
        EXPECT_EQ(h->find("Aviso")->getComponentInChildren<eng::Text>(true)->text,
                  "Not enough coins");
        // A second press while it shows: the sound again, no second notice.
        h->backend().silentAudio().stop();
        ASSERT_TRUE(h->tap(c.button));
        EXPECT_EQ(countNamed("Aviso"), 1);
        EXPECT_TRUE(h->backend().silentAudio().isPlaying());
        h->advance(0.85);
        EXPECT_EQ(h->find("Aviso"), nullptr);
    }
}

TEST_F(Lifelines, BulbGreysOneWrongOptionOncePerQuestionAndComesBackWithTheNext) {
    play();
    settle();
    std::set<int> positions;
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        profile().monedas = 100;
        ASSERT_TRUE(bulb() && interactable(*bulb()));
        EXPECT_EQ(faceColor(*bulb()), kBlanco);
        ASSERT_TRUE(h->tap("cmdAyudaBombilla"));
        auto off = disabledOptions();
        ASSERT_EQ(off.size(), 1u);
        EXPECT_NE(off[0]->name, "OpcionCorrecta");
        EXPECT_EQ(faceColor(*off[0]), kGris);
        EXPECT_TRUE(interactable(*h->find("OpcionCorrecta")));
        EXPECT_EQ(quiz().cmdOpciones.size(), 4u);
        auto& all = quiz().cmdOpciones;
        positions.insert(static_cast<int>(
            std::find_if(all.begin(), all.end(), [&](const auto& o) { return o.get() == off[0]; }) -
            all.begin()));
        // Spent for this question: greyed, and a second press buys nothing.
        EXPECT_FALSE(interactable(*bulb()));
        EXPECT_EQ(faceColor(*bulb()), kGris);
        EXPECT_EQ(bulb()->getComponentInChildren<eng::Text>(true)->color.toHex(), kGris);
        h->engine().findComponent<Ayudas>()->QuitarRespuesta();
        EXPECT_EQ(profile().monedas, 70);
        EXPECT_EQ(disabledOptions().size(), 1u);
        // The next question, as the result popup brings it.
        tapOption(true);
        h->advance(1.7);
        ASSERT_TRUE(h->tap("cmdSiguiente"));
        settle();
        EXPECT_TRUE(interactable(*bulb()));
        EXPECT_EQ(faceColor(*bulb()), kBlanco);
        EXPECT_EQ(bulb()->getComponentInChildren<eng::Text>(true)->color.toHex(), kBlanco);
        EXPECT_TRUE(disabledOptions().empty());
        editLevel([](ClaseNiveles& l) {
            l.puntosActuales = 0;  // keep the level from completing
            l.preguntasHechas.clear();
        });
    }
    // The drawn wrong option is not always the same place on the board.
    EXPECT_EQ(positions.size(), 4u);
}

TEST_F(Lifelines, BulbGreysThePictureOfAPictureOption) {
    play("F1_Nivel2");
    settle();
    ASSERT_TRUE(h->tap("cmdAyudaBombilla"));
    auto off = disabledOptions();
    ASSERT_EQ(off.size(), 1u);
    EXPECT_EQ(off[0]->child(0)->getComponent<eng::Image>()->color.toHex(), kGris);
    EXPECT_EQ(h->find("OpcionCorrecta")->child(0)->getComponent<eng::Image>()->color.toHex(),
              kBlanco);
}

struct HeldNoticeCase {
    const char* name;
    bool right;  // the answer given after the lifeline
};

class HeldNotice : public Lifelines, public testing::WithParamInterface<HeldNoticeCase> {};

// A collectible won by a lifeline waits for the question's result, and a notice still up when
// the next question's clock starts goes: none covers the HUD while the clock runs.
TEST_P(HeldNotice, WaitsForTheResultAndLeavesTheNextQuestionClear) {
    play();
    settle();
    profile().monedas = 100;
    ASSERT_TRUE(h->tap("cmdAyudaBombilla"));
    ASSERT_TRUE(GameManager::instance().dicColeccionables.find("PROBETA GRADUADA")->desbloqueado);
    for (int i = 0; i < 120; ++i) {
        h->frame();
        ASSERT_EQ(countNamed("EmerColeccionables"), 0) << "frame " << i;
    }
    tapOption(GetParam().right);
    h->frame();
    ASSERT_EQ(countNamed("EmerColeccionables"), 1);
    Node* picture = h->find("EmerColeccionables")->child(0)->child(1);
    EXPECT_EQ(picture->getComponent<eng::Image>()->sprite, "imgColeccionables/PROBETA GRADUADA");
    h->advance(1.6);
    ASSERT_TRUE(popups().hayEmergente());
    popups().emergente->getComponent<DentroEmergente>()->SiguientePregunta();
    // The next question comes while the notice would still be up (it lasts 3.6 s).
    int frames = 0;
    for (; frames < 90 && !timer().relojActivo; ++frames) h->frame();
    ASSERT_TRUE(timer().relojActivo);
    h->frame();
    EXPECT_EQ(countNamed("EmerColeccionables"), 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, HeldNotice,
                         testing::Values(HeldNoticeCase{"Right", true},
                                         HeldNoticeCase{"Wrong", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lifelines, BulbThenChangeCostsEightyCountsSavesAndRunsTheChallengeCheck) {
    play();
    settle();
    profile().monedas = 80;
    ClaseColeccionables due;
    due.name = "bureta";
    due.tipo = "IM";
    due.emerNotificacion = true;
    GameManager::instance().dicColeccionables.insert("bureta", due);

    ASSERT_TRUE(h->tap("cmdAyudaBombilla"));
    h->frame();
    // Checked at once; announced at the result, not over the running clock.
    EXPECT_EQ(countNamed("EmerColeccionables"), 0);
    EXPECT_TRUE(GameManager::instance().dicColeccionables.find("bureta")->emerNotificacion);

    int shown = quiz().numPregunta;
    int errors = level().errores, points = level().puntosActuales;
    h->advance(2);
    ASSERT_TRUE(h->tap("cmdAyudaCambio"));
    EXPECT_EQ(profile().monedas, 0);
    EXPECT_EQ(profile().monedasGastadas, 80);
    EXPECT_EQ(profile().ayudaBombilla, 1);
    EXPECT_EQ(profile().ayudaCambio, 1);
    // A new question with a full clock; the replaced one is not scored and stays recent.
    EXPECT_NE(quiz().numPregunta, shown);
    auto recent = level().preguntasRecientes;
    EXPECT_NE(std::find(recent.begin(), recent.end(), shown), recent.end());
    EXPECT_EQ(recent.back(), quiz().numPregunta);
    EXPECT_TRUE(timer().relojActivo);
    // Full at the tap, then the rest of that frame ran.
    const double frame = EngineHarness::kFrame;
    EXPECT_NEAR(timer().tiempo, 25 - frame, 1e-4);
    EXPECT_NEAR(h->find("Anillo")->getComponent<eng::Image>()->fillAmount, 1 - frame / 25, 1e-4);
    EXPECT_EQ(level().errores, errors);
    EXPECT_EQ(level().puntosActuales, points);
    EXPECT_EQ(profile().prRespondidas, 0);
    EXPECT_EQ(profile().vidas, 10);
    EXPECT_TRUE(interactable(*bulb()));
    settle();
    EXPECT_EQ(countNamed("OpcionCorrecta"), 1);
    EXPECT_TRUE(disabledOptions().empty());

    // Both uses were saved.
    freshProcess();
    Save::Cargar();
    EXPECT_EQ(profile().ayudaBombilla, 1);
    EXPECT_EQ(profile().ayudaCambio, 1);
    EXPECT_EQ(profile().monedasGastadas, 80);
    EXPECT_EQ(profile().monedas, 0);
}

// The change replaces the tapped question before its result popup: the tap's score stays,
// but no popup opens and no heart goes, even when the change comes in the very frame the
// popup was due.
TEST_F(Lifelines, ChangeWithinTheResultDelayDropsTheTappedQuestionsPopup) {
    const int kDueFrame = 84;  // 1.4 s at 60 frames a second
    struct Case {
        bool right;
        int changeFrame;  // 0: no change
    } cases[] = {{false, 0}, {false, 30}, {false, kDueFrame},
                 {true, 0},  {true, 30},  {true, kDueFrame}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.right ? "right" : "wrong") + " tap, change at frame " +
                     std::to_string(c.changeFrame));
        h.reset();
        freshProcess();
        play();
        settle();
        profile().monedas = 50;
        tapOption(c.right);
        int points = level().puntosActuales, errors = level().errores;
        for (int f = 1; f <= kDueFrame; ++f) {
            if (f == c.changeFrame) {
                ASSERT_TRUE(h->tap("cmdAyudaCambio"));
            } else {
                h->frame();
            }
        }
        bool popup = h->find("EmerPrIncorrecta") || h->find("EmerPrCorrecta");
        EXPECT_EQ(popup, c.changeFrame == 0);
        h->advance(1);
        popup = h->find("EmerPrIncorrecta") || h->find("EmerPrCorrecta");
        EXPECT_EQ(popup, c.changeFrame == 0);
        EXPECT_EQ(profile().vidas, c.right || c.changeFrame ? 10 : 9);
        if (c.changeFrame) {
            EXPECT_EQ(h->find("txtVidasHud")->getComponent<eng::Text>()->text, "10");
        }
        EXPECT_EQ(level().puntosActuales, points);
        EXPECT_EQ(level().errores, errors);
        EXPECT_EQ(profile().prRespondidas, 1);
        if (c.changeFrame == 0) continue;
        // The new question is judged on its own: a wrong answer now is a wrong answer.
        EXPECT_TRUE(timer().relojActivo);
        tapOption(false);
        h->advance(1.45);
        EXPECT_NE(h->find("EmerPrIncorrecta"), nullptr);
        EXPECT_EQ(profile().vidas, 9);
    }
}

}  // namespace
