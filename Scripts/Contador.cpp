#include "Scripts/Contador.h"

#include <algorithm>
#include <cstdint>
#include <limits>

void Contador::Sumar(int& contador, int cantidad) {
    const std::int64_t suma = std::int64_t{contador} + cantidad;
    contador = static_cast<int>(std::clamp<std::int64_t>(suma, std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max()));
}
