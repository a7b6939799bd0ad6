#include "Scripts/ScrollSnapt.h"

#include <algorithm>
#include <vector>

#include "Scripts/GameManager.h"
#include "Scripts/Menu.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"

namespace {

constexpr float kVelocidad = 9;            // share of the remaining distance per second
constexpr float kLlegadaCuadrada = 0.25f;  // within 0.5 units the slide has arrived
constexpr int kPanelBloqueado = 3;

}  // namespace

void ScrollSnapt::onWake() {
    if (eng::Node* c = node().child(0)) contenedor = c->handle();
}

void ScrollSnapt::onStart() {
    AcomodarPosicionObjetos();
    EsconderInfoBloqueado();
    soloSeleccionadoPulsable();
}

void ScrollSnapt::onUpdate() {
    teclas();
    if (!lerpActivo) return;
    LerpPosicion();
    LerpScale();
}

bool ScrollSnapt::onPress(const eng::PointerEvent&) {
    return true;  // so that the release is a click on the carousel
}

bool ScrollSnapt::onClick(const eng::PointerEvent& e) {
    const int tocado = indiceDe(e.hit);
    if (tocado < 0) return false;
    if (tocado > objetoSeleccionado) NextObjeto();
    if (tocado < objetoSeleccionado) PrevObjeto();
    return true;
}

int ScrollSnapt::indiceDe(const eng::Node* hit) const {
    const eng::Node* c = contenedor.get();
    for (const eng::Node* n = hit; c && n; n = n->parent()) {
        if (n->parent() == c) return n->siblingIndex();
    }
    return -1;
}

void ScrollSnapt::soloSeleccionadoPulsable() {
    eng::Node* c = contenedor.get();
    std::vector<eng::Button*> buttons;
    for (int i = 0; c && i < c->childCount(); ++i) {
        // The card's own button and the ones on it (a locked phase's "Watch").
        buttons.clear();
        c->child(i)->getComponentsInChildren(buttons, true);
        for (eng::Button* button : buttons) button->setEnabled(i == objetoSeleccionado);
    }
}

bool ScrollSnapt::onDragStart(const eng::PointerEvent& e) {
    // The gesture counts from where the finger went down, not from where it crossed the
    // drag threshold: a quick flick may end close to the threshold point.
    mousePosInicio = e.pressPosition;
    return true;
}

void ScrollSnapt::onDragEnd(const eng::PointerEvent& e) {
    if (e.position.x > mousePosInicio.x) {
        PrevObjeto();
    } else {
        NextObjeto();
    }
}

int ScrollSnapt::cantidadObjetos() const {
    eng::Node* c = contenedor.get();
    return c ? c->childCount() : 0;
}

void ScrollSnapt::AcomodarPosicionObjetos() {
    eng::Node* c = contenedor.get();
    if (!c) return;
    objetoSeleccionado = indiceFaseActual();
    final = c->rect.anchoredPosition;
    final.x -= separacionXObjetos * static_cast<float>(objetoSeleccionado);
    c->rect.anchoredPosition = final;
    for (int i = 0; i < c->childCount(); ++i) {
        eng::Node* item = c->child(i);
        item->rect.anchoredPosition = {separacionXObjetos * static_cast<float>(i), 0};
        item->rect.scale = i == objetoSeleccionado ? escalaMaxima : escalaMinima;
    }
}

int ScrollSnapt::indiceFaseActual() const {
    eng::Node* c = contenedor.get();
    const std::string fase = Menu::FaseActual();
    for (int i = 0; c && i < c->childCount(); ++i) {
        if (c->child(i)->name == fase) return i;
    }
    return 0;
}

void ScrollSnapt::EsconderInfoBloqueado() {
    eng::Node* c = contenedor.get();
    if (!c) return;
    const auto& fases = GameManager::instance().dicFases;
    for (int i = 0; i < c->childCount(); ++i) {
        eng::Node* item = c->child(i);
        eng::Node* panel = item->child(kPanelBloqueado);
        if (!panel) continue;
        panel->setActive(false);
        if (i != objetoSeleccionado) continue;
        const ClaseFases* fase = fases.find(item->name);
        if (fase && !fase->desbloqueado) panel->setActive(true);
    }
}

void ScrollSnapt::teclas() {
    const eng::Input& input = engine().input();
    if (!input.keyPressed("Left") && !input.keyPressed("Right") && !input.keyPressed("Return") &&
        !input.keyPressed("Keypad Enter")) {
        return;
    }
    eng::WidgetLayer& widgets = engine().widgets();
    eng::Node* strip = contenedor.get();
    eng::Node* item = strip ? strip->child(objetoSeleccionado) : nullptr;
    if (!item || !widgets.reachable(node())) return;
    // The ring on the selected item rides along with it; on another button it moves alone.
    eng::Node* focus = widgets.focused();
    if (focus && focus != item) return;
    if (engine().takeKey("Left")) PrevObjeto();
    if (engine().takeKey("Right")) NextObjeto();
    if (focus) {
        widgets.setFocus(strip->child(objetoSeleccionado));
        return;  // Return presses the focused item through the focus
    }
    if (engine().takeKey("Return") || engine().takeKey("Keypad Enter")) widgets.press(*item);
}

void ScrollSnapt::NextObjeto() {
    if (objetoSeleccionado >= cantidadObjetos() - 1) return;
    lerpActivo = true;
    objetoSeleccionado += 1;
    final.x -= separacionXObjetos;
    EsconderInfoBloqueado();
    soloSeleccionadoPulsable();
}

void ScrollSnapt::PrevObjeto() {
    if (objetoSeleccionado <= 0) return;
    lerpActivo = true;
    objetoSeleccionado -= 1;
    final.x += separacionXObjetos;
    EsconderInfoBloqueado();
    soloSeleccionadoPulsable();
}

float ScrollSnapt::pasoLerp() const {
    return std::clamp(kVelocidad * engine().clock().deltaTime(), 0.0f, 1.0f);
}

void ScrollSnapt::LerpPosicion() {
    eng::Node* c = contenedor.get();
    if (!c) return;
    eng::Vec2 p = eng::lerp(c->rect.anchoredPosition, final, pasoLerp());
    eng::Vec2 d = final - p;
    if (d.x * d.x + d.y * d.y < kLlegadaCuadrada) {
        p = final;
        lerpActivo = false;
    }
    c->rect.anchoredPosition = p;
}

void ScrollSnapt::LerpScale() {
    eng::Node* c = contenedor.get();
    if (!c) return;
    const float t = pasoLerp();
    for (int i = 0; i < c->childCount(); ++i) {
        eng::Node* item = c->child(i);
        eng::Vec2 objetivo = i == objetoSeleccionado ? escalaMaxima : escalaMinima;
        item->rect.scale = eng::lerp(item->rect.scale, objetivo, t);
    }
}
