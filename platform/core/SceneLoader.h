#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/PropertyCodec.h"

namespace eng {

class Engine;
class Node;
class Component;

// Builds node trees from data files: scenes (data/scenes/<Name>.json: {"roots": [...]})
// and templates (a single node). A node is {"name", "tag", "active", "opacity", "rect",
// "components": [{"type", ...properties}], "children": [...]}, or {"template": path, ...}
// to embed another template with overrides. Node references are paths: from the template's
// root ("." is the root itself), or in a scene from a root's name. A file with an error is
// refused whole, with a message naming the file, the node path and the property.
class SceneLoader {
  public:
    explicit SceneLoader(Engine& engine) : engine_(engine) {}

    std::unique_ptr<Node> buildTemplate(std::string_view path);
    bool buildScene(const std::string& name, std::vector<std::unique_ptr<Node>>& roots);

    // The same from text, for tests and tools; `file` names the source in errors.
    std::unique_ptr<Node> templateFromText(const std::string& file, const std::string& text);
    bool sceneFromText(const std::string& file, const std::string& text,
                       std::vector<std::unique_ptr<Node>>& roots);

    const std::string& error() const { return error_; }

  private:
    struct PendingComponent {
        Component* component;
        const Json* data;
        std::string nodePath;
    };
    struct Context;  // holds parsed documents: defined where the full JSON header is seen

    std::unique_ptr<Node> buildNode(Context& ctx, const Json& j, const std::string& parentPath);
    std::unique_ptr<Node> includeTemplate(Context& ctx, const Json& ref,
                                          const std::string& parentPath);
    bool readNodeFields(Context& ctx, const Json& j, Node& node, const std::string& path);
    bool addChildren(Context& ctx, const Json& j, Node& node, const std::string& path);
    bool readRect(Context& ctx, const Json& j, Node& node, const std::string& path);
    bool addComponents(Context& ctx, const Json& list, Node& node, const std::string& path);
    bool applyProperties(Context& ctx, const std::vector<Node*>& roots, bool sceneRoots);
    bool fail(const Context& ctx, const std::string& nodePath, const std::string& property,
              const std::string& message);
    bool parse(const std::string& file, const std::string& text, Json& out);

    Engine& engine_;
    std::string error_;
};

}  // namespace eng
