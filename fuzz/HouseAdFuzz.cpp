// The house-ad table: any text gives the lines of each kind, trimmed, as the ad layer reads
// them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/ads/HouseAdLayer.h"
#include "platform/services/TextTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The first byte picks the kind: the table is read once per input, not once per kind.
    static const std::string kinds[] = {"ui", "tip", "fact"};
    const std::string& kind = kinds[data[0] % 3];
    for (const auto& line : eng::HouseAdLayer::linesOf(text, kind)) {
        if (line.kind != kind || line.title != eng::TextTable::trim(line.title)) __builtin_trap();
    }
    return 0;
}
