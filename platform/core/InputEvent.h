#pragma once

#include <string>

#include "platform/base/Vec2.h"

namespace eng {

// What a backend (or a script) feeds into a frame. Positions are in the reference canvas's
// units (see Input for the other canvases).
struct InputEvent {
    enum class Kind {
        PointerDown,
        PointerMove,
        PointerUp,
        PointerCancel,  // release that must not count as a click
        Key,            // a single key; `key` holds its SDL name ("A", "Space", "Keypad 1"...)
        Back,           // Escape or the phone's back key
        FocusGained,
        FocusLost,
        Background,
        Foreground,
        Quit,
    };
    Kind kind = Kind::PointerMove;
    Vec2 position;
    std::string key;
    bool shift = false;  // a Key pressed with Shift held (Shift+Tab goes backwards)

    static InputEvent make(Kind kind, Vec2 at = {}, std::string key = {}) {
        InputEvent e;
        e.kind = kind;
        e.position = at;
        e.key = std::move(key);
        return e;
    }

    bool isPointer() const {
        return kind == Kind::PointerDown || kind == Kind::PointerMove || kind == Kind::PointerUp ||
               kind == Kind::PointerCancel;
    }
};

}  // namespace eng
