#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/Audio.h"
#include "platform/services/AudioMixer.h"

namespace eng {

class ResourceStore;

// Audio with no sound device: nothing is heard, but a clip "plays" for its real length (read
// from the file's headers), so the game's waits on sounds behave as with a device. Time is
// the running engine's unscaled clock (tests step it), else the wall clock.
class SilentAudio : public AudioService {
  public:
    explicit SilentAudio(ResourceStore& resources) : resources_(resources) {}

    void play(std::string_view clipPath) override;
    void stop() override { playing_.reset(); }
    bool isPlaying() const override;
    std::optional<float> clipLength(std::string_view clipPath) override;
    void setParameterDb(std::string_view name, float db) override { mixer_.set(name, db); }
    float parameterDb(std::string_view name) const override { return mixer_.get(name); }

    // The clip last started (tests), empty when none.
    const std::string& lastClip() const { return lastClip_; }

  private:
    enum class TimeSource { Engine, Wall };
    struct Playing {
        TimeSource source;
        double end;
    };
    static TimeSource currentSource();
    static double now(TimeSource source);

    ResourceStore& resources_;
    AudioMixer mixer_;
    std::map<std::string, std::optional<float>, std::less<>> lengths_;
    std::optional<Playing> playing_;
    std::string lastClip_;
};

}  // namespace eng
