#if PROBETA_SDL

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>
#include <tuple>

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

template <class Pred>
bool eventually(Pred pred) {
    for (int i = 0; i < 500 && !pred(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return pred();
}

// Pictures rasterised once are read back from disk by the next run, which then needs no
// image library at all, and a damaged file is never shown: it is rasterised again.
TEST_F(SpriteCacheTest, RasterisedPicturesAreKeptOnDiskAndDamagedOnesRedone) {
    auto folder = dir_.path() / "cache";
    auto run = [&] {
        eng::SdlSpriteCache cache(renderer_, *store_, folder);
        auto sprite = cache.get("img/disc", {100, 100});
        EXPECT_TRUE(sprite);
        if (sprite) {
            EXPECT_EQ(sprite->width, 100);
        }
        return std::tuple{cache.rasterisations(), cache.diskHits(), cache.imageLibraryLoaded()};
    };
    using Outcome = std::tuple<std::uint64_t, std::uint64_t, bool>;
    EXPECT_EQ(run(), (Outcome{1, 0, true}));
    std::ifstream in(dir_.path() / "img/disc.svg", std::ios::binary);
    const std::string svg((std::istreambuf_iterator<char>(in)), {});
    eng::RasterCache disk(folder);
    auto file = disk.fileFor(svg, 100, 100);
    ASSERT_TRUE(eventually([&] { return std::filesystem::exists(file); }));
    EXPECT_EQ(run(), (Outcome{0, 1, false}));

    const struct {
        const char* name;
        std::function<void()> damage;
    } damages[] = {
        {"a flipped pixel byte",
         [&] {
             std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(100);
             f.put('\x5A');
         }},
        {"cut short", [&] { std::filesystem::resize_file(file, 1000); }},
        {"empty", [&] { std::filesystem::resize_file(file, 0); }},
    };
    for (const auto& d : damages) {
        ASSERT_TRUE(eventually([&] { return disk.load(svg, 100, 100).has_value(); })) << d.name;
        d.damage();
        EXPECT_FALSE(disk.load(svg, 100, 100)) << d.name;
        EXPECT_EQ(run(), (Outcome{1, 0, true})) << d.name;
    }
}

// The rasteriser rounds some sizes up by a pixel (112 asked of a 420-wide picture gives 113):
// those pictures are kept under the size asked for, so the next run finds them too.
TEST_F(SpriteCacheTest, APictureRasterisedAPixelLargerIsKeptOnDiskToo) {
    dir_.write("img/big.svg",
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"420\" height=\"420\" "
               "viewBox=\"0 0 256 256\"><rect x=\"20\" y=\"20\" width=\"200\" "
               "height=\"200\" fill=\"#33A0FF\"/></svg>");
    eng::ResourceStore store(dir_.path());  // the fixture's store was indexed before the file
    auto folder = dir_.path() / "cache";
    auto run = [&] {
        eng::SdlSpriteCache cache(renderer_, store, folder);
        auto sprite = cache.get("img/big", {112, 112});
        return std::tuple{sprite ? sprite->width : 0, cache.rasterisations(), cache.diskHits()};
    };
    using Outcome = std::tuple<int, std::uint64_t, std::uint64_t>;
    const auto first = run();
    ASSERT_EQ(std::get<0>(first), 113) << "the rasteriser no longer rounds this size up";
    EXPECT_EQ(first, (Outcome{113, 1, 0}));
    eng::RasterCache disk(folder);
    std::ifstream in(dir_.path() / "img/big.svg", std::ios::binary);
    const std::string svg((std::istreambuf_iterator<char>(in)), {});
    ASSERT_TRUE(eventually([&] { return std::filesystem::exists(disk.fileFor(svg, 112, 112)); }));
    EXPECT_EQ(run(), (Outcome{113, 0, 1}));
}

// A picture that does not fit in a pass's budget is put off, not taken for a broken one: the
// next pass makes it, and what was made already is drawn without asking the budget.
TEST_F(SpriteCacheTest, APictureBeyondTheBudgetIsMadeInALaterPass) {
    eng::RasterBudget::Clock::time_point now{};
    eng::RasterBudget budget(std::chrono::milliseconds(6), [&] { return now; });
    eng::SdlSpriteCache cache(renderer_, *store_, {}, &budget);
    budget.start();
    ASSERT_TRUE(cache.get("img/disc", {100, 100}));
    now += std::chrono::milliseconds(10);
    EXPECT_FALSE(cache.get("img/disc", {50, 50})) << "made past the budget";
    EXPECT_TRUE(cache.get("img/disc", {100, 100})) << "a picture made already needs no budget";
    EXPECT_TRUE(budget.incomplete());
    EXPECT_EQ(cache.rasterisations(), 1u);

    for (int i = 0; i < 30; ++i) cache.endFrame();  // no longer changing size: exact sizes
    budget.start();
    auto later = cache.get("img/disc", {50, 50});
    ASSERT_TRUE(later) << "a put-off picture must not count as broken";
    EXPECT_EQ(later->width, 50);
    EXPECT_FALSE(budget.incomplete());
    EXPECT_EQ(cache.rasterisations(), 2u);
}

// A picture made ahead is there at its first draw and stays made while it is expected, drawn
// or not; a missing one is neither made nor tried again, and one no longer expected is freed.
TEST_F(SpriteCacheTest, APictureMadeAheadIsThereAtItsFirstDrawAndStaysWhileExpected) {
    const eng::ExpectedPicture expected[] = {{"img/disc", {50, 50}}, {"img/missing", {10, 10}}};
    cache_->expect(expected);
    EXPECT_TRUE(cache_->prepareNext(2)) << "the disc, at two pixels a unit";
    EXPECT_FALSE(cache_->prepareNext(2)) << "a missing picture is not made, nor tried again";
    for (int i = 0; i < 200; ++i) {
        frames(1);
        cache_->prepareNext(2);
    }
    auto drawn = cache_->get("img/disc", {100, 100});
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->width, 100);
    EXPECT_EQ(cache_->rasterisations(), 1u) << "an expected picture was freed and made again";

    cache_->expect({});
    frames(300);
    EXPECT_EQ(cache_->size(), 0u) << "a picture no longer expected nor drawn is kept";
}

}  // namespace

#endif  // PROBETA_SDL
