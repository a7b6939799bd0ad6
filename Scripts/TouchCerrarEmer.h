#pragma once

#include <string>

#include "platform/core/Component.h"

// The popup closer: tags its popup as open, closes it on a press outside its panel or on
// the Back key (the topmost popup only); the more menu closes through its animation instead.
class TouchCerrarEmer : public eng::Component {
  public:
    std::string idioma;  // the language when the more menu opened

    void onStart() override;
    void onUpdate() override;
    bool onPress(const eng::PointerEvent& e) override;

    void DestruirEmergenteMas();
    // Every way out of the popup: the more menu through its closing steps, others at once.
    void Cerrar();

  private:
    void cerrarMas();
    // No popup with a closer lies over this one.
    bool arriba();
};
