/*
 * Turns SDL's game controller events into the engine's key and Back events, appended to the
 * caller's list. An added device is opened and kept by joystick instance until its removal or the
 * destructor closes it. Button presses map straight to events, while stick motion goes through a
 * remembered side per axis, so that a move is sent when the side changes and not for each motion
 * report.
 */
#include "platform/sdl/SdlController.h"

#include <SDL.h>

#include <string>
#include <utility>

#include "platform/services/Log.h"

namespace eng {
namespace {

InputEvent key(const char* name) {
    return InputEvent::make(InputEvent::Kind::Key, {}, name);
}

// -1, 0 or 1 for one stick axis, with the dead band between the two marks keeping `was`.
int stickSide(int value, int was) {
    // With readings 9000, 17000, 12000, 7000 from rest, the side goes 0, 1, 1, 0: one push, though
    // the value wavered between the marks.
    if (value >= SdlController::kPushed) return 1;
    if (value <= -SdlController::kPushed) return -1;
    if (value > -SdlController::kCentred && value < SdlController::kCentred) return 0;
    return was;
}

}  // namespace

SdlController::~SdlController() {
    for (auto& [instance, controller] : open_) SDL_GameControllerClose(controller);
}

void SdlController::open(int deviceIndex) {
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        Log::warning(std::string("controller: cannot open: ") + SDL_GetError());
        return;
    }
    // SDL's added event carries a device index but its removed event an instance id, so the map is
    // keyed by the instance for close() to find it.
    std::int32_t instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    if (open_.count(instance)) {
        // SDL counts the opens of a device, so this gives back the extra one and the stored handle
        // stays open.
        SDL_GameControllerClose(c);  // one device, reported twice
        return;
    }
    open_[instance] = c;
    const char* name = SDL_GameControllerName(c);
    Log::info(std::string("controller: ") + (name ? name : "unnamed") + " connected");
}

void SdlController::close(std::int32_t instance) {
    auto it = open_.find(instance);
    // A device that failed to open was never stored, so its removal ends here.
    if (it == open_.end()) return;
    SDL_GameControllerClose(it->second);
    open_.erase(it);
    Log::info("controller: disconnected");
}

void SdlController::stick(int axis, int value, std::vector<InputEvent>& out) {
    int& pushed = axis == SDL_CONTROLLER_AXIS_LEFTX ? pushedX_ : pushedY_;
    int side = stickSide(value, pushed);
    if (side == pushed) return;
    // Stored before the centre check: returning to the middle sends nothing, but lets the next
    // push to the same side count again.
    pushed = side;
    if (side == 0) return;
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
        out.push_back(key(side < 0 ? "Left" : "Right"));
    } else {
        out.push_back(key(side < 0 ? "Up" : "Down"));
    }
}

// The D-pad is the arrows, A is Return and B is Back; other buttons send nothing.
void SdlController::button(std::uint8_t pressed, std::vector<InputEvent>& out) {
    static constexpr std::pair<Uint8, const char*> kKeys[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "Up"},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Down"},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "Left"},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "Right"},
        {SDL_CONTROLLER_BUTTON_A, "Return"}};
    // Back is an event kind of its own, not a named key, so it stays out of the table.
    if (pressed == SDL_CONTROLLER_BUTTON_B) {
        out.push_back(InputEvent::make(InputEvent::Kind::Back));
        return;
    }
    for (const auto& [b, name] : kKeys) {
        if (b == pressed) out.push_back(key(name));
    }
}

bool SdlController::translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            open(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            close(e.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
            button(e.cbutton.button, out);
            return true;
        case SDL_CONTROLLERBUTTONUP:
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ||
                e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                stick(e.caxis.axis, e.caxis.value, out);
            }
            return true;
        default:
            return false;
    }
}

}  // namespace eng
