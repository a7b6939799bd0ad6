// The import validator: any JSON object of strings (the profile text, the missed questions,
// the settings) is accepted or refused with a reason, and an accepted one loads.
#include <cstddef>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "FreshProcess.h"
#include "Scripts/Save.h"
#include "checks/ProfileValidator.h"
#include "platform/services/Log.h"
#include "platform/services/MemoryPreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::Log::setConsoleEnabled(false);
    const auto doc = nlohmann::json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return 0;
    std::map<std::string, std::string> keys;
    for (const auto& [key, value] : doc.items()) {
        if (!value.is_string()) return 0;
        keys[key] = value.get<std::string>();
    }
    if (!ProfileValidator::problem(keys).empty()) return 0;
    freshProcess();
    eng::MemoryPreferenceStore prefs;
    for (const auto& [key, value] : keys) prefs.set(key, value);
    Save::Cargar(prefs);
    return 0;
}
