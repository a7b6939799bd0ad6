#include "platform/sdl/RasterCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/services/WholeFile.h"

namespace eng {
namespace {

constexpr char kMagic[8] = {'P', 'B', 'R', 'A', 'S', 'T', '0', '1'};
constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;
constexpr int kMaxSide = 8192;

std::uint64_t fnv(const void* data, std::size_t size, std::uint64_t h = kFnvOffset) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * kFnvPrime;
    return h;
}

struct Header {
    char magic[8];
    std::uint32_t width;
    std::uint32_t height;
    std::uint64_t checksum;  // of the pixels
};

bool writeAll(int fd, const void* data, std::size_t size) {
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Writes beside the final name, then renames over it.
void writeFile(const std::filesystem::path& folder, const std::filesystem::path& file,
               const Header& header, const std::vector<std::uint8_t>& rgba, unsigned serial) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // A fresh name of this process's own, never a link or an existing file.
    auto temp = file;
    temp += "." + std::to_string(::getpid()) + "-" + std::to_string(serial) + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return;
    bool ok = writeAll(fd, &header, sizeof header) && writeAll(fd, rgba.data(), rgba.size());
    ok = ::close(fd) == 0 && ok;
    if (ok) std::filesystem::rename(temp, file, ec);
    if (!ok || ec) std::filesystem::remove(temp, ec);
}

// Removes the least recently used files (a hit renews a file's time) until the folder holds
// at most `capacity` bytes of them.
void evict(const std::filesystem::path& folder, std::uintmax_t capacity) {
    struct Kept {
        std::filesystem::file_time_type used;
        std::uintmax_t size;
        std::filesystem::path file;
    };
    std::vector<Kept> kept;
    std::uintmax_t total = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->path().extension() != ".rgba") continue;
        std::error_code fileError;
        Kept k{it->last_write_time(fileError), it->file_size(fileError), it->path()};
        if (fileError) continue;
        total += k.size;
        kept.push_back(std::move(k));
    }
    if (total <= capacity) return;
    std::sort(kept.begin(), kept.end(),
              [](const Kept& a, const Kept& b) { return a.used < b.used; });
    for (const Kept& k : kept) {
        if (total <= capacity) break;
        // Another write's eviction may have taken it already.
        if (std::filesystem::remove(k.file, ec) || !ec) total -= k.size;
    }
}

}  // namespace

std::filesystem::path RasterCache::fileFor(std::string_view source, int width, int height) const {
    std::uint64_t h = fnv(source.data(), source.size());
    h = fnv(&width, sizeof width, h);
    h = fnv(&height, sizeof height, h);
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.rgba", static_cast<unsigned long long>(h));
    return folder_ / name;
}

std::optional<RasterCache::Pixels> RasterCache::load(std::string_view source, int width,
                                                     int height) const {
    if (folder_.empty() || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        return std::nullopt;
    }
    const auto file = fileFor(source, width, height);
    // The largest picture's size: anything longer (or no regular file) is no cache file.
    const auto read =
        WholeFile::load(file, sizeof(Header) + std::uintmax_t{4} * kMaxSide * kMaxSide);
    if (read.outcome != WholeFile::Outcome::Read) return std::nullopt;
    auto pixels = decode(read.bytes);
    if (pixels) ::utimensat(AT_FDCWD, file.c_str(), nullptr, 0);
    return pixels;
}

std::optional<RasterCache::Pixels> RasterCache::decode(std::string_view bytes) {
    Header header{};
    if (bytes.size() < sizeof header) return std::nullopt;
    std::memcpy(&header, bytes.data(), sizeof header);
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.width == 0 ||
        header.height == 0 || header.width > kMaxSide || header.height > kMaxSide) {
        return std::nullopt;
    }
    const std::size_t size = std::size_t{header.width} * std::size_t{header.height} * 4;
    if (bytes.size() - sizeof header != size) return std::nullopt;
    const auto* rgba = reinterpret_cast<const std::uint8_t*>(bytes.data()) + sizeof header;
    if (fnv(rgba, size) != header.checksum) return std::nullopt;
    return Pixels{static_cast<int>(header.width), static_cast<int>(header.height),
                  std::vector<std::uint8_t>(rgba, rgba + size)};
}

void RasterCache::store(std::string_view source, int width, int height,
                        const Pixels& pixels) const {
    if (folder_.empty()) return;
    auto file = fileFor(source, width, height);
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.width = static_cast<std::uint32_t>(pixels.width);
    header.height = static_cast<std::uint32_t>(pixels.height);
    header.checksum = fnv(pixels.rgba.data(), pixels.rgba.size());
    static std::atomic<unsigned> written{0};
    const unsigned serial = written++;
    writer_.start(
        [folder = folder_, capacity = capacity_, file, header, rgba = pixels.rgba, serial] {
            writeFile(folder, file, header, rgba, serial);
            evict(folder, capacity);
        });
}

void RasterCache::waitForWrites(std::chrono::milliseconds limit) const {
    writer_.waitIdle(limit);
}

}  // namespace eng
