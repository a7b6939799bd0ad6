#pragma once

#include <string>

class ClaseNiveles;

// A level's tile code said in words, in the current language, for the quiz's info line and
// the result cards: "Nivel H" and "2/5 aciertos".
class NivelEnPalabras {
  public:
    static std::string nombre(const ClaseNiveles& level);
    static std::string aciertos(const ClaseNiveles& level);
    // Both on one line: "Nivel H · 2/5 aciertos".
    static std::string linea(const ClaseNiveles& level);
};
