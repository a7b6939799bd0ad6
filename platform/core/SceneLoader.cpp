#include "platform/core/SceneLoader.h"

#include <deque>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/JsonText.h"
#include "platform/services/Log.h"
#include "platform/services/ResourceStore.h"

namespace eng {
namespace {

constexpr int kMaxTemplateDepth = 16;

const char* const kNodeKeys[] = {"name", "tag",        "active",   "opacity",
                                 "rect", "components", "children", "template"};

bool isNodeKey(const std::string& key) {
    for (const char* k : kNodeKeys) {
        if (key == k) return true;
    }
    return false;
}

std::string childPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

}  // namespace

struct SceneLoader::Context {
    std::string file;
    // Keeps embedded templates' JSON alive; a deque, because nodes and pending components
    // point into documents while more are added.
    std::deque<Json> documents;
    std::vector<PendingComponent> pending;
    int depth = 0;
};

bool SceneLoader::fail(const Context& ctx, const std::string& nodePath, const std::string& property,
                       const std::string& message) {
    error_ = ctx.file + ": " + (nodePath.empty() ? "(root)" : nodePath) + ": " + property + ": " +
             message;
    Log::error("refused data file: " + error_);
    return false;
}

bool SceneLoader::parse(const std::string& file, const std::string& text, Json& out) {
    std::string problem;
    out = JsonText::parse(text, &problem);
    if (!out.is_discarded()) return true;
    error_ = file + ": (file): json: " + problem;
    Log::error("refused data file: " + error_);
    return false;
}

std::unique_ptr<Node> SceneLoader::buildTemplate(std::string_view path) {
    auto text = engine_.resources().readFile(path, ResourceStore::Kind::Template);
    std::string file = std::string(path) + ".json";
    if (!text) {
        error_ = file + ": (file): template: not found";
        Log::error("missing template: " + std::string(path));
        return nullptr;
    }
    return templateFromText(file, *text);
}

bool SceneLoader::buildScene(const std::string& name, std::vector<std::unique_ptr<Node>>& roots) {
    auto text = engine_.resources().readFile(name, ResourceStore::Kind::Scene);
    std::string file = "scenes/" + name + ".json";
    if (!text) {
        error_ = file + ": (file): scene: not found";
        Log::error("missing scene: " + name);
        return false;
    }
    return sceneFromText(file, *text, roots);
}

std::unique_ptr<Node> SceneLoader::templateFromText(const std::string& file,
                                                    const std::string& text) {
    Context ctx;
    ctx.file = file;
    ctx.documents.emplace_back();
    if (!parse(file, text, ctx.documents.back())) return nullptr;
    const Json& doc = ctx.documents.back();
    auto root = buildNode(ctx, doc, "");
    if (!root) return nullptr;
    if (!applyProperties(ctx, {root.get()}, false)) return nullptr;
    return root;
}

bool SceneLoader::sceneFromText(const std::string& file, const std::string& text,
                                std::vector<std::unique_ptr<Node>>& roots) {
    Context ctx;
    ctx.file = file;
    ctx.documents.emplace_back();
    if (!parse(file, text, ctx.documents.back())) return false;
    const Json& doc = ctx.documents.back();
    if (!doc.is_object() || !doc.contains("roots") || !doc["roots"].is_array()) {
        return fail(ctx, "", "roots", "a scene is {\"roots\": [nodes]}");
    }
    std::vector<std::unique_ptr<Node>> built;
    std::vector<Node*> raw;
    for (const auto& r : doc["roots"]) {
        auto node = buildNode(ctx, r, "");
        if (!node) return false;
        raw.push_back(node.get());
        built.push_back(std::move(node));
    }
    if (!applyProperties(ctx, raw, true)) return false;
    roots = std::move(built);
    return true;
}

std::unique_ptr<Node> SceneLoader::buildNode(Context& ctx, const Json& j,
                                             const std::string& parentPath) {
    if (!j.is_object()) {
        fail(ctx, parentPath, "node", "a node must be an object");
        return nullptr;
    }
    for (const auto& [key, value] : j.items()) {
        if (!isNodeKey(key)) {
            fail(ctx, parentPath, key, "unknown node field");
            return nullptr;
        }
    }
    std::string name =
        j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : std::string();
    std::unique_ptr<Node> node;
    if (j.contains("template")) {
        node = includeTemplate(ctx, j["template"], parentPath);
        if (node && !name.empty()) node->name = name;
    } else if (name.empty()) {
        fail(ctx, parentPath, "name", "every node needs a name");
    } else {
        node = std::make_unique<Node>(engine_, name);
    }
    if (!node) return nullptr;
    std::string path = childPath(parentPath, node->name);
    if (!readNodeFields(ctx, j, *node, path) || !addChildren(ctx, j, *node, path)) return nullptr;
    return node;
}

// The tree of a template file, built in a context of its own: paths inside it are relative to it.
std::unique_ptr<Node> SceneLoader::includeTemplate(Context& ctx, const Json& ref,
                                                   const std::string& parentPath) {
    if (!ref.is_string()) {
        fail(ctx, parentPath, "template", "expected a template path");
        return nullptr;
    }
    std::string includePath = ref.get<std::string>();
    if (ctx.depth + 1 > kMaxTemplateDepth) {
        fail(ctx, parentPath, "template", "templates nest too deep (a cycle?)");
        return nullptr;
    }
    auto text = engine_.resources().readFile(includePath, ResourceStore::Kind::Template);
    if (!text) {
        fail(ctx, parentPath, "template", "no template " + includePath);
        return nullptr;
    }
    Context inner;
    inner.file = includePath + ".json";
    inner.depth = ctx.depth + 1;
    if (!parse(inner.file, *text, inner.documents.emplace_back())) return nullptr;
    auto node = buildNode(inner, inner.documents.back(), "");
    if (!node || !applyProperties(inner, {node.get()}, false)) {
        if (error_.empty()) fail(ctx, parentPath, "template", "bad template " + includePath);
        return nullptr;
    }
    return node;
}

// The node's own fields: tag, active flag, opacity, rectangle and components.
bool SceneLoader::readNodeFields(Context& ctx, const Json& j, Node& node, const std::string& path) {
    if (j.contains("tag")) {
        if (!j["tag"].is_string()) return fail(ctx, path, "tag", "expected a string");
        node.tag = j["tag"].get<std::string>();
    }
    if (j.contains("active")) {
        if (!j["active"].is_boolean()) return fail(ctx, path, "active", "expected true or false");
        node.active_ = j["active"].get<bool>();
    }
    if (j.contains("opacity")) {
        if (!j["opacity"].is_number()) return fail(ctx, path, "opacity", "expected a number");
        node.opacity = j["opacity"].get<float>();
    }
    if (j.contains("rect") && !readRect(ctx, j["rect"], node, path)) return false;
    return !j.contains("components") || addComponents(ctx, j["components"], node, path);
}

bool SceneLoader::addChildren(Context& ctx, const Json& j, Node& node, const std::string& path) {
    if (!j.contains("children")) return true;
    if (!j["children"].is_array()) return fail(ctx, path, "children", "expected a list");
    for (const auto& c : j["children"]) {
        auto child = buildNode(ctx, c, path);
        if (!child) return false;
        child->parent_ = &node;
        node.children_.push_back(std::move(child));
    }
    return true;
}

bool SceneLoader::readRect(Context& ctx, const Json& j, Node& node, const std::string& path) {
    if (!j.is_object()) return fail(ctx, path, "rect", "expected an object");
    RectTransform& r = node.rect;
    for (const auto& [key, value] : j.items()) {
        std::optional<std::string> err;
        if (key == "anchorMin") {
            err = PropertyCodec<Vec2>::read(value, r.anchorMin);
        } else if (key == "anchorMax") {
            err = PropertyCodec<Vec2>::read(value, r.anchorMax);
        } else if (key == "anchor") {
            err = PropertyCodec<Vec2>::read(value, r.anchorMin);
            r.anchorMax = r.anchorMin;
        } else if (key == "pivot") {
            err = PropertyCodec<Vec2>::read(value, r.pivot);
        } else if (key == "position") {
            err = PropertyCodec<Vec2>::read(value, r.anchoredPosition);
        } else if (key == "size") {
            err = PropertyCodec<Vec2>::read(value, r.sizeDelta);
        } else if (key == "scale") {
            if (value.is_number()) {
                r.scale = {value.get<float>(), value.get<float>()};
            } else {
                err = PropertyCodec<Vec2>::read(value, r.scale);
            }
        } else if (key == "rotation") {
            err = PropertyCodec<float>::read(value, r.rotation);
        } else if (key == "stretch") {
            bool stretch = false;
            err = PropertyCodec<bool>::read(value, stretch);
            if (!err && stretch) {
                r.anchorMin = {0, 0};
                r.anchorMax = {1, 1};
                if (!j.contains("size")) r.sizeDelta = {0, 0};
            }
        } else {
            err = "unknown rect field";
        }
        if (err) return fail(ctx, path, "rect." + key, *err);
    }
    return true;
}

bool SceneLoader::addComponents(Context& ctx, const Json& list, Node& node,
                                const std::string& path) {
    if (!list.is_array()) return fail(ctx, path, "components", "expected a list");
    for (const auto& c : list) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            return fail(ctx, path, "components", "each component needs a \"type\"");
        }
        std::string type = c["type"].get<std::string>();
        auto component = TypeRegistry::global().create(type);
        if (!component) return fail(ctx, path, type, "unknown component type");
        Component* raw = node.addComponent(std::move(component));
        ctx.pending.push_back({raw, &c, path});
    }
    return true;
}

bool SceneLoader::applyProperties(Context& ctx, const std::vector<Node*>& roots, bool sceneRoots) {
    NodeResolver resolve = [&](const std::string& p) -> Node* {
        if (sceneRoots) {
            std::size_t slash = p.find('/');
            std::string rootName = p.substr(0, slash);
            for (Node* r : roots) {
                if (r->name != rootName) continue;
                return slash == std::string::npos ? r : r->find(p.substr(slash + 1));
            }
            return nullptr;
        }
        if (p == "." || p.empty()) return roots.front();
        return roots.front()->find(p);
    };
    for (const auto& pc : ctx.pending) {
        const TypeInfo* info = pc.component->type();
        for (const auto& [key, value] : pc.data->items()) {
            if (key == "type") continue;
            std::string where = info->name + "." + key;
            if (key == "enabled") {
                if (!value.is_boolean())
                    return fail(ctx, pc.nodePath, where, "expected true or false");
                pc.component->enabled_ = value.get<bool>();
                continue;
            }
            const Property* prop = info->findProperty(key);
            if (!prop) return fail(ctx, pc.nodePath, where, "unknown property");
            if (auto err = prop->read(*pc.component, value, resolve)) {
                return fail(ctx, pc.nodePath, where, *err);
            }
        }
    }
    return true;
}

}  // namespace eng
