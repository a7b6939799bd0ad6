#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "GameTest.h"
#include "Scripts/Emergentes.h"
#include "Scripts/Menu.h"
#include "Scripts/Save.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using eng::Node;

class MainMenu : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        GameManagerGuardar::instance().mostroMenuEleccion = true;
    }
    void boot(const std::string& phone = "es") {
        h = std::make_unique<EngineHarness>(PROBETA_DATA_DIR, phone);
        ASSERT_TRUE(h->engine().loadSceneNow("Menu"));
        h->frames(2);
    }
    void reload() {
        h->engine().loadScene("Menu");
        h->frames(2);
    }
    static void complete(const std::string& fase, int levels) {
        GameManager::instance().dicFases.update(fase, [levels](ClaseFases& phase) {
            phase.nivelesCompletos.clear();
            for (int i = 0; i < levels; ++i)
                phase.nivelesCompletos.push_back("L" + std::to_string(i));
        });
    }
    bool interactable(const std::string& fase) {
        return h->find(fase)->getComponent<eng::Button>()->interactable;
    }
    Menu& menu() { return *h->engine().findComponent<Menu>(); }
    std::unique_ptr<EngineHarness> h;
};

TEST_F(MainMenu, ANewPlayerSeesOnlyTheFirstPhaseOpen) {
    boot("en");
    EXPECT_TRUE(interactable("Fase1"));
    for (const char* fase : {"Fase2", "Fase3", "Fase4"}) {
        EXPECT_FALSE(interactable(fase)) << fase;
        EXPECT_EQ(h->find(fase)->child(5)->child(0)->getComponent<eng::Text>()->text, "Watch");
        EXPECT_EQ(h->find(fase)->child(1)->getComponent<eng::Text>()->text, "0/9");
    }
    EXPECT_FALSE(h->find("Fase1")->child(5)->activeSelf());
    EXPECT_EQ(h->find("Fase1")->child(2)->getComponent<eng::Image>()->sprite, "img/Fase1");
    // English shows the second logo.
    EXPECT_FALSE(h->engine().findPath("Canvas/SafeArea/Logo1")->activeSelf());
    EXPECT_TRUE(h->engine().findPath("Canvas/SafeArea/Logo2")->activeSelf());
}

// On a locked card the title, the picture and the lock's label keep a spacing unit apart, in
// units of the card as drawn (the label shows while the card is in front).
TEST_F(MainMenu, ALockedCardsLabelsClearItsPicture) {
    boot("pt");
    for (const char* fase : {"Fase2", "Fase3", "Fase4"}) {
        SCOPED_TRACE(fase);
        Node* card = h->find(fase);
        Node* label = card->find("PanelBloqueado");
        label->setActive(true);
        h->frame();
        const eng::Rect& title = card->find(std::string("txt") + fase)->rect.world;
        const eng::Rect& picture = card->find("Imagen")->rect.world;
        const float unit = card->rect.world.h / 820;
        EXPECT_GE((picture.y - (title.y + title.h)) / unit, 24);
        EXPECT_GE((label->rect.world.y - (picture.y + picture.h)) / unit, 24);
    }
}

TEST_F(MainMenu, CompletingAPhaseOpensTheNextEvenPastALockedOne) {
    boot();
    complete("Fase1", 8);
    reload();
    EXPECT_FALSE(interactable("Fase2"));
    complete("Fase1", 9);
    reload();
    EXPECT_TRUE(interactable("Fase2"));
    EXPECT_EQ(h->find("Fase2")->child(1)->getComponent<eng::Text>()->text, "0/9");
    // Fase3 opened otherwise and completed opens Fase4 while Fase2 was never finished.
    GameManager::instance().dicFases.update("Fase3", [](ClaseFases& p) { p.desbloqueado = true; });
    complete("Fase3", 9);
    reload();
    EXPECT_TRUE(interactable("Fase4"));
}

// An open phase's bar shows the levels completed; a locked phase shows none.
TEST_F(MainMenu, ThePhaseBarFillsWithTheLevelsCompleted) {
    boot();
    auto bar = [&](const char* fase) { return h->find(fase)->find("Barra"); };
    auto fill = [&](const char* fase) {
        return bar(fase)->find("Relleno")->getComponent<eng::Image>()->fillAmount;
    };
    for (int done : {0, 3, 9}) {
        complete("Fase1", done);
        reload();
        ASSERT_TRUE(bar("Fase1")->activeSelf());
        EXPECT_FLOAT_EQ(fill("Fase1"), done / 9.0f) << done;
        EXPECT_FALSE(bar("Fase3")->activeSelf());
    }
}

TEST_F(MainMenu, AVideoUnlockOpensThePhaseALittleLaterAndIsSaved) {
    boot();
    menu().WatchVideoFases("Fase3");
    EXPECT_EQ(GameManager::instance().recompensaReward, 2);
    EXPECT_EQ(menu().nameFaseVideo, "Fase3");
    menu().EntregarRecompensa();
    EXPECT_TRUE(menu().nameFaseVideo.empty());
    EXPECT_FALSE(interactable("Fase3"));
    h->advance(0.25);
    EXPECT_TRUE(interactable("Fase3"));
    // A restart on what was stored finds that phase open, and only it besides the first.
    std::string stored = h->prefs().get("Datos");
    h.reset();
    freshProcess();
    h = std::make_unique<EngineHarness>();
    h->prefs().set("Datos", stored);
    ASSERT_TRUE(h->engine().loadSceneNow("Menu"));
    h->frames(2);
    EXPECT_TRUE(interactable("Fase3"));
    EXPECT_FALSE(interactable("Fase2"));
    EXPECT_FALSE(interactable("Fase4"));
}

TEST_F(MainMenu, TheMenuStartAndEverySceneChangeSaveTheProfile) {
    GameManagerGuardar::instance().mostroMenuEleccion = false;
    boot("en");  // a first start that reaches only the menu
    auto stored = [&] { return nlohmann::json::parse(h->prefs().get("Datos")); };
    ASSERT_TRUE(h->prefs().has("Datos"));
    EXPECT_EQ(stored()["idioma"], "English");
    EXPECT_EQ(stored()["keysDicNiveles"].size(), 36u);
    for (const char* scene : {"Etapas", "Juego", "Menu"}) {
        GameManagerGuardar::instance().monedas += 1;  // a change that no save point wrote
        h->engine().loadScene(scene);
        h->frame();
        ASSERT_EQ(h->engine().activeScene(), scene);
        EXPECT_EQ(stored()["monedas"], GameManagerGuardar::instance().monedas) << scene;
    }
}

TEST_F(MainMenu, TappingAPhaseOpensItsLevelSelect) {
    boot();
    ASSERT_TRUE(h->tap("Fase1"));
    EXPECT_EQ(GameManager::instance().nombreKeyfase, "Fase1");
}

TEST_F(MainMenu, NewCollectibleAlertShowsWhileOneIsUnread) {
    ClaseColeccionables unread;
    unread.noLeyoIformacion = true;
    GameManager::instance().dicColeccionables.insert("probeta", unread);
    GameManagerGuardar::instance().alerta = true;
    boot();
    Node* premios = h->find("cmdPremios");
    ASSERT_EQ(premios->childCount(), 1);
    Node* dot = premios->child(0)->child(0);
    EXPECT_EQ(dot->getComponent<eng::Image>()->sprite, "img/alerta1");
    // The badge sits on the trophy button, not in the gap above it.
    h->engine().updateLayout();
    const eng::Rect button = premios->rect.world, badge = dot->rect.world;
    EXPECT_GE(badge.x, button.x);
    EXPECT_GE(badge.y, button.y);
    EXPECT_LE(badge.x + badge.w, button.x + button.w);
    EXPECT_LE(badge.y + badge.h, button.y + button.h);
    GameManager::instance().dicColeccionables.update(
        "probeta", [](ClaseColeccionables& c) { c.noLeyoIformacion = false; });
    reload();
    EXPECT_EQ(h->find("cmdPremios")->childCount(), 0);
    EXPECT_FALSE(GameManagerGuardar::instance().alerta);
}

TEST_F(MainMenu, BackOpensTheExitPopupAndBackAgainClosesIt) {
    boot();
    h->back();
    h->frame();
    ASSERT_NE(h->find("EmerSalir"), nullptr);
    h->back();  // closes it, and must not open another in the same frame
    h->frames(2);
    EXPECT_EQ(h->find("EmerSalir"), nullptr);
    h->back();
    h->advance(0.3);
    ASSERT_TRUE(h->tap("cmdSalir"));
    EXPECT_TRUE(h->engine().quitRequested());
}

// Every popup retranslates the screen's texts on opening; the pill's count must survive that.
TEST_F(MainMenu, TheCollectionPillKeepsItsCountThroughPopupsAndLanguageChanges) {
    GameManagerGuardar::instance().coleccionablesConseguidos = 3;
    boot();
    ASSERT_NE(h->find("txtProgresoColeccion"), nullptr);
    auto pill = [&] { return h->find("txtProgresoColeccion")->getComponent<eng::Text>()->text; };
    const std::string total = "/" + std::to_string(GameManager::instance().totalColeccionables);
    EXPECT_EQ(pill(), "Coleccionables 3" + total);
    h->back();
    h->frame();
    ASSERT_NE(h->find("EmerSalir"), nullptr);
    EXPECT_EQ(pill(), "Coleccionables 3" + total);
    h->back();
    h->frames(2);
    ASSERT_TRUE(h->tap("cmdMas"));
    h->advance(0.3);
    ASSERT_TRUE(h->tap("cmdIdioma"));
    EXPECT_EQ(pill(), "Colecionáveis 3" + total);
}

TEST_F(MainMenu, MoreMenuMarksNoScreenAndClosingAfterALanguageChangeReloads) {
    boot();
    ASSERT_TRUE(h->tap("cmdMas"));
    h->advance(0.3);
    EXPECT_EQ(h->find("cmdHome")->getComponent<eng::Image>()->sprite, "img/imgHomeOff");
    ASSERT_TRUE(h->tap("cmdIdioma"));
    EXPECT_EQ(GameManagerGuardar::instance().idioma, "Portugues");
    h->pressAt({540, 200});  // the background above the panel
    h->frame();
    EXPECT_EQ(h->engine().activeScene(), "Menu");
    h->advance(0.5);
    EXPECT_EQ(h->find("EmergenteMas"), nullptr);
    EXPECT_EQ(h->find("cmdHome")->getComponent<eng::Image>()->sprite, "img/imgHome");
    EXPECT_EQ(h->find("txtFase1")->getComponent<eng::Text>()->text, "Vidraria");
    // Three changes come back: closing then does not reload.
    ASSERT_TRUE(h->tap("cmdMas"));
    h->advance(0.3);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(h->tap("cmdIdioma"));
    Node* before = h->find("Canvas");
    h->back();
    h->advance(0.5);
    EXPECT_EQ(h->find("Canvas"), before);
}

TEST_F(MainMenu, TheMoreMenusButtonsTakeNoTapWhileItSlidesIn) {
    boot();
    ASSERT_TRUE(h->tap("cmdMas"));
    // Taps that follow the rate button while it slides in under the pointer (0.25 s).
    for (int frame = 1; frame < 15; ++frame) ASSERT_TRUE(h->tap("cmdCalificarMas"));
    EXPECT_EQ(GameManagerGuardar::instance().calificoElJuego, 0);
    EXPECT_TRUE(h->backend().openedUrls().empty());
    h->frames(2);
    ASSERT_TRUE(h->tap("cmdCalificarMas"));
    EXPECT_EQ(GameManagerGuardar::instance().calificoElJuego, 1);
}

TEST_F(MainMenu, RatingFromTheMoreMenuClosesItLikeEveryOtherWayOut) {
    boot();
    ASSERT_TRUE(h->tap("cmdMas"));
    h->advance(0.3);
    ASSERT_TRUE(h->tap("cmdIdioma"));
    ASSERT_TRUE(h->tap("cmdCalificarMas"));
    EXPECT_EQ(GameManagerGuardar::instance().calificoElJuego, 1);
    h->advance(0.5);
    EXPECT_EQ(h->find("EmergenteMas"), nullptr);
    EXPECT_EQ(h->find("cmdHome")->getComponent<eng::Image>()->sprite, "img/imgHome");
    EXPECT_EQ(h->find("txtFase1")->getComponent<eng::Text>()->text, "Vidraria");
}

TEST_F(MainMenu, FirstStartOffersTheChoiceOfPhaseOnce) {
    GameManagerGuardar::instance().mostroMenuEleccion = false;
    boot();
    ASSERT_NE(h->find("MenuEleccion"), nullptr);
    EXPECT_EQ(h->find("ScrollSnaptMenu"), nullptr);  // hidden behind the choice
    h->advance(0.3);
    ASSERT_TRUE(h->tap("cmdEmpezarFase2"));
    h->frames(2);
    EXPECT_EQ(GameManagerGuardar::instance().primeraFaseElegida, "Fase2");
    EXPECT_TRUE(GameManagerGuardar::instance().mostroMenuEleccion);
    EXPECT_EQ(h->find("MenuEleccion"), nullptr);
    EXPECT_TRUE(interactable("Fase2"));
}

}  // namespace
