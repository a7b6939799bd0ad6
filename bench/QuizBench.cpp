// The quiz scene while a question's options are being revealed, and one save of a full
// profile (36 levels, 50 collectibles).
#include <benchmark/benchmark.h>

#include "HeadlessGame.h"
#include "Scripts/ArmadoPreguntas.h"
#include "Scripts/BotonEtapas.h"
#include "Scripts/Save.h"

namespace {

struct Game : HeadlessGame {
    Game() { engine->loadSceneNow("Menu"); }
};

void BM_QuizFrameDuringReveal(benchmark::State& state) {
    Game g;
    BotonEtapas::PrepararNivel("F1_Nivel1");
    g.engine->loadSceneNow("Juego");
    for (int i = 0; i < 90; ++i) g.engine->frame(1.0 / 60);
    auto* quiz = g.engine->findComponent<ArmadoPreguntas>();
    int frame = 0;
    for (auto _ : state) {
        // A new question every second: the reveal (options arriving 0.2 s apart) is always on.
        if (frame++ % 60 == 0) {
            state.PauseTiming();
            GameManager::instance().dicNiveles.find("F1_Nivel1")->preguntasHechas.clear();
            quiz->MostrarPregunta();
            state.ResumeTiming();
        }
        g.engine->frame(1.0 / 60);
    }
}
BENCHMARK(BM_QuizFrameDuringReveal)->Unit(benchmark::kMicrosecond);

void BM_SaveFullProfile(benchmark::State& state) {
    Game g;
    auto& run = GameManager::instance();
    run.dicColeccionables = {};  // exactly 50, whatever the shipped catalogue holds
    for (int i = 0; i < 50; ++i) {
        ClaseColeccionables c;
        c.name = "Coleccionable " + std::to_string(i);
        c.tipo = "IM";
        c.limitePuntosDesafio = 10;
        run.dicColeccionables.insert("col" + std::to_string(i), c);
    }
    for (auto& [key, level] : run.dicNiveles) {
        level.preguntasHechas = {1, 2, 3, 4};
        level.preguntasRecientes = {5, 6, 7, 8, 9};
    }
    state.counters["levels"] = static_cast<double>(run.dicNiveles.size());
    for (auto _ : state) Save::Guardar();
    state.counters["bytes"] = static_cast<double>(g.prefs.get("Datos").size());
}
BENCHMARK(BM_SaveFullProfile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
