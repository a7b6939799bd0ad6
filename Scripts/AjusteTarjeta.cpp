/*
 * Closes the gap between a card's shown content and its buttons, then sets the height of the
 * content and of the card so that both end under the last shown button.
 */
#include "Scripts/AjusteTarjeta.h"

#include <algorithm>

#include "platform/core/Node.h"

namespace {

float arriba(const eng::Node& n) {
    return n.rect.anchoredPosition.y;
}
float abajo(const eng::Node& n) {
    return n.rect.anchoredPosition.y + n.rect.sizeDelta.y;
}

// The buttons start at the first button's top, taken before any of them moves.
bool esBoton(const eng::Node& n, float limite) {
    return arriba(n) >= limite;
}

}  // namespace

float AjusteTarjeta::finContenido(const eng::Node& contenido, const eng::Node& primerBoton) {
    float fin = 0;
    float limite = arriba(primerBoton);
    for (const auto& child : contenido.children()) {
        if (child->activeSelf() && !esBoton(*child, limite)) fin = std::max(fin, abajo(*child));
    }
    return fin;
}

void AjusteTarjeta::ajustar(eng::Node& contenido, eng::Node* tarjeta,
                            const eng::Node& primerBoton) {
    float limite = arriba(primerBoton);
    // With content ending at 300 and the first button at 400 the shift is 300 + 48 - 400 = -52; a
    // button 100 high then ends at 448 and the card is 496 tall.
    float desplazar = finContenido(contenido, primerBoton) + kEspacio - limite;
    float finBotones = 0;
    // The buttons move together, keeping their own spacing.
    for (const auto& child : contenido.children()) {
        if (!esBoton(*child, limite)) continue;
        child->rect.anchoredPosition.y += desplazar;
        // Hidden buttons move too, but add no height.
        if (child->activeSelf()) finBotones = std::max(finBotones, abajo(*child));
    }
    float alto = finBotones + kMargen;
    contenido.rect.sizeDelta.y = alto;
    if (tarjeta) tarjeta->rect.sizeDelta.y = alto;
}
