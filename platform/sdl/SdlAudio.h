#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/Audio.h"
#include "platform/services/AudioMixer.h"

struct Mix_Chunk;

namespace eng {

class ResourceStore;

// Sound through SDL_mixer: one channel, so a new clip cuts the one playing; the mixer's
// decibel parameters set that channel's volume. Clips are decoded once and kept.
class SdlAudio : public AudioService {
  public:
    // Nothing, with `why` set, when there is no usable sound device (no driver, the dummy
    // driver, or the device refuses to open).
    static std::unique_ptr<SdlAudio> open(ResourceStore& resources, std::string& why);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void play(std::string_view clipPath) override;
    void stop() override;
    bool isPlaying() const override;
    std::optional<float> clipLength(std::string_view clipPath) override;
    void setParameterDb(std::string_view name, float db) override;
    float parameterDb(std::string_view name) const override { return mixer_.get(name); }

  private:
    explicit SdlAudio(ResourceStore& resources) : resources_(resources) {}
    Mix_Chunk* chunk(std::string_view clipPath);
    void applyVolume();

    ResourceStore& resources_;
    AudioMixer mixer_;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks_;  // null: missing, logged once
    int frequency_ = 0;
    int bytesPerFrame_ = 0;
};

}  // namespace eng
