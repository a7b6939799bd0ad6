#include "app/BackendFactory.h"

#include "app/BlockingFrameDriver.h"
#include "app/CommandLine.h"
#include "app/UserFolders.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/services/Log.h"

#if PROBETA_SDL
#include "platform/sdl/SdlBackend.h"
#endif
#if PROBETA_WEB
#include "platform/web/BrowserFrameDriver.h"
#include "platform/web/BrowserStorage.h"
#include "platform/web/FetchHttpClient.h"
#include "platform/web/LoadingCard.h"
#include "platform/web/PageLanguage.h"
#include "platform/web/UserGesture.h"
#else
#include "platform/net/CurlHttpClient.h"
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
#if PROBETA_WEB
    // Nothing is kept on disk between visits but the profile, and there are no threads.
    options.jobs = &eng::JobRunner::inlined();
    options.soundAllowed = [] { return eng::UserGesture::seen(); };
    eng::PageLanguage::follow();
    // The page stays responsive while a screen's pictures are made: a few milliseconds of
    // rasterising a frame, the loading card shown until the first screen is whole.
    options.rasterBudget = std::chrono::milliseconds(6);
    options.firstFrameShown = [] { eng::LoadingCard::close(); };
#else
    options.spriteCache = UserFolders::cache() / "sprites";
#endif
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

std::unique_ptr<eng::FilePreferenceStore> makePreferenceStore(const std::filesystem::path& file) {
#if PROBETA_WEB
    eng::BrowserStorage::watchPersistence();
    return std::make_unique<eng::FilePreferenceStore>(
        file, eng::FilePreferenceStore::Writing::Inline, [] { eng::BrowserStorage::save(); });
#else
    return std::make_unique<eng::FilePreferenceStore>(file);
#endif
}

std::unique_ptr<eng::HttpClient> makeHttpClient(double timeLimit, std::size_t bodyLimit) {
#if PROBETA_WEB
    return std::make_unique<eng::FetchHttpClient>(timeLimit, bodyLimit);
#else
    return std::make_unique<eng::CurlHttpClient>(timeLimit, bodyLimit);
#endif
}

std::unique_ptr<eng::FrameDriver> makeFrameDriver() {
#if PROBETA_WEB
    return std::make_unique<eng::BrowserFrameDriver>();
#else
    return std::make_unique<BlockingFrameDriver>();
#endif
}
