#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "EngineHarness.h"

// The real game headless, for one fuzz input at a time: a fresh process state, and either the
// shipped data or a private copy of it in which one file is replaced by the input.
class FuzzGame {
  public:
    // Quiet log; the game's data as shipped.
    FuzzGame();
    // The copy of the data, with `relative` (under the data folder) holding `content`.
    FuzzGame(const std::string& relative, const std::uint8_t* content, std::size_t size);
    // Puts the shipped file back.
    ~FuzzGame();
    FuzzGame(const FuzzGame&) = delete;
    FuzzGame& operator=(const FuzzGame&) = delete;

    EngineHarness& harness() { return *harness_; }
    // The main menu, as a start of the game loads it, and a few frames of it.
    bool startMenu();
    // Starts a level from the menu's catalogue, as its button does, and plays a while.
    bool playLevel(const std::string& level);

  private:
    static const std::filesystem::path& dataCopy();
    std::string replaced_;
    std::unique_ptr<EngineHarness> harness_;
};
