#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/base/PropertyCodec.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace eng {

class Node;

// Resolves a node path written in a data file to a node of the tree being built.
using NodeResolver = std::function<Node*(const std::string& path)>;

struct Property {
    std::string name;
    // Returns an error message, or nothing when accepted.
    std::function<std::optional<std::string>(Component&, const Json&, const NodeResolver&)> read;
    std::function<Json(const Component&)> write;
};

struct Method {
    std::string name;
    std::function<void(Component&, std::string_view argument)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index cppType = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<Property> properties;
    std::vector<Method> methods;
    int executionOrder = 0;

    const Property* findProperty(std::string_view n) const;
    const Method* findMethod(std::string_view n) const;
};

template <class T>
class TypeBuilder;

// The one place that knows component type names: factories, data properties and the
// methods that buttons, animation events and scheduled calls can name.
class TypeRegistry {
  public:
    static TypeRegistry& global();

    template <class T>
    TypeBuilder<T> add(std::string name);

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    // Creates a component of a registered type, or nothing.
    std::unique_ptr<Component> create(std::string_view name) const;
    void stamp(Component& component, const TypeInfo* info) const { component.type_ = info; }

  private:
    TypeInfo& insert(std::string name, std::type_index type,
                     std::function<std::unique_ptr<Component>()> create);

    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
    std::map<std::type_index, TypeInfo*> byType_;
};

namespace detail {
std::optional<int> parseIntArgument(std::string_view text);
std::optional<float> parseFloatArgument(std::string_view text);
void logBadArgument(std::string_view method, std::string_view argument);
}  // namespace detail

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
            {name,
             [member](Component& c, const Json& j,
                      const NodeResolver& resolve) -> std::optional<std::string> {
                 if (!j.is_string()) return "expected a node path";
                 Node* target = resolve(j.get<std::string>());
                 if (!target) return "no node at path \"" + j.get<std::string>() + "\"";
                 static_cast<T&>(c).*member = nodeHandle(*target);
                 return std::nullopt;
             },
             [member](const Component& c) -> Json {
                 Node* n = (static_cast<const T&>(c).*member).get();
                 return n ? Json(nodeName(*n)) : Json(nullptr);
             }});
        return *this;
    }

    // An enumeration written as one of the given names.
    template <class E, class B>
    requires std::is_base_of_v<B, T> TypeBuilder& enumProperty(
        std::string name, E B::*member, std::vector<std::pair<std::string, E>> names) {
        info_.properties.push_back(
            {std::move(name),
             [member, names](Component& c, const Json& j,
                             const NodeResolver&) -> std::optional<std::string> {
                 if (j.is_string()) {
                     for (const auto& [n, v] : names) {
                         if (n == j.get<std::string>()) {
                             static_cast<T&>(c).*member = v;
                             return std::nullopt;
                         }
                     }
                 }
                 std::string allowed;
                 for (const auto& [n, v] : names) allowed += (allowed.empty() ? "" : ", ") + n;
                 return "expected one of: " + allowed;
             },
             [member, names](const Component& c) -> Json {
                 for (const auto& [n, v] : names) {
                     if (v == static_cast<const T&>(c).*member) return n;
                 }
                 return nullptr;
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
    static Handle<Node> nodeHandle(Node& n);
    static std::string nodeName(const Node& n);
    TypeInfo& info_;
};

template <class T>
TypeBuilder<T> TypeRegistry::add(std::string name) {
    return TypeBuilder<T>(insert(std::move(name), typeid(T), [] { return std::make_unique<T>(); }));
}

}  // namespace eng

#include "platform/core/Node.h"

namespace eng {
template <class T>
Handle<Node> TypeBuilder<T>::nodeHandle(Node& n) {
    return n.handle();
}
template <class T>
std::string TypeBuilder<T>::nodeName(const Node& n) {
    return n.name;
}
}  // namespace eng
