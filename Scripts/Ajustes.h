#pragma once

#include <string>
#include <tuple>

#include "platform/services/JsonRecord.h"

namespace eng {
class Engine;
}

// The player's settings: sound, volume and the accessibility options. Kept under a
// preference key of their own, so the profile's text keeps its format, and stored as soon
// as one changes.
class Ajustes {
  public:
    static constexpr const char* kKey = "Ajustes";
    // The mixer's range for the volume slider, in decibels; muting goes lower still.
    static constexpr float kVolumenMinimo = -40;
    static constexpr float kVolumenMaximo = 0;
    // A question's full time, and the relaxed clock's.
    static constexpr float kTiempoNormal = 25;
    static constexpr float kTiempoRelajado = 50;

    bool sonido = true;
    float volumenDb = kVolumenMaximo;
    bool relojRelajado = false;
    bool textoGrande = false;
    bool movimientoReducido = false;

    template <class C = Ajustes>
    static constexpr auto jsonFields() {
        return std::make_tuple(eng::jsonField("sonido", &C::sonido),
                               eng::jsonField("volumenDb", &C::volumenDb),
                               eng::jsonField("relojRelajado", &C::relojRelajado),
                               eng::jsonField("textoGrande", &C::textoGrande),
                               eng::jsonField("movimientoReducido", &C::movimientoReducido));
    }

    // The settings in force (the defaults until loaded).
    static Ajustes& actual();
    // Reads the stored settings; each damaged value falls back to its default with a log line.
    static void Cargar(eng::Engine& engine);
    // Stores the settings in force and applies them to the engine and the mixer.
    static void Guardar();
    // What is wrong with a stored text, or an empty string.
    static std::string problema(const std::string& texto);

    float tiempoPregunta() const { return relojRelajado ? kTiempoRelajado : kTiempoNormal; }
    // Applies what the engine and the mixer hold: the motion and the volume.
    void aplicar(eng::Engine& engine) const;
};
