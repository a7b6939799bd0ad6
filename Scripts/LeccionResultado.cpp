/*
 * Fills the result card with the right answer and its explanation, then fits the layout around
 * them. Mostrar writes the texts first, because the later steps measure them, and then moves the
 * explanation up, trims the panel, sets what is visible and fits the card. Porque repeats only the
 * last two steps when the player asks for the explanation.
 */
#include "Scripts/LeccionResultado.h"

#include <algorithm>
#include <cmath>

#include "Scripts/AjusteTarjeta.h"
#include "Scripts/Ajustes.h"
#include "Scripts/ArmadoPreguntas.h"
#include "Scripts/DisposicionOpciones.h"
#include "Scripts/GameManager.h"
#include "Scripts/Sounds.h"
#include "Scripts/Traducir.h"
#include "platform/core/Backend.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// The lesson panel's padding around its texts, as the cards draw it above the first line.
constexpr float kMargen = 24;

eng::Text* textoDe(const eng::Handle<eng::Node>& node) {
    eng::Node* n = node.get();
    return n ? n->getComponent<eng::Text>() : nullptr;
}

// The height a text takes at its size in a box of the given width.
float altoDe(const eng::Text& text, float width, const DisposicionOpciones::Medir& medir) {
    // The width is fixed and the wrapped height measured, then rounded up so the box is not a
    // fraction too short.
    eng::TextMetricsQuery q{text.font, text.fontSize, text.lineSpacing, text.wrap, width};
    return std::ceil(medir(q, text.text).y);
}

}  // namespace

void LeccionResultado::Mostrar(const Leccion& leccion) {
    eng::Backend& backend = engine().backend();
    Mostrar(leccion, Ajustes::actual().textoGrande,
            [&backend](const eng::TextMetricsQuery& q, std::string_view text) {
                return backend.measureText(q, text);
            });
}

void LeccionResultado::Mostrar(const Leccion& leccion, bool grande,
                               const DisposicionOpciones::Medir& medir) {
    std::string etiqueta = Traducir::TraducirPalabra("Respuesta correcta");
    if (eng::Text* text = textoDe(txtRespuesta)) {
        text->text = leccion.imagen.empty() ? etiqueta + ": " + leccion.respuesta : etiqueta + ":";
        if (grande) DisposicionOpciones::agrandar(*text);
    }
    if (eng::Node* picture = imgRespuesta.get()) {
        picture->setActive(!leccion.imagen.empty());
        if (auto* image = picture->getComponent<eng::Image>()) image->sprite = leccion.imagen;
    }
    // Kept for Porque, which is called later without the lesson.
    conExplicacion_ = !leccion.explicacion.empty();
    if (eng::Text* text = textoDe(txtExplicacion)) {
        text->text = leccion.explicacion;
        if (grande) DisposicionOpciones::agrandar(*text);
    }
    // The order matters: acercarExplicacion enlarges the explanation's room, and ajustarPanel then
    // uses that room as its upper limit.
    acercarExplicacion(medir);
    ajustarPanel(medir);
    mostrarExplicacion(conExplicacion_ && !cmdPorque.get());
    if (eng::Node* why = cmdPorque.get()) why->setActive(conExplicacion_);
    ajustarTarjeta();
}

void LeccionResultado::Porque() {
    if (Sounds* sounds = Sounds::registrado()) sounds->PlayFx_Botones();
    if (eng::Node* why = cmdPorque.get()) why->setActive(false);
    mostrarExplicacion(conExplicacion_);
    ajustarTarjeta();
}

void LeccionResultado::mostrarExplicacion(bool visible) {
    if (eng::Node* text = txtExplicacion.get()) text->setActive(visible);
    if (eng::Node* backdrop = panel.get()) backdrop->setActive(visible);
}

// Positions grow downwards. An answer box 120 high whose text takes 50 leaves 70 free: the answer
// shrinks to 50, and the explanation moves up by 70 and grows by 70, so its bottom edge stays put.
// A visible picture answer keeps the layout as it is.
void LeccionResultado::acercarExplicacion(const DisposicionOpciones::Medir& medir) {
    eng::Node* answer = txtRespuesta.get();
    eng::Node* why = txtExplicacion.get();
    eng::Text* text = textoDe(txtRespuesta);
    eng::Node* picture = imgRespuesta.get();
    if (!text || !why || (picture && picture->activeSelf())) return;
    float used = altoDe(*text, answer->rect.sizeDelta.x, medir);
    float free = answer->rect.sizeDelta.y - used;
    if (free <= 0) return;
    answer->rect.sizeDelta.y = used;
    why->rect.anchoredPosition.y -= free;
    why->rect.sizeDelta.y += free;
}

void LeccionResultado::ajustarPanel(const DisposicionOpciones::Medir& medir) {
    eng::Node* backdrop = fondo ? fondo.get() : panel.get();
    eng::Node* why = txtExplicacion.get();
    eng::Text* text = textoDe(txtExplicacion);
    if (!backdrop || !why || !text) return;
    // A text longer than its room is held to that room. With the explanation at 200 and 90 used,
    // the bottom is 200 + 90 + 24 = 314; a backdrop at 180 then becomes 134 high, but only if it
    // was taller, as it is never stretched here.
    float used = std::min(altoDe(*text, why->rect.sizeDelta.x, medir), why->rect.sizeDelta.y);
    why->rect.sizeDelta.y = used;
    float bottom = why->rect.anchoredPosition.y + used + kMargen;
    float height = bottom - backdrop->rect.anchoredPosition.y;
    if (height < backdrop->rect.sizeDelta.y) backdrop->rect.sizeDelta.y = height;
}

void LeccionResultado::ajustarTarjeta() {
    eng::Node* first = primerBoton.get();
    eng::Node* content = first ? first->parent() : nullptr;
    if (content) AjusteTarjeta::ajustar(*content, tarjeta.get(), *first);
}

LeccionResultado::Leccion LeccionResultado::DeLaPregunta(const ArmadoPreguntas& quiz) {
    Leccion leccion;
    // For T3 the correct option is a sprite name, so it fills imagen and leaves respuesta empty.
    if (GameManager::instance().tipo == "T3") {
        leccion.imagen = "imgPr&Op/" + quiz.opCorrecta;
    } else {
        leccion.respuesta = quiz.opCorrecta;
    }
    leccion.explicacion = quiz.explicaciones.De(quiz.numPregunta);
    return leccion;
}
