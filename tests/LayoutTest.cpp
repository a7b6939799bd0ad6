#include <gtest/gtest.h>

#include <optional>

#include "EngineHarness.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace {

using eng::Node;
using eng::Rect;

class Layout : public testing::Test {
  protected:
    Node* box(const std::string& name, Node* parent, eng::Vec2 size) {
        Node* n = h.engine().createNode(name, parent);
        n->rect.sizeDelta = size;
        return n;
    }
    TempDir dir;
    EngineHarness h{dir.path()};
};

TEST_F(Layout, AnchorsPivotAndScaleGiveCanvasRectangles) {
    Node* canvas = h.engine().createNode("Canvas");
    canvas->addComponent<eng::Canvas>();
    Node* stretched = h.engine().createNode("Stretched", canvas);
    stretched->rect.anchorMin = {0, 0};
    stretched->rect.anchorMax = {1, 1};
    stretched->rect.sizeDelta = {-96, -96};  // 48 margin on each side
    Node* corner = box("Corner", stretched, {200, 100});
    corner->rect.anchorMin = corner->rect.anchorMax = {1, 0};
    corner->rect.pivot = {1, 0};
    corner->rect.anchoredPosition = {-10, 20};
    Node* scaled = box("Scaled", canvas, {100, 100});
    scaled->rect.scale = {2, 2};
    h.engine().updateLayout();
    EXPECT_EQ(stretched->rect.world, (Rect{48, 48, 984, 1824}));
    EXPECT_EQ(corner->rect.world, (Rect{48 + 984 - 10 - 200, 48 + 20, 200, 100}));
    EXPECT_EQ(scaled->rect.world, (Rect{440, 860, 200, 200}));
}

TEST_F(Layout, LinearGroupsPlaceChildrenInOrderSkippingInactiveOnes) {
    Node* column = box("Column", nullptr, {600, 1000});
    auto* v = column->addComponent<eng::VerticalLayoutGroup>();
    v->spacing = 24;
    v->padding = {10, 20, 10, 20};
    box("A", column, {100, 150});
    box("Gone", column, {100, 999})->setActive(false);
    box("B", column, {100, 200});
    Node* row = box("Row", nullptr, {1000, 100});
    auto* hz = row->addComponent<eng::HorizontalLayoutGroup>();
    hz->spacing = 10;
    hz->controlCrossSize = false;
    hz->childAlignment = eng::Alignment::Right;
    box("X", row, {100, 50});
    box("Y", row, {200, 50});
    h.engine().updateLayout();
    EXPECT_EQ(h.find("A")->rect.local, (Rect{10, 20, 580, 150}));
    EXPECT_EQ(h.find("B")->rect.local, (Rect{10, 20 + 150 + 24, 580, 200}));
    EXPECT_EQ(h.find("X")->rect.local, (Rect{1000 - 310, 25, 100, 50}));
    EXPECT_EQ(h.find("Y")->rect.local, (Rect{1000 - 200, 25, 200, 50}));
}

TEST_F(Layout, GridFillsRowsAndAFitterSizesToIt) {
    Node* grid = box("Grid", nullptr, {700, 0});
    auto* g = grid->addComponent<eng::GridLayoutGroup>();
    g->cellSize = {200, 100};
    g->spacing = {30, 20};
    g->constraint = eng::GridLayoutGroup::Constraint::FixedColumns;
    g->constraintCount = 3;
    grid->addComponent<eng::ContentSizeFitter>();
    for (int i = 0; i < 7; ++i) box("Cell" + std::to_string(i), grid, {1, 1});
    h.engine().updateLayout();
    EXPECT_EQ(h.find("Cell0")->rect.local, (Rect{0, 0, 200, 100}));
    EXPECT_EQ(h.find("Cell2")->rect.local, (Rect{460, 0, 200, 100}));
    EXPECT_EQ(h.find("Cell3")->rect.local, (Rect{0, 120, 200, 100}));
    EXPECT_EQ(h.find("Cell6")->rect.local, (Rect{0, 240, 200, 100}));
    EXPECT_FLOAT_EQ(grid->rect.local.h, 340);
    // Centred, the short last row is centred under the full ones.
    g->childAlignment = eng::Alignment::Top;
    h.engine().updateLayout();
    EXPECT_EQ(h.find("Cell0")->rect.local, (Rect{20, 0, 200, 100}));
    EXPECT_EQ(h.find("Cell6")->rect.local, (Rect{20 + 230, 240, 200, 100}));
}

// The counters of the HUD stand in the same place, on one line, on every screen that has them.
TEST(HudLayout, TheCountersSitAlikeOnEveryScreen) {
    EngineHarness h;
    std::optional<Rect> hearts, coins;
    for (const char* scene : {"Menu", "Etapas", "Coleccionables"}) {
        ASSERT_TRUE(h.engine().loadSceneNow(scene)) << scene;
        h.frames(2);
        h.engine().updateLayout();
        Node* v = h.find("txtVidasHud");
        Node* m = h.find("txtMonedaHud");
        ASSERT_TRUE(v && m) << scene;
        EXPECT_FLOAT_EQ(v->rect.world.center().y, m->rect.world.center().y) << scene;
        if (!hearts) hearts = v->rect.world, coins = m->rect.world;
        EXPECT_EQ(v->rect.world, *hearts) << scene;
        EXPECT_EQ(m->rect.world, *coins) << scene;
        // The countdown reads at the smallest interface size.
        EXPECT_GE(h.find("txtTiempoVidas")->getComponent<eng::Text>()->fontSize, 36) << scene;
    }
}

}  // namespace
