// A question bank: any text yields question lines, each read into its fields as a level
// reads them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Scripts/ArmadoPreguntas.h"
#include "platform/services/TextTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const auto& line : ArmadoPreguntas::lineasPregunta(eng::TextTable::lines(text))) {
        if (eng::TextTable::fields(line).empty()) __builtin_trap();
    }
    return 0;
}
