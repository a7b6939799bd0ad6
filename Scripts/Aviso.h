#pragma once

#include <string>

// The short notice "Varios/Aviso": a translated message under "Canvas", named "Aviso", gone
// after a moment, placed where it covers no control. Only one at a time: while one exists,
// no other is shown.
class Aviso {
  public:
    // False when a notice was already up (nothing shown). seconds <= 0 keeps it up.
    static bool Mostrar(const std::string& mensaje, float segundos,
                        const std::string& plantilla = "Varios/Aviso");
};
