#include "platform/core/Input.h"

#include <algorithm>

#include "platform/core/Letterbox.h"

namespace eng {

void Input::beginFrame(const std::vector<InputEvent>& events) {
    back_ = false;
    backHeld_ = holdRequested_;
    keys_.clear();
    for (const auto& e : events) {
        switch (e.kind) {
            case InputEvent::Kind::Back:
                back_ = true;
                break;
            case InputEvent::Kind::Key:
                keys_.push_back({e.key});
                break;
            case InputEvent::Kind::PointerDown:
                pointer_ = e.position;
                pointerDown_ = true;
                break;
            case InputEvent::Kind::PointerMove:
                pointer_ = e.position;
                break;
            case InputEvent::Kind::PointerUp:
            case InputEvent::Kind::PointerCancel:
                pointer_ = e.position;
                pointerDown_ = false;
                break;
            default:
                break;
        }
    }
}

Vec2 Input::toCanvas(Vec2 position, Vec2 resolution) const {
    const Vec2 pixels = Letterbox::fit(kReferenceResolution, screen_).toPixels(position);
    return Letterbox::fit(resolution, screen_).toCanvas(pixels);
}

Vec2 Input::fromCanvas(Vec2 point, Vec2 resolution) const {
    const Vec2 pixels = Letterbox::fit(resolution, screen_).toPixels(point);
    return Letterbox::fit(kReferenceResolution, screen_).toCanvas(pixels);
}

bool Input::keyPressed(std::string_view name) const {
    return std::any_of(keys_.begin(), keys_.end(), [&](const Key& k) { return k.name == name; });
}

bool Input::takeKey(std::string_view name) {
    for (Key& k : keys_) {
        if (k.name != name || k.taken) continue;
        k.taken = true;
        return true;
    }
    return false;
}

}  // namespace eng
