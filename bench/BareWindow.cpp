// The floor the game's start-up is measured against: a bare SDL program that opens a
// 540x960 window with a renderer, presents one cleared frame and quits. It prints the same
// line as the game when its first frame is shown.
//
// `bench_bare_window N` draws N textured quads (of N small textures) before that present:
// what a driver that compiles its drawing states costs a first frame that draws anything.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// N quads side by side, each of a texture of its own, in one state: blended, unfiltered.
void drawQuads(SDL_Renderer* renderer, int count) {
    std::vector<SDL_Texture*> textures;
    const std::vector<Uint32> texels(61 * 37, 0xC0804020u);
    for (int i = 0; i < count; ++i) {
        SDL_Texture* t =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 61, 37);
        if (!t) break;
        SDL_UpdateTexture(t, nullptr, texels.data(), 61 * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        const SDL_Rect at{10 + 70 * (i % 7), 10 + 50 * (i / 7), 61, 37};
        SDL_RenderCopy(renderer, t, nullptr, &at);
        textures.push_back(t);
    }
    SDL_RenderFlush(renderer);
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
}

}  // namespace

int main(int argc, char** argv) {
    const int quads = argc > 1 ? std::max(0, std::atoi(argv[1])) : 0;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bare window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
            : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bare window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(renderer, 0x0B, 0x13, 0x26, 255);
    SDL_RenderClear(renderer);
    drawQuads(renderer, quads);
    SDL_RenderPresent(renderer);
    std::fprintf(stderr, "[info] first frame shown\n");
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
