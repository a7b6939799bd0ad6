// The saved profile, read as the game reads it: any preference file loads (or is set aside),
// any profile text in it loads, and what the game then saves loads again unchanged.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "EngineHarness.h"
#include "FreshProcess.h"
#include "Scripts/Save.h"
#include "platform/services/FilePreferenceStore.h"
#include "platform/services/Log.h"
#include "platform/services/MemoryPreferenceStore.h"

namespace {

// The profile text the game finds when the bytes are its preference file on disk.
std::string storedProfile(const std::string& bytes) {
    static TempDir dir;
    const std::filesystem::path folder = dir.path() / "profile";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "prefs.json", std::ios::binary) << bytes;
    eng::FilePreferenceStore store(folder / "prefs.json",
                                   eng::FilePreferenceStore::Writing::Inline);
    return store.get(Save::kKey);
}

// Loads the profile text and saves it; returns what was saved.
std::string loadAndSave(const std::string& profile) {
    freshProcess();
    eng::MemoryPreferenceStore prefs;
    prefs.set(Save::kKey, profile);
    Save::Cargar(prefs);
    Save::Guardar(prefs);
    return prefs.get(Save::kKey);
}

// What a fresh profile saves; its round trip is checked once.
const std::string& freshSave() {
    static const std::string saved = [] {
        std::string fresh = loadAndSave("");
        if (loadAndSave(fresh) != fresh) __builtin_trap();
        return fresh;
    }();
    return saved;
}

void roundTrip(const std::string& profile) {
    const std::string saved = loadAndSave(profile);
    // Most inputs are refused and leave the fresh profile: no need to load it again.
    if (saved != freshSave() && loadAndSave(saved) != saved) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::Log::setConsoleEnabled(false);
    std::string bytes(reinterpret_cast<const char*>(data), size);
    roundTrip(bytes);
    // Most inputs are no preference file: nothing is stored, so there is nothing more to load.
    const std::string stored = storedProfile(bytes);
    if (!stored.empty() && stored != bytes) roundTrip(stored);
    return 0;
}
