#include "app/BackendFactory.h"

#include "app/CommandLine.h"
#include "app/UserFolders.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/services/Log.h"

#if PROBETA_SDL
#include "platform/sdl/SdlBackend.h"
#endif

std::unique_ptr<eng::Backend> makeBackend(const CommandLine& cl, eng::ResourceStore& resources) {
    const std::string language = cl.language.value_or("");
    if (cl.headless) return std::make_unique<eng::HeadlessBackend>(resources, language);
#if PROBETA_SDL
    eng::SdlBackend::Options options;
    if (const auto& window = cl.window) {
        options.windowWidth = window->width;
        options.windowHeight = window->height;
    }
    options.language = language;
    options.spriteCache = UserFolders::cache() / "sprites";
    std::string error;
    if (auto backend = eng::SdlBackend::create(resources, options, error)) return backend;
    // A window was asked for: running headless instead would look like a hang.
    eng::Log::error("no window: " + error +
                    " (is there a display? set DISPLAY, run under Xvfb, or pass --headless)");
    return nullptr;
#else
    eng::Log::warning("this build has no window front end; running headless");
    return std::make_unique<eng::HeadlessBackend>(resources, language);
#endif
}
