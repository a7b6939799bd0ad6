#include "app/App.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <thread>

#include "Scripts/BotonEtapas.h"
#include "Scripts/GameManager.h"
#include "Scripts/GameTypes.h"
#include "Scripts/Menu.h"
#include "app/AdBackendFactory.h"
#include "app/BackendFactory.h"
#include "app/DataFolder.h"
#include "app/FatalErrorGuard.h"
#include "app/Monkey.h"
#include "app/ProfileTransfer.h"
#include "app/ScriptRunner.h"
#include "app/UserFolders.h"
#include "checks/DataChecker.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/ads/LocalConsentService.h"
#include "platform/core/Engine.h"
#include "platform/net/HttpClient.h"
#include "platform/services/FilePreferenceStore.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "platform/services/ResourceStore.h"
#include "platform/services/Settings.h"
#include "platform/services/SystemDateTime.h"
#include "platform/services/WholeFile.h"
#include "platform/ui/TreeDump.h"

#ifndef PROBETA_DATA_DIR
#define PROBETA_DATA_DIR "data"
#endif

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// Runs frames: as fast as possible headless, paced to the wall clock in a window.
class FrameLoop {
  public:
    FrameLoop(eng::Engine& engine, bool realTime) : engine_(engine), realTime_(realTime) {}

    bool step(std::vector<eng::InputEvent> events) {
        double delta = kFrameSeconds;
        if (realTime_) delta = pace();
        engine_.frame(delta, std::move(events));
        return !engine_.quitRequested();
    }

  private:
    using Clock = std::chrono::steady_clock;

    // Waits for the next frame's slot and returns the time since the last one. The first
    // frame is drawn at once: the clock starts with it, not when the loop was made.
    double pace() {
        auto now = Clock::now();
        if (!last_) {
            last_ = now;
            return kFrameSeconds;
        }
        auto target = *last_ + std::chrono::duration_cast<Clock::duration>(
                                   std::chrono::duration<double>(kFrameSeconds));
        if (now < target) std::this_thread::sleep_until(target);
        now = Clock::now();
        double delta = std::chrono::duration<double>(now - *last_).count();
        last_ = now;
        return delta;
    }

    eng::Engine& engine_;
    bool realTime_;
    std::optional<Clock::time_point> last_;
};

// The first scene. The game reaches every scene through the main menu, which loads the
// profile, the language and the catalogue and starts the ads; a scene given by the flag gets
// the same: the menu starts first, then a level is made current as the level select does.
bool startScene(eng::Engine& engine, const CommandLine& cl) {
    if (!engine.loadSceneNow("Menu")) {
        std::cerr << "probeta: cannot load the scene Menu\n";
        return false;
    }
    if (cl.scene == "Menu") return true;
    engine.startNow();  // the menu's components start; no frame of it is shown
    if (!cl.level.empty()) {
        if (!BotonEtapas::HayCorazones()) {
            std::cerr << "probeta: no hearts left to play " << cl.level
                      << "; the level select would refuse it too\n";
            return false;
        }
        if (!BotonEtapas::PrepararNivel(cl.level)) {
            std::cerr << "probeta: no level " << cl.level << " in the level tables\n";
            return false;
        }
    }
    // The level select shows a phase: the one the menu's carousel opens on.
    if (cl.scene == "Etapas") GameManager::instance().nombreKeyfase = Menu::FaseActual();
    if (!engine.loadSceneNow(cl.scene)) {
        std::cerr << "probeta: cannot load the scene " << cl.scene << "\n";
        return false;
    }
    return true;
}

// Prints each fault where an author finds it and a summary; 1 on any fault.
int checkData(const std::filesystem::path& dataDir) {
    if (std::string problem = DataFolder::problem(dataDir); !problem.empty()) {
        std::cerr << "probeta: " << problem << "\n";
        return 1;
    }
    eng::ResourceStore resources(dataDir);
    auto faults = DataChecker(resources).checkAll();
    for (const auto& f : faults) std::cout << f.text() << "\n";
    std::cout << dataDir.string() << ": " << faults.size()
              << (faults.size() == 1 ? " fault" : " faults") << "\n";
    return faults.empty() ? 0 : 1;
}

}  // namespace

// Everything the running game needs, kept together so that it outlives the call that
// started it when the browser drives the frames.
struct App::Session {
    std::unique_ptr<eng::ResourceStore> resources;
    eng::Settings settings;
    std::unique_ptr<eng::FilePreferenceStore> prefs;
    eng::SystemDateTime dateTime;
    std::unique_ptr<eng::Backend> backend;
    std::unique_ptr<eng::AdNetwork> ads;
    std::unique_ptr<eng::LocalConsentService> consent;
    std::unique_ptr<eng::HttpClient> http;
    eng::EngineServices services;
    std::unique_ptr<eng::FrameDriver> driver;
    std::unique_ptr<eng::Engine> engine;
    std::unique_ptr<FrameLoop> loop;
    CommandLine commandLine;
    std::filesystem::path profileDir;
    bool firstVisit = false;   // no saved profile when the game started
    bool running = false;      // the driver calls frames
    bool startFailed = false;  // the window or the first scene, made in browser frames, failed
    bool crashed = false;      // a frame ended in an escaped exception
};

App::App() = default;
App::~App() = default;

int App::run(const CommandLine& cl) {
    const std::filesystem::path dataDir = DataFolder::find(cl.dataDir, PROBETA_DATA_DIR);
    if (cl.checkData) {
        return checkData(cl.checkData->empty() ? dataDir : std::filesystem::path(*cl.checkData));
    }
    std::filesystem::path profileDir =
        cl.profileDir.empty() ? UserFolders::data() : std::filesystem::path(cl.profileDir);
    std::filesystem::path prefsFile = profileDir / "prefs.json";
    if (!cl.exportProfile.empty()) return ProfileTransfer::exportTo(prefsFile, cl.exportProfile);
    if (!cl.importProfile.empty()) return ProfileTransfer::importFrom(prefsFile, cl.importProfile);
    registerGameTypes();
    if (std::string problem = DataFolder::problem(dataDir); !problem.empty()) {
        std::cerr << "probeta: " << problem << "\n";
        return 1;
    }
    session_ = std::make_unique<Session>();
    Session& s = *session_;
    s.resources = std::make_unique<eng::ResourceStore>(dataDir);

    s.settings.applyFile(dataDir / "settings.json");
    s.settings.applyFile(UserFolders::config() / "settings.json");

    s.prefs = makePreferenceStore(prefsFile);
    if (!s.prefs->folderProblem().empty()) {
        std::cerr << "probeta: cannot use the profile folder: " << s.prefs->folderProblem() << "\n";
        return 2;
    }
    s.firstVisit = !s.prefs->has("Datos");
    s.commandLine = cl;
    s.profileDir = profileDir;
    s.driver = makeFrameDriver();

    // In the browser the window and the services are the next task's work: the page breathes
    // between the pieces of the start.
    if (startsAtOnce() && !wireServices()) return 1;
    const int result = FatalErrorGuard::run(*s.prefs, [this] { return play(); });
    if (s.running) return result;  // the browser's loop goes on; finish() when the game quits
    return finish(result);
}

bool App::wireServices() {
    Session& s = *session_;
    const CommandLine& cl = s.commandLine;
    s.backend = makeBackend(cl, *s.resources);
    if (!s.backend) return false;
    std::uint64_t seed = cl.seed ? *cl.seed : eng::Random::freshSeed();
    s.ads = makeAdNetwork(cl.ads, s.settings, seed, [] {
        const std::string& idioma = GameManagerGuardar::instance().idioma;
        return idioma == "English" || idioma == "Portugues" ? idioma : std::string("Spanish");
    });
    eng::EngineServices& services = s.services;
    services.backend = s.backend.get();
    services.resources = s.resources.get();
    services.prefs = s.prefs.get();
    services.dateTime = &s.dateTime;
    services.settings = &s.settings;
    services.ads = s.ads.get();
    auto forced = eng::LocalConsentService::parseStatus(s.settings.consentStatus);
    if (!s.settings.consentStatus.empty() && !forced) {
        eng::Log::error("settings: unknown consent status \"" + s.settings.consentStatus +
                        "\"; deciding as usual");
    }
    s.consent = std::make_unique<eng::LocalConsentService>(s.profileDir / "consent.json",
                                                           s.settings.consentRequired, forced);
    // Without ads there is nothing to consent to.
    if (s.ads) services.consent = s.consent.get();
    s.http = makeHttpClient(s.settings.probeTimeLimitSeconds,
                            static_cast<std::size_t>(std::max(0, s.settings.httpBodyLimitBytes)));
    services.http = s.http.get();
    services.seed = seed;
    services.phoneLanguage = cl.language ? *cl.language : s.backend->systemLanguage();
    return true;
}

bool App::startsAtOnce() const {
    const Session& s = *session_;
    const CommandLine& cl = s.commandLine;
    return !s.driver->paced() || !cl.script.empty() || cl.monkey || cl.frames;
}

bool App::startEngine() {
    Session& s = *session_;
    s.engine = std::make_unique<eng::Engine>(s.services);
    eng::Engine& engine = *s.engine;
    if (auto* house = dynamic_cast<eng::HouseAdNetwork*>(s.ads.get())) {
        house->setFirstVisit(s.firstVisit);
    }
    if (s.ads) s.ads->attach(engine);
    if (!startScene(engine, s.commandLine)) return false;
    s.loop = std::make_unique<FrameLoop>(engine, s.backend->realTime() && !s.driver->paced());
    return true;
}

int App::play() {
    Session& s = *session_;
    const CommandLine& cl = s.commandLine;
    // The browser's page breathes between the steps of the start: unless something runs at
    // once, the first scene loads in a browser frame of its own, after the window's.
    if (startsAtOnce() && !startEngine()) return 1;
    auto step = [&s](std::vector<eng::InputEvent> e) { return s.loop->step(std::move(e)); };
    if (!cl.script.empty()) {
        auto text = eng::WholeFile::read(cl.script, eng::WholeFile::kTextLimit);
        if (!text) {
            std::cerr << "probeta: cannot read script " << cl.script << "\n";
            return 1;
        }
        std::string error;
        auto script = ScriptRunner::parse(*text, error);
        if (!script) {
            std::cerr << "probeta: " << cl.script << ": " << error << "\n";
            return 1;
        }
        ScriptRunner runner(*s.engine, step);
        if (!runner.run(*script, error)) {
            std::cerr << "probeta: " << cl.script << ": " << error << "\n";
            return showAndDump(1);
        }
        if (!s.driver->continuesAfterScript() || s.engine->quitRequested()) return showAndDump(0);
        std::cout << "probeta: " << cl.script << ": every command ran" << std::endl;
    } else if (cl.monkey) {
        Monkey monkey(*s.engine, step, s.services.seed);
        int done = monkey.run(*cl.monkey);
        std::cout << "monkey: " << done << " events, seed " << s.services.seed << "\n";
        return showAndDump(0);
    } else if (cl.frames) {
        for (int i = 0; i < *cl.frames && s.loop->step({}); ++i) {
        }
        return showAndDump(0);
    }
    s.running = true;
    s.driver->run([this](std::vector<eng::InputEvent> e) { return guardedStep(std::move(e)); },
                  [this] { stopped(); });
    return s.running ? 0 : showAndDump(s.crashed ? FatalErrorGuard::kExitCode : 0);
}

bool App::guardedStep(std::vector<eng::InputEvent> events) {
    Session& s = *session_;
    // The desktop's guard is around the whole loop; the browser's loop runs outside it.
    if (!s.driver->paced()) return s.loop->step(std::move(events));
    bool goOn = false;
    const int code = FatalErrorGuard::run(*s.prefs, [&] {
        if (!s.backend) {
            s.startFailed = !wireServices();
            goOn = !s.startFailed;
        } else if (!s.engine) {
            s.startFailed = !startEngine();
            goOn = !s.startFailed;
        } else {
            goOn = s.loop->step(std::move(events));
        }
        return 0;
    });
    if (code != 0) s.crashed = true;
    return goOn && code == 0;
}

void App::stopped() {
    Session& s = *session_;
    if (!s.running) return;
    s.running = false;
    if (!s.driver->paced()) return;
    finish(s.startFailed ? 1 : s.crashed ? FatalErrorGuard::kExitCode : showAndDump(0));
}

int App::showAndDump(int exitCode) {
    Session& s = *session_;
    const CommandLine& cl = s.commandLine;
    if (exitCode == 0 && !cl.screenshot.empty()) {
        std::string why;
        if (!s.backend->screenshot(cl.screenshot, why)) {
            std::cerr << "probeta: screenshot failed: " << why << "\n";
            exitCode = 1;
        }
    }
    if (!cl.dump.empty()) {
        s.engine->updateLayout();
        std::ofstream out(cl.dump);
        out << eng::dumpTree(*s.engine) << "\n";
        if (!out) {
            std::cerr << "probeta: cannot write " << cl.dump << "\n";
            exitCode = 1;
        }
    }
    return exitCode;
}

int App::finish(int exitCode) {
    Session& s = *session_;
    s.engine.reset();
    const bool saved = s.prefs->flush();
    if (!saved) {
        std::cerr << "probeta: the profile could not be saved to " << s.prefs->path().string()
                  << "\n";
    }
    session_.reset();
    return saved ? exitCode : 1;
}
