#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

// Launches the flying copies of a gain (coins, hearts) towards its HUD counter. The caller
// runs the sequence on its own component, so closing the caller stops the launches.
class Tween : public eng::Component {
  public:
    void onStart() override;

    eng::Routine TweenComun(std::string objeto, eng::Handle<eng::Node> targetInicio,
                            eng::Handle<eng::Node> targetFinal, int cantidadVueltas,
                            float tiempoDestruccion);

  private:
    eng::Node* lienzo();
    eng::Handle<eng::Node> canvas;
};
