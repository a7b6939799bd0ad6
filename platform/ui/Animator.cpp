#include "platform/ui/Animator.h"

#include "platform/core/Engine.h"
#include "platform/services/Log.h"

namespace eng {

void Animator::onWake() {
    if (clips.empty()) return;
    play(entryClip.empty() ? clips.front().name : entryClip);
    opening_ = current_ >= 0 && !clips[static_cast<std::size_t>(current_)].loop;
}

const AnimationClip* Animator::find(const std::string& name) const {
    for (const auto& c : clips) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

void Animator::play(const std::string& clip) {
    for (std::size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].name != clip) continue;
        opening_ = false;
        current_ = static_cast<int>(i);
        ended_ = engine().reducedMotion() && clips[i].skippable();
        time_ = ended_ ? clips[i].duration : 0;
        clips[i].sample(time_, node(), AnimationClip::motionOf(engine()));
        return;
    }
    Log::error("animator of " + node().path() + " has no clip " + clip);
}

const std::string& Animator::currentClip() const {
    static const std::string none;
    return current_ < 0 ? none : clips[static_cast<std::size_t>(current_)].name;
}

float Animator::motionScale() const {
    if (current_ < 0 || ended_) return 1;
    return clips[static_cast<std::size_t>(current_)].motionScale(node());
}

void Animator::setBool(const std::string& flag, bool value) {
    for (auto& [name, v] : flags_) {
        if (name == flag) {
            v = value;
            return;
        }
    }
    flags_.emplace_back(flag, value);
}

bool Animator::getBool(const std::string& flag) const {
    for (const auto& [name, v] : flags_) {
        if (name == flag) return v;
    }
    return false;
}

void Animator::checkTransitions() {
    const std::string& now = currentClip();
    for (const auto& t : transitions) {
        if (t.to == now || (t.from != "*" && t.from != now)) continue;
        bool fires = t.flag.empty() ? ended_ : getBool(t.flag) == t.value;
        if (fires) {
            play(t.to);
            return;
        }
    }
}

void Animator::onUpdate() {
    if (current_ < 0) return;
    const AnimationClip& clip = clips[static_cast<std::size_t>(current_)];
    if (!ended_) {
        time_ += engine().clock().deltaTime() * speed;
        if (clip.loop && clip.duration > 0) {
            while (time_ >= clip.duration) time_ -= clip.duration;
        }
        clip.sample(time_, node(), AnimationClip::motionOf(engine()));
        if (!clip.loop && time_ >= clip.duration) {
            ended_ = true;
            // The event may destroy the node: that waits for the end of the frame.
            if (!clip.endEvent.empty()) sendToNode(node(), clip.endEvent);
        }
    }
    checkTransitions();
}

}  // namespace eng
