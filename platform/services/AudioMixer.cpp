#include "platform/services/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/services/Audio.h"

namespace eng {

float AudioMixer::dbToGain(float db) {
    if (std::isnan(db) || db <= AudioService::kSilentDb) return 0;
    return std::min(1.0f, std::pow(10.0f, db / 20.0f));
}

void AudioMixer::set(std::string_view name, float db) {
    if (std::isnan(db)) db = AudioService::kMinDb;
    db = std::clamp(db, AudioService::kMinDb, 0.0f);
    if (auto it = db_.find(name); it != db_.end()) {
        it->second = db;
    } else {
        db_.emplace(std::string(name), db);
    }
    gain_ = 1;
    for (const auto& [_, value] : db_) gain_ *= dbToGain(value);
}

float AudioMixer::get(std::string_view name) const {
    auto it = db_.find(name);
    return it == db_.end() ? 0.0f : it->second;
}

}  // namespace eng
