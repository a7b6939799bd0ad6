#pragma once

#include <filesystem>
#include <string>

#include "GameTest.h"
#include "Scripts/ArmadoPreguntas.h"
#include "Scripts/BotonEtapas.h"
#include "Scripts/Emergentes.h"
#include "Scripts/Explicaciones.h"
#include "Scripts/Menu.h"
#include "Scripts/Timer.h"

// The quiz scene on a copy of the game data, where a test may replace a level's bank.
class QuizFixture : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        std::filesystem::copy(PROBETA_DATA_DIR, dir.path() / "data",
                              std::filesystem::copy_options::recursive);
    }
    void writeBank(const std::string& level, const std::string& text,
                   const std::string& language = "Spanish") {
        dir.write("data/" + ArmadoPreguntas::rutaBanco(language, level) + ".txt", text);
    }
    void writeExplanations(const std::string& level, const std::string& text,
                           const std::string& language = "Spanish") {
        dir.write("data/" + Explicaciones::ruta(language, level) + ".txt", text);
    }
    // A bank of `lines` text questions whose right answer is always "Bien".
    static std::string textBank(int lines) {
        std::string bank;
        for (int i = 0; i < lines; ++i) {
            bank += "T1;Pregunta larga " + std::to_string(i) + ";Bien;M1;M2;M3\n";
        }
        return bank;
    }
    // Active nodes of that name.
    int countNamed(const std::string& name) {
        int n = 0;
        h->engine().visitActive([&](eng::Node& node) {
            n += node.name == name;
            return false;
        });
        return n;
    }
    // Boots "Menu" (profile, language, catalogue), then starts the level in "Juego".
    void play(const std::string& level = "F1_Nivel1", const std::string& phone = "es") {
        h = std::make_unique<EngineHarness>(dir.path() / "data", phone);
        ASSERT_TRUE(h->engine().loadSceneNow("Menu"));
        ASSERT_TRUE(BotonEtapas::PrepararNivel(level));
        ASSERT_TRUE(h->engine().loadSceneNow("Juego"));
        h->frame();
    }
    ArmadoPreguntas& quiz() { return *h->engine().findComponent<ArmadoPreguntas>(); }
    Timer& timer() { return *h->engine().findComponent<Timer>(); }
    Emergentes& popups() { return *h->engine().findComponent<Emergentes>(); }
    const ClaseNiveles& level() {
        auto& run = GameManager::instance();
        return *run.dicNiveles.find(run.nombreTxt);
    }
    template <class Change>
    void editLevel(Change&& change) {
        auto& run = GameManager::instance();
        run.dicNiveles.update(run.nombreTxt, change);
    }
    // Frames until every option of the question is on the board (and the banner is gone).
    void settle() { h->advance(1.5); }

    TempDir dir;
    std::unique_ptr<EngineHarness> h;
};
