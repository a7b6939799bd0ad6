#include "platform/ImageFileSize.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>

namespace eng {
namespace {

std::optional<Vec2> pngSize(std::ifstream& in) {
    unsigned char header[24];
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (in.gcount() != sizeof header || header[0] != 0x89 || header[1] != 'P') return std::nullopt;
    auto be32 = [&](int at) {
        return static_cast<std::uint32_t>(header[at]) << 24 |
               static_cast<std::uint32_t>(header[at + 1]) << 16 |
               static_cast<std::uint32_t>(header[at + 2]) << 8 |
               static_cast<std::uint32_t>(header[at + 3]);
    };
    return Vec2{static_cast<float>(be32(16)), static_cast<float>(be32(20))};
}

std::optional<float> attribute(const std::string& tag, const char* name) {
    std::regex re(std::string("\\b") + name + "\\s*=\\s*\"([0-9.]+)");
    std::smatch m;
    if (!std::regex_search(tag, m, re)) return std::nullopt;
    return std::strtof(m[1].str().c_str(), nullptr);
}

std::optional<Vec2> svgSize(std::ifstream& in) {
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    auto start = head.find("<svg");
    if (start == std::string::npos) return std::nullopt;
    auto end = head.find('>', start);
    std::string tag = head.substr(start, end == std::string::npos ? std::string::npos : end - start);
    auto w = attribute(tag, "width");
    auto h = attribute(tag, "height");
    if (w && h) return Vec2{*w, *h};
    std::smatch m;
    std::regex viewBox("viewBox\\s*=\\s*\"\\s*[-0-9.]+[ ,]+[-0-9.]+[ ,]+([0-9.]+)[ ,]+([0-9.]+)");
    if (std::regex_search(tag, m, viewBox)) {
        return Vec2{std::strtof(m[1].str().c_str(), nullptr),
                    std::strtof(m[2].str().c_str(), nullptr)};
    }
    return std::nullopt;
}

}  // namespace

std::optional<Vec2> readImageFileSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    if (file.extension() == ".png") return pngSize(in);
    if (file.extension() == ".svg") return svgSize(in);
    return std::nullopt;
}

}  // namespace eng
