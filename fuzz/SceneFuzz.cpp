// Scenes and templates: any text is built or refused with a message; what is built runs a
// frame. One headless engine serves every input (no scene loaded, no window).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "EngineHarness.h"
#include "platform/core/SceneLoader.h"
#include "platform/services/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::Log::setConsoleEnabled(false);
    static EngineHarness harness;
    eng::Engine& engine = harness.engine();
    std::string text(reinterpret_cast<const char*>(data), size);
    eng::SceneLoader loader(engine);
    std::vector<std::unique_ptr<eng::Node>> roots;
    // One parse per input: a text that names roots is read as a scene, any other as a template.
    if (text.find("\"roots\"") != std::string::npos) {
        if (loader.sceneFromText("fuzz.json", text, roots)) {
            for (auto& root : roots) engine.adopt(std::move(root), nullptr);
        } else if (loader.error().empty()) {
            __builtin_trap();  // a refusal always says why
        }
    } else if (auto tree = loader.templateFromText("fuzz.json", text)) {
        engine.adopt(std::move(tree), nullptr);
    } else if (loader.error().empty()) {
        __builtin_trap();
    }
    harness.frame();
    // What was built goes, so every input starts from the same empty engine.
    for (const auto& root : engine.sceneRoots()) engine.destroy(*root);
    harness.frame();
    return 0;
}
