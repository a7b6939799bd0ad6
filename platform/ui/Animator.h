#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/AnimationClip.h"

namespace eng {

// Named clips switched by boolean flags: a transition from a clip (or "*", any clip) to
// another fires when its flag has the given value, or, with no flag, when its clip ends.
class Animator : public Component {
  public:
    struct Transition {
        std::string from;
        std::string to;
        std::string flag;
        bool value = true;
    };

    std::vector<AnimationClip> clips;
    std::vector<Transition> transitions;
    std::string entryClip;  // first clip when empty
    float speed = 1;

    void setBool(const std::string& flag, bool value);
    bool getBool(const std::string& flag) const;
    void play(const std::string& clip);
    const std::string& currentClip() const;
    float clipTime() const { return time_; }
    bool clipEnded() const { return ended_; }
    // The entry clip started on wake is still running, when it is not a loop.
    bool opening() const { return opening_ && !ended_; }
    // How much larger than where its clip rests the node is drawn now: 1 when still.
    float motionScale() const;
    const std::vector<std::pair<std::string, bool>>& flags() const { return flags_; }

    void onWake() override;
    void onUpdate() override;

  private:
    const AnimationClip* find(const std::string& name) const;
    void checkTransitions();

    std::vector<std::pair<std::string, bool>> flags_;
    int current_ = -1;
    float time_ = 0;
    bool ended_ = false;
    bool opening_ = false;
};

}  // namespace eng
