#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/services/WorkerThread.h"

namespace eng {

// Rasterised pictures kept on disk between runs, so a start draws its first screen without
// rasterising SVG again. A file is named by a hash of the picture's bytes and the pixel size
// asked for (the rasteriser may round a side up by one) and holds the pixels (RGBA, 8 bits each)
// with a checksum: a damaged, cut or foreign file reads as absent. Files are written beside their
// final name and renamed over it on the cache's own writer thread, so a frame never waits for the
// disk to write, and a crash leaves no half file under a real name. The folder is held within a
// size limit: after each write the least recently used files go.
class RasterCache {
  public:
    struct Pixels {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;
    };

    static constexpr std::uintmax_t kDefaultCapacity = 64u << 20;

    // An empty folder turns the cache off.
    explicit RasterCache(std::filesystem::path folder, std::uintmax_t capacity = kDefaultCapacity)
        : folder_(std::move(folder)), capacity_(capacity) {}

    // The pixels kept for `source` asked for at width x height, at the size they came out; a
    // hit counts as a use.
    std::optional<Pixels> load(std::string_view source, int width, int height) const;
    // The pixels of a cache file's bytes, or nothing for a damaged, cut or foreign one.
    static std::optional<Pixels> decode(std::string_view bytes);
    void store(std::string_view source, int width, int height, const Pixels& pixels) const;

    // Waits (at most `limit`) for the files being written; at exit, so the next start finds
    // what this one rasterised. What is still queued when the cache goes is not written.
    void waitForWrites(std::chrono::milliseconds limit) const;

    // The file that holds `source` at that size (tests damage it).
    std::filesystem::path fileFor(std::string_view source, int width, int height) const;

  private:
    std::filesystem::path folder_;
    std::uintmax_t capacity_;
    mutable WorkerThread writer_;
};

}  // namespace eng
