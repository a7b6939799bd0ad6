#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace eng {

// A horizontal slider from 0 to 1 along `track`: a press sets the value where it lands, a
// drag follows the pointer. The node itself is the touch target (taller than the track, for
// fingers); `fill` is stretched from the track's left edge to the value and `knob` is
// centred on it.
class Slider : public Component {
  public:
    float value = 0;
    Handle<Node> track;
    Handle<Node> fill;
    Handle<Node> knob;

    // Clamps to 0..1, places the fill and the knob, and tells the listeners on a change.
    void setValue(float v);
    // A listener from code, called with the new value; dropped when its owner is destroyed.
    void addListener(const Component& owner, std::function<void(float)> listener);

    void onWake() override;
    bool onPress(const PointerEvent& e) override;
    bool onDragStart(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;

  private:
    struct Listener {
        std::shared_ptr<ObjectAnchor> owner;
        std::function<void(float)> call;
    };
    void place();
    void follow(const PointerEvent& e);

    std::vector<Listener> listeners_;
};

}  // namespace eng
