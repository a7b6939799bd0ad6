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

    void onWake() override;
    void onUpdate() override;

  private:
    float time_ = 0;
    bool playing_ = false;
};

}  // namespace eng
