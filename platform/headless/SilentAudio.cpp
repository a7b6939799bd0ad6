#include "platform/headless/SilentAudio.h"

#include <chrono>

#include "platform/core/Engine.h"
#include "platform/services/AudioClipInfo.h"
#include "platform/services/Log.h"
#include "platform/services/ResourceStore.h"

namespace eng {

SilentAudio::TimeSource SilentAudio::currentSource() {
    return Engine::current() ? TimeSource::Engine : TimeSource::Wall;
}

double SilentAudio::now(TimeSource source) {
    if (source == TimeSource::Engine) {
        if (Engine* e = Engine::current()) return e->clock().unscaledTime();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::optional<float> SilentAudio::clipLength(std::string_view clipPath) {
    if (auto it = lengths_.find(clipPath); it != lengths_.end()) return it->second;
    std::optional<float> length;
    if (auto file = resources_.locate(clipPath, ResourceStore::Kind::Sound)) {
        length = readClipLength(*file);
        if (!length) Log::warning("cannot read the length of the sound " + file->string());
    }
    lengths_.emplace(std::string(clipPath), length);
    return length;
}

void SilentAudio::play(std::string_view clipPath) {
    auto length = clipLength(clipPath);
    if (!length) {
        Log::warning("no sound " + std::string(clipPath));
        playing_.reset();
        return;
    }
    lastClip_ = std::string(clipPath);
    TimeSource source = currentSource();
    playing_ = Playing{source, now(source) + *length};
}

bool SilentAudio::isPlaying() const {
    if (!playing_) return false;
    // A clip started under an engine that has since gone does not outlive it.
    if (playing_->source == TimeSource::Engine && !Engine::current()) return false;
    return now(playing_->source) < playing_->end;
}

}  // namespace eng
