#pragma once

#include <string>

#include "Scripts/DisposicionOpciones.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class ArmadoPreguntas;

// The lesson on a result card: the right answer (its text, or its picture) and why it is
// right. On a card with a "Why?" button the explanation waits for it; otherwise it shows at
// once. Any mode that judges a question fills it through Mostrar.
class LeccionResultado : public eng::Component {
  public:
    struct Leccion {
        std::string respuesta;    // the right answer's text; empty for a picture answer
        std::string imagen;       // the right answer's sprite; empty for a text answer
        std::string explicacion;  // empty: the card shows no explanation
    };

    eng::Handle<eng::Node> txtRespuesta;    // "Right answer: ..."
    eng::Handle<eng::Node> imgRespuesta;    // the picture of a picture answer
    eng::Handle<eng::Node> txtExplicacion;  // the explanation
    eng::Handle<eng::Node> cmdPorque;       // unset: the explanation shows at once
    eng::Handle<eng::Node> panel;           // the explanation's backdrop, shown with it
    eng::Handle<eng::Node> fondo;           // the whole lesson's backdrop; unset: the explanation's
    eng::Handle<eng::Node> tarjeta;         // the white card, as tall as what it shows
    eng::Handle<eng::Node> primerBoton;     // it and the buttons below it follow the lesson

    void Mostrar(const Leccion& leccion);
    // As above, at the given text size and with the given text metrics.
    void Mostrar(const Leccion& leccion, bool grande, const DisposicionOpciones::Medir& medir);
    // The "Why?" button: shows the explanation in its place.
    void Porque();

    // The lesson of the question on the board.
    static Leccion DeLaPregunta(const ArmadoPreguntas& quiz);

  private:
    void mostrarExplicacion(bool visible);
    // A short answer leaves the rest of its room to the explanation below it.
    void acercarExplicacion(const DisposicionOpciones::Medir& medir);
    // The panel ends below the explanation's last line, not at the room it could fill.
    void ajustarPanel(const DisposicionOpciones::Medir& medir);
    void ajustarTarjeta();

    bool conExplicacion_ = false;
};
