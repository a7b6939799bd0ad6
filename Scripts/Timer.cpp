#include "Scripts/Timer.h"

#include <cmath>

#include "Scripts/Contador.h"
#include "Scripts/Emergentes.h"
#include "Scripts/GameManager.h"
#include "Scripts/Sounds.h"
#include "Scripts/Traducir.h"
#include "platform/core/Engine.h"
#include "platform/services/Audio.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void Timer::onWake() {
    emergente = engine().findHandle<Emergentes>();
}

void Timer::onStart() {
    relojActivo = false;
    schedule("ActivarReloj", 1.15f);
}

void Timer::onUpdate() {
    Reloj();
}

void Timer::ActivarReloj() {
    relojActivo = true;
}

void Timer::FillAmountReloj() {
    if (eng::Node* ring = imgReloj.get()) {
        if (auto* image = ring->getComponent<eng::Image>()) image->fillAmount = 1;
    }
}

void Timer::Reloj() {
    if (!relojActivo) {
        tiempo = kTiempoCompleto;
        imgTiempo = kTiempoCompleto;
        return;
    }
    float dt = engine().clock().deltaTime();
    tiempo -= dt;
    if (eng::Node* n = txtReloj.get()) {
        if (auto* text = n->getComponent<eng::Text>()) {
            text->text = std::to_string(std::lround(tiempo)) + "\"";
        }
    }
    if (eng::Node* ring = imgReloj.get()) {
        if (auto* image = ring->getComponent<eng::Image>()) image->fillAmount -= dt / imgTiempo;
    }
    // The surviving sound manager: a scene's own copy removes itself when it wakes.
    Sounds* sounds = Sounds::registrado();
    if (tiempo <= 0) {
        tiempoAgotado();
        if (sounds && sounds->fuenteAudio) sounds->fuenteAudio->stop();
        return;
    }
    if (tiempo <= 5 && sounds && sounds->fuenteAudio && !sounds->fuenteAudio->isPlaying()) {
        sounds->PlayFx_Reloj();
    }
}

void Timer::tiempoAgotado() {
    Emergentes* popups = emergente.get();
    if (popups) {
        popups->MostrarEmergentePartida();
        // Dress the wrong-answer popup as a time-out.
        if (eng::Node* popup = popups->emergente.get()) {
            if (eng::Node* picture = popup->child(1)) {
                if (auto* image = picture->getComponent<eng::Image>()) {
                    image->sprite = "img/imgEmergenteTiempo";
                }
                if (eng::Node* label = picture->child(5)) {
                    if (auto* text = label->getComponent<eng::Text>()) {
                        text->text = Traducir::TraducirPalabra("Tiempo agotado");
                    }
                }
            }
        }
    }
    auto& run = GameManager::instance();
    if (ClaseNiveles* level = run.dicNiveles.find(run.nombreTxt)) Contador::Sumar(level->errores);
    relojActivo = false;  // the popup manager stops it too; without one it must not fire again
}
