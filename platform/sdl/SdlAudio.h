#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/SilentAudio.h"
#include "platform/services/Audio.h"
#include "platform/services/AudioMixer.h"
#include "platform/services/JobRunner.h"

namespace eng {

class ResourceStore;

// Sound on SDL's own audio device: one voice, so a new clip cuts the one playing; the mixer's
// decibel parameters set its gain. WAV clips are decoded once to the device's format and
// kept. The device is opened on a thread of its own, so start-up never waits for a sound
// system that is slow or absent; until it answers (and for good when it fails) the game
// runs on the silent backend, which keeps the clips' real lengths. At exit the device is
// closed but the audio system is not shut down: that waits on its device-watching thread.
class SdlAudio : public AudioService {
  public:
    explicit SdlAudio(ResourceStore& resources);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void play(std::string_view clipPath) override;
    void stop() override;
    bool isPlaying() const override;
    std::optional<float> clipLength(std::string_view clipPath) override {
        return silent_.clipLength(clipPath);
    }
    void setParameterDb(std::string_view name, float db) override;
    float parameterDb(std::string_view name) const override { return mixer_.get(name); }

    // Starts opening the device through `jobs` (opening may take a while, so off the main
    // loop where there are threads); later calls do nothing.
    void openDevice(JobRunner& jobs);
    // Whether the device has opened (tests and the log); false while it is still opening.
    bool deviceOpen() const;

  private:
    struct Device;                       // shared with the opening thread and the device's callback
    using Samples = std::vector<float>;  // interleaved stereo, the device's rate

    const Samples* clip(std::string_view clipPath);

    ResourceStore& resources_;
    SilentAudio silent_;
    AudioMixer mixer_;
    std::shared_ptr<Device> device_;
    bool opening_ = false;
    std::map<std::string, std::unique_ptr<Samples>, std::less<>> clips_;  // null: unusable
};

}  // namespace eng
