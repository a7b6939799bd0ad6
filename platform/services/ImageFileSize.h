#pragma once

#include <filesystem>
#include <optional>

#include "platform/core/Vec2.h"

namespace eng {

// Natural size of a PNG (its header) or an SVG (width/height, else its viewBox), read
// without decoding the picture.
std::optional<Vec2> readImageFileSize(const std::filesystem::path& file);

}  // namespace eng
