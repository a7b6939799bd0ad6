// The text tables: any text as the language table and as a phase's level table starts the
// game in that language.
#include <cstddef>
#include <cstdint>

#include "FuzzGame.h"
#include "Scripts/Menu.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        FuzzGame game("TxtIdiomas/TxtSpanish.txt", data, size);
        if (!game.startMenu()) __builtin_trap();
    }
    FuzzGame game(Menu::rutaConstructor("Spanish", "Fase1") + ".txt", data, size);
    if (!game.startMenu()) __builtin_trap();
    return 0;
}
