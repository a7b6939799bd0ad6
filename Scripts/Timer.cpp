#include "Scripts/Timer.h"

#include <cmath>

#include "Scripts/ArmadoPreguntas.h"
#include "Scripts/CorridaPractica.h"
#include "Scripts/Emergentes.h"
#include "Scripts/MecanicasJuego.h"
#include "Scripts/Save.h"
#include "Scripts/Sounds.h"
#include "Scripts/cmdOpcion.h"
#include "platform/core/Engine.h"
#include "platform/services/Audio.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void Timer::onWake() {
    emergente = engine().findHandle<Emergentes>();
}

void Timer::onStart() {
    if (eng::Node* ring = imgReloj.get()) {
        if (auto* image = ring->getComponent<eng::Image>()) colorAnillo = image->color;
    }
    relojActivo = false;
    schedule("ActivarReloj", 1.15f);
}

void Timer::onUpdate() {
    Reloj();
}

void Timer::ActivarReloj() {
    relojActivo = true;
}

void Timer::Empezar() {
    detenido = false;
    llenar();
    FillAmountReloj();
    relojActivo = true;
    pintarAnillo();
}

void Timer::Detener() {
    relojActivo = false;
    detenido = true;
    MostrarTiempo();
}

void Timer::llenar() {
    // Practice is for learning: always the relaxed clock.
    tiempo =
        CorridaPractica::activa() ? Ajustes::kTiempoRelajado : Ajustes::actual().tiempoPregunta();
    imgTiempo = tiempo;
    MostrarTiempo();
}

void Timer::FillAmountReloj() {
    if (eng::Node* ring = imgReloj.get()) {
        if (auto* image = ring->getComponent<eng::Image>()) image->fillAmount = 1;
    }
}

void Timer::MostrarTiempo() {
    if (eng::Node* n = txtReloj.get()) {
        if (auto* text = n->getComponent<eng::Text>()) {
            text->text = std::to_string(std::lround(tiempo)) + "\"";
        }
    }
}

float Timer::tiempoEscalado() const {
    return tiempo * (kTiempoCompleto / imgTiempo);
}

void Timer::Reloj() {
    if (!relojActivo) {
        // The start card shows the clock the player will get (the relaxed one is longer).
        if (!detenido) llenar();
        pintarAnillo();
        return;
    }
    // Held, not reset, behind a popup (the offers made when the scene starts).
    if (Emergentes* popups = emergente.get(); popups && popups->hayEmergente()) return;
    float dt = engine().clock().deltaTime();
    tiempo -= dt;
    MostrarTiempo();
    if (eng::Node* ring = imgReloj.get()) {
        if (auto* image = ring->getComponent<eng::Image>()) image->fillAmount -= dt / imgTiempo;
    }
    pintarAnillo();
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

void Timer::pintarAnillo() {
    eng::Node* ring = imgReloj.get();
    auto* image = ring ? ring->getComponent<eng::Image>() : nullptr;
    if (!image) return;
    bool urgente = relojActivo && tiempo <= kUltimosSegundos;
    // Two soft beats a second, in brightness: a scaled ring would be rasterised anew each
    // frame.
    constexpr float kPi = 3.14159265f;
    float pulso = 1 - 0.2f * (1 - std::cos(tiempo * 4 * kPi));
    image->color = urgente ? kColorUrgente.withAlpha(pulso) : colorAnillo;
}

void Timer::tiempoAgotado() {
    // The error and the heart are saved at once: a quit before the card must keep them.
    if (CorridaPractica::activa()) {
        CorridaPractica::Responder(false);
    } else {
        MecanicasJuego::SumarError();
        if (auto* quiz = engine().findComponent<ArmadoPreguntas>()) quiz->AnotarFallo(nullptr);
        Save::Guardar();
    }
    Detener();  // the popup manager stops it too; without one it must not fire again
    if (auto* mechanics = engine().findComponent<MecanicasJuego>())
        mechanics->BloquearBotonesJuego();
    // The right option is marked in place for a moment first, as after a wrong tap.
    eng::Node* correct = engine().findByName("OpcionCorrecta");
    if (auto* option = correct ? correct->getComponent<cmdOpcion>() : nullptr) {
        option->TiempoAgotado();
    } else if (Emergentes* popups = emergente.get()) {
        popups->MostrarTiempoAgotado();
    }
}
