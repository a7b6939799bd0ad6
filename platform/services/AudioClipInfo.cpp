#include "platform/services/AudioClipInfo.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace eng {
namespace {

std::uint32_t le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint64_t le64(const unsigned char* p) {
    return static_cast<std::uint64_t>(le32(p)) | static_cast<std::uint64_t>(le32(p + 4)) << 32;
}

std::optional<float> wavLength(std::ifstream& in, std::uint64_t fileSize) {
    unsigned char riff[12];
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(riff), sizeof riff)) return std::nullopt;
    if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }
    std::uint32_t byteRate = 0;
    std::uint64_t at = 12;
    while (at + 8 <= fileSize) {
        unsigned char chunk[16];
        in.seekg(static_cast<std::streamoff>(at));
        if (!in.read(reinterpret_cast<char*>(chunk), 8)) return std::nullopt;
        std::uint64_t size = le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || !in.read(reinterpret_cast<char*>(chunk), 16)) return std::nullopt;
            byteRate = le32(chunk + 8);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (byteRate == 0) return std::nullopt;
            // Streamed files leave the size unset: the data runs to the end of the file.
            std::uint64_t available = fileSize - (at + 8);
            if (size == 0xFFFFFFFFu || size > available) size = available;
            return static_cast<float>(static_cast<double>(size) / byteRate);
        }
        at += 8 + size + (size & 1);  // chunks are padded to an even size
    }
    return std::nullopt;
}

std::optional<float> oggLength(std::ifstream& in, std::uint64_t fileSize) {
    // The codec's identification header is in the first page.
    std::vector<unsigned char> head(
        static_cast<std::size_t>(std::min<std::uint64_t>(fileSize, 4096)));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()))) {
        return std::nullopt;
    }
    if (head.size() < 28 || std::memcmp(head.data(), "OggS", 4) != 0) return std::nullopt;
    std::string text(head.begin(), head.end());
    double rate = 0;
    double preSkip = 0;
    if (auto v = text.find("\x01vorbis"); v != std::string::npos && v + 16 <= head.size()) {
        rate = le32(head.data() + v + 12);
    } else if (auto o = text.find("OpusHead"); o != std::string::npos && o + 12 <= head.size()) {
        rate = 48000;  // Opus granule positions always count 48 kHz samples
        preSkip = head[o + 10] | head[o + 11] << 8;
    }
    if (rate <= 0) return std::nullopt;

    // The last page's granule position is the stream's length in samples.
    std::uint64_t tailSize = std::min<std::uint64_t>(fileSize, 65536);
    std::vector<unsigned char> tail(static_cast<std::size_t>(tailSize));
    in.seekg(static_cast<std::streamoff>(fileSize - tailSize));
    if (!in.read(reinterpret_cast<char*>(tail.data()), static_cast<std::streamsize>(tailSize))) {
        return std::nullopt;
    }
    for (std::size_t i = tail.size() >= 14 ? tail.size() - 14 : 0;; --i) {
        if (std::memcmp(tail.data() + i, "OggS", 4) == 0) {
            std::uint64_t granule = le64(tail.data() + i + 6);
            double samples = static_cast<double>(granule) - preSkip;
            return static_cast<float>(samples > 0 ? samples / rate : 0);
        }
        if (i == 0) break;
    }
    return std::nullopt;
}

}  // namespace

std::optional<float> readClipLength(const std::filesystem::path& file) {
    std::error_code ec;
    std::uint64_t size = std::filesystem::file_size(file, ec);
    if (ec) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    unsigned char magic[4] = {};
    if (!in.read(reinterpret_cast<char*>(magic), 4)) return std::nullopt;
    if (std::memcmp(magic, "RIFF", 4) == 0) return wavLength(in, size);
    if (std::memcmp(magic, "OggS", 4) == 0) return oggLength(in, size);
    return std::nullopt;
}

}  // namespace eng
