#pragma once

#include <map>
#include <string>
#include <string_view>

namespace eng {

// The decibel parameters of a mixer and the linear gain they add up to. Every parameter
// attenuates the one output, so the gain is the product of theirs.
class AudioMixer {
  public:
    void set(std::string_view name, float db);
    float get(std::string_view name) const;
    // 0 (silence) to 1 (full volume).
    float gain() const { return gain_; }

    static float dbToGain(float db);

  private:
    std::map<std::string, float, std::less<>> db_;
    float gain_ = 1;
};

}  // namespace eng
