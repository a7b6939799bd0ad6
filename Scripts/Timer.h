#pragma once

#include "Scripts/Ajustes.h"
#include "platform/base/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class Emergentes;

// The question clock: 25 s per question (50 s with the relaxed clock), shown as a number and
// an emptying ring; it ticks in the last 5 s and turns a time-out into a wrong answer.
class Timer : public eng::Component {
  public:
    static constexpr float kTiempoCompleto = Ajustes::kTiempoNormal;
    // The last seconds: the ring turns red and pulses.
    static constexpr float kUltimosSegundos = 5;
    static constexpr eng::Color kColorUrgente = eng::Color::literal("#FB484D");

    float tiempo = kTiempoCompleto;
    float imgTiempo = kTiempoCompleto;
    bool relojActivo = false;
    eng::Handle<eng::Node> imgReloj;  // an Image with a radial fill
    eng::Handle<eng::Node> txtReloj;  // a Text

    void onWake() override;
    void onStart() override;
    void onUpdate() override;

    // The time left as on a 25-s clock: what coins and quick answers are reckoned on, so
    // the relaxed clock pays as the normal one at the same share of time left.
    float tiempoEscalado() const;

    void Reloj();
    void ActivarReloj();
    // A question on the board: a full clock and ring, running.
    void Empezar();
    // The question was answered or ran out: the clock stays where it stood.
    void Detener();

  private:
    void tiempoAgotado();
    void pintarAnillo();
    void MostrarTiempo();
    void llenar();
    void FillAmountReloj();

    eng::Color colorAnillo;
    bool detenido = false;

    eng::Handle<Emergentes> emergente;
};
