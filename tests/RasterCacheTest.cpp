#if PROBETA_SDL

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "EngineHarness.h"
#include "platform/sdl/RasterCache.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

const eng::RasterCache::Pixels kPicture{16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 7)};
constexpr std::uintmax_t kFileSize = 24 + 16 * 16 * 4;  // header and pixels

class RasterCacheTest : public testing::Test {
  protected:
    void store(const char* source) {
        cache.store(source, 16, 16, kPicture);
        cache.waitForWrites(5s);
    }
    bool kept(const char* source) const { return fs::exists(cache.fileFor(source, 16, 16)); }
    std::uintmax_t folderSize() const {
        std::uintmax_t total = 0;
        for (const auto& e : fs::directory_iterator(dir.path())) total += e.file_size();
        return total;
    }
    TempDir dir;
    eng::RasterCache cache{dir.path(), 3 * kFileSize};
};

// The folder stays within its limit; the pictures used longest ago go first, and reading
// one counts as using it.
TEST_F(RasterCacheTest, KeepsWithinItsLimitDroppingTheLeastRecentlyUsed) {
    const auto past = fs::file_time_type::clock::now() - 1h;
    int minute = 0;
    for (const char* source : {"a", "b", "c"}) {
        store(source);
        fs::last_write_time(cache.fileFor(source, 16, 16), past + std::chrono::minutes(minute++));
    }
    ASSERT_TRUE(cache.load("a", 16, 16));
    store("d");
    EXPECT_TRUE(kept("a"));
    EXPECT_FALSE(kept("b"));
    EXPECT_TRUE(kept("c"));
    EXPECT_TRUE(kept("d"));
    EXPECT_LE(folderSize(), 3 * kFileSize);
    EXPECT_EQ(cache.load("d", 16, 16)->rgba, kPicture.rgba);
}

// What holds a picture's name but is no regular file reads as absent, at once.
TEST_F(RasterCacheTest, AFifoUnderAPictureNameReadsAsAbsent) {
    ASSERT_EQ(::mkfifo(cache.fileFor("a", 16, 16).c_str(), 0600), 0);
    EXPECT_FALSE(cache.load("a", 16, 16));
}

}  // namespace

#endif  // PROBETA_SDL
