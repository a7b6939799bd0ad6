#pragma once

#include <string>

#include "platform/core/Component.h"

namespace eng {
class Engine;
}

// A button of the collectibles screen; its object name is its collectible key. A tap shows
// the information of an obtained collectible or the challenge of a locked one, whose popup
// may offer a special unlock: a video, a purchase with coins, or rating the game.
class BotonColeccionable : public eng::Component {
  public:
    std::string infoDesafio;
    std::string infoColeccionable;

    void ReconocerBoton();
    void VerAnuncioColeccionable();
    void ComprarColeccionable();
    void CalificarJuegoColeccionable();
    // One completed video for this collectible.
    void EntregarRecompensaColec();
    void Recompensa();

    // Where a delivered video (reward code 3) enters: the button of the collectible tapped
    // last gets it. False when this scene has no such button (nothing is delivered).
    static bool EntregarVideo(eng::Engine& engine);
    // The special-kind icon (child 1) of a locked collectible button.
    static void PonerIcono(eng::Node& boton, const std::string& desafioEspecial);

  private:
    void leerLinea();
    void prepararEspecial(eng::Node& popup, const std::string& desafioEspecial);
};
