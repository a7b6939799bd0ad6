// The saved profile: any stored text starts the game, and what it then saves starts it again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzGame.h"
#include "Scripts/Save.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string saved;
    {
        FuzzGame game;
        game.harness().prefs().set(Save::kKey,
                                   std::string(reinterpret_cast<const char*>(data), size));
        if (!game.startMenu()) __builtin_trap();
        Save::Guardar();
        saved = game.harness().prefs().get(Save::kKey);
    }
    FuzzGame again;
    again.harness().prefs().set(Save::kKey, saved);
    if (!again.startMenu()) __builtin_trap();
    return 0;
}
