#pragma once

#include "platform/base/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class Emergentes;
class MecanicasJuego;
class Sounds;
class Timer;

// An answer option: a tap judges it at once, marks it, scores it and, 1.4 s later, asks for
// the result popup.
class cmdOpcion : public eng::Component {
  public:
    // Fills of a judged text option and the text drawn on each (both at least 4.5:1): the
    // card text on the green, white on a darker shade of the red.
    static constexpr eng::Color kCorrecto = eng::Color::literal("#00CD9A");
    static constexpr eng::Color kTextoCorrecto = eng::Color::literal("#1B2A49");
    static constexpr eng::Color kIncorrecto = eng::Color::literal("#D42A3A");
    static constexpr eng::Color kTextoIncorrecto = eng::Color::literal("#FFFFFF");

    void onWake() override;
    void onStart() override;

    // Seconds between the judgement, marked on the board, and the result card.
    static constexpr float kEsperaResultado = 1.4f;

    void Tap();
    void MostrarEmergente();
    // The clock ran out: this option, the right one, is marked, and the time-out card follows.
    void TiempoAgotado();
    void MostrarTiempoAgotado();

  private:
    // Colours (text options) or marks (picture options) an option as right or wrong.
    static void marcar(eng::Node& option, bool correcta, bool imagen);
    void responderPractica(bool imagen);

    eng::Handle<Emergentes> emergentes;
    eng::Handle<MecanicasJuego> mecanicasJuego;
    eng::Handle<Timer> timer;
};
