#include "Scripts/TouchCerrarEmer.h"

#include "Scripts/GameManager.h"
#include "Scripts/Menu.h"
#include "platform/core/Engine.h"
#include "platform/ui/Animator.h"

void TouchCerrarEmer::onStart() {
    node().tag = "Emergente";
    if (node().name == "EmergenteMas") idioma = GameManagerGuardar::instance().idioma;
}

bool TouchCerrarEmer::onPress(const eng::PointerEvent& e) {
    if (!e.hit) return true;
    if (e.hit->name == "Background" || e.hit->name == "BackgroundEmerMas") Cerrar();
    // Presses on the panel stop here too: nothing beneath a popup is reached.
    return true;
}

void TouchCerrarEmer::onUpdate() {
    if (engine().input().backPressed() && arriba()) Cerrar();
}

bool TouchCerrarEmer::arriba() {
    // The last closer in hierarchy order is drawn over the others; one closing this frame
    // still counts, so a Back reaches one popup only.
    const TouchCerrarEmer* top = nullptr;
    engine().visitActive([&](eng::Node& n) {
        if (auto* closer = n.getComponent<TouchCerrarEmer>(); closer && closer->enabled())
            top = closer;
        return false;
    });
    return top == this;
}

void TouchCerrarEmer::Cerrar() {
    if (node().name == "EmergenteMas") {
        cerrarMas();
    } else {
        engine().destroy(node());
    }
}

void TouchCerrarEmer::cerrarMas() {
    if (auto* animator = node().getComponent<eng::Animator>()) animator->setBool("cerrar", true);
    if (GameManagerGuardar::instance().idioma != idioma) engine().loadScene("Menu");
}

void TouchCerrarEmer::DestruirEmergenteMas() {
    engine().destroy(node());
    if (auto* menu = engine().findComponent<Menu>()) menu->GuiPrincipal();
}
