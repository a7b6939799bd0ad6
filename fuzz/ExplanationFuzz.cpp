// An explanation table: any text gives one line per line of text, none holding a line end.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Scripts/Explicaciones.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const auto& line : Explicaciones::lineas(text)) {
        if (line.find('\n') != std::string::npos) __builtin_trap();
    }
    return 0;
}
