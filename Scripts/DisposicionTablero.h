#pragma once

#include <vector>

#include "Scripts/DisposicionOpciones.h"

namespace eng {
class Node;
}

// Where a question and its options sit on their board. The board takes the room between the
// HUD and the banner (or the screen's foot); the options and the question's picture grow into
// that room and the whole stands centred in it. The question's type is one size for text and
// picture questions, a step larger with the larger-text setting, and never smaller than the
// options'.
class DisposicionTablero {
  public:
    static constexpr float kTamanoPregunta = 52;
    static constexpr float kEspacio = 48;         // between the question and the options
    static constexpr float kMargenInferior = 48;  // above the screen's foot
    static constexpr float kAireBanner = 24;      // above the banner
    static constexpr float kAltoPregunta = 312;   // a text question's card, at least
    static constexpr float kRelleno = 24;         // around a picture question's text and picture
    static constexpr float kImagenMinima = 290;
    static constexpr float kImagenMaxima = 480;
    // Text options' height when the room allows; under a picture the picture comes first.
    static constexpr float kAltoOpcion = 192;
    static constexpr float kAltoOpcionConImagen = 168;

    struct Tablero {
        eng::Node* tablero = nullptr;   // holds the question's holder and the options' holder
        eng::Node* pregunta = nullptr;  // made from the question's template, in its holder
        std::vector<eng::Node*> opciones;
        bool imagenPregunta = false;
        bool opcionesImagen = false;
    };
    struct Resultado {
        float tamanoPregunta = kTamanoPregunta;
        DisposicionOpciones::Texto opciones;   // text options
        DisposicionOpciones::Rejilla rejilla;  // picture options
        float imagen = 0;                      // the question's picture
        float arriba = 0;                      // the content's top on the board
        float alto = 0;                        // the content's height
        bool cabe = true;
    };

    // The room below the board's top: to the banner, or the screen's foot without one.
    static float sitio(const eng::Node& tablero, float altoBanner);
    // Lays out the board `alto` high; the sizes of a question and its options, placed.
    static Resultado disponer(const Tablero& t, float alto, bool grande,
                              const DisposicionOpciones::Medir& medir);
};
