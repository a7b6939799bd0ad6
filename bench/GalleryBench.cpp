// Cost of a frame of the gallery scene (every widget kind) in a real window with vsync off:
// update, layout, drawing with the SDL backend and presenting. Skips when there is no
// display; run it under Xvfb (xvfb-run -s "-screen 0 1080x1920x24" ./bench_gallery).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "Scripts/GameTypes.h"
#include "platform/core/Engine.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlSpriteCache.h"
#include "platform/sdl/SdlTextCache.h"
#include "platform/services/FixedDateTime.h"
#include "platform/services/Log.h"
#include "platform/services/MemoryPreferenceStore.h"
#include "platform/services/ResourceStore.h"
#include "platform/services/Settings.h"

namespace {

constexpr const char* kRenderers[] = {"default", "software"};

struct Gallery {
    eng::ResourceStore resources{PROBETA_DATA_DIR};
    eng::MemoryPreferenceStore prefs;
    eng::FixedDateTime dateTime{eng::LocalDateTime{2026, 1, 1, 0, 0, 0}};
    eng::Settings settings;
    std::unique_ptr<eng::SdlBackend> backend;
    std::unique_ptr<eng::Engine> engine;
    std::string error;

    explicit Gallery(const char* renderer) {
        eng::Log::setConsoleEnabled(false);
        registerGameTypes();
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // sound is not what is measured
        eng::SdlBackend::Options options;
        options.vsync = false;
        if (std::string(renderer) != "default") options.renderer = renderer;
        options.language = "es";
        backend = eng::SdlBackend::create(resources, options, error);
        if (!backend) return;
        eng::EngineServices s{backend.get(), &resources, &prefs, &dateTime, &settings, 1, "es"};
        engine = std::make_unique<eng::Engine>(s);
        if (!engine->loadSceneNow("Gallery")) error = "cannot load the Gallery scene";
    }
};

void BM_GalleryFrame(benchmark::State& state) {
    const char* renderer = kRenderers[state.range(0)];
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display: run under Xvfb");
        return;
    }
    Gallery g(renderer);
    if (!g.engine || !g.error.empty()) {
        state.SkipWithError(g.error.c_str());
        return;
    }
    // Warm the caches: the first frames rasterise sprites and set texts.
    for (int i = 0; i < 120; ++i) g.engine->frame(1.0 / 60);
    const auto rastersBefore = g.backend->sprites().rasterisations();
    const auto textsBefore = g.backend->texts().renders();
    for (auto _ : state) g.engine->frame(1.0 / 60);
    const double frames = static_cast<double>(state.iterations());
    state.counters["svg_rasters_per_frame"] =
        static_cast<double>(g.backend->sprites().rasterisations() - rastersBefore) / frames;
    state.counters["text_renders_per_frame"] =
        static_cast<double>(g.backend->texts().renders() - textsBefore) / frames;
    state.SetLabel(g.backend->rendererName());
}
BENCHMARK(BM_GalleryFrame)
    ->ArgName("software")
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
