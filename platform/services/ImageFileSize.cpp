#include "platform/services/ImageFileSize.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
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

// The value of name="..." in a tag, as text (no regex: this runs for every sprite sized).
std::optional<std::string> attributeText(const std::string& tag, const std::string& name) {
    for (std::size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
        bool wordStart =
            at == 0 || tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t';
        std::size_t eq = tag.find_first_not_of(" \t\n", at + name.size());
        if (!wordStart || eq == std::string::npos || tag[eq] != '=') continue;
        std::size_t open = tag.find('"', eq);
        std::size_t close = open == std::string::npos ? open : tag.find('"', open + 1);
        if (close == std::string::npos) return std::nullopt;
        return tag.substr(open + 1, close - open - 1);
    }
    return std::nullopt;
}

std::optional<float> attribute(const std::string& tag, const std::string& name) {
    auto text = attributeText(tag, name);
    if (!text) return std::nullopt;
    char* end = nullptr;
    float v = std::strtof(text->c_str(), &end);
    if (end == text->c_str()) return std::nullopt;
    return v;
}

std::optional<Vec2> svgSize(std::ifstream& in) {
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    return svgTextSize(head);
}

}  // namespace

std::optional<Vec2> svgTextSize(std::string_view text) {
    auto start = text.find("<svg");
    if (start == std::string_view::npos) return std::nullopt;
    auto end = text.find('>', start);
    std::string tag(
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    auto w = attribute(tag, "width");
    auto h = attribute(tag, "height");
    if (w && h) return Vec2{*w, *h};
    if (auto box = attributeText(tag, "viewBox")) {
        float x = 0, y = 0, bw = 0, bh = 0;
        for (char& c : *box) {
            if (c == ',') c = ' ';
        }
        if (std::sscanf(box->c_str(), "%f %f %f %f", &x, &y, &bw, &bh) == 4) return Vec2{bw, bh};
    }
    return std::nullopt;
}

std::optional<Vec2> readImageFileSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    if (file.extension() == ".png") return pngSize(in);
    if (file.extension() == ".svg") return svgSize(in);
    return std::nullopt;
}

}  // namespace eng
