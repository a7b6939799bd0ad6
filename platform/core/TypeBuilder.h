#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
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
// The values a property reads and writes: the codec's types, node references written as
// paths, and (for dumps) lists of them. The builder's properties only pass `Json` by
// reference, so registration code needs just its declaration.
template <class V>
std::optional<std::string> readValue(const Json& j, const NodeResolver&, V& out) {
    return PropertyCodec<V>::read(j, out);
}
std::optional<std::string> readValue(const Json& j, const NodeResolver& resolve, Handle<Node>& out);

template <class V>
void writeValue(const V& v, Json& out) {
    if constexpr (std::is_same_v<V, Json>) {
        out = v;  // a tree the getter built itself
    } else {
        PropertyCodec<V>::write(v, out);
    }
}
void writeValue(const Handle<Node>& node, Json& out);
void writeValue(const std::vector<Handle<Node>>& nodes, Json& out);

// The index of the name `j` holds, or nothing.
std::optional<std::size_t> findChoice(const Json& j, const std::vector<std::string>& names);
std::string expectedChoices(const std::vector<std::string>& names);
void writeChoice(const std::vector<std::string>& names, std::optional<std::size_t> index,
                 Json& out);
}  // namespace detail

// Registers one component type's data properties and methods. Only registration code
// includes this header; it builds no JSON of its own, so the full library stays with the
// units that do.
template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // A plain field (string, bool, int, float, Vec2, Color or list of strings), or a
    // reference to another node, written as a path in the data file.
    template <class V, class B>
    requires std::is_base_of_v<B, T> TypeBuilder& property(std::string name, V B::*member) {
        info_.properties.push_back(
            {std::move(name),
             [member](Component& c, const Json& j, const NodeResolver& resolve) {
                 return detail::readValue(j, resolve, static_cast<T&>(c).*member);
             },
             [member](const Component& c, Json& out) {
                 detail::writeValue(static_cast<const T&>(c).*member, out);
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
             [member, names, values](const Component& c, Json& out) {
                 std::optional<std::size_t> index;
                 for (std::size_t i = 0; i < values.size() && !index; ++i) {
                     if (values[i] == static_cast<const T&>(c).*member) index = i;
                 }
                 detail::writeChoice(names, index, out);
             }});
        return *this;
    }

    // Read-only state for dumps: a member or getter of a property's value type, or a
    // getter that builds its own tree (its unit then includes the full JSON header).
    template <class G>
    requires std::is_invocable_v<G, const T&> TypeBuilder& readable(std::string name, G get) {
        info_.properties.push_back(
            {std::move(name),
             [](Component&, const Json&, const NodeResolver&) -> std::optional<std::string> {
                 return "read-only";
             },
             [get](const Component& c, Json& out) {
                 detail::writeValue(std::invoke(get, static_cast<const T&>(c)), out);
             }});
        return *this;
    }

    // A custom data property; its unit builds the trees, so includes the full JSON header.
    TypeBuilder& custom(
        std::string name,
        std::function<std::optional<std::string>(T&, const Json&, const NodeResolver&)> read,
        std::function<Json(const T&)> write) {
        info_.properties.push_back(
            {std::move(name),
             [read](Component& c, const Json& j, const NodeResolver& resolve) {
                 return read(static_cast<T&>(c), j, resolve);
             },
             [write](const Component& c, Json& out) { out = write(static_cast<const T&>(c)); }});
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
    // An int or float argument, parsed from the call's text; a bad one is logged, not passed.
    template <class N, class B>
    requires(std::same_as<N, int> || std::same_as<N, float>) &&
        std::is_base_of_v<B, T> TypeBuilder& method(std::string name, void (B::*fn)(N)) {
        info_.methods.push_back({name, [fn, name](Component& c, std::string_view arg) {
                                     auto v = detail::parseNumberArgument<N>(arg);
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
