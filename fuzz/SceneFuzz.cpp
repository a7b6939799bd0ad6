// Scenes and templates: any text is built or refused with a message; what is built runs.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FuzzGame.h"
#include "platform/core/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    FuzzGame game;
    eng::Engine& engine = game.harness().engine();
    eng::SceneLoader loader(engine);
    std::vector<std::unique_ptr<eng::Node>> roots;
    if (loader.sceneFromText("fuzz.json", text, roots)) {
        for (auto& root : roots) engine.adopt(std::move(root), nullptr);
    } else if (loader.error().empty()) {
        __builtin_trap();  // a refusal always says why
    }
    if (auto tree = loader.templateFromText("fuzz.json", text)) {
        engine.adopt(std::move(tree), nullptr);
    }
    game.harness().frames(2);
    return 0;
}
