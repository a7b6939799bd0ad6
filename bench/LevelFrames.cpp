// Frame times of a whole level played in a real window with vsync off: the level opens,
// each question is answered (one of them wrongly), each result popup is closed, and the
// level-complete popup shows. A frame is update, layout, drawing and presenting, timed on
// the wall clock and in CPU time of the process; the level's first frame (the scene's set-up) is
// reported apart. Each pass starts a new window and game; its sprite cache is a new, empty folder
// (cold) or the folder a first, untimed pass filled (warm). Reports the worst frame and the frames
// over 16.7 ms of each pass, as min / median / max over the passes, and where each pass's worst
// frame went: the game's update and layout, the walk that makes the screen's new pictures and
// text (how many), the drawing and the present.
//
//     DISPLAY=:1 ./bench_level_frames [passes]
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Scripts/BotonEtapas.h"
#include "Scripts/GameManager.h"
#include "Scripts/GameTypes.h"
#include "app/ScriptRunner.h"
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

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kBudgetMs = 1000.0 / 60;

// The CPU time of every thread of the process (the driver draws on its own threads): on a
// busy machine the wall clock also counts the time other programs ran.
double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Five questions: the second answered wrongly, every result popup closed with its next button.
std::string levelScript() {
    std::ostringstream s;
    s << "frames 90\n";
    for (int i = 0; i < 5; ++i) {
        if (i > 0) s << "tap cmdSiguiente\nwait 1.9\n";
        s << (i == 1 ? "tap-if opTexto\ntap-if opImagen\n" : "tap OpcionCorrecta\n")
          << "wait 1.7\n";
    }
    s << "wait 3\n";
    return s.str();
}

using Ms = std::chrono::duration<double, std::milli>;

// Where one frame went, in ms, and what it made.
struct Phases {
    double game = 0, walk = 0, draw = 0, present = 0;
    std::uint64_t pictures = 0, texts = 0;
};

struct Pass {
    double firstMs = -1;  // the level's first frame: its scene's set-up, reported apart
    double worstMs = -1;
    int worstFrame = -1;
    double worstCpuMs = -1;
    int overBudget = 0;
    int frames = 0;
    Phases worst;
};

// One level in a new window and game, with its sprite cache in `spriteCache`.
Pass playLevel(const fs::path& spriteCache, std::string& error) {
    eng::ResourceStore resources{PROBETA_DATA_DIR};
    eng::MemoryPreferenceStore prefs;
    eng::FixedDateTime dateTime{eng::LocalDateTime{2026, 1, 1, 0, 0, 0}};
    eng::Settings settings;
    eng::SdlBackend::Options options;
    options.vsync = false;
    options.language = "es";
    options.spriteCache = spriteCache;
    auto backend = eng::SdlBackend::create(resources, options, error);
    if (!backend) return {};
    GameManager::instance() = GameManager();
    GameManagerGuardar::instance() = GameManagerGuardar();
    eng::EngineServices services{backend.get(), &resources, &prefs, &dateTime, &settings, 7, "es"};
    eng::Engine engine(services);
    if (!engine.loadSceneNow("Menu") || !BotonEtapas::PrepararNivel("F1_Nivel1") ||
        !engine.loadSceneNow("Juego")) {
        error = "cannot start the level";
        return {};
    }
    Pass pass;
    ScriptRunner runner(engine, [&](std::vector<eng::InputEvent> events) {
        const auto pictures = backend->sprites().rasterisations() + backend->sprites().diskHits();
        const auto texts = backend->texts().renders();
        auto start = Clock::now();
        const double cpuStart = processCpuMs();
        engine.frame(1.0 / 60, std::move(events));
        double ms = Ms(Clock::now() - start).count();
        if (pass.frames > 0) pass.worstCpuMs = std::max(pass.worstCpuMs, processCpuMs() - cpuStart);
        if (pass.frames == 0) {
            pass.firstMs = ms;
        } else if (ms > pass.worstMs) {
            pass.worstMs = ms;
            pass.worstFrame = pass.frames;
            const auto& t = backend->lastRenderTimes();
            pass.worst = {
                0,
                Ms(t.walk).count(),
                Ms(t.draw).count(),
                Ms(t.present).count(),
                backend->sprites().rasterisations() + backend->sprites().diskHits() - pictures,
                backend->texts().renders() - texts};
            pass.worst.game = ms - pass.worst.walk - pass.worst.draw - pass.worst.present;
        }
        pass.overBudget += pass.frames > 0 && ms > kBudgetMs;
        ++pass.frames;
        return true;
    });
    auto commands = ScriptRunner::parse(levelScript(), error);
    if (!commands || !runner.run(*commands, error)) return {};
    return pass;
}

struct Spread {
    double min = -1, median = -1, max = -1;
};

template <class F>
Spread spread(const std::vector<Pass>& passes, F value) {
    std::vector<double> v;
    for (const Pass& p : passes) v.push_back(value(p));
    std::sort(v.begin(), v.end());
    return v.empty() ? Spread{} : Spread{v.front(), v[v.size() / 2], v.back()};
}

void report(const char* name, const std::vector<Pass>& passes) {
    Spread worst = spread(passes, [](const Pass& p) { return p.worstMs; });
    Spread over = spread(passes, [](const Pass& p) { return p.overBudget; });
    Spread first = spread(passes, [](const Pass& p) { return p.firstMs; });
    Spread cpu = spread(passes, [](const Pass& p) { return p.worstCpuMs; });
    std::printf("%-5s worst frame %6.1f %6.1f %6.1f ms   over 16.7 ms %4.0f %4.0f %4.0f of %d\n",
                name, worst.min, worst.median, worst.max, over.min, over.median, over.max,
                passes.empty() ? 0 : passes.front().frames - 1);
    std::printf("      worst CPU   %6.1f %6.1f %6.1f ms   first frame %6.1f %6.1f %6.1f ms\n",
                cpu.min, cpu.median, cpu.max, first.min, first.median, first.max);
    for (const Pass& p : passes) {
        const Phases& w = p.worst;
        std::printf(
            "      a pass: worst %.1f ms (frame %d: game %.1f, walk %.1f making %llu "
            "pictures and %llu texts, draw %.1f, present %.1f), %d over\n",
            p.worstMs, p.worstFrame, w.game, w.walk, static_cast<unsigned long long>(w.pictures),
            static_cast<unsigned long long>(w.texts), w.draw, w.present, p.overBudget);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY")) {
        std::printf("no DISPLAY: start Xvfb and set DISPLAY to run this benchmark\n");
        return 0;
    }
    const int passes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    eng::Log::setConsoleEnabled(false);
    registerGameTypes();
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // sound is not what is measured
    const fs::path root =
        fs::temp_directory_path() / ("probeta-lbench-" + std::to_string(getpid()));
    const fs::path kept = root / "kept";
    std::string error;
    std::vector<Pass> warm, cold;
    // The first pass fills the kept cache; then cold and warm passes alternate.
    bool ok = playLevel(kept, error).frames > 0;
    for (int i = 0; ok && i < passes; ++i) {
        const fs::path fresh = root / ("cold" + std::to_string(i));
        cold.push_back(playLevel(fresh, error));
        fs::remove_all(fresh);
        warm.push_back(playLevel(kept, error));
        ok = cold.back().frames > 0 && warm.back().frames > 0;
    }
    fs::remove_all(root);
    if (!ok) {
        std::fprintf(stderr, "bench_level_frames: %s\n", error.c_str());
        return 1;
    }
    std::printf("%d passes of a level (sprite cache warm / cold), min / median / max\n", passes);
    report("warm", warm);
    report("cold", cold);
    return 0;
}
