// The quiz scene while a question's options are being revealed, and one save after an answer
// (one level and a counter changed) of a full profile (36, 120 and 1,000 levels, 50
// collectibles) against the writer it replaced.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "HeadlessGame.h"
#include "Scripts/ArmadoPreguntas.h"
#include "Scripts/BotonEtapas.h"
#include "Scripts/Save.h"
#include "platform/services/JsonRecord.h"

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
            GameManager::instance().dicNiveles.update(
                "F1_Nivel1", [](ClaseNiveles& level) { level.preguntasHechas.clear(); });
            quiz->MostrarPregunta();
            state.ResumeTiming();
        }
        g.engine->frame(1.0 / 60);
    }
}
BENCHMARK(BM_QuizFrameDuringReveal)->Unit(benchmark::kMicrosecond);

// `levels` levels (the shipped ones, then synthetic ones) that each remember questions, and
// exactly 50 collectibles, whatever the shipped catalogue holds.
void fillProfile(benchmark::State& state, std::size_t levels) {
    auto& run = GameManager::instance();
    run.dicColeccionables = {};
    for (int i = 0; i < 50; ++i) {
        ClaseColeccionables c;
        c.name = "Coleccionable " + std::to_string(i);
        c.tipo = "IM";
        c.limitePuntosDesafio = 10;
        run.dicColeccionables.insert("col" + std::to_string(i), c);
    }
    for (std::size_t i = run.dicNiveles.size(); i < levels; ++i) {
        ClaseNiveles level;
        level.fasePadre = "Fase" + std::to_string(i % 4 + 1);
        level.nombreBoton = "Nivel " + std::to_string(i);
        level.limitePuntos = 10;
        level.dificultad = "Intermedio";
        run.dicNiveles.insert("F9_Nivel" + std::to_string(i), level);
    }
    run.dicNiveles.updateEach([](const std::string&, ClaseNiveles& level) {
        level.preguntasHechas = {1, 2, 3, 4};
        level.preguntasRecientes = {5, 6, 7, 8, 9};
    });
    state.counters["levels"] = static_cast<double>(run.dicNiveles.size());
}

// Each save follows an answer: one level's points and the answer counter change.
void BM_SaveAfterAnAnswer(benchmark::State& state) {
    Game g;
    fillProfile(state, static_cast<std::size_t>(state.range(0)));
    auto& run = GameManager::instance();
    std::vector<std::string> levels;
    for (const auto& [key, level] : run.dicNiveles) levels.push_back(key);
    auto& profile = GameManagerGuardar::instance();
    Save::Guardar();
    std::size_t next = 0;
    for (auto _ : state) {
        run.dicNiveles.update(levels[next++ % levels.size()],
                              [](ClaseNiveles& level) { ++level.puntosActuales; });
        ++profile.prRespondidas;
        Save::Guardar();
    }
    state.counters["bytes"] = static_cast<double>(g.headless.prefs().get("Datos").size());
}
BENCHMARK(BM_SaveAfterAnAnswer)->Arg(36)->Arg(120)->Arg(1000)->Unit(benchmark::kMicrosecond);

// What the save did before it wrote records straight into text: every record, and then the
// profile around them, built as the library's tree and dumped. Same text (a test holds the
// two writers to the same bytes).
template <class Record>
void treeImage(const eng::OrderedMap<Record>& map, std::vector<std::string>& keys,
               std::vector<std::string>& values) {
    keys.clear();
    values.clear();
    for (const auto& [key, record] : map) {
        keys.push_back(key);
        values.push_back(
            eng::recordToJson(record).dump(-1, ' ', false, eng::Json::error_handler_t::replace));
    }
}

void BM_SaveFullProfileThroughLibraryTrees(benchmark::State& state) {
    Game g;
    fillProfile(state, 36);
    auto& run = GameManager::instance();
    auto& profile = GameManagerGuardar::instance();
    for (auto _ : state) {
        treeImage(run.dicFases, profile.keysDicFases, profile.valuesDicFases);
        treeImage(run.dicNiveles, profile.keysDicNiveles, profile.valuesDicNiveles);
        treeImage(run.dicColeccionables, profile.keysDicColeccionables,
                  profile.valuesDicColeccionables);
        g.headless.prefs().set("Datos", eng::recordToJson(profile).dump(-1, ' ', false,
                                                             eng::Json::error_handler_t::replace));
    }
    Save::Guardar();
    state.counters["same"] = g.headless.prefs().get("Datos") == eng::writeRecord(profile) ? 1 : 0;
}
BENCHMARK(BM_SaveFullProfileThroughLibraryTrees)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
