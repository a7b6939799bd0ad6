#pragma once

#include <string>

#include "platform/base/Vec2.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

// The snap carousel: a strip of items (the children of child 0) of which one is selected and
// shown large in the middle. Each drag, and each tap on another item, moves the selection by
// one item towards it; the strip then slides
// there while the items ease between the small and the large scale. It opens on the phase the
// player was last in.
class ScrollSnapt : public eng::Component {
  public:
    eng::Vec2 mousePosInicio;  // pointer positions have no depth here
    eng::Handle<eng::Node> contenedor;
    float separacionXObjetos = 0;
    eng::Vec2 escalaMinima{1, 1};
    eng::Vec2 escalaMaxima{1, 1};
    int objetoSeleccionado = 0;
    std::string lerpDir;
    bool lerpActivo = false;
    eng::Vec2 final;

    void onWake() override;
    void onStart() override;
    void onUpdate() override;

    bool onPress(const eng::PointerEvent& e) override;
    bool onClick(const eng::PointerEvent& e) override;
    bool onDragStart(const eng::PointerEvent& e) override;
    void onDragEnd(const eng::PointerEvent& e) override;

    void AcomodarPosicionObjetos();
    void EsconderInfoBloqueado();
    void NextObjeto();
    void PrevObjeto();
    void LerpPosicion();
    void LerpScale();

  private:
    // Left and Right move one item and Return opens the selected one, while nothing covers
    // the carousel and no other button holds the focus.
    void teclas();
    // Only the selected item's buttons take a tap; a tap on another item reaches the carousel.
    void soloSeleccionadoPulsable();
    // The index of the item that holds `hit`, or -1.
    int indiceDe(const eng::Node* hit) const;
    float pasoLerp() const;
    int cantidadObjetos() const;
    // The item of the phase the player is in: the carousel opens there.
    int indiceFaseActual() const;
};
