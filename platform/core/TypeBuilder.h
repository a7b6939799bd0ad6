#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/PropertyCodec.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeRegistry.h"

namespace eng {

class Node;

namespace detail {
// The parts of the builder's properties that do not depend on the component type, compiled
// once instead of in every registration.
std::optional<std::string> readNodePath(const Json& j, const NodeResolver& resolve,
                                        Handle<Node>& out);
Json nodePathJson(const Handle<Node>& node);
// The index of the name `j` holds, or nothing.
std::optional<std::size_t> findChoice(const Json& j, const std::vector<std::string>& names);
std::string expectedChoices(const std::vector<std::string>& names);
Json choiceJson(const std::vector<std::string>& names, std::optional<std::size_t> index);
}  // namespace detail

// Registers one component type's data properties and methods. Only registration code
// includes this header (and with it the full JSON library its properties are built on).
template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // A plain field: string, bool, int, float, Vec2, Color or list of strings.
    template <class V, class B>
    requires std::is_base_of_v<B, T> TypeBuilder& property(std::string name, V B::*member) {
        info_.properties.push_back(
            {std::move(name),
             [member](Component& c, const Json& j, const NodeResolver&) {
                 return PropertyCodec<V>::read(j, static_cast<T&>(c).*member);
             },
             [member](const Component& c) {
                 return PropertyCodec<V>::write(static_cast<const T&>(c).*member);
             }});
        return *this;
    }

    // A reference to another node, written as a path in the data file.
    template <class B>
    requires std::is_base_of_v<B, T> TypeBuilder& property(std::string name,
                                                           Handle<Node> B::*member) {
        info_.properties.push_back(
            {std::move(name),
             [member](Component& c, const Json& j, const NodeResolver& resolve) {
                 return detail::readNodePath(j, resolve, static_cast<T&>(c).*member);
             },
             [member](const Component& c) {
                 return detail::nodePathJson(static_cast<const T&>(c).*member);
             }});
        return *this;
    }

    // An enumeration written as one of the given names.
    template <class E, class B>
    requires std::is_base_of_v<B, T> TypeBuilder& enumProperty(
        std::string name, E B::*member, std::vector<std::pair<std::string, E>> choices) {
        std::vector<std::string> names;
        std::vector<E> values;
        for (auto& [n, v] : choices) {
            names.push_back(std::move(n));
            values.push_back(v);
        }
        info_.properties.push_back(
            {std::move(name),
             [member, names, values](Component& c, const Json& j,
                                     const NodeResolver&) -> std::optional<std::string> {
                 auto index = detail::findChoice(j, names);
                 if (!index) return detail::expectedChoices(names);
                 static_cast<T&>(c).*member = values[*index];
                 return std::nullopt;
             },
             [member, names, values](const Component& c) {
                 std::optional<std::size_t> index;
                 for (std::size_t i = 0; i < values.size() && !index; ++i) {
                     if (values[i] == static_cast<const T&>(c).*member) index = i;
                 }
                 return detail::choiceJson(names, index);
             }});
        return *this;
    }

    // Read-only state for dumps.
    TypeBuilder& readable(std::string name, std::function<Json(const T&)> get) {
        info_.properties.push_back(
            {std::move(name),
             [](Component&, const Json&, const NodeResolver&) -> std::optional<std::string> {
                 return "read-only";
             },
             [get](const Component& c) { return get(static_cast<const T&>(c)); }});
        return *this;
    }

    // A custom data property.
    TypeBuilder& custom(
        std::string name,
        std::function<std::optional<std::string>(T&, const Json&, const NodeResolver&)> read,
        std::function<Json(const T&)> write) {
        info_.properties.push_back(
            {std::move(name),
             [read](Component& c, const Json& j, const NodeResolver& resolve) {
                 return read(static_cast<T&>(c), j, resolve);
             },
             [write](const Component& c) { return write(static_cast<const T&>(c)); }});
        return *this;
    }

    // Wakes, starts and updates before (lower) or after the types of order 0, which keep
    // hierarchy order. Set where the type is registered.
    TypeBuilder& executionOrder(int order) {
        info_.executionOrder = order;
        return *this;
    }

    TypeBuilder& method(std::string name, void (T::*fn)()) {
        info_.methods.push_back({std::move(name), [fn](Component& c, std::string_view) {
                                     (static_cast<T&>(c).*fn)();
                                 }});
        return *this;
    }
    TypeBuilder& method(std::string name, void (T::*fn)(const std::string&)) {
        info_.methods.push_back({std::move(name), [fn](Component& c, std::string_view arg) {
                                     (static_cast<T&>(c).*fn)(std::string(arg));
                                 }});
        return *this;
    }
    TypeBuilder& method(std::string name, void (T::*fn)(int)) {
        info_.methods.push_back({name, [fn, name](Component& c, std::string_view arg) {
                                     auto v = detail::parseIntArgument(arg);
                                     if (!v) return detail::logBadArgument(name, arg);
                                     (static_cast<T&>(c).*fn)(*v);
                                 }});
        return *this;
    }
    TypeBuilder& method(std::string name, void (T::*fn)(float)) {
        info_.methods.push_back({name, [fn, name](Component& c, std::string_view arg) {
                                     auto v = detail::parseFloatArgument(arg);
                                     if (!v) return detail::logBadArgument(name, arg);
                                     (static_cast<T&>(c).*fn)(*v);
                                 }});
        return *this;
    }

  private:
    TypeInfo& info_;
};

template <class T>
TypeBuilder<T> TypeRegistry::add(std::string name) {
    return TypeBuilder<T>(insert(std::move(name), typeid(T), [] { return std::make_unique<T>(); }));
}

}  // namespace eng
