#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/Log.h"

namespace eng {

Component::Component() : anchor_(std::make_shared<ObjectAnchor>()) {
    anchor_->target = this;
}

Component::~Component() {
    anchor_->target = nullptr;
}

Engine& Component::engine() const {
    return node_->engine();
}

const std::string& Component::typeName() const {
    static const std::string unknown = "?";
    return type_ ? type_->name : unknown;
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (node_) engine().notifyEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && node_ && !anchor_->destroyQueued && node_->activeInHierarchy();
}

RoutineId Component::startRoutine(Routine routine) {
    return engine().routines().start(*this, std::move(routine), RoutineRunner::Phase::Update);
}

void Component::stopRoutine(RoutineId id) {
    engine().routines().stop(id);
}

void Component::stopAllRoutines() {
    engine().routines().stopOwner(*this);
}

void Component::schedule(std::string_view method, float seconds) {
    const Method* m = type_ ? type_->findMethod(method) : nullptr;
    if (!m) {
        Log::error("cannot schedule " + typeName() + "." + std::string(method) +
                   ": no such method");
        return;
    }
    auto call = m->call;
    Handle<Component> self = handle();
    engine().scheduler().add(
        *this, std::string(method),
        [call, self] {
            if (Component* c = self.get()) call(*c, {});
        },
        seconds);
}

void Component::cancelScheduled(std::string_view method) {
    engine().scheduler().cancel(*this, method);
}

bool Component::isScheduled(std::string_view method) const {
    return engine().scheduler().has(*this, method);
}

bool Component::callMethod(std::string_view method, std::string_view argument) {
    const Method* m = type_ ? type_->findMethod(method) : nullptr;
    if (!m) {
        Log::error("no method " + typeName() + "." + std::string(method));
        return false;
    }
    m->call(*this, argument);
    return true;
}

}  // namespace eng
