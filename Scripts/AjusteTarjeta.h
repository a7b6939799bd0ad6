#pragma once

namespace eng {
class Node;
}  // namespace eng

// A card as tall as what it shows. Its content's children are placed from the top; the ones
// from the first button down are the buttons. They follow the lowest shown element above
// them at the card's spacing, and the card, centred on the screen, ends a margin below them.
class AjusteTarjeta {
  public:
    static constexpr float kEspacio = 48;  // from the last content to the first button
    static constexpr float kMargen = 48;   // below the last button

    // contenido: the card's content, laid out in its own rect; tarjeta: the white card drawn
    // behind it, or null. Runs again whenever an element shows or hides.
    static void ajustar(eng::Node& contenido, eng::Node* tarjeta, const eng::Node& primerBoton);
    // Where the lowest shown element above the buttons ends, from the content's top.
    static float finContenido(const eng::Node& contenido, const eng::Node& primerBoton);
};
