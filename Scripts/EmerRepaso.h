#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

// The review of the questions missed in this pass: each with the player's answer (or the
// time-out), the right one, pictures included, and why it is right, read from the level's
// bank and explanations in the current language; and the way into the practice of what is
// due.
class EmerRepaso : public eng::Component {
  public:
    eng::Handle<eng::Node> lista;     // the scrolled content the entries go in
    eng::Handle<eng::Node> txtVacio;  // shown when nothing was missed
    eng::Handle<eng::Node> cmdPracticar;  // beside the closer while a question is due
    eng::Handle<eng::Node> cmdCerrar;

    void onStart() override;
    void Cerrar();
    void Practicar();

  private:
    void ofrecerPractica();
    void agregar(const std::vector<std::string>& linea, int respuesta,
                 const std::string& explicacion);
    eng::Node* texto(eng::Node& parent, const std::string& text, float y, float height,
                     float left = 24);
    // `across`: where along the entry's width the picture hangs (0 left, 0.5 centre, 1 right).
    eng::Node* imagen(eng::Node& parent, const std::string& sprite, float across, float x, float y,
                      float side);
};
