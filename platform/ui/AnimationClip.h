#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/PropertyCodec.h"

namespace eng {

class Engine;
class Node;

// Key frames on a node's position, uniform scale, rotation and opacity. Tracks that a clip
// does not name are left alone.
struct AnimationClip {
    struct Key {
        float time;
        float value;
    };
    enum class Track { X, Y, Scale, Rotation, Alpha, Count };
    // Still: position, scale and rotation stay at their resting values (reduced motion).
    enum class Motion { Full, Still };
    static Motion motionOf(const Engine& engine);

    std::string name;
    float duration = 0;
    bool loop = false;
    bool smooth = false;   // ease in and out between keys
    std::string endEvent;  // method called on the node's components when the clip ends
    std::vector<Key> tracks[static_cast<int>(Track::Count)];

    void sample(float time, Node& node, Motion motion = Motion::Full) const;
    // The uniform scale the clip leaves its node at when it rests; none when it does not
    // scale it. A clip that scales its node out of sight rests at the largest scale it shows.
    std::optional<float> restingScale() const;
    // How much larger than at rest the clip has drawn `node`: 1 when it does not scale it.
    float motionScale(const Node& node) const;
    // A clip that only brings something in: it neither loops nor calls back at its end, so
    // with reduced motion it is finished at once (the others keep their timing).
    bool skippable() const { return !loop && endEvent.empty(); }

    // {"name", "duration", "loop", "smooth", "event", "tracks": {"x"|"y"|"scale"|
    // "rotation"|"alpha": [[t, v], ...]}}; returns an error message on a bad clip.
    static std::optional<std::string> fromJson(const Json& j, AnimationClip& out);
    Json toJson() const;
};

// Calls a method by name on the first component of the node that has it.
void sendToNode(Node& node, const std::string& method);

}  // namespace eng
