// A question bank: any text as the bank of the first level is checked at start and played.
#include <cstddef>
#include <cstdint>

#include "FuzzGame.h"
#include "Scripts/ArmadoPreguntas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzGame game(ArmadoPreguntas::rutaBanco("Spanish", "F1_Nivel1") + ".txt", data, size);
    game.playLevel("F1_Nivel1");
    return 0;
}
