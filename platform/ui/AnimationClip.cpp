#include "platform/ui/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/Log.h"

namespace eng {
namespace {

constexpr const char* kTrackNames[] = {"x", "y", "scale", "rotation", "alpha"};

float evaluate(const std::vector<AnimationClip::Key>& keys, float t, bool smooth) {
    if (keys.size() == 1 || t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].time) continue;
        const auto& a = keys[i - 1];
        const auto& b = keys[i];
        float span = b.time - a.time;
        float u = span > 0 ? (t - a.time) / span : 1;
        if (smooth) u = u * u * (3 - 2 * u);
        return a.value + (b.value - a.value) * u;
    }
    return keys.back().value;
}

// Where a moving track rests: the value it holds longest between two keys (a notification
// that slides in, stays and slides out), else its last key (a popup that scales in).
float restingValue(const std::vector<AnimationClip::Key>& keys) {
    float best = keys.back().value;
    float held = 0;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        float span = keys[i].time - keys[i - 1].time;
        if (keys[i].value == keys[i - 1].value && span > held) {
            held = span;
            best = keys[i].value;
        }
    }
    return best;
}

}  // namespace

AnimationClip::Motion AnimationClip::motionOf(const Engine& engine) {
    return engine.reducedMotion() ? Motion::Still : Motion::Full;
}

void AnimationClip::sample(float time, Node& node, Motion motion) const {
    auto track = [&](Track t) -> const std::vector<Key>& { return tracks[static_cast<int>(t)]; };
    auto value = [&](Track t) {
        bool moves = t != Track::Alpha;
        return motion == Motion::Still && moves ? restingValue(track(t))
                                                : evaluate(track(t), time, smooth);
    };
    auto apply = [&](Track t, float& target) {
        if (!track(t).empty()) target = value(t);
    };
    apply(Track::X, node.rect.anchoredPosition.x);
    apply(Track::Y, node.rect.anchoredPosition.y);
    if (!track(Track::Scale).empty()) {
        float s = value(Track::Scale);
        node.rect.scale = {s, s};
    }
    apply(Track::Rotation, node.rect.rotation);
    apply(Track::Alpha, node.opacity);
}

std::optional<float> AnimationClip::restingScale() const {
    const auto& keys = tracks[static_cast<int>(Track::Scale)];
    if (keys.empty()) return std::nullopt;
    constexpr float kOutOfSight = 1e-3f;
    float rest = restingValue(keys);
    if (std::fabs(rest) >= kOutOfSight) return rest;
    for (const Key& k : keys) {
        if (std::fabs(k.value) > std::fabs(rest)) rest = k.value;
    }
    return std::fabs(rest) >= kOutOfSight ? std::optional<float>(rest) : std::nullopt;
}

float AnimationClip::motionScale(const Node& node) const {
    const auto rest = restingScale();
    return rest ? node.rect.scale.x / *rest : 1.0f;
}

std::optional<std::string> AnimationClip::fromJson(const Json& j, AnimationClip& out) {
    if (!j.is_object()) return "a clip must be an object";
    AnimationClip clip;
    for (const auto& [key, value] : j.items()) {
        if (key == "name" && value.is_string()) {
            clip.name = value.get<std::string>();
        } else if (key == "duration" && value.is_number()) {
            clip.duration = value.get<float>();
        } else if (key == "loop" && value.is_boolean()) {
            clip.loop = value.get<bool>();
        } else if (key == "smooth" && value.is_boolean()) {
            clip.smooth = value.get<bool>();
        } else if (key == "event" && value.is_string()) {
            clip.endEvent = value.get<std::string>();
        } else if (key == "tracks" && value.is_object()) {
            for (const auto& [trackName, keys] : value.items()) {
                auto it = std::find(std::begin(kTrackNames), std::end(kTrackNames), trackName);
                if (it == std::end(kTrackNames)) return "unknown track \"" + trackName + "\"";
                auto& track = clip.tracks[it - std::begin(kTrackNames)];
                if (!keys.is_array() || keys.empty()) return "track " + trackName + ": no keys";
                for (const auto& k : keys) {
                    if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number()) {
                        return "track " + trackName + ": keys are [time, value]";
                    }
                    track.push_back({k[0].get<float>(), k[1].get<float>()});
                }
                if (!std::is_sorted(track.begin(), track.end(),
                                    [](const Key& a, const Key& b) { return a.time < b.time; })) {
                    return "track " + trackName + ": key times must grow";
                }
            }
        } else {
            return "unknown or mistyped clip field \"" + key + "\"";
        }
    }
    if (clip.name.empty()) return "a clip needs a name";
    if (clip.duration <= 0) {
        for (const auto& track : clip.tracks) {
            if (!track.empty()) clip.duration = std::max(clip.duration, track.back().time);
        }
    }
    out = std::move(clip);
    return std::nullopt;
}

Json AnimationClip::toJson() const {
    Json j{{"name", name}, {"duration", duration}};
    if (loop) j["loop"] = true;
    if (!endEvent.empty()) j["event"] = endEvent;
    return j;
}

void sendToNode(Node& node, const std::string& method) {
    for (const auto& c : node.components()) {
        if (c->type() && c->type()->findMethod(method)) {
            c->callMethod(method);
            return;
        }
    }
    Log::error("no component of " + node.path() + " has the method " + method);
}

}  // namespace eng
