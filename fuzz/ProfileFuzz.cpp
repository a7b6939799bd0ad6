// The saved profile: any preference file, and any profile text in it, starts the game, and
// what the game then saves starts it again.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzGame.h"
#include "Scripts/Save.h"
#include "platform/services/FilePreferenceStore.h"

namespace {

// The profile text the game finds when the bytes are its preference file on disk.
std::string storedProfile(const std::string& bytes) {
    static TempDir dir;
    const std::filesystem::path folder = dir.path() / "profile";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "prefs.json", std::ios::binary) << bytes;
    eng::FilePreferenceStore store(folder / "prefs.json");
    return store.get(Save::kKey);
}

void startWith(const std::string& profile) {
    std::string saved;
    {
        FuzzGame game;
        game.harness().prefs().set(Save::kKey, profile);
        if (!game.startMenu()) __builtin_trap();
        Save::Guardar();
        saved = game.harness().prefs().get(Save::kKey);
    }
    FuzzGame again;
    again.harness().prefs().set(Save::kKey, saved);
    if (!again.startMenu()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    startWith(bytes);
    startWith(storedProfile(bytes));
    return 0;
}
