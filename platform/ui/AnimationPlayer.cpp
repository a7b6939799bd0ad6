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
    time_ = 0;
    playing_ = true;
    clip.sample(0, node());
}

void AnimationPlayer::onUpdate() {
    if (!playing_) return;
    time_ += engine().clock().deltaTime();
    clip.sample(time_, node());
    if (time_ >= clip.duration) {
        playing_ = false;
        if (!clip.endEvent.empty()) sendToNode(node(), clip.endEvent);
    }
}

}  // namespace eng
