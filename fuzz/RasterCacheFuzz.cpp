// The raster cache reader: any file decodes to pixels of the size it states, or to nothing.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/sdl/RasterCache.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto pixels =
        eng::RasterCache::decode(std::string_view(reinterpret_cast<const char*>(data), size));
    if (pixels && pixels->rgba.size() != std::size_t(pixels->width) * pixels->height * 4) {
        __builtin_trap();
    }
    return 0;
}
