#include "Scripts/GameManager.h"

#include "platform/core/Engine.h"
#include "platform/services/Settings.h"

GameManager& GameManager::instance() {
    static GameManager state;
    // Filled on use, so that a run state made afresh has it too.
    if (state.pathRate.empty()) {
        if (eng::Engine* engine = eng::Engine::current()) {
            state.pathRate = engine->settings().storePageUrl;
        }
    }
    return state;
}

GameManagerGuardar& GameManagerGuardar::instance() {
    static GameManagerGuardar profile;
    return profile;
}
