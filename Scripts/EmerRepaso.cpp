#include "Scripts/EmerRepaso.h"

#include <cmath>

#include "Scripts/ArmadoPreguntas.h"
#include "Scripts/CorridaPractica.h"
#include "Scripts/Explicaciones.h"
#include "Scripts/GameManager.h"
#include "Scripts/RegistroFallos.h"
#include "Scripts/Sounds.h"
#include "Scripts/Traducir.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/services/ResourceStore.h"
#include "platform/services/TextTable.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Text.h"

namespace {

constexpr float kPad = 24;
constexpr float kTextRow = 110;  // two lines of body text
constexpr float kPicture = 200;
constexpr const char* kCardText = "#1B2A49";
// Darker shades of the feedback colours: readable on the light entry card.
constexpr const char* kWrongText = "#B3261E";
constexpr const char* kRightText = "#00795A";

eng::Color color(const char* hex) {
    return eng::Color::parse(hex).value_or(eng::Color::white());
}

}  // namespace

void EmerRepaso::onStart() {
    const auto& run = GameManager::instance();
    // Outside the quiz (the out-of-hearts popup of the menus) the bank is read here.
    std::vector<std::string> preguntas;
    if (auto* quiz = engine().findComponent<ArmadoPreguntas>()) {
        preguntas = quiz->listaPreguntas;
    } else if (const std::string* text = engine().resources().text(ArmadoPreguntas::rutaBanco(
                   GameManagerGuardar::instance().idioma, run.nombreTxt))) {
        preguntas = ArmadoPreguntas::lineasPregunta(eng::TextTable::lines(*text));
    }
    Explicaciones explicaciones;
    if (auto* quiz = engine().findComponent<ArmadoPreguntas>()) {
        explicaciones = quiz->explicaciones;
    } else {
        explicaciones.Leer(engine().resources(), GameManagerGuardar::instance().idioma,
                           run.nombreTxt);
    }
    int shown = 0;
    for (const auto& fallo : RegistroFallos::Leer(run.nombreTxt)) {
        if (fallo.pregunta >= static_cast<int>(preguntas.size())) continue;
        agregar(eng::TextTable::fields(preguntas[static_cast<std::size_t>(fallo.pregunta)]),
                fallo.respuesta, explicaciones.De(fallo.pregunta));
        ++shown;
    }
    if (eng::Node* empty = txtVacio.get()) empty->setActive(shown == 0);
    ofrecerPractica();
}

// Nothing due: the closer alone, in the middle.
void EmerRepaso::ofrecerPractica() {
    eng::Node* practicar = cmdPracticar.get();
    if (!practicar || CorridaPractica::debidas() > 0) return;
    practicar->setActive(false);
    if (eng::Node* closer = cmdCerrar.get()) closer->rect.anchoredPosition.x = 0;
}

void EmerRepaso::Practicar() {
    if (Sounds* sounds = Sounds::registrado()) sounds->PlayFx_Botones();
    CorridaPractica::Empezar(engine());
}

void EmerRepaso::Cerrar() {
    if (Sounds* sounds = Sounds::registrado()) sounds->PlayFx_Botones();
    engine().destroy(node());
}

// One entry: the question (with its picture for "T2"), the player's answer, the right one
// (pictures for "T3") and why it is right.
void EmerRepaso::agregar(const std::vector<std::string>& linea, int respuesta,
                         const std::string& explicacion) {
    eng::Node* parent = lista.get();
    if (!parent || linea.empty()) return;
    const std::string& tipo = linea[0];
    std::size_t correcto = tipo == "T2" ? 3 : 2;
    if (linea.size() <= correcto) return;
    auto* quiz = engine().findComponent<ArmadoPreguntas>();
    auto campo = [&](std::size_t i) { return i < linea.size() ? linea[i] : std::string(); };
    auto picture = [&](const std::string& name) {
        return "imgPr&Op/" + (quiz ? quiz->ImgIdiomas(name) : name);
    };

    eng::Node* entry = engine().createNode("Fallo", parent);
    auto* card = entry->addComponent<eng::Image>();
    card->color = color("#EEF3F9");
    card->cornerRadius = 28;
    float y = kPad;
    texto(*entry, campo(tipo == "T2" ? 2 : 1), y, kTextRow);
    y += kTextRow;
    if (tipo == "T2") {
        imagen(*entry, picture(linea[1]), 0.5f, 0, y, kPicture);
        y += kPicture + kPad;
    }
    std::string elegida =
        respuesta > 0 ? campo(correcto + static_cast<std::size_t>(respuesta)) : std::string();
    bool pictures = tipo == "T3";
    struct Linea {
        const char* mark;
        std::string label;
        std::string value;  // empty for a time-out
        const char* color;
    };
    const Linea lines[] = {
        {"Img/Cruz", Traducir::TraducirPalabra("Tu respuesta"), elegida, kWrongText},
        {"Img/Visto", Traducir::TraducirPalabra("Respuesta correcta"), linea[correcto], kRightText},
    };
    for (const auto& l : lines) {
        bool withPicture = pictures && !l.value.empty();
        float row = withPicture ? kPicture : kTextRow;
        imagen(*entry, l.mark, 0, kPad, y + (row - 56) / 2, 56);
        std::string value = l.value.empty() ? Traducir::TraducirPalabra("Tiempo agotado") : l.value;
        eng::Node* label =
            texto(*entry, l.label + (withPicture ? "" : ": " + value), y, row, kPad + 80);
        label->getComponent<eng::Text>()->color = color(l.color);
        if (withPicture) imagen(*entry, picture(l.value), 1, -kPad, y, kPicture);
        y += row;
    }
    if (!explicacion.empty()) {
        eng::Node* why = texto(*entry, explicacion, y, 0);
        // As tall as its lines at the entry's width: the list's, less the margins.
        eng::Node* list = parent->parent();
        float width = (list ? list->rect.sizeDelta.x : 0) - 2 * kPad;
        float height = std::ceil(why->getComponent<eng::Text>()->preferredSize(width).y);
        why->rect.sizeDelta.y = height;
        y += height;
    }
    entry->addComponent<eng::LayoutElement>()->preferredHeight = y + kPad;
    entry->rect.sizeDelta = {0, y + kPad};
}

eng::Node* EmerRepaso::texto(eng::Node& parent, const std::string& text, float y, float height,
                             float left) {
    eng::Node* n = engine().createNode("Texto", &parent);
    n->rect.anchorMin = {0, 0};
    n->rect.anchorMax = {1, 0};
    n->rect.pivot = {0, 0};
    n->rect.anchoredPosition = {left, y};
    n->rect.sizeDelta = {-left - kPad, height};
    auto* t = n->addComponent<eng::Text>();
    t->text = text;
    t->fontSize = 40;
    t->wrap = true;
    t->alignment = eng::Alignment::Left;
    t->color = color(kCardText);
    return n;
}

eng::Node* EmerRepaso::imagen(eng::Node& parent, const std::string& sprite, float across, float x,
                              float y, float side) {
    eng::Node* n = engine().createNode("Imagen", &parent);
    n->rect.anchorMin = n->rect.anchorMax = {across, 0};
    n->rect.pivot = {across, 0};
    n->rect.anchoredPosition = {x, y};
    n->rect.sizeDelta = {side, side};
    auto* image = n->addComponent<eng::Image>();
    image->sprite = sprite;
    image->preserveAspect = true;
    image->raycastTarget = false;
    return n;
}
