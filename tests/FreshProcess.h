#pragma once

#include "Scripts/Ajustes.h"
#include "Scripts/GameManager.h"
#include "Scripts/Traducir.h"

// The game's process-wide state as a fresh process has it: default run state and profile,
// default settings, no surviving localization component, no translation table.
inline void freshProcess() {
    GameManager::instance() = GameManager();
    GameManagerGuardar::instance() = GameManagerGuardar();
    Ajustes::actual() = Ajustes();
    Traducir::traducir.reset();
    Traducir::contenidoTxt.clear();
}
