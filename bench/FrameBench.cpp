// Cost of one frame of a synthetic tree of about 2,000 nodes: components update, layout
// (with layout groups), and hit-testing of the pointer events of a drag.
#include <benchmark/benchmark.h>

#include <string>

#include "HeadlessGame.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace {

// Something that changes every frame, as a clock or a countdown does.
class Ticker : public eng::Component {
  public:
    eng::Text* text = nullptr;
    void onWake() override { text = node().getComponent<eng::Text>(); }
    void onUpdate() override {
        if (text)
            text->color.a = 0.5f + 0.5f * static_cast<float>(engine().clock().frameCount() % 2);
    }
};

struct World : HeadlessGame {
    World() { build(); }

    void build() {
        auto& e = *engine;
        eng::Node* canvas = e.createNode("Canvas");
        canvas->addComponent<eng::Canvas>();
        eng::Node* column = e.createNode("Column", canvas);
        column->rect.stretchToParent();
        column->addComponent<eng::VerticalLayoutGroup>()->spacing = 8;
        // 20 panels x (1 + 1 grid + 24 cells x 4 nodes) ~ 2,000 nodes.
        for (int p = 0; p < 20; ++p) {
            eng::Node* panel = e.createNode("Panel" + std::to_string(p), column);
            panel->rect.sizeDelta = {1080, 90};
            panel->addComponent<eng::Image>()->cornerRadius = 40;
            eng::Node* grid = e.createNode("Grid", panel);
            grid->rect.stretchToParent();
            auto* g = grid->addComponent<eng::GridLayoutGroup>();
            g->cellSize = {40, 40};
            for (int c = 0; c < 24; ++c) {
                eng::Node* cell = e.createNode("Cell" + std::to_string(c), grid);
                cell->addComponent<eng::Image>();
                cell->addComponent<eng::Button>();
                eng::Node* label = e.createNode("Label", cell);
                label->rect.stretchToParent();
                label->addComponent<eng::Text>()->text = "H";
                label->addComponent<Ticker>();
                e.createNode("Star", cell)->addComponent<eng::Image>();
                e.createNode("Lock", cell)->addComponent<eng::Image>();
            }
        }
        e.frame(1.0 / 60);
    }
};

void BM_Frame2000Nodes(benchmark::State& state) {
    World w;
    state.counters["nodes"] = static_cast<double>(w.engine->nodeCount());
    float y = 100;
    for (auto _ : state) {
        y = y > 1800 ? 100 : y + 7;
        std::vector<eng::InputEvent> events{{eng::InputEvent::Kind::PointerMove, {540, y}, {}}};
        w.engine->frame(1.0 / 60, std::move(events));
    }
}
BENCHMARK(BM_Frame2000Nodes)->Unit(benchmark::kMicrosecond);

void BM_HitTest2000Nodes(benchmark::State& state) {
    World w;
    float y = 100;
    for (auto _ : state) {
        y = y > 1800 ? 100 : y + 7;
        benchmark::DoNotOptimize(w.engine->widgets().hitTest({540, y}));
    }
}
BENCHMARK(BM_HitTest2000Nodes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
