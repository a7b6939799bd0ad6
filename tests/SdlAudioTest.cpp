#if PROBETA_SDL

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <thread>
#include <vector>

#include "EngineHarness.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/services/ResourceStore.h"
#include "platform/services/WorkerThread.h"

namespace {

// A mono 16-bit WAV of a square wave at `amplitude` (0..1), at the device's rate so that no
// resampling rounds its edges.
std::string squareWav(float seconds, float amplitude) {
    const std::uint32_t rate = 48000;
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::string out;
    auto u32 = [&](std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); };
    out += "RIFF";
    u32(36 + frames * 2);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(frames * 2);
    for (std::uint32_t i = 0; i < frames; ++i) {
        auto v = static_cast<std::int16_t>(((i / 50) % 2 ? 1 : -1) * amplitude * 32767);
        u16(static_cast<std::uint16_t>(v));
    }
    return out;
}

template <class Pred>
bool waitFor(Pred pred) {
    for (int i = 0; i < 500 && !pred(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return pred();
}

float peakOf(const std::filesystem::path& recording) {
    std::ifstream in(recording, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    float peak = 0;
    for (std::size_t i = 0; i + sizeof(float) <= bytes.size(); i += sizeof(float)) {
        float v;
        std::memcpy(&v, bytes.data() + i, sizeof v);
        peak = std::max(peak, std::fabs(v));
    }
    return peak;
}

// SDL's "disk" driver records what the device plays, so the mixing is checked for real.
class SdlAudioRecording : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_.write("sounds/beep.wav", squareWav(0.2f, 0.5f));
        dir_.write("sounds/broken.wav", "RIFF not really");
        recording_ = dir_.path() / "played.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", recording_.c_str(), 1);
        store_ = std::make_unique<eng::ResourceStore>(dir_.path());
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_AUDIO); }

    float playBeep(float volumeDb) {
        {
            eng::SdlAudio audio(*store_);
            audio.openDevice(opener_);
            EXPECT_TRUE(waitFor([&] { return audio.deviceOpen(); }));
            audio.setParameterDb("Volume", volumeDb);
            audio.play("sounds/beep");
            EXPECT_TRUE(audio.isPlaying());
            EXPECT_TRUE(waitFor([&] { return !audio.isPlaying(); }));
            EXPECT_NEAR(*audio.clipLength("sounds/beep"), 0.2f, 0.01f);
        }
        return peakOf(recording_);
    }

    TempDir dir_;
    std::filesystem::path recording_;
    std::unique_ptr<eng::ResourceStore> store_;
    eng::WorkerThread opener_;
};

TEST_F(SdlAudioRecording, AClipIsHeardAtTheMixersVolume) {
    EXPECT_NEAR(playBeep(0), 0.5f, 0.02f);
}

TEST_F(SdlAudioRecording, MinusTwoHundredDecibelsIsSilence) {
    EXPECT_EQ(playBeep(eng::AudioService::kMinDb), 0.0f);
}

TEST_F(SdlAudioRecording, AMissingOrUndecodableClipPlaysNothingAndGoesOn) {
    eng::SdlAudio audio(*store_);
    audio.openDevice(opener_);
    ASSERT_TRUE(waitFor([&] { return audio.deviceOpen(); }));
    audio.play("sounds/broken");
    audio.play("sounds/none");
    EXPECT_FALSE(audio.isPlaying());
    EXPECT_FALSE(audio.clipLength("sounds/none"));
}

}  // namespace

#endif  // PROBETA_SDL
