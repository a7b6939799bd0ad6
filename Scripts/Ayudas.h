#pragma once

#include "platform/base/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class ArmadoPreguntas;
class Emergentes;
class Hud;
class Sounds;

// The two lifelines of the quiz, paid with coins: the bulb greys out one wrong option (once
// per question), the change button swaps the question for a new one with a fresh clock.
class Ayudas : public eng::Component {
  public:
    static constexpr int kPrecioBombilla = 30;
    static constexpr int kPrecioCambio = 50;
    static constexpr eng::Color kGris{0.5f, 0.5f, 0.5f, 1};
    static constexpr eng::Color kNormal{1, 1, 1, 1};

    eng::Handle<eng::Node> cmdBombilla;
    eng::Handle<eng::Node> cmdCambio;

    void onWake() override;

    void QuitarRespuesta();
    void CambiarPregunta();
    void ActivarAyudas();
    // Both lifelines shown greyed and out of reach.
    void Apagar();

  private:
    // Refused for want of coins: the negative sound and, if none is up, the notice.
    void AvisoMonedas();
    void colorBombilla(const eng::Color& color);
    Sounds* sounds() const;

    eng::Handle<Hud> hud;
    eng::Handle<ArmadoPreguntas> armadoPreguntas;
    eng::Handle<Emergentes> emergentes;
};
