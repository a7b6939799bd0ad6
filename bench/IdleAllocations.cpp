// Counts the heap allocations of idle frames of the real game, headless: the main menu, a
// quiz question waiting for an answer (its clock running), the consent form, and the house
// banner between two of its tips. An idle frame should allocate nothing. Prints one line per
// screen and exits non-zero when a frame allocates.
#include <unistd.h>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "HeadlessGame.h"
#include "Scripts/BotonEtapas.h"
#include "platform/ads/HouseAdLayer.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/ads/LocalConsentService.h"

namespace {

std::atomic<long> allocations{0};

long idleAllocations(HeadlessGame& g, int frames, int settle = 120) {
    for (int i = 0; i < settle; ++i) g.engine->frame(1.0 / 60);  // start-up and reveals settle
    long before = allocations.load();
    for (int i = 0; i < frames; ++i) g.engine->frame(1.0 / 60);
    return allocations.load() - before;
}

bool report(const char* screen, long n, int frames) {
    std::printf("%s: %ld allocations in %d idle frames (%.2f per frame)\n", screen, n, frames,
                static_cast<double>(n) / frames);
    return n == 0;
}

// The house ads with the consent kept in a scratch file: absent, the form asks.
struct HouseAds {
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("probeta-bench-consent-" + std::to_string(::getpid()) + ".json");
    eng::HouseAdNetwork network{eng::HouseAdNetwork::Options{}};
    eng::LocalConsentService consent;
    explicit HouseAds(bool answered) : consent((answered ? write() : file), true, std::nullopt) {}
    ~HouseAds() { std::filesystem::remove(file); }
    const std::filesystem::path& write() {
        std::FILE* f = std::fopen(file.c_str(), "w");
        if (f) {
            std::fputs("{\"personalizados\": false}", f);
            std::fclose(f);
        }
        return file;
    }
};

}  // namespace

// The counting allocator pairs malloc with free; GCC cannot see that through inlining.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

int main() {
    constexpr int kFrames = 600;
    bool clean = true;
    {
        HeadlessGame g;
        g.engine->loadSceneNow("Menu");
        clean = report("main menu", idleAllocations(g, kFrames), kFrames) && clean;
    }
    {
        HeadlessGame g;
        g.engine->loadSceneNow("Menu");
        BotonEtapas::PrepararNivel("F1_Nivel1");
        g.engine->loadSceneNow("Juego");
        // Ten seconds of a question's clock: under its 25 s, so no time-out popup.
        clean = report("quiz question", idleAllocations(g, kFrames), kFrames) && clean;
    }
    {
        HouseAds house(false);
        HeadlessGame g(&house.network, &house.consent);
        house.network.attach(*g.engine);
        g.engine->loadSceneNow("Menu");
        for (int i = 0; i < 120; ++i) g.engine->frame(1.0 / 60);
        clean = report("consent form", idleAllocations(g, 420, 420), 420) && clean;
    }
    {
        // The tips change every 8 s: from one change (at 8 s) to just before the next.
        HouseAds house(true);
        HeadlessGame g(&house.network, &house.consent);
        house.network.attach(*g.engine);
        g.engine->loadSceneNow("Menu");
        for (int i = 0; i < 120; ++i) g.engine->frame(1.0 / 60);
        if (auto* layer = g.engine->findComponent<eng::HouseAdLayer>()) layer->closeCard();
        constexpr int kBetweenTips = 420;
        clean =
            report("house banner", idleAllocations(g, kBetweenTips, 420), kBetweenTips) && clean;
    }
    return clean ? 0 : 1;
}
