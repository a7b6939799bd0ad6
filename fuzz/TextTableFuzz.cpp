// The text tables (languages, levels, and every ";"-separated table): any text splits into
// lines and fields, and a line's fields joined again give the line back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/services/TextTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const auto& line : eng::TextTable::lines(text)) {
        if (line.find('\n') != std::string::npos) __builtin_trap();
        const std::string trimmed = eng::TextTable::trim(line);
        const auto fields = eng::TextTable::fields(trimmed);
        std::string joined = fields.at(0);
        for (std::size_t i = 1; i < fields.size(); ++i) joined += ";" + fields[i];
        if (joined != trimmed) __builtin_trap();
    }
    return 0;
}
