#pragma once

#include <string>

#include "platform/base/LocalDateTime.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/services/FixedDateTime.h"
#include "platform/services/MemoryPreferenceStore.h"
#include "platform/services/Settings.h"

namespace eng {

class ResourceStore;

// What an engine needs to run with no window and no player: a headless backend over the
// given data, a profile in memory, a clock that moves only when told, and settings. Tests,
// benchmarks and the data checks build their engines on it.
class HeadlessServices {
  public:
    explicit HeadlessServices(ResourceStore& resources, std::string language = "es",
                              LocalDateTime now = LocalDateTime{2026, 1, 1, 12, 0, 0});
    HeadlessServices(const HeadlessServices&) = delete;
    HeadlessServices& operator=(const HeadlessServices&) = delete;

    // Points into this holder, which must outlive the engine; callers add ads, consent,
    // network and the seed.
    EngineServices services();

    HeadlessBackend& backend() { return backend_; }
    MemoryPreferenceStore& prefs() { return prefs_; }
    FixedDateTime& dateTime() { return dateTime_; }
    Settings& settings() { return settings_; }

  private:
    ResourceStore& resources_;
    std::string language_;
    HeadlessBackend backend_;
    MemoryPreferenceStore prefs_;
    FixedDateTime dateTime_;
    Settings settings_;
};

}  // namespace eng
