#include "Scripts/GameManager.h"

#include "platform/core/Engine.h"
#include "platform/services/Settings.h"

namespace {

GameManager firstRunState() {
    GameManager state;
    if (eng::Engine* engine = eng::Engine::current())
        state.pathRate = engine->settings().storePageUrl;
    return state;
}

}  // namespace

GameManager& GameManager::instance() {
    static GameManager state = firstRunState();
    return state;
}

GameManagerGuardar& GameManagerGuardar::instance() {
    static GameManagerGuardar profile;
    return profile;
}
