#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace eng {

// A tap target. A disabled button still swallows presses; it only refuses to act. So does
// a button while it or a parent plays its opening animation: a popup's buttons take no tap
// until the popup has come in, whatever slides under the pointer meanwhile.
class Button : public Component {
  public:
    // A tap binding from a data file: a method of a component type, found on `target` when
    // given, else on this node or its ancestors, else the first such component of the scene.
    struct Binding {
        std::string component;
        std::string method;
        std::string argument;
        Handle<Node> target;
    };

    bool interactable = true;
    Color disabledTint{0.62f, 0.66f, 0.72f, 0.6f};
    float pressedScale = 0.95f;
    // The popup's main button ("next", "accept"): Return and Space press it when no button
    // has the focus.
    bool principal = false;
    std::vector<Binding> onTap;

    // A listener from code; dropped when its owner is destroyed.
    void addListener(const Component& owner, std::function<void()> listener);
    void removeListeners();
    // Runs the bindings and listeners as a tap does (when interactable).
    void tap();
    // A key's press: a tap, refused where a tap is (not interactable, still opening).
    bool pressByKey();
    bool pressed() const { return pressed_; }

    bool onPress(const PointerEvent&) override;
    void onPressEnd(const PointerEvent&) override;
    bool onClick(const PointerEvent&) override;

  private:
    struct Listener {
        std::shared_ptr<ObjectAnchor> owner;
        std::function<void()> call;
    };
    void runBinding(const Binding& b);
    bool opening() const;

    std::vector<Listener> listeners_;
    bool pressed_ = false;
    bool armed_ = false;  // the press began after every opening had ended
};

}  // namespace eng
