#pragma once

#include <optional>
#include <string_view>

namespace eng {

// The game's sound: one source that plays clips (resource paths of kind Sound, .wav or .ogg)
// and a mixer whose exposed parameters are set in decibels. A new clip replaces the one
// playing. The game drives the master level through the parameter "Volume".
class AudioService {
  public:
    static constexpr float kSilentDb = -80;  // at or below this a parameter silences
    static constexpr float kMinDb = -200;

    virtual ~AudioService() = default;

    // Starts a clip, stopping the one playing; a missing clip logs and plays nothing.
    virtual void play(std::string_view clipPath) = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
    // Length in seconds, or nothing when the clip does not exist or cannot be read.
    virtual std::optional<float> clipLength(std::string_view clipPath) = 0;

    // Mixer parameters: 0 dB is full volume, -200 dB silence. Unset parameters read 0 dB.
    virtual void setParameterDb(std::string_view name, float db) = 0;
    virtual float parameterDb(std::string_view name) const = 0;
};

}  // namespace eng
