#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/base/Vec2.h"

namespace eng {

// Natural size of a PNG (its header) or an SVG (width/height, else its viewBox), read
// without decoding the picture.
std::optional<Vec2> readImageFileSize(const std::filesystem::path& file);
// The same for SVG text already read.
std::optional<Vec2> svgTextSize(std::string_view text);

}  // namespace eng
