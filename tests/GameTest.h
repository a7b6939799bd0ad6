#pragma once

#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "FreshProcess.h"

// Each test starts as a fresh process would.
class GameTest : public testing::Test {
  protected:
    void SetUp() override { freshProcess(); }
};
