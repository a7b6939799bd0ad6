#include "Scripts/cmdOpcion.h"

#include "Scripts/ArmadoPreguntas.h"
#include "Scripts/Contador.h"
#include "Scripts/CorridaPractica.h"
#include "Scripts/Emergentes.h"
#include "Scripts/GameManager.h"
#include "Scripts/MecanicasJuego.h"
#include "Scripts/Save.h"
#include "Scripts/Sounds.h"
#include "Scripts/Timer.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void cmdOpcion::onWake() {
    emergentes = engine().findHandle<Emergentes>();
    mecanicasJuego = engine().findHandle<MecanicasJuego>();
    timer = engine().findHandle<Timer>();
}

void cmdOpcion::onStart() {
    if (auto* button = node().getComponent<eng::Button>())
        button->addListener(*this, [this] { Tap(); });
}

void cmdOpcion::marcar(eng::Node& option, bool correcta, bool imagen) {
    if (imagen) {
        if (auto* face = option.getComponent<eng::Image>()) {
            face->sprite = correcta ? "Img/cmdImgCorrecto" : "Img/cmdImgIncorrecto";
        }
    } else {
        if (auto* face = option.getComponent<eng::Image>()) {
            face->color = correcta ? kCorrecto : kIncorrecto;
        }
        if (auto* text = option.getComponentInChildren<eng::Text>(true)) {
            text->color = correcta ? kTextoCorrecto : kTextoIncorrecto;
        }
    }
    // The tick or the cross says it too: right and wrong never rest on colour alone.
    if (eng::Node* mark = option.child(1)) {
        if (auto* image = mark->getComponent<eng::Image>()) {
            image->setEnabled(true);
            image->sprite = correcta ? "Img/Visto" : "Img/Cruz";
        }
    }
}

void cmdOpcion::Tap() {
    auto& run = GameManager::instance();
    auto& profile = GameManagerGuardar::instance();
    if (Sounds::registrado()) Sounds::registrado()->PlayFx_Botones();
    if (mecanicasJuego) mecanicasJuego->BloquearBotonesJuego();
    bool imagen = run.tipo == "T3";
    if (CorridaPractica::activa()) {
        responderPractica(imagen);
        return;
    }
    if (node().name == "OpcionCorrecta") {
        marcar(node(), true, imagen);
        if (emergentes) emergentes->respuestaCorrecta = true;
        if (mecanicasJuego) {
            mecanicasJuego->SumarPunto();
            mecanicasJuego->MonedasGanadas();
            if (MecanicasJuego::nivelTerminado()) mecanicasJuego->CompletarNivel();
        }
        Contador::Sumar(profile.prCorrectas);
        if (timer && timer->tiempoEscalado() >= 20) Contador::Sumar(profile.prCorrectas3Seg);
    } else {
        marcar(node(), false, imagen);
        if (eng::Node* correct = engine().findByName("OpcionCorrecta"))
            marcar(*correct, true, imagen);
        MecanicasJuego::SumarError();
        if (auto* quiz = engine().findComponent<ArmadoPreguntas>()) quiz->AnotarFallo(&node());
    }
    schedule("MostrarEmergente", kEsperaResultado);
    if (timer) timer->Detener();
    Contador::Sumar(profile.prRespondidas);
    if (emergentes) emergentes->EmerColeccionable();
    Save::Guardar();
}

// The board and the card as in a level; only the practice record changes.
void cmdOpcion::responderPractica(bool imagen) {
    const bool correcta = node().name == "OpcionCorrecta";
    marcar(node(), correcta, imagen);
    if (eng::Node* right = correcta ? nullptr : engine().findByName("OpcionCorrecta")) {
        marcar(*right, true, imagen);
    }
    CorridaPractica::Responder(correcta);
    if (emergentes) emergentes->respuestaCorrecta = correcta;
    schedule("MostrarEmergente", 1.4f);
    if (timer) timer->Detener();
}

void cmdOpcion::MostrarEmergente() {
    if (emergentes) emergentes->MostrarEmergentePartida();
}

void cmdOpcion::TiempoAgotado() {
    marcar(node(), true, GameManager::instance().tipo == "T3");
    schedule("MostrarTiempoAgotado", kEsperaResultado);
}

void cmdOpcion::MostrarTiempoAgotado() {
    if (emergentes) emergentes->MostrarTiempoAgotado();
}
