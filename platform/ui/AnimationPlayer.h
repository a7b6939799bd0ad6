#pragma once

#include "platform/core/Component.h"
#include "platform/ui/AnimationClip.h"

namespace eng {

// Plays one clip once when asked (or on wake), then rests on its last frame.
class AnimationPlayer : public Component {
  public:
    AnimationClip clip;
    bool playOnWake = false;

    void play();
    bool playing() const { return playing_; }
    // The clip started on wake is still running (a panel sliding or fading in).
    bool opening() const { return opening_ && playing_; }
    // How much larger than where its clip rests the node is drawn now: 1 when still.
    float motionScale() const { return playing_ ? clip.motionScale(node()) : 1.0f; }

    void onWake() override;
    void onUpdate() override;

  private:
    float time_ = 0;
    bool playing_ = false;
    bool opening_ = false;
};

}  // namespace eng
