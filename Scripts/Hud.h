#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

// The strip at the top of every scene: hearts, coins, an info line that depends on the
// scene, the shop button and the back button.
class Hud : public eng::Component {
  public:
    eng::Handle<eng::Node> txtVidas;
    eng::Handle<eng::Node> txtMonedas;
    eng::Handle<eng::Node> cmdTienda;
    eng::Handle<eng::Node> back;

    void onWake() override;
    void onStart() override;

    void ActualizarHud();
    // Shows the heart just lost: the new count, and the heart blinks.
    void MostrarCorazonPerdido();
    void ActualixarTxtInfor();
    void EsconderTienda();
    void Back();

  private:
    eng::Handle<eng::Node> info;
};
