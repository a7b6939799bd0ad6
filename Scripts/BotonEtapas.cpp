#include "Scripts/BotonEtapas.h"

#include "Scripts/Aviso.h"
#include "Scripts/GameManager.h"
#include "Scripts/RegistroFallos.h"
#include "Scripts/Sounds.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"
#include "platform/ui/Button.h"

void BotonEtapas::onStart() {
    AddListeners();
}

void BotonEtapas::AddListeners() {
    if (auto* button = node().getComponent<eng::Button>()) {
        button->addListener(*this, [this] { ReconocerBoton(); });
    }
}

void BotonEtapas::ReconocerBoton() {
    Sounds* sounds = Sounds::registrado();
    if (HayCorazones()) {
        if (sounds) sounds->PlayFx_Botones();
        if (!PrepararNivel(node().name)) {
            eng::Log::error("no level " + node().name + " in the catalogue");
            return;
        }
        engine().loadScene("Juego");
        return;
    }
    if (sounds) sounds->PlayFx_BotonNegativo();
    if (engine().findByName("Aviso")) return;  // one notice at a time
    eng::Log::info("aviso null");
    Aviso::Mostrar("No tienes suficientes corazones", 0.8f);
}

bool BotonEtapas::HayCorazones() {
    return GameManagerGuardar::instance().vidas > 0;
}

bool BotonEtapas::PrepararNivel(const std::string& nivel) {
    auto& run = GameManager::instance();
    const ClaseNiveles* level = run.dicNiveles.find(nivel);
    if (!level) return false;
    run.practica = false;  // a level, not a practice run
    run.nombreTxt = nivel;
    run.nombreKeyfase = level->fasePadre;
    // Points past the limit (an older build let a pass run on) count as completed too.
    if (level->puntosActuales >= level->limitePuntos) {
        run.dicNiveles.update(nivel, [](ClaseNiveles& again) {
            again.puntosActuales = 0;
            again.preguntasHechas.clear();
            again.errores = 0;
        });
        RegistroFallos::Borrar(nivel);
    }
    return true;
}
