/*
 * Translates one SDL event at a time into engine events appended to the caller's list. The
 * controller gets each event first, and what it does not claim goes through the switch. Mouse and
 * touch share one pointer: whichever presses first holds it, through mouseDown_ or finger_, until
 * its release or a loss of focus. Positions are converted to canvas units with the geometry passed
 * in on each call.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL.h>

namespace eng {
namespace {

// Two steps: at 2 pixels per point, the mouse at (100, 50) is pixel (200, 100), which the
// letterbox then maps to the canvas.
Vec2 fromPoints(int x, int y, const SdlInput::Geometry& g) {
    Vec2 px{static_cast<float>(x) * g.pixelsPerPoint.x, static_cast<float>(y) * g.pixelsPerPoint.y};
    return g.letterbox.toCanvas(px);
}

Vec2 fromTouch(float x, float y, const SdlInput::Geometry& g) {
    // Touch positions are fractions of the window.
    return g.letterbox.toCanvas({x * g.letterbox.pixels.x, y * g.letterbox.pixels.y});
}

}  // namespace

void SdlInput::pointer(InputEvent::Kind kind, Vec2 canvas, std::vector<InputEvent>& out) {
    last_ = canvas;
    out.push_back(InputEvent::make(kind, canvas));
}

void SdlInput::setBackground(bool background, std::vector<InputEvent>& out) {
    // Minimising and the app events both lead here, so a change reported by both is sent once.
    if (background == background_) return;
    background_ = background;
    out.push_back(
        InputEvent::make(background ? InputEvent::Kind::Background : InputEvent::Kind::Foreground));
}

void SdlInput::translate(const SDL_Event& e, const Geometry& g, std::vector<InputEvent>& out) {
    using K = InputEvent::Kind;
    if (controller_.translate(e, out)) return;
    switch (e.type) {
        case SDL_QUIT:
            out.push_back(InputEvent::make(K::Quit));
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            // The ignored press leaves mouseDown_ false, so its release is dropped as well and the
            // finger's press is not ended early.
            if (finger_) break;
            mouseDown_ = true;
            pointer(K::PointerDown, fromPoints(e.button.x, e.button.y, g), out);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (!mouseDown_) break;
            mouseDown_ = false;
            pointer(K::PointerUp, fromPoints(e.button.x, e.button.y, g), out);
            break;
        case SDL_MOUSEMOTION:
            // Motion passes with no button held too, so the pointer also hovers.
            if (e.motion.which == SDL_TOUCH_MOUSEID || finger_) break;
            pointer(K::PointerMove, fromPoints(e.motion.x, e.motion.y, g), out);
            break;
        case SDL_FINGERDOWN:
            if (finger_ || mouseDown_) break;  // one pointer: later fingers are ignored
            finger_ = e.tfinger.fingerId;
            pointer(K::PointerDown, fromTouch(e.tfinger.x, e.tfinger.y, g), out);
            break;
        case SDL_FINGERMOTION:
            // An empty finger_ equals no id, so this drops other fingers and also a touch that was
            // already cancelled.
            if (finger_ != e.tfinger.fingerId) break;
            pointer(K::PointerMove, fromTouch(e.tfinger.x, e.tfinger.y, g), out);
            break;
        case SDL_FINGERUP:
            if (finger_ != e.tfinger.fingerId) break;
            finger_.reset();
            pointer(K::PointerUp, fromTouch(e.tfinger.x, e.tfinger.y, g), out);
            break;
        case SDL_KEYDOWN: {
            if (e.key.repeat) break;  // a held key is one press
            SDL_Keycode key = e.key.keysym.sym;
            if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
                out.push_back(InputEvent::make(K::Back));
                break;
            }
            const char* name = SDL_GetKeyName(key);
            // SDL gives an empty name for a key it has none for; such a press is not sent.
            if (!name || !*name) break;
            out.push_back(InputEvent::make(K::Key, {}, name));
            // The name comes from the key code, which is the same with or without Shift, so Shift
            // travels as a flag.
            out.back().shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    out.push_back(InputEvent::make(K::FocusGained));
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // A press that the window will never see released must not become a tap.
                    if (mouseDown_ || finger_)
                        out.push_back(InputEvent::make(K::PointerCancel, last_));
                    // With both holds cleared after the cancel, a release that still arrives is
                    // dropped, so one press never ends in both a cancel and an up.
                    mouseDown_ = false;
                    finger_.reset();
                    out.push_back(InputEvent::make(K::FocusLost));
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    setBackground(true, out);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    setBackground(false, out);
                    break;
                default:
                    break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            setBackground(true, out);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            setBackground(false, out);
            break;
        default:
            break;
    }
}

}  // namespace eng
