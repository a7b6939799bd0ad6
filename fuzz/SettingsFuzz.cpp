// The settings file: any text leaves the settings readable and the log quiet about crashes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/services/Log.h"
#include "platform/services/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::Log::setConsoleEnabled(false);
    std::string text(reinterpret_cast<const char*>(data), size);
    eng::Settings settings;
    eng::readRecord(text, settings, "settings");
    // What was read writes and reads back.
    eng::Settings again;
    if (!eng::readRecord(eng::writeRecord(settings), again, "settings")) __builtin_trap();
    return 0;
}
