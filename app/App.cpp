#include "app/App.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "Scripts/BotonEtapas.h"
#include "Scripts/DataChecker.h"
#include "Scripts/GameManager.h"
#include "Scripts/GameTypes.h"
#include "app/AdBackendFactory.h"
#include "app/BackendFactory.h"
#include "app/DataFolder.h"
#include "app/FatalErrorGuard.h"
#include "app/Monkey.h"
#include "app/ProfileTransfer.h"
#include "app/ScriptRunner.h"
#include "app/UserFolders.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/ads/LocalConsentService.h"
#include "platform/core/Engine.h"
#include "platform/net/HttpClient.h"
#include "platform/services/FilePreferenceStore.h"
#include "platform/services/Log.h"
#include "platform/services/ResourceStore.h"
#include "platform/services/Settings.h"
#include "platform/services/SystemDateTime.h"
#include "platform/ui/TreeDump.h"

#ifndef PROBETA_DATA_DIR
#define PROBETA_DATA_DIR "data"
#endif

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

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

// The first scene. A level is started the way the level select starts it: the main menu
// loads the profile and builds the catalogue, then the level is made current.
bool startScene(eng::Engine& engine, const CommandLine& cl) {
    const std::string& first = cl.level.empty() ? cl.scene : std::string("Menu");
    if (!engine.loadSceneNow(first)) {
        std::cerr << "probeta: cannot load the scene " << first << "\n";
        return false;
    }
    if (cl.level.empty()) return true;
    if (!BotonEtapas::HayCorazones()) {
        std::cerr << "probeta: no hearts left to play " << cl.level
                  << "; the level select would refuse it too\n";
        return false;
    }
    if (!BotonEtapas::PrepararNivel(cl.level)) {
        std::cerr << "probeta: no level " << cl.level << " in the level tables\n";
        return false;
    }
    if (!engine.loadSceneNow(cl.scene)) {
        std::cerr << "probeta: cannot load the scene " << cl.scene << "\n";
        return false;
    }
    return true;
}

// Prints each fault where an author finds it and a summary; 1 on any fault.
int checkData(const std::filesystem::path& dataDir) {
    if (!std::filesystem::is_directory(dataDir)) {
        std::cerr << "probeta: no data folder at " << dataDir << "\n";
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
    if (!std::filesystem::is_directory(dataDir)) {
        std::cerr << "probeta: no data folder at " << dataDir << "\n";
        return 1;
    }
    eng::ResourceStore resources(dataDir);

    eng::Settings settings;
    settings.applyFile(dataDir / "settings.json");
    settings.applyFile(UserFolders::config() / "settings.json");

    eng::FilePreferenceStore prefs(prefsFile);
    if (!prefs.folderProblem().empty()) {
        std::cerr << "probeta: cannot use the profile folder: " << prefs.folderProblem() << "\n";
        return 2;
    }
    eng::SystemDateTime dateTime;
    const bool firstVisit = !prefs.has("Datos");

    std::optional<std::vector<ScriptRunner::Command>> script;
    if (!cl.script.empty()) {
        auto text = readFile(cl.script);
        if (!text) {
            std::cerr << "probeta: cannot read script " << cl.script << "\n";
            return 1;
        }
        std::string error;
        script = ScriptRunner::parse(*text, error);
        if (!script) {
            std::cerr << "probeta: " << cl.script << ": " << error << "\n";
            return 1;
        }
    }

    auto backend = makeBackend(cl, resources);
    if (!backend) return 1;
    std::uint64_t seed = cl.seed ? *cl.seed : std::random_device{}();
    std::unique_ptr<eng::AdNetwork> ads = makeAdNetwork(cl.ads, settings, seed, [] {
        const std::string& idioma = GameManagerGuardar::instance().idioma;
        return idioma == "English" || idioma == "Portugues" ? idioma : std::string("Spanish");
    });
    eng::EngineServices services;
    services.backend = backend.get();
    services.resources = &resources;
    services.prefs = &prefs;
    services.dateTime = &dateTime;
    services.settings = &settings;
    services.ads = ads.get();
    auto forced = eng::LocalConsentService::parseStatus(settings.consentStatus);
    if (!settings.consentStatus.empty() && !forced) {
        eng::Log::error("settings: unknown consent status \"" + settings.consentStatus +
                        "\"; deciding as usual");
    }
    eng::LocalConsentService consent(profileDir / "consent.json", settings.consentRequired, forced);
    // Without ads there is nothing to consent to.
    if (ads) services.consent = &consent;
    eng::HttpClient http(settings.probeTimeLimitSeconds);
    services.http = &http;
    services.seed = seed;
    services.phoneLanguage = cl.language ? *cl.language : backend->systemLanguage();

    const int result = FatalErrorGuard::run(prefs, [&] {
        int exitCode = 0;
        eng::Engine engine(services);
        if (auto* house = dynamic_cast<eng::HouseAdNetwork*>(ads.get())) {
            house->setFirstVisit(firstVisit);
            house->attach(engine);
        }
        if (!startScene(engine, cl)) return 1;
        FrameLoop loop(engine, backend->realTime());
        if (script) {
            ScriptRunner runner(
                engine, [&](std::vector<eng::InputEvent> e) { return loop.step(std::move(e)); });
            std::string error;
            if (!runner.run(*script, error)) {
                std::cerr << "probeta: " << cl.script << ": " << error << "\n";
                exitCode = 1;
            }
        } else if (cl.monkey) {
            Monkey monkey(
                engine, [&](std::vector<eng::InputEvent> e) { return loop.step(std::move(e)); },
                services.seed);
            int done = monkey.run(*cl.monkey);
            std::cout << "monkey: " << done << " events, seed " << services.seed << "\n";
        } else if (cl.frames) {
            for (int i = 0; i < *cl.frames && loop.step({}); ++i) {
            }
        } else {
            while (loop.step({})) {
            }
        }
        if (exitCode == 0 && !cl.screenshot.empty()) {
            std::string why;
            if (!backend->screenshot(cl.screenshot, why)) {
                std::cerr << "probeta: screenshot failed: " << why << "\n";
                exitCode = 1;
            }
        }
        if (!cl.dump.empty()) {
            engine.updateLayout();
            std::ofstream out(cl.dump);
            out << eng::dumpTree(engine).dump(2) << "\n";
            if (!out) {
                std::cerr << "probeta: cannot write " << cl.dump << "\n";
                exitCode = 1;
            }
        }
        return exitCode;
    });
    if (!prefs.flush()) {
        std::cerr << "probeta: the profile could not be saved to " << prefs.path().string() << "\n";
        return 1;
    }
    return result;
}
