#if PROBETA_SDL

#include <SDL.h>
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "platform/sdl/SdlSpriteCache.h"
#include "platform/services/ResourceStore.h"

namespace {

// A software renderer on a plain surface: the cache is tested without a display.
class SpriteCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_.write(
            "img/disc.svg",
            "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\" width=\"100\" "
            "height=\"100\"><circle cx=\"50\" cy=\"50\" r=\"40\" fill=\"#FB484D\"/></svg>");
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface_, nullptr) << SDL_GetError();
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        store_ = std::make_unique<eng::ResourceStore>(dir_.path());
        cache_ = std::make_unique<eng::SdlSpriteCache>(renderer_, *store_);
    }
    void TearDown() override {
        cache_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) cache_->endFrame();
    }

    TempDir dir_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<eng::ResourceStore> store_;
    std::unique_ptr<eng::SdlSpriteCache> cache_;
};

TEST_F(SpriteCacheTest, AStillSpriteIsRasterisedOnceAtItsExactSize) {
    auto first = cache_->get("img/disc", {100, 100});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width, 100);
    EXPECT_EQ(first->height, 100);
    for (int i = 0; i < 60; ++i) {
        frames(1);
        ASSERT_TRUE(cache_->get("img/disc", {100, 100}));
    }
    EXPECT_EQ(cache_->rasterisations(), 1u);
    EXPECT_EQ(cache_->size(), 1u);
}

TEST_F(SpriteCacheTest, ASpriteChangingSizeReusesRoundedSizes) {
    ASSERT_TRUE(cache_->get("img/disc", {100, 100}));
    const struct {
        float drawn;
        int rasterised;
    } steps[] = {{101, 104}, {103, 104}, {104, 104}, {108, 112}, {112, 112}};
    for (const auto& step : steps) {
        frames(1);
        auto s = cache_->get("img/disc", {step.drawn, step.drawn});
        ASSERT_TRUE(s);
        EXPECT_EQ(s->width, step.rasterised) << step.drawn;
    }
    EXPECT_EQ(cache_->rasterisations(), 3u);
}

}  // namespace

#endif  // PROBETA_SDL
