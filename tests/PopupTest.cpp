#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "QuizFixture.h"
#include "Scripts/DentroEmergente.h"
#include "Scripts/Sounds.h"
#include "Scripts/cmdOpcion.h"
#include "platform/core/Backend.h"
#include "platform/services/Audio.h"
#include "platform/services/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using eng::Node;

class Popups : public QuizFixture {
  protected:
    void SetUp() override {
        QuizFixture::SetUp();
        writeBank("F1_Nivel1", textBank(12));
    }
    void tapOption(bool right) {
        h->advance(1.5);
        for (const auto& o : quiz().cmdOpciones) {
            if ((o->name == "OpcionCorrecta") == right) {
                o->getComponent<cmdOpcion>()->Tap();
                return;
            }
        }
    }
    void collectible(const std::string& key, bool due) {
        ClaseColeccionables c;
        c.name = key;
        c.tipo = "IM";
        c.emerNotificacion = due;
        GameManager::instance().dicColeccionables.insert(key, c);
    }
};

// Every picture a result card shows was named to the backend before it opened, at a level of
// each difficulty (its picture is set when the card opens), after a right and a wrong answer.
TEST_F(Popups, AResultCardShowsOnlyPicturesNamedBeforeItOpened) {
    const struct {
        const char* level;
        bool right;
    } cases[] = {{"F1_Nivel1", true}, {"F1_Nivel4", false}, {"F1_Nivel7", true}};
    for (const auto& c : cases) {
        writeBank(c.level, textBank(12));
        play(c.level);
        const auto expected = h->backend().expectedPictures();
        tapOption(c.right);
        h->advance(1.5);
        Node* card = h->engine().findByName(c.right ? "EmerPrCorrecta" : "EmerPrIncorrecta");
        ASSERT_NE(card, nullptr) << c.level;
        int shown = 0;
        std::function<void(const Node&)> look = [&](const Node& n) {
            if (!n.activeSelf()) return;
            if (const auto* image = n.getComponent<eng::Image>(); image && !image->sprite.empty()) {
                ++shown;
                const bool named =
                    std::any_of(expected.begin(), expected.end(),
                                [&](const auto& e) { return e.sprite == image->sprite; });
                EXPECT_TRUE(named) << c.level << ": " << image->sprite << " was not named ahead";
            }
            for (const auto& child : n.children()) look(*child);
        };
        look(*card);
        EXPECT_GE(shown, 2) << c.level << ": the card shows its result and its level";
    }
}

TEST_F(Popups, EveryResultCountsForInterstitialsButAnOpenPopupBlocksTheNextOne) {
    play();
    tapOption(false);
    h->advance(1.45);
    EXPECT_EQ(GameManager::instance().anuncioInterstitial, 1);
    EXPECT_EQ(GameManagerGuardar::instance().vidas, 9);
    // A second result while the popup is open: no popup, no heart, the counter still grows.
    popups().MostrarEmergentePartida();
    EXPECT_EQ(GameManager::instance().anuncioInterstitial, 2);
    EXPECT_EQ(GameManagerGuardar::instance().vidas, 9);
    EXPECT_EQ(countNamed("EmerPrIncorrecta"), 1);
}

TEST_F(Popups, NextTwiceFliesOnceAndShowsOneQuestion) {
    play();
    tapOption(true);
    h->advance(1.45);
    Node* popup = h->find("EmerPrCorrecta");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->find("Contenido/Monedas/txtMonedas")->getComponent<eng::Text>()->text,
              std::to_string(GameManager::instance().monedasGanadas));
    auto* inside = popup->getComponent<DentroEmergente>();
    int recent = static_cast<int>(level().preguntasRecientes.size());
    inside->SiguientePregunta();
    inside->SiguientePregunta();
    int flyers = 0;
    for (int i = 0; i < 30; ++i) {
        h->frame();
        flyers = std::max(flyers, countNamed("TweenMoneda"));
    }
    EXPECT_GE(flyers, 3);  // five leave 0.2 s apart and live 0.7 s
    h->advance(2);
    EXPECT_EQ(countNamed("TweenMoneda"), 0);
    EXPECT_EQ(static_cast<int>(level().preguntasRecientes.size()), std::min(recent + 1, 5));
    EXPECT_EQ(h->find("EmerPrCorrecta"), nullptr);
    EXPECT_EQ(h->find("txtMonedaHud")->getComponent<eng::Text>()->text,
              std::to_string(GameManagerGuardar::instance().monedas));
}

TEST_F(Popups, NextOnTheLevelCompletePopupGoesToTheLevelSelectAndKeepsTheLimit) {
    play();
    editLevel([](ClaseNiveles& l) { l.puntosActuales = l.limitePuntos - 1; });
    tapOption(true);
    h->advance(1.7);
    ASSERT_NE(h->find("EmerEtapaCompleta"), nullptr);
    ASSERT_TRUE(h->tap("cmdSiguiente"));
    h->frame();
    EXPECT_EQ(h->engine().activeScene(), "Etapas");
    EXPECT_EQ(level().puntosActuales, level().limitePuntos);
    EXPECT_EQ(level().calificacion, "3 Estrellas");
}

TEST_F(Popups, AResultPopupTakesNoTapUntilItHasComeIn) {
    play();
    tapOption(true);
    h->advance(1.4);
    while (!h->find("EmerPrCorrecta")) h->frame();
    auto* inside = h->find("EmerPrCorrecta")->getComponent<DentroEmergente>();
    for (int frame = 1; frame < 15; ++frame) ASSERT_TRUE(h->tap("cmdSiguiente"));
    EXPECT_FALSE(inside->yaPresiono);
    h->frames(2);
    ASSERT_TRUE(h->tap("cmdSiguiente"));
    EXPECT_TRUE(inside->yaPresiono);
}

TEST_F(Popups, NextWithoutHeartsShowsOneNoticeAndStays) {
    play();
    GameManagerGuardar::instance().vidas = 1;
    tapOption(false);
    h->advance(1.7);
    ASSERT_EQ(GameManagerGuardar::instance().vidas, 0);
    ASSERT_TRUE(h->tap("cmdSiguiente"));
    ASSERT_TRUE(h->tap("cmdSiguiente"));
    EXPECT_EQ(countNamed("Aviso"), 1);
    EXPECT_EQ(h->find("Aviso")->getComponentInChildren<eng::Text>()->text,
              "No tienes suficientes corazones");
    h->advance(1.1);
    EXPECT_EQ(h->find("Aviso"), nullptr);
    EXPECT_NE(h->find("EmerPrIncorrecta"), nullptr);
}

TEST_F(Popups, CollectiblesAreAnnouncedOneAtATimeFourSecondsApartAndAFreshCheckHurriesThem) {
    play();
    tapOption(false);
    h->advance(1.5);  // the result card is up: no question's clock holds the notices back
    collectible("probeta", true);
    collectible("bureta", false);
    collectible("matraz", true);
    collectible("pipeta", true);
    popups().EmerColeccionable();
    h->frame();
    EXPECT_EQ(countNamed("EmerColeccionables"), 1);
    h->advance(3.9);
    EXPECT_EQ(countNamed("EmerColeccionables"), 0);  // each one removes itself
    h->advance(0.2);
    EXPECT_EQ(countNamed("EmerColeccionables"), 1);
    auto* second = h->find("EmerColeccionables");
    EXPECT_EQ(second->child(0)->child(0)->getComponent<eng::Text>()->text, "matraz");
    EXPECT_EQ(second->child(0)->getComponent<eng::Image>()->sprite, "img/imgEmerColec2");
    h->advance(1);
    popups().EmerColeccionable();  // the third comes once the second has gone, not 4 s later
    h->frame();
    EXPECT_EQ(countNamed("EmerColeccionables"), 1);
    h->advance(2.7);
    EXPECT_EQ(countNamed("EmerColeccionables"), 1);
    EXPECT_EQ(h->find("EmerColeccionables")->child(0)->child(0)->getComponent<eng::Text>()->text,
              "pipeta");
    h->advance(10);
    EXPECT_EQ(countNamed("EmerColeccionables"), 0);
    for (const auto& [key, c] : GameManager::instance().dicColeccionables)
        EXPECT_FALSE(c.emerNotificacion);
    EXPECT_TRUE(GameManagerGuardar::instance().alerta);
}

TEST_F(Popups, StartOffersOpenByPriorityAndOnce) {
    auto& profile = GameManagerGuardar::instance();
    profile.nivelesCompletos = 2;
    profile.vidas = 0;
    play();
    EXPECT_NE(h->find("EmerCalificanos"), nullptr);
    EXPECT_EQ(h->find("EmerNoTienesCorazones"), nullptr);
    EXPECT_TRUE(profile.emergenteCalificar);
    // Next start of the quiz: the out-of-hearts offer, then never again in that visit.
    ASSERT_TRUE(h->engine().loadSceneNow("Juego"));
    h->frame();
    EXPECT_EQ(h->find("EmerCalificanos"), nullptr);
    EXPECT_NE(h->find("EmerNoTienesCorazones"), nullptr);
    EXPECT_TRUE(GameManager::instance().ofrecerRegaloCorazones);
}

// One popup at a time: a start that announces collectibles opens its offer after the last one.
TEST_F(Popups, TheStartOfferWaitsForTheCollectiblesAnnouncedAtThatStart) {
    auto& profile = GameManagerGuardar::instance();
    profile.nivelesCompletos = 2;  // the rate offer is due and "complete a level" is met
    h = std::make_unique<EngineHarness>(dir.path() / "data");
    ASSERT_TRUE(h->engine().loadSceneNow("Menu"));
    h->frame();
    ASSERT_EQ(countNamed("EmerColeccionables"), 1);
    // The first start of a process names the item too.
    Node* name = h->find("EmerColeccionables")->child(0)->child(0);
    EXPECT_EQ(name->getComponent<eng::Text>()->text, "Kitasato");
    int frames = 0;
    for (; frames < 60 * 30 && !h->find("EmerCalificanos"); ++frames) {
        ASSERT_EQ(h->find("EmerCalificanos"), nullptr);
        h->frame();
    }
    ASSERT_NE(h->find("EmerCalificanos"), nullptr);
    EXPECT_EQ(countNamed("EmerColeccionables"), 0);
    EXPECT_GT(frames, 60 * 3);  // not before the first notice had its time
    EXPECT_TRUE(profile.emergenteCalificar);
}

TEST_F(Popups, CloserTagsAndClosesOnBackgroundOrBackButNotOnThePanel) {
    GameManagerGuardar::instance().nivelesCompletos = 2;
    play();
    h->frame();  // the closer starts the frame after its popup opened
    Node* rate = h->find("EmerCalificanos");
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->tag, "Emergente");
    ASSERT_TRUE(h->tap("txtCalificanosCuerpo"));
    EXPECT_NE(h->find("EmerCalificanos"), nullptr);
    h->pressAt({540, 60});  // the dark background above the panel
    h->frame();
    EXPECT_EQ(h->find("EmerCalificanos"), nullptr);
    popups().EmerCalificanos();  // already offered
    EXPECT_EQ(h->find("EmerCalificanos"), nullptr);
    h->engine().instantiate("Emergentes/EmerCompartirAmigos", h->find("Canvas"));
    h->frame();
    h->back();
    h->frame();
    EXPECT_EQ(h->find("EmerCompartirAmigos"), nullptr);
}

// Every popup with a closer, over the more menu: Back closes the topmost only, the next Back
// the more menu, and only then does Back open the exit popup.
TEST_F(Popups, BackClosesTheTopmostPopupOnly) {
    const char* popups[] = {"Emergentes/EmerSalir",
                            "Emergentes/EmerTienda",
                            "Emergentes/EmerNoTienesCorazones",
                            "Emergentes/EmerCalificanos",
                            "Emergentes/EmerCompartirAmigos",
                            "Emergentes/EmerColecBloqueado",
                            "Emergentes/EmerInfoColeccionable",
                            "Emergentes/EmerTutoColec",
                            "Emergentes/EmerEstadisticas",
                            "Emergentes/EmerRepaso",
                            "Emergentes/EmerAjustes"};
    GameManagerGuardar::instance().mostroMenuEleccion = true;
    h = std::make_unique<EngineHarness>(dir.path() / "data", "es");
    ASSERT_TRUE(h->engine().loadSceneNow("Menu"));
    h->advance(1);
    for (const char* path : popups) {
        ASSERT_TRUE(h->tap("cmdMas"));
        h->advance(0.5);
        Node* top = h->engine().instantiate(path, h->find("Canvas"));
        ASSERT_NE(top, nullptr) << path;
        eng::Handle<Node> opened = top->handle();
        h->frame();  // its closer starts
        h->back();
        h->frame();
        EXPECT_FALSE(opened) << path;
        EXPECT_NE(h->find("EmergenteMas"), nullptr) << path;
        EXPECT_EQ(h->find("EmerSalir"), nullptr) << path;
        h->back();
        h->advance(0.5);
        EXPECT_EQ(h->find("EmergenteMas"), nullptr) << path;
        EXPECT_EQ(h->find("EmerSalir"), nullptr) << path;
    }
    h->back();
    h->frame();
    EXPECT_NE(h->find("EmerSalir"), nullptr);
}

TEST_F(Popups, RateOpensTheStorePageAndCountsEveryUse) {
    GameManagerGuardar::instance().nivelesCompletos = 2;
    play();
    for (int i = 1; i <= 2; ++i) {
        Node* rate = h->find("EmerCalificanos");
        if (!rate) rate = h->engine().instantiate("Emergentes/EmerCalificanos", h->find("Canvas"));
        h->advance(0.3);
        ASSERT_TRUE(h->tap("cmdCalificar"));
        h->frame();
        EXPECT_EQ(GameManagerGuardar::instance().calificoElJuego, i);
        EXPECT_EQ(h->find("EmerCalificanos"), nullptr);
    }
    const std::string store = h->engine().settings().storePageUrl;
    ASSERT_FALSE(store.empty());
    EXPECT_EQ(h->backend().openedUrls(), (std::vector<std::string>{store, store}));
}

TEST_F(Popups, ShareSendsTheGameTextInTheLanguageWithTheStorePage) {
    struct Case {
        const char* phone;
        const char* subject;
        const char* text;
    } cases[] = {
        {"es", "Compartir",
         "Quiz sobre el laboratorio de química, ponte a prueba de forma simple y entretenida."},
        {"en", "Share", "A quiz about the chemistry lab: test yourself in a simple, fun way."},
        {"pt", "Compartilhar",
         "Quiz sobre o laboratório de química: teste seus conhecimentos de forma simples e "
         "divertida."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phone);
        freshProcess();
        h = std::make_unique<EngineHarness>(dir.path() / "data", c.phone);
        h->prefs().set("Datos", R"({"mostroMenuEleccion":true})");  // no first-start choice
        ASSERT_TRUE(h->engine().loadSceneNow("Menu"));
        GameManager::instance().pathRate = "store://probeta";
        h->engine().instantiate("Emergentes/EmerCompartirAmigos", h->find("Canvas"));
        h->advance(1);  // the popup's opening
        eng::LogCapture log;
        ASSERT_TRUE(h->tap("cmdCompartir"));
        EXPECT_EQ(h->backend().clipboard(), std::string(c.text) + " store://probeta");
        EXPECT_TRUE(log.contains(std::string("subject \"") + c.subject + "\""));
    }
}

TEST_F(Popups, LanguageCycleRebuildsLabelsAndComesBackAfterThree) {
    play();
    auto& profile = GameManagerGuardar::instance();
    Node* popup = h->engine().instantiate("Emergentes/EmerPrCorrecta", h->find("Canvas"));
    auto* inside = popup->getComponent<DentroEmergente>();
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        inside->CambiarIdioma();
        seen.push_back(profile.idioma);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Portugues", "English", "Spanish"}));
    EXPECT_EQ(GameManager::instance().dicNiveles.find("F2_Nivel1")->nombreBoton, "Ne");
    inside->CambiarIdioma();
    EXPECT_EQ(popup->find("Contenido/cmdSiguiente/txtSiguiente")->getComponent<eng::Text>()->text,
              "Próxima");
    profile.idioma = "Klingon";
    inside->CambiarIdioma();
    EXPECT_EQ(profile.idioma, "Klingon");
}

TEST_F(Popups, MuteFlipsTheMasterParameterAndMinutesCountAtSixty) {
    play();
    auto& audio = h->backend().audio();
    Node* popup = h->engine().instantiate("Emergentes/EmerPrCorrecta", h->find("Canvas"));
    auto* inside = popup->getComponent<DentroEmergente>();
    inside->Mute();
    EXPECT_EQ(audio.parameterDb("MixerMaster"), -200.0f);
    inside->Mute();
    EXPECT_EQ(audio.parameterDb("MixerMaster"), 0.0f);
    // The counter started when the sound manager first woke, in "Menu".
    int minutes = GameManagerGuardar::instance().minutosDeJuego;
    double elapsed = h->engine().clock().time();
    h->advance(59.0 - elapsed);
    EXPECT_EQ(GameManagerGuardar::instance().minutosDeJuego, minutes);
    h->advance(1.1);
    EXPECT_EQ(GameManagerGuardar::instance().minutosDeJuego, minutes + 1);
}

}  // namespace
