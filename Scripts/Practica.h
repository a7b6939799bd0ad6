#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The missed questions that come back for practice, in Leitner boxes: a miss in a level puts
// the question in the first box, due the same day; a right answer in practice moves it up a
// box (back after 1, 3, 7 days), a wrong one back to the first box (back the next day); right
// in the last box, it is mastered and leaves the list. Kept as JSON under a preference key of
// its own; days are whole local days counted from 1970-01-01.
class Practica {
  public:
    static constexpr const char* kKey = "Practica";
    static constexpr int kCajas = 3;
    static constexpr int kDias[kCajas] = {1, 3, 7};  // the wait after arriving in each box

    struct Pregunta {
        std::string nivel;     // the level key ("F1_Nivel1")
        int pregunta = 0;      // index among the bank's question lines
        int caja = 1;          // 1 to kCajas
        std::int64_t dia = 0;  // the day it is due

        bool operator==(const Pregunta&) const = default;
    };
    struct Dominada {
        std::string nivel;
        int pregunta = 0;

        bool operator==(const Dominada&) const = default;
    };

    std::vector<Pregunta> pendientes;
    std::vector<Dominada> dominadas;

    // What is wrong with a stored text, or an empty string.
    static std::string problema(const std::string& texto);
    // Reads a stored text; a due date further ahead than the longest wait (a clock set back)
    // comes back to `hoy` plus its box's wait. The text must have no problem.
    static Practica leer(const std::string& texto, std::int64_t hoy);
    std::string texto() const;

    // A question missed in a level: first box, due `hoy`; a mastered one leaves the mastered.
    void fallo(const std::string& nivel, int pregunta, std::int64_t hoy);
    // The answer in practice to a listed question.
    void responder(const std::string& nivel, int pregunta, bool correcta, std::int64_t hoy);
    std::vector<Pregunta> debidas(std::int64_t hoy) const;
    // Drops the listed questions that `existe` does not know; returns the dropped.
    std::vector<Pregunta> depurar(const std::function<bool(const std::string&, int)>& existe);

    // The record of the running game's profile: read (a damaged value starts again with one
    // log line; a profile without one starts from the missed-question record), and stored.
    static Practica cargar();
    static void guardar(const Practica& practica);
    // Today in the date the game reads (moved by the script's clock).
    static std::int64_t hoy();
    // Drops the questions whose level or bank line no longer exists, one log line each.
    static void depurarPerfil();
};
