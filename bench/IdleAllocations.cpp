// Counts the heap allocations of idle frames of the real game, headless: the main menu and a
// quiz question waiting for an answer (its clock running). An idle frame should allocate
// nothing. Prints one line per screen and exits non-zero when a frame allocates.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "HeadlessGame.h"
#include "Scripts/BotonEtapas.h"

namespace {

std::atomic<long> allocations{0};

long idleAllocations(HeadlessGame& g, int frames) {
    for (int i = 0; i < 120; ++i) g.engine->frame(1.0 / 60);  // start-up and reveals settle
    long before = allocations.load();
    for (int i = 0; i < frames; ++i) g.engine->frame(1.0 / 60);
    return allocations.load() - before;
}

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
        long n = idleAllocations(g, kFrames);
        std::printf("main menu: %ld allocations in %d idle frames (%.2f per frame)\n", n, kFrames,
                    static_cast<double>(n) / kFrames);
        clean = clean && n == 0;
    }
    {
        HeadlessGame g;
        g.engine->loadSceneNow("Menu");
        BotonEtapas::PrepararNivel("F1_Nivel1");
        g.engine->loadSceneNow("Juego");
        // Ten seconds of a question's clock: under its 25 s, so no time-out popup.
        long n = idleAllocations(g, kFrames);
        std::printf("quiz question: %ld allocations in %d idle frames (%.2f per frame)\n", n,
                    kFrames, static_cast<double>(n) / kFrames);
        clean = clean && n == 0;
    }
    return clean ? 0 : 1;
}
