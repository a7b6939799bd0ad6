#include "Scripts/BotonEtapas.h"

#include "Scripts/GameManager.h"

bool BotonEtapas::PrepararNivel(const std::string& nivel) {
    auto& run = GameManager::instance();
    ClaseNiveles* level = run.dicNiveles.find(nivel);
    if (!level) return false;
    run.nombreTxt = nivel;
    run.nombreKeyfase = level->fasePadre;
    if (level->puntosActuales == level->limitePuntos) {
        level->puntosActuales = 0;
        level->preguntasHechas.clear();
        level->errores = 0;
    }
    return true;
}
