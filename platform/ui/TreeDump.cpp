#include "platform/ui/TreeDump.h"

#include <nlohmann/json.hpp>

#include "platform/base/PropertyCodec.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
namespace {

Json dumpNode(const Node& node) {
    const Rect& r = node.rect.world;
    Json j{{"name", node.name},
           {"tag", node.tag},
           {"active", node.activeSelf()},
           {"rect", Json::array({r.x, r.y, r.w, r.h})}};
    if (node.opacity != 1) j["opacity"] = node.opacity;
    Json components = Json::array();
    for (const auto& c : node.components()) {
        Json cj{{"type", c->typeName()}, {"enabled", c->enabled()}};
        if (const TypeInfo* info = c->type()) {
            for (const auto& p : info->properties) p.write(*c, cj[p.name]);
        }
        components.push_back(std::move(cj));
    }
    j["components"] = std::move(components);
    Json children = Json::array();
    for (const auto& child : node.children()) children.push_back(dumpNode(*child));
    j["children"] = std::move(children);
    return j;
}

}  // namespace

std::string dumpTree(const Engine& engine) {
    Json roots = Json::array();
    for (const auto& r : engine.sceneRoots()) roots.push_back(dumpNode(*r));
    Json kept = Json::array();
    for (const auto& r : engine.keptRoots()) kept.push_back(dumpNode(*r));
    return Json{{"scene", engine.activeScene()}, {"roots", roots}, {"kept", kept}}.dump(2);
}

}  // namespace eng
