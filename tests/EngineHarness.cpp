#include "EngineHarness.h"

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <fstream>

#include "Scripts/GameTypes.h"
#include "platform/ui/Canvas.h"

EngineHarness::EngineHarness(std::filesystem::path dataDir, std::string language,
                             eng::ConsentService* consent)
    : resources_(std::move(dataDir)),
      headless_(resources_, language, eng::LocalDateTime{2026, 3, 14, 9, 26, 53}) {
    registerGameTypes();
    settings().applyFile(resources_.root() / "settings.json");
    eng::EngineServices s = headless_.services();
    s.ads = &ads_;
    s.http = &http_;
    s.consent = consent;
    s.seed = 12345;
    // The start-up app-open ad answers at once, so that the loading screen does not cover
    // the menu in tests that do not look at it (those that do disarm this first).
    ads_.fill(eng::AdFormat::AppOpen);
    engine_ = std::make_unique<eng::Engine>(s);
}

void EngineHarness::frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

void EngineHarness::advance(double seconds) {
    frames(static_cast<int>(std::ceil(seconds / kFrame - 1e-9)));
}

bool EngineHarness::tap(std::string_view name) {
    eng::Node* n = find(name);
    if (!n) return false;
    eng::Vec2 c = eng::Canvas::inputPositionOf(*engine_, *n);
    eng::InputEvent down{eng::InputEvent::Kind::PointerDown, c, {}};
    eng::InputEvent up{eng::InputEvent::Kind::PointerUp, c, {}};
    frame({down, up});
    return true;
}

void EngineHarness::pressAt(eng::Vec2 p) {
    frame({{eng::InputEvent::Kind::PointerDown, p, {}}});
}
void EngineHarness::releaseAt(eng::Vec2 p) {
    frame({{eng::InputEvent::Kind::PointerUp, p, {}}});
}
void EngineHarness::moveTo(eng::Vec2 p) {
    frame({{eng::InputEvent::Kind::PointerMove, p, {}}});
}
void EngineHarness::back() {
    frame({{eng::InputEvent::Kind::Back, {}, {}}});
}

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("probeta-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::write(const std::string& relative,
                                     const std::string& content) const {
    auto file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
    return file;
}
