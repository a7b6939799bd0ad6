#include "platform/ui/TransformTween.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/AnimationClip.h"

namespace eng {

void TransformTween::onStart() {
    if (playOnStart && !playing_ && !finished_) play();
}

void TransformTween::play() {
    time_ = -delay;
    playing_ = true;
    finished_ = false;
    node().rect.anchoredPosition = from;
}

void TransformTween::onUpdate() {
    if (!playing_) return;
    time_ += engine().clock().deltaTime();
    float u = duration > 0 ? std::clamp(time_ / duration, 0.0f, 1.0f) : 1.0f;
    float eased = u < 0.5f ? 2 * u * u : 1 - (-2 * u + 2) * (-2 * u + 2) / 2;
    node().rect.anchoredPosition = lerp(from, to, eased);
    if (u >= 1) {
        playing_ = false;
        finished_ = true;
        if (!onComplete.empty()) sendToNode(node(), onComplete);
    }
}

}  // namespace eng
