#include "Scripts/Etapas.h"

#include <algorithm>

#include "Scripts/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusOrder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

eng::Text* textOf(eng::Node* node) {
    return node ? node->getComponent<eng::Text>() : nullptr;
}

// Children of a level button: label, points, lock, empty star slots, stars. The lock goes
// when the level unlocks.
constexpr int kLabel = 0;
constexpr int kPuntos = 1;

eng::Node* estrellas(const eng::Node& boton) {
    return boton.find("Estrellas");
}

// An open level is a white tile edged in its difficulty's colour, with card text.
constexpr eng::Color kTileAbierto = eng::Color::literal("#FFFFFF");
constexpr eng::Color kSimboloAbierto = eng::Color::literal("#1B2A49");
constexpr eng::Color kPuntosAbierto = eng::Color::literal("#51607F");

int estrellasPorCalificacion(const std::string& calificacion) {
    if (calificacion == "3 Estrellas") return 3;
    if (calificacion == "2 Estrellas") return 2;
    if (calificacion == "1 Estrellas") return 1;
    return 0;
}

}  // namespace

eng::Color Etapas::colorDificultad(const std::string& dificultad) {
    if (dificultad == "Intermedio") return eng::Color::literal("#FFBB44");
    if (dificultad == "Dificil") return eng::Color::literal("#FB484D");
    return eng::Color::literal("#00CD9A");
}

void Etapas::onWake() {
    // The ad manager is found by its registered name: the level select never calls it.
    engine().visitActive([&](eng::Node& n) {
        for (const auto& c : n.components()) {
            if (c->typeName() == "Anuncios") {
                anuncios = c->handle();
                return true;
            }
        }
        return false;
    });
    BuscarCmdEtapas();
}

void Etapas::onStart() {
    Desbloquear1erNivel();
    ActualizarInfoBoton();
}

void Etapas::onUpdate() {
    VolverMenu();
    MoverFoco();
}

void Etapas::MoverFoco() {
    const auto& arrows = eng::FocusOrder::kArrows;
    if (std::none_of(arrows.begin(), arrows.end(),
                     [&](const auto& a) { return engine().input().keyPressed(a.key); })) {
        return;
    }
    eng::WidgetLayer& widgets = engine().widgets();
    std::vector<eng::Node*> abiertos;
    std::vector<eng::Rect> rects;
    for (const auto& handle : listaBotones) {
        eng::Node* boton = handle.get();
        auto* button = boton ? boton->getComponent<eng::Button>() : nullptr;
        if (!button || !button->interactable || !widgets.reachable(*boton)) continue;
        abiertos.push_back(boton);
        rects.push_back(boton->rect.world);
    }
    if (abiertos.empty()) return;  // under a popup, or nothing unlocked
    eng::Node* foco = widgets.focused();
    if (foco && std::find(abiertos.begin(), abiertos.end(), foco) == abiertos.end()) return;
    for (const auto& arrow : eng::FocusOrder::kArrows) {
        if (!engine().takeKey(arrow.key)) continue;
        if (!foco) {
            foco = abiertos.back();  // the furthest level reached
        } else if (int to = eng::FocusOrder::nearest(foco->rect.world, rects, arrow.direction);
                   to >= 0) {
            foco = abiertos[static_cast<std::size_t>(to)];
        }
        widgets.setFocus(foco);
    }
}

void Etapas::BuscarCmdEtapas() {
    auto& run = GameManager::instance();
    gridTablero = engine().findHandleByName("GridFacil");
    for (const auto& [key, level] : run.dicNiveles) {
        if (level.fasePadre != run.nombreKeyfase) continue;
        // Any other difficulty stays in the grid of the level before it.
        if (level.dificultad == "Intermedio") {
            gridTablero = engine().findHandleByName("GridIntermedio");
        } else if (level.dificultad == "Dificil") {
            gridTablero = engine().findHandleByName("GridDificil");
        }
        eng::Node* boton = engine().instantiate("Varios/cmdNivel", gridTablero.get());
        if (!boton) {
            eng::Log::error("no level button template; level " + key + " not shown");
            continue;
        }
        boton->name = key;
        if (eng::Text* label = textOf(boton->child(kLabel))) label->text = level.nombreBoton;
        listaBotones.push_back(boton->handle());
    }
}

void Etapas::Desbloquear1erNivel() {
    auto& run = GameManager::instance();
    for (int n = 1; n <= 4; ++n) {
        if (run.nombreKeyfase != "Fase" + std::to_string(n)) continue;
        const std::string primero = "F" + std::to_string(n) + "_Nivel1";
        run.dicNiveles.update(primero, [](ClaseNiveles& level) { level.desbloqueado = true; });
    }
}

void Etapas::ActualizarInfoBoton() {
    auto& run = GameManager::instance();
    const int total = static_cast<int>(listaBotones.size());
    for (const auto& [key, level] : run.dicNiveles) {
        int i = 0;
        while (i < total && !(listaBotones[i] && listaBotones[i]->name == key)) ++i;
        if (i == total) continue;  // a level of another phase
        eng::Node& boton = *listaBotones[i];

        if (eng::Text* puntos = textOf(boton.child(kPuntos))) {
            puntos->text =
                std::to_string(level.puntosActuales) + "/" + std::to_string(level.limitePuntos);
        }
        // Map order and list order agree, so the successor is drawn later in this pass.
        if (level.calificacion != "Sin calificacion" && i + 1 < total && listaBotones[i + 1]) {
            run.dicNiveles.update(listaBotones[i + 1]->name,
                                  [](ClaseNiveles& next) { next.desbloqueado = true; });
        }
        const eng::Color color = colorDificultad(level.dificultad);
        auto* tile = boton.getComponent<eng::Image>();
        // A locked tile keeps the template's muted look, edged in a faded accent.
        if (tile) tile->outlineColor = level.desbloqueado ? color : color.withAlpha(0.45f);
        if (level.desbloqueado) {
            if (tile) tile->color = kTileAbierto;
            if (eng::Text* label = textOf(boton.child(kLabel))) label->color = kSimboloAbierto;
            if (eng::Text* puntos = textOf(boton.child(kPuntos))) puntos->color = kPuntosAbierto;
            if (auto* button = boton.getComponent<eng::Button>()) button->interactable = true;
            if (eng::Node* lock = boton.find("Candado"); lock && !lock->destroyQueued()) {
                engine().destroy(*lock);
            }
        }
        const int encendidas = estrellasPorCalificacion(level.calificacion);
        if (eng::Node* holder = estrellas(boton)) {
            for (int s = 0; s < encendidas; ++s) {
                if (eng::Node* star = holder->child(s)) star->setActive(true);
            }
        }
    }
}

void Etapas::VolverMenu() {
    if (!engine().input().backPressed()) return;
    if (engine().findByTag("Emergente") || engine().findByTag("PopupConexion")) return;
    engine().loadScene("Menu");
}
