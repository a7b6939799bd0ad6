#pragma once

#include <string>
#include <vector>

// The questions missed in the current pass of each level (a wrong option or a time-out),
// kept under a preference key of their own so the profile's text keeps its format. An
// entry names the question by its line in the level's bank and the answer by its place
// among the wrong options, so the review reads the same in every language.
class RegistroFallos {
  public:
    static constexpr const char* kKey = "Fallos";

    struct Fallo {
        int pregunta = 0;   // index among the bank's question lines
        int respuesta = 0;  // 1 for the first wrong option of the line...; 0 for a time-out

        bool operator==(const Fallo&) const = default;
    };

    static void Anotar(const std::string& nivel, Fallo fallo);
    // A new pass of the level starts with nothing missed.
    static void Borrar(const std::string& nivel);
    static std::vector<Fallo> Leer(const std::string& nivel);
};
