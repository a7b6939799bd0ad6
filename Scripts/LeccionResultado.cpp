#include "Scripts/LeccionResultado.h"

#include <algorithm>
#include <cmath>

#include "Scripts/Ajustes.h"
#include "Scripts/ArmadoPreguntas.h"
#include "Scripts/DisposicionOpciones.h"
#include "Scripts/GameManager.h"
#include "Scripts/Sounds.h"
#include "Scripts/Traducir.h"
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

}  // namespace

void LeccionResultado::Mostrar(const Leccion& leccion) {
    bool grande = Ajustes::actual().textoGrande;
    std::string etiqueta = Traducir::TraducirPalabra("Respuesta correcta");
    if (eng::Text* text = textoDe(txtRespuesta)) {
        text->text = leccion.imagen.empty() ? etiqueta + ": " + leccion.respuesta : etiqueta + ":";
        if (grande) DisposicionOpciones::agrandar(*text);
    }
    if (eng::Node* picture = imgRespuesta.get()) {
        picture->setActive(!leccion.imagen.empty());
        if (auto* image = picture->getComponent<eng::Image>()) image->sprite = leccion.imagen;
    }
    conExplicacion_ = !leccion.explicacion.empty();
    if (eng::Text* text = textoDe(txtExplicacion)) {
        text->text = leccion.explicacion;
        if (grande) DisposicionOpciones::agrandar(*text);
    }
    acercarExplicacion();
    ajustarPanel();
    mostrarExplicacion(conExplicacion_ && !cmdPorque.get());
    if (eng::Node* why = cmdPorque.get()) why->setActive(conExplicacion_);
}

void LeccionResultado::Porque() {
    if (Sounds* sounds = Sounds::registrado()) sounds->PlayFx_Botones();
    if (eng::Node* why = cmdPorque.get()) why->setActive(false);
    mostrarExplicacion(conExplicacion_);
}

void LeccionResultado::mostrarExplicacion(bool visible) {
    if (eng::Node* text = txtExplicacion.get()) text->setActive(visible);
    if (eng::Node* backdrop = panel.get()) backdrop->setActive(visible);
}

void LeccionResultado::acercarExplicacion() {
    eng::Node* answer = txtRespuesta.get();
    eng::Node* why = txtExplicacion.get();
    eng::Text* text = textoDe(txtRespuesta);
    eng::Node* picture = imgRespuesta.get();
    if (!text || !why || (picture && picture->activeSelf())) return;
    float used = std::ceil(text->preferredSize(answer->rect.sizeDelta.x).y);
    float free = answer->rect.sizeDelta.y - used;
    if (free <= 0) return;
    why->rect.anchoredPosition.y -= free;
    why->rect.sizeDelta.y += free;
}

void LeccionResultado::ajustarPanel() {
    eng::Node* backdrop = fondo ? fondo.get() : panel.get();
    eng::Node* why = txtExplicacion.get();
    eng::Text* text = textoDe(txtExplicacion);
    if (!backdrop || !why || !text) return;
    float used =
        std::min(std::ceil(text->preferredSize(why->rect.sizeDelta.x).y), why->rect.sizeDelta.y);
    float bottom = why->rect.anchoredPosition.y + used + kMargen;
    float height = bottom - backdrop->rect.anchoredPosition.y;
    if (height < backdrop->rect.sizeDelta.y) backdrop->rect.sizeDelta.y = height;
}

LeccionResultado::Leccion LeccionResultado::DeLaPregunta(const ArmadoPreguntas& quiz) {
    Leccion leccion;
    if (GameManager::instance().tipo == "T3") {
        leccion.imagen = "imgPr&Op/" + quiz.opCorrecta;
    } else {
        leccion.respuesta = quiz.opCorrecta;
    }
    leccion.explicacion = quiz.explicaciones.De(quiz.numPregunta);
    return leccion;
}
