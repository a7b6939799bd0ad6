#pragma once

#include <memory>

#include "Scripts/GameManager.h"
#include "Scripts/GameTypes.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/services/FixedDateTime.h"
#include "platform/services/Log.h"
#include "platform/services/MemoryPreferenceStore.h"
#include "platform/services/ResourceStore.h"
#include "platform/services/Settings.h"

// The engine headless on the shipped data, quiet, with a fresh run state and profile; ads
// and consent when given.
struct HeadlessGame {
    eng::ResourceStore resources{PROBETA_DATA_DIR};
    eng::HeadlessBackend backend{resources, "es"};
    eng::MemoryPreferenceStore prefs;
    eng::FixedDateTime dateTime{eng::LocalDateTime{2026, 1, 1, 0, 0, 0}};
    eng::Settings settings;
    std::unique_ptr<eng::Engine> engine;

    explicit HeadlessGame(eng::AdNetwork* ads = nullptr, eng::ConsentService* consent = nullptr) {
        eng::Log::setConsoleEnabled(false);
        registerGameTypes();
        GameManager::instance() = GameManager();
        GameManagerGuardar::instance() = GameManagerGuardar();
        eng::EngineServices s{&backend, &resources, &prefs, &dateTime, &settings,
                              1,        "es",       ads,    consent};
        engine = std::make_unique<eng::Engine>(s);
    }
};
