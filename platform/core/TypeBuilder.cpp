#include "platform/core/TypeBuilder.h"

#include <nlohmann/json.hpp>

#include "platform/core/Node.h"

namespace eng::detail {

std::optional<std::string> readValue(const Json& j, const NodeResolver& resolve,
                                     Handle<Node>& out) {
    if (!j.is_string()) return "expected a node path";
    Node* target = resolve(j.get<std::string>());
    if (!target) return "no node at path \"" + j.get<std::string>() + "\"";
    out = target->handle();
    return std::nullopt;
}

void writeValue(const Handle<Node>& node, Json& out) {
    const Node* n = node.get();
    out = n ? Json(n->name) : Json(nullptr);
}

void writeValue(const std::vector<Handle<Node>>& nodes, Json& out) {
    out = Json::array();
    for (const auto& node : nodes) writeValue(node, out.emplace_back());
}

std::optional<std::size_t> findChoice(const Json& j, const std::vector<std::string>& names) {
    if (!j.is_string()) return std::nullopt;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == j.get<std::string>()) return i;
    }
    return std::nullopt;
}

std::string expectedChoices(const std::vector<std::string>& names) {
    std::string allowed;
    for (const auto& n : names) allowed += (allowed.empty() ? "" : ", ") + n;
    return "expected one of: " + allowed;
}

void writeChoice(const std::vector<std::string>& names, std::optional<std::size_t> index,
                 Json& out) {
    out = index ? Json(names[*index]) : Json(nullptr);
}

}  // namespace eng::detail
