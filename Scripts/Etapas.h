#pragma once

#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

// The level select: the levels of the chosen phase as buttons in three grids by difficulty,
// with their points, stars and locks. A rated level unlocks the next button in the list.
class Etapas : public eng::Component {
  public:
    eng::Handle<eng::Component> anuncios;  // the ad manager, when the build has one
    std::vector<eng::Handle<eng::Node>> listaBotones;
    eng::Handle<eng::Node> txtNiveles;
    eng::Handle<eng::Node> gridTablero;

    void onWake() override;
    void onStart() override;
    void onUpdate() override;

    void BuscarCmdEtapas();
    void Desbloquear1erNivel();
    void ActualizarInfoBoton();
    void VolverMenu();
    // The arrows move the focus ring among the unlocked tiles (Return on it presses it, as
    // the engine's focus does), unless another button holds the focus.
    void MoverFoco();

    // The stars' colour of a difficulty: "Intermedio", "Dificil", anything else is easy.
    static eng::Color colorDificultad(const std::string& dificultad);
};
