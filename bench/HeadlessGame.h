#pragma once

#include <memory>

#include "Scripts/GameManager.h"
#include "Scripts/GameTypes.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessServices.h"
#include "platform/services/Log.h"
#include "platform/services/ResourceStore.h"

// The engine headless on the shipped data, quiet, with a fresh run state and profile; ads
// and consent when given.
struct HeadlessGame {
    eng::ResourceStore resources{PROBETA_DATA_DIR};
    eng::HeadlessServices headless{resources, "es", eng::LocalDateTime{2026, 1, 1, 0, 0, 0}};
    std::unique_ptr<eng::Engine> engine;

    explicit HeadlessGame(eng::AdNetwork* ads = nullptr, eng::ConsentService* consent = nullptr) {
        eng::Log::setConsoleEnabled(false);
        registerGameTypes();
        GameManager::instance() = GameManager();
        GameManagerGuardar::instance() = GameManagerGuardar();
        eng::EngineServices s = headless.services();
        s.seed = 1;
        s.ads = ads;
        s.consent = consent;
        engine = std::make_unique<eng::Engine>(s);
    }
};
