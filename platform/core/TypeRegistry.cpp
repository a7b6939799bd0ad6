#include "platform/core/TypeRegistry.h"

#include <charconv>

#include "platform/services/Log.h"

namespace eng {

const Property* TypeInfo::findProperty(std::string_view n) const {
    for (const auto& p : properties) {
        if (p.name == n) return &p;
    }
    return nullptr;
}

const Method* TypeInfo::findMethod(std::string_view n) const {
    for (const auto& m : methods) {
        if (m.name == n) return &m;
    }
    return nullptr;
}

TypeRegistry& TypeRegistry::global() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::insert(std::string name, std::type_index type,
                               std::function<std::unique_ptr<Component>()> create) {
    // Registering twice (tests that register their own types) replaces the entry in place,
    // so pointers held by live components stay valid.
    auto it = byName_.find(name);
    TypeInfo* info;
    if (it != byName_.end()) {
        info = it->second.get();
        *info = TypeInfo{};
    } else {
        auto owned = std::make_unique<TypeInfo>();
        info = owned.get();
        byName_.emplace(name, std::move(owned));
    }
    info->name = name;
    info->cppType = type;
    info->create = std::move(create);
    byType_[type] = info;
    return *info;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::unique_ptr<Component> TypeRegistry::create(std::string_view name) const {
    const TypeInfo* info = find(name);
    if (!info) return nullptr;
    auto c = info->create();
    c->type_ = info;
    return c;
}

namespace detail {

template <class N>
std::optional<N> parseNumberArgument(std::string_view text) {
    N v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return v;
}
template std::optional<int> parseNumberArgument<int>(std::string_view);
template std::optional<float> parseNumberArgument<float>(std::string_view);

void logBadArgument(std::string_view method, std::string_view argument) {
    Log::error("method " + std::string(method) + ": bad argument \"" + std::string(argument) +
               "\"");
}

}  // namespace detail
}  // namespace eng
