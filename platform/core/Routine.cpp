#include "platform/core/Routine.h"

#include <exception>
#include <string>

#include "platform/core/Component.h"
#include "platform/services/Log.h"

namespace eng {

std::shared_ptr<ObjectAnchor> Routine::promise_type::anchorOf(const Component& component) {
    return component.handle().anchor();
}

void Routine::promise_type::unhandled_exception() noexcept {
    // A failing routine ends; the game goes on.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::error("routine ended by an unknown exception");
    }
}

}  // namespace eng
