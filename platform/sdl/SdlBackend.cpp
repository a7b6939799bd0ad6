#include "platform/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/core/Letterbox.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSpriteCache.h"
#include "platform/sdl/SdlTextCache.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/services/LocaleName.h"
#include "platform/services/Log.h"
#include "platform/services/ResourceStore.h"

namespace eng {
namespace {

// The letterbox bars, #0B1326.
constexpr Uint8 kBars[3] = {0x0B, 0x13, 0x26};
// A screen is held back for its pictures at most this many frames in a row, then made whole
// at once: pictures that change size every frame cannot keep it back for good.
constexpr int kMostFramesHeld = 60;

std::string preferredLanguage() {
    std::string code;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) code = LocaleName::language(locales[0].language).value_or("");
        SDL_free(locales);
    }
    return code.empty() ? LocaleName::fromEnvironment() : code;
}

}  // namespace

SdlBackend::SdlBackend(ResourceStore& resources) : resources_(resources) {}

std::unique_ptr<SdlBackend> SdlBackend::create(ResourceStore& resources, const Options& options,
                                               std::string& error) {
    std::unique_ptr<SdlBackend> b(new SdlBackend(resources));
    SDL_SetHint(SDL_HINT_APP_NAME, "Probeta");
    // Touch arrives as touch; the mouse events SDL derives from it are dropped by SdlInput.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The first click on an unfocused window is a real tap on a phone-like game.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    b->sdlStarted_ = true;
    // SDL falls back to drivers that show nothing when there is no display; a player who asked
    // for a window must hear about it. They stay usable when asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    std::string driverName = driver ? driver : "";
    if ((driverName == "offscreen" || driverName == "dummy") && !(wanted && driverName == wanted)) {
        error = "no display to show a window on (SDL found only its \"" + driverName +
                "\" video driver)";
        return nullptr;
    }
    if (TTF_Init() != 0) {
        error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return nullptr;
    }
    b->ttfStarted_ = true;

    SdlWindow::Options wo;
    wo.width = options.windowWidth;
    wo.height = options.windowHeight;
    wo.vsync = options.vsync;
    wo.renderer = options.renderer;
    b->window_ = SdlWindow::open(wo, error);
    if (!b->window_) return nullptr;

    SDL_Renderer* r = b->window_->renderer();
    b->budget_ = RasterBudget(options.rasterBudget);
    b->sprites_ = std::make_unique<SdlSpriteCache>(r, resources, options.spriteCache, &b->budget_);
    b->texts_ = std::make_unique<SdlTextCache>(r, resources.root() / "fonts", &b->budget_);
    if (!b->texts_->loadFonts(error)) return nullptr;
    b->renderer_ = std::make_unique<SdlRenderer>(r, *b->sprites_, *b->texts_);
    b->input_ = std::make_unique<SdlInput>();
    b->language_ = options.language.empty() ? preferredLanguage() : options.language;

    b->audio_ = std::make_unique<SdlAudio>(resources);
    b->jobs_ = options.jobs ? options.jobs : &b->deviceWork_;
    b->soundAllowed_ = options.soundAllowed;
    b->firstFrameShown_ = options.firstFrameShown;
    Log::info("window: " + driverName + ", renderer " + b->window_->rendererName());
    return b;
}

SdlBackend::~SdlBackend() {
    if (frames_ > 0) {
        Log::info("frames: " + std::to_string(framesDrawn_) + " drawn of " +
                  std::to_string(frames_));
    }
    // The sound device's opening ends inside SDL before anything of SDL's goes.
    deviceWork_.stop();
    // Textures and fonts go before the renderer and the libraries that made them.
    audio_.reset();
    input_.reset();  // its controllers close before their subsystem
    renderer_.reset();
    texts_.reset();
    sprites_.reset();
    window_.reset();
    if (ttfStarted_) TTF_Quit();
    // Only what was started here: shutting the audio system down waits on its
    // device-watching thread (a tenth of a second), and the process is ending anyway.
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

AudioService& SdlBackend::audio() {
    return *audio_;
}

const std::string& SdlBackend::rendererName() const {
    return window_->rendererName();
}

void SdlBackend::pollEvents(std::vector<InputEvent>& out) {
    SdlInput::Geometry g;
    g.letterbox = Letterbox::fit(kReferenceResolution, window_->drawableSize());
    g.pixelsPerPoint = window_->pixelsPerPoint();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The window's content may be gone (shown again, uncovered, resized): draw anew.
        if (e.type == SDL_WINDOWEVENT) shown_.reset();
        input_->translate(e, g, out);
    }
}

std::uint64_t SdlBackend::itemsHidden() const {
    return renderer_->hiddenItems();
}

std::uint64_t SdlBackend::filteredCopies() const {
    return renderer_->filteredCopies();
}

Vec2 SdlBackend::screenSize() const {
    return window_->drawableSize();
}

void SdlBackend::render(Engine& engine) {
    lastEngine_ = &engine;
    if (++frames_ == 2) startDeviceWork();
    if (frames_ >= 2) openSoundWhenAllowed();
    const Vec2 drawable = window_->drawableSize();
    // An idle screen costs one walk of the tree, not a redraw and a present. The walk makes
    // the pictures and text the screen needs, within the budget; a screen not made whole is
    // not shown (the window keeps the last one) and the next frame goes on making it.
    using Clock = std::chrono::steady_clock;
    const auto walkStart = Clock::now();
    budget_.start(framesHeld_ < kMostFramesHeld);
    const std::uint64_t signature = renderer_->signature(engine, drawable);
    prepareExpected(drawable);
    budget_.stop();
    const auto drawStart = Clock::now();
    times_ = {drawStart - walkStart, {}, {}};
    framesHeld_ = budget_.incomplete() ? framesHeld_ + 1 : 0;
    if (framesHeld_ == 0 && signature != shown_ &&
        window_->beginFrame(kBars[0], kBars[1], kBars[2])) {
        renderer_->draw(engine, drawable);
        const auto presentStart = Clock::now();
        window_->present();
        times_.draw = presentStart - drawStart;
        times_.present = Clock::now() - presentStart;
        shown_ = signature;
        if (++framesDrawn_ == 1) {
            Log::info("first frame shown");
            if (firstFrameShown_) firstFrameShown_();
        }
    }
    sprites_->endFrame();
    texts_->endFrame();
}

// From the second frame on, so that it does not compete with the first for the processor
// (nor delays a run of a single frame): looking for controllers takes milliseconds (one
// plugged in already is announced as an arrival once they are looked for), and opening the
// sound device takes a thread a while (the game is silent until it answers; it opens in the
// frame after the player allows it).
void SdlBackend::startDeviceWork() {
    // Controllers are a bonus: the game plays without them.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::warning(std::string("no game controllers: ") + SDL_GetError());
    }
}

void SdlBackend::openSoundWhenAllowed() {
    if (soundOpened_ || (soundAllowed_ && !soundAllowed_())) return;
    soundOpened_ = true;
    audio_->openDevice(*jobs_);
}

Vec2 SdlBackend::measureText(const TextMetricsQuery& query, std::string_view text) const {
    return texts_->measure(query, text);
}

void SdlBackend::expectPictures(std::span<const ExpectedPicture> pictures) {
    sprites_->expect(pictures);
}

// One picture, and only in a frame whose screen needed nothing new: the pictures the game
// expects never delay what it shows, and a slow one (an SVG made on a busy machine) never
// shares its frame with another.
void SdlBackend::prepareExpected(Vec2 drawable) {
    if (budget_.idle()) sprites_->prepareNext(Letterbox::fit(kReferenceResolution, drawable).scale);
}

std::optional<Vec2> SdlBackend::spriteSize(std::string_view spritePath) {
    return sprites_->naturalSize(spritePath);
}

bool SdlBackend::screenshot(const std::string& file, std::string& error) {
    if (!lastEngine_) {
        error = "no frame has been drawn yet";
        return false;
    }
    const Vec2 drawable = window_->drawableSize();
    return window_->screenshot(
        file, kBars[0], kBars[1], kBars[2], [&] { renderer_->draw(*lastEngine_, drawable); },
        error);
}

void SdlBackend::openUrl(const std::string& url) {
    Log::info("open url: " + url);
    if (SDL_OpenURL(url.c_str()) != 0)
        Log::warning(std::string("cannot open the url: ") + SDL_GetError());
}

void SdlBackend::setClipboard(const std::string& text) {
    Log::info("clipboard: " + text);
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::warning(std::string("cannot set the clipboard: ") + SDL_GetError());
    }
}

}  // namespace eng
