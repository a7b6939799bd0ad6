#pragma once

#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Vec2.h"
#include "platform/core/Backend.h"

namespace eng {
class Node;
class Text;
}  // namespace eng

// How the options of one question are laid out. Text options share one type size, the
// largest at which every text fits its box in at most two lines, and one height, the one
// the tallest text takes or the one the room allows (an answer never stands out by its
// size). Picture options fill their board in a grid that uses the room.
class DisposicionOpciones {
  public:
    static constexpr float kTamano = 48;
    static constexpr float kTamanoMinimo = 36;  // no interface text is smaller
    static constexpr int kLineas = 2;
    static constexpr float kAltoMinimo = 150;

    using Medir = std::function<eng::Vec2(const eng::TextMetricsQuery&, std::string_view)>;

    struct Texto {
        float tamano = kTamano;
        float alto = kAltoMinimo;  // of every option
    };
    struct Medidas {
        float tamano = kTamano;  // the size to start from
        // The most each option may take (the board's room shared out); the type shrinks to it.
        float altoMaximo = std::numeric_limits<float>::infinity();
        // The height every option takes when the room allows: larger buttons for the thumb.
        float altoPreferido = kAltoMinimo;
    };
    // `margen`: the option's size minus its text box (the text's margins and the mark's room).
    static Texto ajustar(const std::vector<std::string>& textos, const std::string& fuente,
                         float anchoOpcion, eng::Vec2 margen, const Medir& medir, Medidas medidas);
    static Texto ajustar(const std::vector<std::string>& textos, const std::string& fuente,
                         float anchoOpcion, eng::Vec2 margen, const Medir& medir);
    // Sets the size and height on option nodes made from the text option template.
    static Texto aplicar(const std::vector<eng::Node*>& opciones, const Medir& medir,
                         Medidas medidas);
    // The next size of the type scale above `tamano` (the larger-text setting).
    static float unPasoMayor(float tamano);
    // A text one step larger, its least size too (the larger-text setting).
    static void agrandar(eng::Text& text);

    struct Rejilla {
        int columnas = 1;
        float celda = 0;
    };
    // 2 x 2 for four, three to a row otherwise, square cells as large as fit the area.
    static Rejilla rejilla(int opciones, eng::Vec2 area, eng::Vec2 espacio);
};
