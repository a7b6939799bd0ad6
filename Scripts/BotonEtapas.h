#pragma once

#include <string>

#include "platform/core/Component.h"

// A level button of the level select; the level it stands for is its object name.
class BotonEtapas : public eng::Component {
  public:
    void onStart() override;

    void AddListeners();
    // A tap: with a heart, the level starts in "Juego"; without, a notice says why not.
    void ReconocerBoton();

    // Makes `nivel` the level being played, as a tap on its button does: a completed level
    // starts a new pass (points, errors and done list cleared; rating and recent window kept).
    // False when the catalogue has no such level.
    static bool PrepararNivel(const std::string& nivel);
    // A level starts only with at least one heart.
    static bool HayCorazones();
};
