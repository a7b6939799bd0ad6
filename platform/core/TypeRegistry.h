#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/base/PropertyCodec.h"
#include "platform/core/Component.h"

namespace eng {

class Node;

// Resolves a node path written in a data file to a node of the tree being built.
using NodeResolver = std::function<Node*(const std::string& path)>;

struct Property {
    std::string name;
    // Returns an error message, or nothing when accepted.
    std::function<std::optional<std::string>(Component&, const Json&, const NodeResolver&)> read;
    // Fills `out` with the value as a data file or dump holds it.
    std::function<void(const Component&, Json& out)> write;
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

// Registration code includes TypeBuilder.h, which holds the builder and add().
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
// A whole-text int or float argument of a method call, or nothing.
template <class N>
std::optional<N> parseNumberArgument(std::string_view text);
void logBadArgument(std::string_view method, std::string_view argument);
}  // namespace detail

}  // namespace eng
