#include "FuzzGame.h"

#include <fstream>

#include "FreshProcess.h"
#include "Scripts/BotonEtapas.h"
#include "platform/services/Log.h"

namespace {

void quiet() {
    eng::Log::setConsoleEnabled(false);
    freshProcess();
}

}  // namespace

FuzzGame::FuzzGame() {
    quiet();
    harness_ = std::make_unique<EngineHarness>();
}

FuzzGame::FuzzGame(const std::string& relative, const std::uint8_t* content, std::size_t size)
    : replaced_(relative) {
    quiet();
    std::ofstream(dataCopy() / relative, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(content), static_cast<std::streamsize>(size));
    harness_ = std::make_unique<EngineHarness>(dataCopy());
}

FuzzGame::~FuzzGame() {
    harness_.reset();
    if (replaced_.empty()) return;
    std::filesystem::copy_file(std::filesystem::path(PROBETA_DATA_DIR) / replaced_,
                               dataCopy() / replaced_,
                               std::filesystem::copy_options::overwrite_existing);
}

const std::filesystem::path& FuzzGame::dataCopy() {
    static TempDir dir;
    static const std::filesystem::path data = [] {
        std::filesystem::path to = dir.path() / "data";
        std::filesystem::copy(PROBETA_DATA_DIR, to, std::filesystem::copy_options::recursive);
        return to;
    }();
    return data;
}

bool FuzzGame::startMenu() {
    if (!harness_->engine().loadSceneNow("Menu")) return false;
    harness_->frames(3);
    return true;
}

bool FuzzGame::playLevel(const std::string& level) {
    if (!startMenu() || !BotonEtapas::PrepararNivel(level)) return false;
    if (!harness_->engine().loadSceneNow("Juego")) return false;
    harness_->advance(1.5);
    return true;
}
