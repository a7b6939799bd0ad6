#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "EngineHarness.h"
#include "FreshProcess.h"
#include "Scripts/DentroEmergente.h"
#include "Scripts/Emergentes.h"
#include "Scripts/GameManager.h"
#include "Scripts/Traducir.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using eng::Node;
using eng::Rect;

constexpr float kMargin = 16;  // air around a notice
constexpr float kOuter = 48;   // a card's inner margin

Rect grown(const Rect& r, float by) {
    return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by};
}

bool overlaps(const Rect& a, const Rect& b) {
    Rect i = a.intersect(b);
    return i.w > 0 && i.h > 0;
}

bool inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Every way the game shares, each with the button that does it.
struct ShareCase {
    const char* name;
    std::function<void(EngineHarness&)> open;
    const char* button;
};

class Share : public testing::TestWithParam<ShareCase> {
  protected:
    void SetUp() override { freshProcess(); }
};

Emergentes& popups(EngineHarness& h) {
    return *h.engine().findComponent<Emergentes>();
}

// One feedback for every share: the text reaches the clipboard and the same notice says so,
// readable, in the canvas, and clear of the open popup's card edges by a margin.
TEST_P(Share, CopiesAndSaysSoBesideThePopup) {
    EngineHarness h;
    ASSERT_TRUE(h.engine().loadSceneNow("Menu"));
    h.advance(1.0);
    ASSERT_TRUE(h.tap("cmdEmpezarFase1"));
    h.advance(1.0);
    GetParam().open(h);
    h.advance(1.0);
    ASSERT_TRUE(h.tap(GetParam().button));
    h.frames(3);

    EXPECT_NE(h.backend().clipboard().find(GameManager::instance().pathRate), std::string::npos);
    Node* notice = h.find("Aviso");
    ASSERT_NE(notice, nullptr);
    auto* text = notice->getComponentInChildren<eng::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, Traducir::TraducirPalabra("Texto copiado"));
    EXPECT_GE(text->fontSize, 36);

    const Rect shown = notice->rect.world;
    EXPECT_TRUE(inside(shown, h.find("Canvas")->rect.world));
    for (const DentroEmergente* popup : h.engine().findComponents<DentroEmergente>()) {
        const Node* card = popup->node().find("Panel");
        if (!card) card = popup->node().find("Fondo/Tarjeta");
        ASSERT_NE(card, nullptr) << popup->node().name;
        const Rect c = card->rect.world;
        EXPECT_TRUE(inside(grown(shown, kMargin), c) || !overlaps(grown(shown, kMargin), c))
            << popup->node().name << ": notice at " << shown.y << ".." << shown.y + shown.h
            << ", card at " << c.y << ".." << c.y + c.h;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryShare, Share,
    testing::Values(
        ShareCase{"MoreMenu", [](EngineHarness& h) { popups(h).EmerMas(); }, "cmdCompartirMas"},
        ShareCase{"TellFriends",
                  [](EngineHarness& h) {
                      h.engine().instantiate("Emergentes/EmerCompartirAmigos", h.find("Canvas"));
                  },
                  "cmdCompartir"},
        ShareCase{"LevelComplete",
                  [](EngineHarness& h) {
                      h.engine().instantiate("Emergentes/EmerEtapaCompleta", h.find("Canvas"));
                  },
                  "cmdCompartirLogro"}),
    [](const testing::TestParamInfo<ShareCase>& info) { return std::string(info.param.name); });

// The level-complete popup's buttons keep the card's inner margin, and its share button reads
// in the size of the level list's button beside it, not smaller.
TEST(SharePopup, TheLevelCompleteButtonsKeepTheCardMarginAndOneSize) {
    freshProcess();
    EngineHarness h;
    ASSERT_TRUE(h.engine().loadSceneNow("Menu"));
    Node* popup = h.engine().instantiate("Emergentes/EmerEtapaCompleta", h.find("Canvas"));
    ASSERT_NE(popup, nullptr);
    h.advance(1.0);
    const Rect card = popup->find("Fondo/Tarjeta")->rect.world;
    const Rect margin{card.x + kOuter, card.y + kOuter, card.w - 2 * kOuter, card.h - 2 * kOuter};
    for (const char* name : {"cmdSiguiente", "cmdEtapas", "cmdRepaso", "cmdCompartirLogro"}) {
        const Rect b = popup->find(std::string("Contenido/") + name)->rect.world;
        EXPECT_TRUE(inside(b, margin)) << name << " at " << b.y << ".." << b.y + b.h << ", card at "
                                       << card.y << ".." << card.y + card.h;
        EXPECT_GE(b.h, 120) << name;
    }
    auto size = [&](const char* path) {
        return popup->find(path)->getComponent<eng::Text>()->fontSize;
    };
    EXPECT_EQ(size("Contenido/cmdCompartirLogro/txtCompartirLogro"),
              size("Contenido/cmdEtapas/txtEtapas"));
}

}  // namespace
