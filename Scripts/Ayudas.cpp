#include "Scripts/Ayudas.h"

#include <string>
#include <utility>
#include <vector>

#include "Scripts/ArmadoPreguntas.h"
#include "Scripts/Aviso.h"
#include "Scripts/Contador.h"
#include "Scripts/Emergentes.h"
#include "Scripts/GameManager.h"
#include "Scripts/Hud.h"
#include "Scripts/MecanicasJuego.h"
#include "Scripts/Save.h"
#include "Scripts/Sounds.h"
#include "Scripts/cmdOpcion.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

void setInteractable(eng::Node* node, bool value) {
    if (!node) return;
    if (auto* button = node->getComponent<eng::Button>()) button->interactable = value;
}

void setImageColor(eng::Node* node, const eng::Color& color) {
    if (!node) return;
    if (auto* image = node->getComponent<eng::Image>()) image->color = color;
}

}  // namespace

void Ayudas::onWake() {
    hud = engine().findHandle<Hud>();
    armadoPreguntas = engine().findHandle<ArmadoPreguntas>();
    emergentes = engine().findHandle<Emergentes>();
    // The labels say what the coins check asks.
    for (auto [button, price] : {std::pair{cmdBombilla.get(), kPrecioBombilla},
                                 std::pair{cmdCambio.get(), kPrecioCambio}}) {
        if (!button) continue;
        if (auto* text = button->getComponentInChildren<eng::Text>(true))
            text->text = std::to_string(price);
    }
}

Sounds* Ayudas::sounds() const {
    return Sounds::registrado();
}

void Ayudas::AvisoMonedas() {
    if (Sounds* s = sounds()) s->PlayFx_BotonNegativo();
    if (engine().findByName("Aviso")) return;
    eng::Log::info("aviso null");
    Aviso::Mostrar("No tienes suficientes monedas", 0.8f);
}

void Ayudas::colorBombilla(const eng::Color& color) {
    eng::Node* bulb = cmdBombilla.get();
    if (!bulb) return;
    setImageColor(bulb, color);
    // The icon tints with the face, so the whole button reads as spent.
    setImageColor(bulb->find("Icono"), color);
    if (auto* text = bulb->getComponentInChildren<eng::Text>(true)) text->color = color;
}

void Ayudas::QuitarRespuesta() {
    eng::Node* bulb = cmdBombilla.get();
    if (auto* button = bulb ? bulb->getComponent<eng::Button>() : nullptr;
        button && !button->interactable) {
        return;  // once per question
    }
    ArmadoPreguntas* quiz = armadoPreguntas.get();
    std::vector<eng::Node*> incorrectas;
    if (quiz) {
        for (const auto& option : quiz->cmdOpciones) {
            if (eng::Node* n = option.get(); n && n->name != "OpcionCorrecta")
                incorrectas.push_back(n);
        }
    }
    // No wrong option on the board (no question shown): nothing to sell.
    if (incorrectas.empty()) return;

    auto& profile = GameManagerGuardar::instance();
    if (profile.monedas < kPrecioBombilla) {
        AvisoMonedas();
        return;
    }
    if (Sounds* s = sounds()) s->PlayFx_Comprar();
    profile.monedas -= kPrecioBombilla;
    if (Hud* h = hud.get()) h->ActualizarHud();

    eng::Node* option = incorrectas[static_cast<std::size_t>(
        engine().random().range(0, static_cast<int>(incorrectas.size())))];
    setInteractable(option, false);
    setImageColor(option, kGris);
    setImageColor(option->child(0), kGris);  // the picture of a picture option

    setInteractable(bulb, false);
    colorBombilla(kGris);

    Contador::Sumar(profile.monedasGastadas, kPrecioBombilla);
    Contador::Sumar(profile.ayudaBombilla);
    if (Emergentes* e = emergentes.get()) e->EmerColeccionable();
    Save::Guardar();
}

void Ayudas::CambiarPregunta() {
    ArmadoPreguntas* quiz = armadoPreguntas.get();
    if (!quiz || quiz->listaPreguntas.empty()) return;  // no bank: nothing to change to
    // The answer that completed the level waits for its popup: dropping that popup would
    // leave the level past its limit, never complete and never restarted.
    if (const ClaseNiveles* level = MecanicasJuego::nivelActual();
        level && level->puntosActuales == level->limitePuntos) {
        if (Sounds* s = sounds()) s->PlayFx_BotonNegativo();
        return;
    }
    auto& profile = GameManagerGuardar::instance();
    if (profile.monedas < kPrecioCambio) {
        AvisoMonedas();
        return;
    }
    if (Sounds* s = sounds()) s->PlayFx_Comprar();
    profile.monedas -= kPrecioCambio;

    // A tap on the replaced question must not bring its result popup: its option is
    // destroyed only at the end of the frame, and the call may be due in it. Nor may it cost
    // a heart: a wrong tap took one at its judgement, and it comes back.
    bool pendiente = false;
    for (const auto& option : quiz->cmdOpciones) {
        eng::Node* n = option.get();
        if (auto* op = n ? n->getComponent<cmdOpcion>() : nullptr) {
            pendiente = pendiente || op->isScheduled("MostrarEmergente");
            op->cancelScheduled("MostrarEmergente");
        }
    }
    Emergentes* e = emergentes.get();
    if (pendiente && !(e && e->respuestaCorrecta)) profile.vidas += 1;
    if (e) e->respuestaCorrecta = false;

    if (Hud* h = hud.get()) h->ActualizarHud();
    quiz->MostrarPregunta();

    Contador::Sumar(profile.monedasGastadas, kPrecioCambio);
    Contador::Sumar(profile.ayudaCambio);
    if (e) e->EmerColeccionable();
    Save::Guardar();
}

void Ayudas::Apagar() {
    setInteractable(cmdBombilla.get(), false);
    setInteractable(cmdCambio.get(), false);
    colorBombilla(kGris);
    setImageColor(cmdCambio.get(), kGris);
}

void Ayudas::ActivarAyudas() {
    setInteractable(cmdBombilla.get(), true);
    colorBombilla(kNormal);
}
