#pragma once

#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "Scripts/GameManager.h"
#include "Scripts/Traducir.h"

// Each test starts as a fresh process would: default run state and profile, no surviving
// localization component, no translation table.
class GameTest : public testing::Test {
  protected:
    void SetUp() override { freshProcess(); }
    static void freshProcess() {
        GameManager::instance() = GameManager();
        GameManagerGuardar::instance() = GameManagerGuardar();
        Traducir::traducir.reset();
        Traducir::contenidoTxt.clear();
    }
};
