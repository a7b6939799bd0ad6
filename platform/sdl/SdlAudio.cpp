#include "platform/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/services/Log.h"
#include "platform/services/ResourceStore.h"

namespace eng {

namespace {

constexpr int kRate = 48000;
constexpr int kChannels = 2;

// SDL's drivers that play nowhere count only when asked for by name (tests record with
// "disk").
bool realDriver(const char* driver) {
    if (!driver) return false;
    if (std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "disk") != 0) return true;
    const char* wanted = SDL_getenv("SDL_AUDIODRIVER");
    return wanted && std::strcmp(wanted, driver) == 0;
}

}  // namespace

struct SdlAudio::Device {
    enum class Status { Opening, Open, Failed };

    std::mutex mutex;  // status, id, why
    Status status = Status::Opening;
    bool closed = false;  // the game has gone: a late open closes at once
    SDL_AudioDeviceID id = 0;
    std::string why;

    // The voice, read by the callback under the device lock.
    const Samples* voice = nullptr;
    std::size_t position = 0;
    std::atomic<float> gain{1};

    static void callback(void* self, Uint8* stream, int len) {
        static_cast<Device*>(self)->fill(reinterpret_cast<float*>(stream),
                                         static_cast<std::size_t>(len) / sizeof(float));
    }

    void fill(float* out, std::size_t count) {
        std::size_t n = 0;
        if (voice) {
            n = std::min(count, voice->size() - position);
            const float g = gain.load(std::memory_order_relaxed);
            const float* in = voice->data() + position;
            for (std::size_t i = 0; i < n; ++i) out[i] = in[i] * g;
            position += n;
            if (position >= voice->size()) voice = nullptr;
        }
        std::fill(out + n, out + count, 0.0f);
    }

    // On the opening thread.
    void open() {
        std::string error;
        SDL_AudioDeviceID opened = 0;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = std::string("no audio driver (") + SDL_GetError() + ")";
        } else if (const char* driver = SDL_GetCurrentAudioDriver(); !realDriver(driver)) {
            error = std::string("the audio driver is ") + (driver ? driver : "none");
        } else {
            SDL_AudioSpec want{};
            want.freq = kRate;
            want.format = AUDIO_F32SYS;
            want.channels = kChannels;
            want.samples = 1024;
            want.callback = &Device::callback;
            want.userdata = this;
            // SDL converts to what the device takes, so the callback always gets this format.
            opened = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
            if (opened == 0) {
                error = std::string("the sound device does not open (") + SDL_GetError() + ")";
            } else {
                error = driver;
            }
        }
        std::lock_guard lock(mutex);
        if (opened != 0 && closed) {
            SDL_CloseAudioDevice(opened);
            return;
        }
        id = opened;
        status = opened ? Status::Open : Status::Failed;
        why = error;
        if (opened) SDL_PauseAudioDevice(opened, 0);
    }
};

SdlAudio::SdlAudio(ResourceStore& resources)
    : resources_(resources), silent_(resources), device_(std::make_shared<Device>()) {}

void SdlAudio::openDevice(JobRunner& jobs) {
    if (opening_) return;
    opening_ = true;
    // The job keeps the shared state alive, so it may outlive this object unharmed.
    jobs.start([device = device_] {
        device->open();
        std::lock_guard lock(device->mutex);
        if (device->status == Device::Status::Open) {
            Log::info("sound: " + device->why + ", " + std::to_string(kRate) + " Hz");
        } else if (!device->closed && device->status == Device::Status::Failed) {
            Log::info("no sound device (" + device->why + "); the game runs silent");
        }
        SDL_TLSCleanup();  // SDL's per-thread state (its error text) of a thread it did not make
    });
}

SdlAudio::~SdlAudio() {
    SDL_AudioDeviceID id = 0;
    {
        std::lock_guard lock(device_->mutex);
        device_->closed = true;
        id = device_->id;
        device_->id = 0;
    }
    if (id != 0) SDL_CloseAudioDevice(id);  // stops the callback before the clips go
}

bool SdlAudio::deviceOpen() const {
    std::lock_guard lock(device_->mutex);
    return device_->status == Device::Status::Open;
}

const SdlAudio::Samples* SdlAudio::clip(std::string_view clipPath) {
    if (auto it = clips_.find(clipPath); it != clips_.end()) return it->second.get();
    std::unique_ptr<Samples> samples;
    auto file = resources_.locate(clipPath, ResourceStore::Kind::Sound);
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!file) {
        Log::warning("no sound " + std::string(clipPath));
    } else if (!SDL_LoadWAV(file->string().c_str(), &spec, &data, &length)) {
        Log::warning("cannot decode the sound " + file->string() +
                     " (WAV clips only): " + SDL_GetError());
    } else {
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, kChannels,
                              kRate) >= 0) {
            std::vector<Uint8> buffer(static_cast<std::size_t>(length) *
                                      static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
            std::memcpy(buffer.data(), data, length);
            cvt.buf = buffer.data();
            cvt.len = static_cast<int>(length);
            if (SDL_ConvertAudio(&cvt) == 0) {
                samples = std::make_unique<Samples>(static_cast<std::size_t>(cvt.len_cvt) /
                                                    sizeof(float));
                std::memcpy(samples->data(), buffer.data(), samples->size() * sizeof(float));
            }
        }
        if (!samples) Log::warning("cannot convert the sound " + file->string());
        SDL_FreeWAV(data);
    }
    return clips_.emplace(std::string(clipPath), std::move(samples)).first->second.get();
}

void SdlAudio::play(std::string_view clipPath) {
    if (!deviceOpen()) {
        silent_.play(clipPath);  // the clip's length still counts for isPlaying
        return;
    }
    const Samples* samples = clip(clipPath);
    SDL_LockAudioDevice(device_->id);
    device_->voice = samples;
    device_->position = 0;
    SDL_UnlockAudioDevice(device_->id);
}

void SdlAudio::stop() {
    silent_.stop();
    if (!deviceOpen()) return;
    SDL_LockAudioDevice(device_->id);
    device_->voice = nullptr;
    SDL_UnlockAudioDevice(device_->id);
}

bool SdlAudio::isPlaying() const {
    if (!deviceOpen()) return silent_.isPlaying();
    SDL_LockAudioDevice(device_->id);
    bool playing = device_->voice != nullptr;
    SDL_UnlockAudioDevice(device_->id);
    return playing;
}

void SdlAudio::setParameterDb(std::string_view name, float db) {
    mixer_.set(name, db);
    device_->gain.store(mixer_.gain(), std::memory_order_relaxed);
}

}  // namespace eng
