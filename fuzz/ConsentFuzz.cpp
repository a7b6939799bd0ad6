// consent.json: any file reads as a choice or as undecided, and a recorded choice reads back.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "EngineHarness.h"
#include "platform/ads/LocalConsentService.h"
#include "platform/services/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::Log::setConsoleEnabled(false);
    static TempDir dir;
    const auto file = dir.path() / "consent.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    eng::LocalConsentService service(file, true);
    const bool accepted = !service.personalised().value_or(false);
    service.record(accepted);
    if (eng::LocalConsentService(file, true).personalised() != accepted) __builtin_trap();
    return 0;
}
