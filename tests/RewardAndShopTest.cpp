#include <gtest/gtest.h>

#include "GameTest.h"
#include "Scripts/Anuncios.h"
#include "Scripts/Emergentes.h"
#include "Scripts/Menu.h"
#include "Scripts/Tienda.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/core/TypeBuilder.h"
#include "platform/headless/SilentAudio.h"
#include "platform/ui/Text.h"
#include "platform/ui/TransformTween.h"

using eng::AdFormat;

namespace {

// Stands for a collectible button: counts the video rewards it is given.
class ColecButtonProbe : public eng::Component {
  public:
    static inline int entregas = 0;
    void EntregarRecompensaColec() { entregas += 1; }
};

class Rewards : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        if (!eng::TypeRegistry::global().find("ColecButtonProbe")) {
            eng::TypeRegistry::global()
                .add<ColecButtonProbe>("ColecButtonProbe")
                .method("EntregarRecompensaColec", &ColecButtonProbe::EntregarRecompensaColec);
        }
        ColecButtonProbe::entregas = 0;
        h.engine().loadSceneNow("Menu");
        h.frames(2);
        ads().fill(AdFormat::Rewarded);
    }
    eng::ScriptedAdNetwork& ads() { return h.ads(); }
    Anuncios& anuncios() { return *Anuncios::anuncios.get(); }
    int copias(const char* name) {
        int n = 0;
        h.engine().visitActive([&](eng::Node& node) {
            n += node.name == name;
            return false;
        });
        return n;
    }
    // The first flying heart leaves from the control that won it and heads for the counter.
    void expectFlightFrom(const char* control) {
        eng::Node* copy = h.find("TweenCorazon");
        ASSERT_NE(copy, nullptr);
        auto* motion = copy->getComponent<eng::TransformTween>();
        ASSERT_NE(motion, nullptr);
        EXPECT_TRUE(h.find(control)->rect.world.contains(motion->from))
            << control << " " << motion->from.x << "," << motion->from.y;
        EXPECT_EQ(motion->to, h.find("TargetFinalCorazon")->rect.world.center());
    }
    std::string hudHearts() { return h.find("txtVidasHud")->getComponent<eng::Text>()->text; }
    // A video asked for with `code`, watched to its end.
    void watchWithCode(int code) {
        anuncios().MostrarReward();
        GameManager::instance().recompensaReward = code;
        ASSERT_TRUE(ads().watch());
    }

    EngineHarness h;
};

TEST_F(Rewards, CodeOneInTheShopAddsThreeHeartsThatFlyToTheHud) {
    auto& profile = GameManagerGuardar::instance();
    profile.vidas = 4;
    h.find("MenuPrincipal")->getComponent<Emergentes>()->EmerTienda();
    h.advance(0.3);  // the popup's buttons take taps once it has come in
    ASSERT_TRUE(h.tap("cmdCompraVideo"));
    ASSERT_NE(ads().showing(), nullptr);
    ASSERT_TRUE(ads().watch());
    EXPECT_EQ(profile.vidas, 7);
    EXPECT_EQ(hudHearts(), "7");
    EXPECT_EQ(static_cast<eng::SilentAudio&>(h.backend().audio()).lastClip(), "sounds/comprar");
    expectFlightFrom("cmdCompraVideo");
    h.advance(0.5);
    EXPECT_EQ(copias("TweenCorazon"), 3);
    EXPECT_NE(h.prefs().get("Datos").find("\"vidas\":7"), std::string::npos);
}

TEST_F(Rewards, CodeOneFromTheOutOfHeartsPopupClosesItAfterTheHearts) {
    GameManagerGuardar::instance().vidas = 0;
    h.find("MenuPrincipal")->getComponent<Emergentes>()->EmerNoTienesCorazones();
    h.advance(0.3);
    ASSERT_NE(h.find("EmerNoTienesCorazones"), nullptr);
    ASSERT_TRUE(h.tap("cmdVerVideo"));
    ASSERT_TRUE(ads().watch());
    EXPECT_EQ(GameManagerGuardar::instance().vidas, 3);
    expectFlightFrom("cmdVerVideo");
    h.advance(1.2);
    EXPECT_NE(h.find("EmerNoTienesCorazones"), nullptr);
    h.advance(0.2);
    EXPECT_EQ(h.find("EmerNoTienesCorazones"), nullptr);
}

TEST_F(Rewards, CodeOneWithNoShopInTheSceneStillShowsAndKeepsTheHearts) {
    GameManagerGuardar::instance().vidas = 1;
    watchWithCode(1);
    EXPECT_EQ(GameManagerGuardar::instance().vidas, 4);
    EXPECT_EQ(hudHearts(), "4");
    EXPECT_NE(h.prefs().get("Datos").find("\"vidas\":4"), std::string::npos);
}

TEST_F(Rewards, CodeTwoUnlocksThePhaseChosenForTheVideo) {
    ASSERT_FALSE(GameManager::instance().dicFases.find("Fase3")->desbloqueado);
    h.find("MenuPrincipal")->getComponent<Menu>()->WatchVideoFases("Fase3");
    ASSERT_TRUE(ads().watch());
    EXPECT_TRUE(GameManager::instance().dicFases.find("Fase3")->desbloqueado);
}

TEST_F(Rewards, CodeThreeReachesTheButtonNamedByTheSelectionAndNothingElse) {
    eng::Node* boton = h.engine().createNode("Matraz", h.find("Canvas"));
    boton->addComponent<ColecButtonProbe>();
    h.frame();
    GameManager::instance().nombreColeccionableSelec = "Matraz";
    watchWithCode(3);
    EXPECT_EQ(ColecButtonProbe::entregas, 1);
    // The player has left that screen: the code still says 3, nobody gets the point.
    h.engine().destroy(*boton);
    h.frame();
    ads().fill(AdFormat::Rewarded);
    int vidas = GameManagerGuardar::instance().vidas;
    watchWithCode(3);
    EXPECT_EQ(ColecButtonProbe::entregas, 1);
    EXPECT_EQ(GameManagerGuardar::instance().vidas, vidas);
}

struct PurchaseCase {
    const char* name;
    int coins, hearts;
    const char* button;
    int coinsAfter, heartsAfter, spent, copies;
};

class Shop : public Rewards, public testing::WithParamInterface<PurchaseCase> {};

TEST_P(Shop, APurchaseCostsAddsFliesCountsAndSaves) {
    const PurchaseCase& c = GetParam();
    auto& profile = GameManagerGuardar::instance();
    profile.monedas = c.coins;
    profile.vidas = c.hearts;
    h.find("MenuPrincipal")->getComponent<Emergentes>()->EmerTienda();
    h.advance(0.3);  // the popup's buttons take taps once it has come in
    ASSERT_TRUE(h.tap(c.button));
    EXPECT_EQ(profile.monedas, c.coinsAfter);
    EXPECT_EQ(profile.vidas, c.heartsAfter);
    EXPECT_EQ(profile.monedasGastadas, c.spent);
    eng::Node* aviso = h.find("Aviso");
    if (c.spent == 0) {
        ASSERT_NE(aviso, nullptr);
        EXPECT_EQ(aviso->getComponentInChildren<eng::Text>(true)->text,
                  "No tienes suficientes monedas");
    } else {
        EXPECT_EQ(aviso, nullptr);
        expectFlightFrom(c.button);
    }
    h.advance(0.5);
    EXPECT_EQ(copias("TweenCorazon"), std::min(c.copies, 3));
}

// Copies live 0.7 s and leave 0.2 s apart: half a second in, at most three are in the air.
INSTANTIATE_TEST_SUITE_P(
    Offers, Shop,
    testing::Values(PurchaseCase{"ExactlyOneFiftyBuysOneHeart", 150, 3, "cmdCompra1", 0, 4, 150, 1},
                    PurchaseCase{"OneFortyNineIsRefused", 149, 3, "cmdCompra1", 149, 3, 0, 0},
                    PurchaseCase{"FiveHearts", 400, 3, "cmdCompra3", 50, 8, 350, 5},
                    PurchaseCase{"TenHeartsGoPastTheCap", 600, 10, "cmdCompra4", 0, 20, 600, 5}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
