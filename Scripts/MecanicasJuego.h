#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

class ArmadoPreguntas;
class Timer;
class ClaseNiveles;

// The scoring rules of the quiz: points, coins by the time left, the completion statistics
// and the coin count-up on the HUD.
class MecanicasJuego : public eng::Component {
  public:
    void onWake() override;

    void BloquearBotonesJuego();
    void SumarPunto();
    void MonedasGanadas();
    // Counts the HUD's coin text up by `vueltas`; run by the result popup that asks for it.
    static eng::Routine SumarMonedas(int vueltas);
    void SumarNivelCompletoFase();
    // The answer that completes the level records the completion and the rating at once, so
    // a quit before the level-complete popup opens keeps them.
    void CompletarNivel();
    static bool nivelTerminado();
    // Stars for an error ratio computed in 32-bit floats (0 when no band applies).
    static int estrellasPara(int errores, int limitePuntos);
    // A wrong answer or a time-out: one error on the level and one heart, at the judgement.
    static void SumarError();
    void PreguntaReciente();

    // The level being played, or null.
    static const ClaseNiveles* nivelActual();

  private:
    static void Calificar(ClaseNiveles& level);

    eng::Handle<ArmadoPreguntas> armadoPreguntas;
    eng::Handle<Timer> timer;
};
