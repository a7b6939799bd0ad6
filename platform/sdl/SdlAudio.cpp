#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstring>

#include "platform/services/Log.h"
#include "platform/services/ResourceStore.h"

namespace eng {
namespace {

constexpr int kChannel = 0;

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open(ResourceStore& resources, std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = std::string("no audio driver (") + SDL_GetError() + ")";
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0) {
        why = std::string("the audio driver is ") + (driver ? driver : "none");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(48000, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        why = std::string("the sound device does not open (") + Mix_GetError() + ")";
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudio> audio(new SdlAudio(resources));
    Mix_AllocateChannels(1);
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&audio->frequency_, &format, &channels);
    audio->bytesPerFrame_ = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    audio->applyVolume();
    Log::info(std::string("sound: ") + driver + ", " + std::to_string(audio->frequency_) + " Hz");
    return audio;
}

SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    for (auto& [_, c] : chunks_) {
        if (c) Mix_FreeChunk(c);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::chunk(std::string_view clipPath) {
    if (auto it = chunks_.find(clipPath); it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    if (auto file = resources_.locate(clipPath, ResourceStore::Kind::Sound)) {
        c = Mix_LoadWAV(file->string().c_str());
        if (!c) Log::warning("cannot decode the sound " + file->string() + ": " + Mix_GetError());
    } else {
        Log::warning("no sound " + std::string(clipPath));
    }
    chunks_.emplace(std::string(clipPath), c);
    return c;
}

void SdlAudio::play(std::string_view clipPath) {
    Mix_Chunk* c = chunk(clipPath);
    Mix_HaltChannel(kChannel);
    if (c) Mix_PlayChannel(kChannel, c, 0);
}

void SdlAudio::stop() {
    Mix_HaltChannel(kChannel);
}

bool SdlAudio::isPlaying() const {
    return Mix_Playing(kChannel) != 0;
}

std::optional<float> SdlAudio::clipLength(std::string_view clipPath) {
    Mix_Chunk* c = chunk(clipPath);
    if (!c || frequency_ <= 0 || bytesPerFrame_ <= 0) return std::nullopt;
    return static_cast<float>(c->alen) / static_cast<float>(bytesPerFrame_) /
           static_cast<float>(frequency_);
}

void SdlAudio::setParameterDb(std::string_view name, float db) {
    mixer_.set(name, db);
    applyVolume();
}

void SdlAudio::applyVolume() {
    Mix_Volume(kChannel, static_cast<int>(std::lround(mixer_.gain() * MIX_MAX_VOLUME)));
}

}  // namespace eng
