#include "platform/ui/AnimationPlayer.h"

#include "platform/core/Engine.h"

namespace eng {

void AnimationPlayer::onWake() {
    if (!playOnWake) return;
    play();
    opening_ = true;
}

void AnimationPlayer::play() {
    opening_ = false;
    bool atOnce = engine().reducedMotion() && clip.skippable();
    time_ = atOnce ? clip.duration : 0;
    playing_ = !atOnce;
    clip.sample(time_, node(), AnimationClip::motionOf(engine()));
}

void AnimationPlayer::onUpdate() {
    if (!playing_) return;
    time_ += engine().clock().deltaTime();
    clip.sample(time_, node(), AnimationClip::motionOf(engine()));
    if (time_ >= clip.duration) {
        playing_ = false;
        if (!clip.endEvent.empty()) sendToNode(node(), clip.endEvent);
    }
}

}  // namespace eng
