#pragma once

#include <optional>
#include <string>
#include <vector>

namespace eng {
class Engine;
}

// A practice run: the missed questions due today, one after another, on the quiz's board,
// from the scene that started it and back to it. The run state lives in GameManager.
class CorridaPractica {
  public:
    // How many questions are due today, once those no bank has any more are dropped.
    static int debidas();
    static void Empezar(eng::Engine& engine);
    static bool activa();

    struct Turno {
        std::string nivel;
        int pregunta = 0;
        std::vector<std::string> lineas;  // the question lines of its bank
    };
    // The next due question with its bank in the current language; none when the run is over.
    static std::optional<Turno> Siguiente(eng::Engine& engine);
    // The answer to the question on screen (a time-out is a wrong one).
    static void Responder(bool correcta);
    static void Terminar(eng::Engine& engine);
};
