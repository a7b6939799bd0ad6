#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessServices.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/services/ResourceStore.h"

// Boots the engine headless with the data folder's settings, an in-memory preference store,
// a fixed clock and a seeded random source, and drives it the way a player would.
class EngineHarness {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit EngineHarness(std::filesystem::path dataDir = PROBETA_DATA_DIR,
                           std::string language = "es", eng::ConsentService* consent = nullptr);

    eng::Engine& engine() { return *engine_; }
    eng::HeadlessBackend& backend() { return headless_.backend(); }
    eng::MemoryPreferenceStore& prefs() { return headless_.prefs(); }
    eng::FixedDateTime& dateTime() { return headless_.dateTime(); }
    eng::Settings& settings() { return headless_.settings(); }
    eng::ScriptedAdNetwork& ads() { return ads_; }

    void frame(std::vector<eng::InputEvent> events = {}) {
        engine_->frame(kFrame, std::move(events));
    }
    void frames(int n);
    // Whole frames until `seconds` of game time have passed.
    void advance(double seconds);

    eng::Node* find(std::string_view name) const { return engine_->findByName(name); }
    // Press and release at the node's centre in one frame, through real hit-testing.
    // False when no active node has that name.
    bool tap(std::string_view name);
    void pressAt(eng::Vec2 p);
    void releaseAt(eng::Vec2 p);
    void moveTo(eng::Vec2 p);
    void back();

  private:
    eng::ResourceStore resources_;
    eng::HeadlessServices headless_;
    eng::ScriptedAdNetwork ads_;
    eng::CurlHttpClient http_;
    std::unique_ptr<eng::Engine> engine_;
};

// A scratch folder under the system's temporary folder, removed at the end.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    // Writes a file (creating folders) and returns its path.
    std::filesystem::path write(const std::string& relative, const std::string& content) const;

  private:
    std::filesystem::path path_;
};
