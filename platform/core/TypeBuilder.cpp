#include "platform/core/TypeBuilder.h"

#include "platform/core/Node.h"

namespace eng::detail {

std::optional<std::string> readNodePath(const Json& j, const NodeResolver& resolve,
                                        Handle<Node>& out) {
    if (!j.is_string()) return "expected a node path";
    Node* target = resolve(j.get<std::string>());
    if (!target) return "no node at path \"" + j.get<std::string>() + "\"";
    out = target->handle();
    return std::nullopt;
}

Json nodePathJson(const Handle<Node>& node) {
    Node* n = node.get();
    return n ? Json(n->name) : Json(nullptr);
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

Json choiceJson(const std::vector<std::string>& names, std::optional<std::size_t> index) {
    return index ? Json(names[*index]) : Json(nullptr);
}

}  // namespace eng::detail
