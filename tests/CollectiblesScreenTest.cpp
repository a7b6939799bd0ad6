#include <gtest/gtest.h>

#include "QuizFixture.h"
#include "Scripts/BotonColeccionable.h"
#include "Scripts/Coleccionables.h"
#include "Scripts/Save.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using eng::Node;

// The collectibles screen on a small catalogue: one line of each special kind, and a line
// whose code is none of the seven.
class CollectiblesScreen : public QuizFixture {
  protected:
    void SetUp() override {
        QuizFixture::SetUp();
        dir.write("data/Varios/TxtVariosSpanish/txtColeccionables.txt",
                  "C;VASO;Vaso;Responde 5 preguntas.;Un vaso.;5\n"
                  "X;RARO;Raro;Responde 5 preguntas.;Raro.;5\n"
                  "IM;PLUMA;Pluma;Cómprala por 500 monedas.;Una pluma.;500;Comprar\n"
                  "S;VIDEO3;Frasco;Mira 3 videos.;Un frasco.;3;Ver anuncio\n"
                  "IM;BALANZA TECNICA;Balanza;Califica el juego.;Una balanza.;1;Calificar juego\n");
        h = std::make_unique<EngineHarness>(dir.path() / "data", "es");
        ASSERT_TRUE(h->engine().loadSceneNow("Menu"));
    }
    void enter() {
        ASSERT_TRUE(h->engine().loadSceneNow("Coleccionables"));
        h->frame();
        if (Node* tuto = h->find("EmerTutoColec")) {
            h->engine().destroy(*tuto);
            h->frame();
        }
    }
    static const ClaseColeccionables& record(const std::string& key) {
        return *GameManager::instance().dicColeccionables.find(key);
    }
    template <class Change>
    static void editRecord(const std::string& key, Change&& change) {
        GameManager::instance().dicColeccionables.update(key, change);
    }
    std::vector<std::string> grid(const std::string& name) {
        std::vector<std::string> out;
        for (const auto& c : h->find(name)->children()) out.push_back(c->name);
        return out;
    }
    static std::string sprite(Node* n) { return n->getComponent<eng::Image>()->sprite; }
    std::string text(const std::string& name) {
        return h->find(name)->getComponent<eng::Text>()->text;
    }
    // The saved profile read back as a new process would.
    ClaseColeccionables saved(const std::string& key) {
        auto run = GameManager::instance();
        auto profile = GameManagerGuardar::instance();
        freshProcess();
        Save::Cargar();
        ClaseColeccionables out = record(key);
        GameManager::instance() = run;
        GameManagerGuardar::instance() = profile;
        return out;
    }
    void openLocked(const std::string& key) {
        ASSERT_TRUE(h->tap(key));
        h->frame();
        ASSERT_NE(h->find("EmerColecBloqueado"), nullptr);
        h->advance(0.3);  // its buttons take taps once it has come in
    }
};

TEST_F(CollectiblesScreen, ButtonsGoToTheirCategoryGridsWithTheSpecialKindIcons) {
    enter();
    EXPECT_EQ(grid("GridCristaleria"), (std::vector<std::string>{"VASO", "RARO"}));
    EXPECT_EQ(grid("GridInstMasas"), (std::vector<std::string>{"PLUMA", "BALANZA TECNICA"}));
    EXPECT_EQ(grid("GridSoluciones"), (std::vector<std::string>{"VIDEO3"}));
    EXPECT_EQ(sprite(h->find("VASO")), "img/imgCristaleria");
    EXPECT_EQ(sprite(h->find("RARO")), "img/imgMiselaneas");  // the template's
    struct Icon {
        const char* key;
        const char* sprite;  // nullptr: switched off
    };
    for (const Icon& i :
         {Icon{"VASO", nullptr}, Icon{"PLUMA", "img/imgMoneda"}, Icon{"VIDEO3", "img/imgVideo"},
          Icon{"BALANZA TECNICA", "img/imgEstrella"}}) {
        SCOPED_TRACE(i.key);
        Node* icon = h->find(i.key)->child(1);
        EXPECT_EQ(icon->activeSelf(), i.sprite != nullptr);
        if (i.sprite) {
            EXPECT_EQ(sprite(icon->child(0)), i.sprite);
        }
    }
}

TEST_F(CollectiblesScreen, ReadingAnObtainedCollectibleClearsItsBadgeForGood) {
    editRecord("VASO", [](ClaseColeccionables& r) { r.desbloqueado = r.noLeyoIformacion = true; });
    enter();
    Node* vaso = h->find("VASO");
    EXPECT_EQ(sprite(vaso->child(0)), "imgColeccionables/VASO");
    EXPECT_FALSE(vaso->child(1)->activeSelf());
    ASSERT_EQ(vaso->childCount(), 3);
    EXPECT_EQ(vaso->child(2)->name, "alerta");
    h->engine().findComponent<Coleccionables>()->Desbloqueo();
    EXPECT_EQ(vaso->childCount(), 3);  // never a second badge

    ASSERT_TRUE(h->tap("VASO"));
    h->frame();
    ASSERT_NE(h->find("EmerInfoColeccionable"), nullptr);
    EXPECT_EQ(text("txtInfoColeccionable"), "Un vaso.");
    EXPECT_EQ(text("txtInfoDesafio"), "Responde 5 preguntas.");
    EXPECT_EQ(vaso->childCount(), 2);
    EXPECT_FALSE(saved("VASO").noLeyoIformacion);
    EXPECT_TRUE(saved("VASO").desbloqueado);

    enter();
    EXPECT_EQ(h->find("VASO")->childCount(), 2);
}

TEST_F(CollectiblesScreen, APurchaseNeedsTheWholePrice) {
    struct Case {
        int coins;
        bool bought;
    };
    for (const Case c : {Case{500, true}, Case{499, false}}) {
        SCOPED_TRACE(c.coins);
        auto& profile = GameManagerGuardar::instance();
        profile.monedas = c.coins;
        profile.monedasGastadas = 0;
        editRecord("PLUMA", [](ClaseColeccionables& r) {
            r = ClaseColeccionables();
            r.limitePuntosDesafio = 500;
            r.desafioEspecial = "Comprar";
        });
        profile.coleccionablesConseguidos = 0;
        enter();
        openLocked("PLUMA");
        EXPECT_EQ(text("txtProgreso"), "500");
        EXPECT_TRUE(h->find("imgMoneda")->activeSelf());
        ASSERT_TRUE(h->tap("cmdEspecial"));
        h->frame();
        EXPECT_EQ(record("PLUMA").desbloqueado, c.bought);
        EXPECT_EQ(profile.monedas, c.bought ? 0 : 499);
        EXPECT_EQ(profile.monedasGastadas, c.bought ? 500 : 0);
        EXPECT_EQ(h->find("EmerColecBloqueado") == nullptr, c.bought);
        EXPECT_EQ(h->find("EmerColeccionables") != nullptr, c.bought);  // the announcement
        EXPECT_EQ(h->find("Aviso") != nullptr, !c.bought);
    }
}

// On a purchase the coin sits left of its label, never over it, and the pair is centred: on
// the button and in the price row above it.
TEST_F(CollectiblesScreen, APurchaseShowsEachCoinBesideItsLabelCentred) {
    editRecord("PLUMA", [&](ClaseColeccionables& r) { r.desafioEspecial = "Comprar"; });
    enter();
    openLocked("PLUMA");
    h->frame();
    struct Pair {
        const char* coin;
        const char* label;
    };
    for (const Pair p : {Pair{"imgMonedaBoton", "txtEspecial"}, Pair{"imgMoneda", "txtProgreso"}}) {
        SCOPED_TRACE(p.coin);
        Node* coin = h->find(p.coin);
        Node* label = h->find(p.label);
        ASSERT_NE(coin, nullptr);
        ASSERT_NE(label, nullptr);
        ASSERT_TRUE(coin->activeInHierarchy());
        const eng::Rect& c = coin->rect.world;
        const eng::Rect& l = label->rect.world;
        const eng::Rect& box = coin->parent()->rect.world;
        EXPECT_GT(l.w, 0);
        EXPECT_LE(c.x + c.w, l.x);
        EXPECT_NEAR((c.x + l.x + l.w) / 2, box.x + box.w / 2, 1);
    }
}

TEST_F(CollectiblesScreen, TheLastVideoClosesThePopupAndBringsTheCollectible) {
    editRecord("VIDEO3", [&](ClaseColeccionables& r) { r.puntosDesafio = 2; });
    enter();
    openLocked("VIDEO3");
    EXPECT_EQ(text("txtProgreso"), "2/3");
    ASSERT_TRUE(h->tap("cmdEspecial"));
    EXPECT_EQ(GameManager::instance().recompensaReward, 3);
    ASSERT_TRUE(BotonColeccionable::EntregarVideo(h->engine()));
    EXPECT_EQ(text("txtProgreso"), "3/3");
    EXPECT_EQ(saved("VIDEO3").puntosDesafio, 3);
    EXPECT_NE(h->find("EmerColecBloqueado"), nullptr);
    h->advance(0.15);
    EXPECT_EQ(h->find("EmerColecBloqueado"), nullptr);
    EXPECT_TRUE(record("VIDEO3").desbloqueado);
    EXPECT_NE(h->find("EmerColeccionables"), nullptr);
    EXPECT_EQ(sprite(h->find("VIDEO3")->child(0)), "imgColeccionables/VIDEO3");
}

TEST_F(CollectiblesScreen, AVideoAfterThePopupClosedStillCountsAndNoButtonTakesNone) {
    editRecord("VIDEO3", [&](ClaseColeccionables& r) { r.puntosDesafio = 0; });
    enter();
    openLocked("VIDEO3");
    h->engine().destroy(*h->find("EmerColecBloqueado"));
    h->frame();
    ASSERT_TRUE(BotonColeccionable::EntregarVideo(h->engine()));
    EXPECT_EQ(saved("VIDEO3").puntosDesafio, 1);
    EXPECT_FALSE(record("VIDEO3").desbloqueado);

    GameManager::instance().nombreColeccionableSelec = "NOWHERE";
    EXPECT_FALSE(BotonColeccionable::EntregarVideo(h->engine()));
    ASSERT_TRUE(h->engine().loadSceneNow("Menu"));
    GameManager::instance().nombreColeccionableSelec = "VIDEO3";
    EXPECT_FALSE(BotonColeccionable::EntregarVideo(h->engine()));
    EXPECT_EQ(record("VIDEO3").puntosDesafio, 1);
}

TEST_F(CollectiblesScreen, RatingTheGameBringsTheBalanceASecondLater) {
    enter();
    openLocked("BALANZA TECNICA");
    ASSERT_TRUE(h->tap("cmdEspecial"));
    auto& profile = GameManagerGuardar::instance();
    EXPECT_EQ(profile.calificoElJuego, 1);
    EXPECT_TRUE(profile.emergenteCalificar);
    h->advance(0.9);
    EXPECT_NE(h->find("EmerColecBloqueado"), nullptr);
    h->advance(0.2);
    EXPECT_EQ(h->find("EmerColecBloqueado"), nullptr);
    EXPECT_TRUE(record("BALANZA TECNICA").desbloqueado);
}

TEST_F(CollectiblesScreen, TheTutorialOpensOnTheFirstVisitOnly) {
    ASSERT_TRUE(h->engine().loadSceneNow("Coleccionables"));
    h->frame();
    EXPECT_NE(h->find("EmerTutoColec"), nullptr);
    EXPECT_TRUE(GameManagerGuardar::instance().tutoColec);
    ASSERT_TRUE(h->engine().loadSceneNow("Coleccionables"));
    h->frame();
    EXPECT_EQ(h->find("EmerTutoColec"), nullptr);
}

TEST_F(CollectiblesScreen, BackReturnsToTheMenuUnlessAPopupIsOpen) {
    for (const char* tag : {"Emergente", "PopupConexion"}) {
        enter();
        Node* popup = h->engine().createNode("Popup", h->find("Canvas"));
        popup->tag = tag;
        h->back();
        h->frame();
        EXPECT_EQ(h->engine().activeScene(), "Coleccionables") << tag;
        h->engine().destroy(*popup);
        h->frame();
        h->back();
        EXPECT_EQ(h->engine().activeScene(), "Menu") << tag;
    }
}

}  // namespace
