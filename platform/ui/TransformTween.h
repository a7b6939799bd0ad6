#pragma once

#include <string>

#include "platform/base/Vec2.h"
#include "platform/core/Component.h"

namespace eng {

// Moves its node's anchored position from one vector to another along an ease-in-out
// curve, then calls `onComplete` by name on the node's components.
class TransformTween : public Component {
  public:
    Vec2 from;
    Vec2 to;
    float duration = 0.6f;
    float delay = 0;
    bool playOnStart = true;
    std::string onComplete;

    void play();
    bool playing() const { return playing_; }
    bool finished() const { return finished_; }

    void onStart() override;
    void onUpdate() override;

  private:
    float time_ = 0;
    bool playing_ = false;
    bool finished_ = false;
};

}  // namespace eng
