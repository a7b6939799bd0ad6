// A window of another shape than the portrait canvas: the scene's background and every popup's
// backdrop are drawn over the whole window, while the canvas stays letterboxed for what can be
// pressed and the bars around it take no press.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "GameTest.h"
#include "Scripts/GameManager.h"
#include "Scripts/Menu.h"
#include "Scripts/ScrollSnapt.h"
#include "platform/core/Letterbox.h"
#include "platform/ui/Image.h"
#include "platform/ui/WindowFill.h"

namespace {

using eng::Node;
using eng::Vec2;

struct Backdrop {
    const char* templatePath;
    const char* node;  // under the popup; empty for the popup's own image
};

const Backdrop kBackdrops[] = {
    {"Emergentes/EmerAjustes", "Background"},
    {"Emergentes/EmerCalificanos", "Background"},
    {"Emergentes/EmerColecBloqueado", "Background"},
    {"Emergentes/EmerCompartirAmigos", "Background"},
    {"Emergentes/EmerConexion", "Background"},
    {"Emergentes/EmerConsentimiento", "Background"},
    {"Emergentes/EmerEstadisticas", "Fondo"},
    {"Emergentes/EmerEtapaCompleta", "Fondo"},
    {"Emergentes/EmerInfoColeccionable", "Background"},
    {"Emergentes/EmerNoTienesCorazones", "Background"},
    {"Emergentes/EmerPrCorrecta", "Fondo"},
    {"Emergentes/EmerPrIncorrecta", "Fondo"},
    {"Emergentes/EmerRepaso", "Fondo"},
    {"Emergentes/EmerSalir", "Background"},
    {"Emergentes/EmerTienda", "Background"},
    {"Emergentes/EmerTutoColec", "Background"},
    {"Emergentes/EmergenteMas", "BackgroundEmerMas"},
    {"Varios/AvisoPracticaTerminada", ""},
    {"Varios/AvisoSinPreguntas", ""},
    {"Varios/MenuEleccion", "Fondo"},
    {"Varios/PantallaCarga", ""},
};

class WideWindow : public GameTest {
  protected:
    void openMenu(Vec2 screen) {
        screen_ = screen;
        GameManagerGuardar::instance().mostroMenuEleccion = true;
        h = std::make_unique<EngineHarness>();
        h->backend().setScreenSize(screen);
        ASSERT_TRUE(h->engine().loadSceneNow("Menu"));
        h->advance(1);
    }
    // The window's pixels that `node`'s image is drawn over, or nothing when it is drawn within
    // its canvas only.
    std::optional<eng::Rect> windowFillOf(const Node& node) const {
        const auto* image = node.getComponent<eng::Image>();
        if (!image || !eng::WindowFill::covers(*image, node, eng::kReferenceResolution))
            return std::nullopt;
        const auto lb = eng::Letterbox::fit(eng::kReferenceResolution, screen_);
        const eng::Rect r = eng::WindowFill::area(lb, std::nullopt);
        const Vec2 min = lb.toPixels(r.min()), max = lb.toPixels(r.max());
        return eng::Rect{min.x, min.y, max.x - min.x, max.y - min.y};
    }
    void expectCoversTheWindow(const Node* node, const std::string& what) const {
        ASSERT_NE(node, nullptr) << what;
        auto r = windowFillOf(*node);
        ASSERT_TRUE(r) << what << " is drawn within the canvas only";
        EXPECT_NEAR(r->x, 0, 0.5) << what;
        EXPECT_NEAR(r->y, 0, 0.5) << what;
        EXPECT_NEAR(r->w, screen_.x, 0.5) << what;
        EXPECT_NEAR(r->h, screen_.y, 0.5) << what;
    }

    std::unique_ptr<EngineHarness> h;
    Vec2 screen_;
};

class WindowShapes : public WideWindow, public testing::WithParamInterface<Vec2> {};

TEST_P(WindowShapes, TheBackgroundAndEveryPopupsBackdropCoverTheWholeWindow) {
    openMenu(GetParam());
    expectCoversTheWindow(h->find("Fondo"), "the menu's background");
    // A panel of the screen is not one: it stays on the canvas.
    ASSERT_NE(h->find("FondoBarra"), nullptr);
    EXPECT_FALSE(windowFillOf(*h->find("FondoBarra")));
    for (const Backdrop& b : kBackdrops) {
        Node* popup = h->engine().instantiate(b.templatePath, h->find("Canvas"));
        ASSERT_NE(popup, nullptr) << b.templatePath;
        eng::Handle<Node> opened = popup->handle();
        h->advance(0.5);  // open, past its opening motion
        ASSERT_TRUE(opened) << b.templatePath << " closed itself";
        expectCoversTheWindow(*b.node ? opened.get()->find(b.node) : opened.get(),
                              std::string(b.templatePath) + "'s backdrop");
        h->engine().destroy(*opened.get());
        h->frame();
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowShapes,
                         testing::Values(Vec2{1200, 900}, Vec2{900, 1200}, Vec2{844, 390},
                                         Vec2{390, 844}),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });

// A picture as a background keeps its shape: scaled to cover the whole window, centred on it,
// whatever the shapes of picture and window.
TEST(WindowFillArea, APictureCoversTheWindowInItsOwnShape) {
    struct Case {
        Vec2 screen;
        Vec2 picture;
    } cases[] = {{{1200, 900}, {1080, 1920}},
                 {{1200, 900}, {2000, 500}},
                 {{390, 844}, {1080, 1920}},
                 {{900, 1200}, {400, 400}}};
    for (const Case& c : cases) {
        const auto lb = eng::Letterbox::fit(eng::kReferenceResolution, c.screen);
        const eng::Rect screen = lb.screen();
        const eng::Rect r = eng::WindowFill::area(lb, c.picture);
        const std::string what = std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y) +
                                 " " + std::to_string(c.picture.x) + "x" +
                                 std::to_string(c.picture.y);
        EXPECT_NEAR(r.w / r.h, c.picture.x / c.picture.y, 1e-3) << what;
        EXPECT_LE(r.x, screen.x + 0.01f) << what;
        EXPECT_LE(r.y, screen.y + 0.01f) << what;
        EXPECT_GE(r.x + r.w, screen.x + screen.w - 0.01f) << what;
        EXPECT_GE(r.y + r.h, screen.y + screen.h - 0.01f) << what;
        // Cropped on one axis only: no larger than it must be.
        EXPECT_TRUE(std::fabs(r.w - screen.w) < 0.01f || std::fabs(r.h - screen.h) < 0.01f) << what;
        EXPECT_NEAR(r.center().x, screen.center().x, 0.01) << what;
        EXPECT_NEAR(r.center().y, screen.center().y, 0.01) << what;
    }
}

// The exit popup over the menu on a 1200 x 900 window: a tap in either bar, where its backdrop
// is drawn, leaves it open; a tap on the backdrop within the canvas closes it.
TEST_F(WideWindow, ATapInTheBarsHitsNothingEvenOverABackdrop) {
    openMenu({1200, 900});
    h->back();
    h->frame();
    eng::Handle<Node> popup =
        h->find("EmerSalir") ? h->find("EmerSalir")->handle() : eng::Handle<Node>();
    ASSERT_TRUE(popup) << "Back did not open the exit popup";
    h->advance(0.5);
    for (Vec2 bar : {Vec2{-300, 960}, Vec2{1380, 960}, Vec2{-10, 40}}) {
        EXPECT_EQ(h->engine().widgets().hitTest(bar), nullptr) << bar.x << "," << bar.y;
        h->pressAt(bar);
        h->releaseAt(bar);
        h->frame();
        EXPECT_TRUE(popup) << "a tap at " << bar.x << "," << bar.y << " closed the popup";
    }
    h->pressAt({30, 960});
    h->releaseAt({30, 960});
    h->frame();
    EXPECT_FALSE(popup) << "a tap on the backdrop within the canvas did not close the popup";
}

// The menu's carousel reaches into the bars beside the canvas: a tap on a neighbouring card
// there brings it to the middle as a swipe would, a tap on the middle card opens its phase,
// and every other tap in the bars hits nothing, a locked neighbour's "Watch" button included.
// On a phone the screen's edge cuts the neighbour, and a tap on what shows of it moves the
// carousel alike.
struct CarouselTap {
    const char* name;
    Vec2 screen;
    int card;                    // tapped at this card's centre, or -1: at `at`
    Vec2 at;                     // canvas units
    int selected;                // afterwards, unless
    bool opens;                  // the tap opens the middle card's phase (the menu closes)
    const char* part = nullptr;  // tapped at this node of the card instead of its centre
    int from = 0;                // the card in the middle before the tap
    const char* video = "";      // the phase whose unlocking video the tap asks for
};

void PrintTo(const CarouselTap& c, std::ostream* os) {
    *os << c.name;
}

class CarouselTaps : public WideWindow, public testing::WithParamInterface<CarouselTap> {};

TEST_P(CarouselTaps, OnlyTheCarouselTakesATapInTheBars) {
    const CarouselTap& c = GetParam();
    openMenu(c.screen);
    auto* carousel = h->engine().findComponent<ScrollSnapt>();
    ASSERT_NE(carousel, nullptr);
    for (int i = 0; i < c.from; ++i) carousel->NextObjeto();
    h->advance(1);
    ASSERT_EQ(carousel->objetoSeleccionado, c.from);
    Node* strip = carousel->contenedor.get();
    ASSERT_NE(strip, nullptr);
    h->engine().updateLayout();
    Node* card = c.card >= 0 ? strip->child(c.card) : nullptr;
    if (card && c.part) card = card->find(c.part);
    ASSERT_TRUE(c.card < 0 || card) << "no " << c.part << " on card " << c.card;
    ASSERT_TRUE(!card || card->activeInHierarchy()) << "the tapped part is hidden";
    const Vec2 at = card ? card->rect.world.center() : c.at;
    GameManager::instance().nombreKeyfase.clear();
    const eng::Handle<Node> menu = carousel->node().handle();
    h->pressAt(at);
    h->releaseAt(at);
    h->frame();
    EXPECT_EQ(GameManager::instance().nombreKeyfase, c.opens ? "Fase1" : "");
    if (c.opens) {
        EXPECT_FALSE(menu) << "the menu stayed";
        return;
    }
    ASSERT_TRUE(menu) << "the menu closed";
    EXPECT_EQ(carousel->objetoSeleccionado, c.selected);
    const Menu* m = h->engine().findComponent<Menu>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->nameFaseVideo, c.video);
}

INSTANTIATE_TEST_SUITE_P(
    Menu, CarouselTaps,
    testing::Values(
        CarouselTap{"WideNeighbourInTheBar", {1200, 900}, 1, {}, 1, false},
        CarouselTap{"WideNeighboursWatchButton", {1200, 900}, 1, {}, 1, false, "cmdVerVideo"},
        CarouselTap{"WideMiddleLockedCardsWatchButton",
                    {1200, 900},
                    1,
                    {},
                    1,
                    false,
                    "cmdVerVideo",
                    1,
                    "Fase2"},
        CarouselTap{"WideFarCardAtTheWindowsEdge", {1200, 900}, -1, {1790, 980}, 1, false},
        CarouselTap{"WideMiddleCard", {1200, 900}, 0, {}, 0, true},
        CarouselTap{"WideBarAboveTheCards", {1200, 900}, -1, {1240, 400}, 0, false},
        CarouselTap{"WideBarBesideTheHud", {1200, 900}, -1, {1240, 90}, 0, false},
        CarouselTap{"WideBarBesideTheNavigation", {1200, 900}, -1, {-200, 1700}, 0, false},
        CarouselTap{"WideBarLeftOfTheFirstCard", {1200, 900}, -1, {-200, 980}, 0, false},
        CarouselTap{"PhoneNeighboursEdge", {360, 640}, -1, {1060, 980}, 1, false},
        CarouselTap{"PhoneMiddleCard", {360, 640}, 0, {}, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
