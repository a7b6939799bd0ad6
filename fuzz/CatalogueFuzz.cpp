// A collectible catalogue: any text is read line by line as the collection reads it; a line
// is taken whole, with all its fields, or skipped.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Scripts/Coleccionables.h"
#include "platform/services/TextTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const auto& line : eng::TextTable::lines(text)) {
        const auto fields = Coleccionables::camposLinea(line);
        if (!fields.empty() && fields.size() < 5) __builtin_trap();
    }
    return 0;
}
