#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "GameTest.h"
#include "Scripts/BotonEtapas.h"
#include "Scripts/Coleccionables.h"
#include "Scripts/DentroEmergente.h"
#include "Scripts/MecanicasJuego.h"
#include "Scripts/Menu.h"
#include "Scripts/Save.h"
#include "platform/services/Log.h"

namespace {

class SaveStore : public GameTest {
  protected:
    // A small profile: one phase, two levels, one collectible.
    static void fillSmallProfile() {
        auto& run = GameManager::instance();
        auto& p = GameManagerGuardar::instance();
        p.idioma = "Spanish";
        p.vidas = 7;
        p.seg = 12.5f;
        ClaseFases phase;
        phase.nivelesCompletos = {"H"};
        phase.limiteNiveles = 9;
        phase.desbloqueado = true;
        run.dicFases.insert("Fase1", phase);
        ClaseNiveles level;
        level.fasePadre = "Fase1";
        level.nombreBoton = "H";
        level.puntosActuales = 2;
        level.limitePuntos = 5;
        level.preguntasHechas = {3, 7};
        level.preguntasRecientes = {3, 7, 1};
        run.dicNiveles.insert("F1_Nivel2", level);
        level.nombreBoton = "He \"x\"";
        run.dicNiveles.insert("F1_Nivel1", level);
        ClaseColeccionables c;
        c.tipo = "C";
        c.name = "Probeta";
        run.dicColeccionables.insert("probeta", c);
    }

    // The whole profile as the library writes it from scratch: what every save must store.
    static std::string libraryText() {
        auto& run = GameManager::instance();
        GameManagerGuardar copy = GameManagerGuardar::instance();
        auto lists = [](const auto& map, auto& keys, auto& values, bool keep) {
            if (!keep) keys.clear(), values.clear();
            for (const auto& [key, record] : map) {
                if (keep && std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
                keys.push_back(key);
                values.push_back(eng::recordToJson(record).dump(
                    -1, ' ', false, eng::Json::error_handler_t::replace));
            }
        };
        lists(run.dicFases, copy.keysDicFases, copy.valuesDicFases, false);
        lists(run.dicNiveles, copy.keysDicNiveles, copy.valuesDicNiveles, false);
        lists(run.nivelesApartados, copy.keysDicNiveles, copy.valuesDicNiveles, true);
        lists(run.dicColeccionables, copy.keysDicColeccionables, copy.valuesDicColeccionables,
              false);
        return eng::recordToJson(copy).dump(-1, ' ', false, eng::Json::error_handler_t::replace);
    }

    EngineHarness h;
};

TEST_F(SaveStore, FirstStartDefaults) {
    const auto& p = GameManagerGuardar::instance();
    EXPECT_EQ(p.idioma, "Ninguno");
    EXPECT_EQ(p.vidas, 10);
    EXPECT_EQ(p.monedas, 100);
    EXPECT_EQ(p.min, 4);
    EXPECT_EQ(p.seg, 59.0f);
    EXPECT_EQ(p.prCorrectas + p.nivelesCompletos + p.minutosDeJuego, 0);
    EXPECT_TRUE(GameManager::instance().dicNiveles.empty());
    EXPECT_EQ(&GameManager::instance(), &GameManager::instance());
    ClaseNiveles level;
    EXPECT_EQ(level.calificacion, "Sin calificacion");
    EXPECT_FALSE(level.desbloqueado);
}

TEST_F(SaveStore, StoredTextIsExactlyTheProfileJson) {
    fillSmallProfile();
    GameManager::instance().dicColeccionables.clear();
    GameManager::instance().dicNiveles.erase("F1_Nivel1");
    Save::Guardar();
    const std::string expected =
        R"({"idioma":"Spanish","primeraFaseElegida":"","vidas":7,"monedas":100,)"
        R"("mostroMenuEleccion":false,"emergenteCalificar":false,"emerCompartirAmigos":false,)"
        R"("keysDicNiveles":["F1_Nivel2"],"valuesDicNiveles":["{\"fasePadre\":\"Fase1\",)"
        R"(\"nombreBoton\":\"H\",\"puntosActuales\":2,\"limitePuntos\":5,\"errores\":0,)"
        R"(\"calificacion\":\"Sin calificacion\",\"desbloqueado\":false,\"dificultad\":\"\",)"
        R"(\"preguntasHechas\":[3,7],\"preguntasRecientes\":[3,7,1]}"],)"
        R"("keysDicFases":["Fase1"],"valuesDicFases":["{\"nivelesCompletos\":[\"H\"],)"
        R"(\"limiteNiveles\":9,\"desbloqueado\":true,\"nombreKeyNivel\":\"\",\"watchedVideos\":0}"],)"
        R"("keysDicColeccionables":[],"valuesDicColeccionables":[],"alerta":false,)"
        R"("anuncioInterstitial":0,"prRespondidas":0,"prCorrectas":0,"coleccionablesConseguidos":0,)"
        R"("prCorrectas3Seg":0,"monedasGastadas":0,"ayudaBombilla":0,"ayudaCambio":0,)"
        R"("nivelesCompletos":0,"calificoElJuego":0,"nivelesCon3Estrellas":0,)"
        R"("nivelesCon3EstrellasFase1":0,"nivelesCon3EstrellasFase2":0,)"
        R"("nivelesCon3EstrellasFase3":0,"nivelesCon3EstrellasFase4":0,)"
        R"("nivelesFacilesCompletos":0,"nivelesIntermediosCompletos":0,)"
        R"("nivelesDificilesCompletos":0,"minutosDeJuego":0,"respondioAntes3seg":0,)"
        R"("tutoColec":false,"dateTimeSave":"","seg":12.5,"min":4})";
    EXPECT_EQ(h.prefs().get("Datos"), expected);
}

TEST_F(SaveStore, SaveThenLoadInAFreshProcessGivesEqualFieldsAndOrder) {
    fillSmallProfile();
    GameManagerGuardar::instance().prCorrectas = 41;
    GameManagerGuardar::instance().dateTimeSave = "2026-12-22 10:11:12";
    Save::Guardar();
    std::string first = h.prefs().get("Datos");
    Save::Guardar();
    EXPECT_EQ(h.prefs().get("Datos"), first);  // saving twice writes the same text

    freshProcess();
    Save::Cargar();
    auto& run = GameManager::instance();
    auto& p = GameManagerGuardar::instance();
    EXPECT_EQ(p.vidas, 7);
    EXPECT_EQ(p.prCorrectas, 41);
    EXPECT_EQ(p.seg, 12.5f);
    EXPECT_EQ(p.dateTimeSave, "2026-12-22 10:11:12");
    std::vector<std::string> order;
    for (const auto& [key, level] : run.dicNiveles) order.push_back(key);
    EXPECT_EQ(order, (std::vector<std::string>{"F1_Nivel2", "F1_Nivel1"}));
    EXPECT_EQ(run.dicNiveles.find("F1_Nivel1")->nombreBoton, "He \"x\"");
    EXPECT_EQ(run.dicNiveles.find("F1_Nivel2")->preguntasRecientes, (std::vector<int>{3, 7, 1}));
    EXPECT_EQ(run.dicFases.find("Fase1")->nivelesCompletos, std::vector<std::string>{"H"});
    EXPECT_EQ(run.dicColeccionables.find("probeta")->name, "Probeta");
    Save::Guardar();
    EXPECT_EQ(h.prefs().get("Datos"), first);
}

// A save rewrites only the records that changed: after every kind of change the stored text
// is still what the library writes for the whole profile built from scratch.
TEST_F(SaveStore, EverySaveAfterAChangeStoresTheWholeProfileAsTheLibraryWritesIt) {
    fillSmallProfile();
    auto& run = GameManager::instance();
    auto& p = GameManagerGuardar::instance();
    ClaseNiveles extra;
    extra.nombreBoton = "Li";
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"nothing", [] {}},
        {"an answer",
         [&] {
             run.dicNiveles.update("F1_Nivel1", [](ClaseNiveles& l) { ++l.puntosActuales; });
             ++p.prRespondidas;
         }},
        {"a question remembered",
         [&] {
             run.dicNiveles.update("F1_Nivel2",
                                   [](ClaseNiveles& l) { l.preguntasHechas.push_back(9); });
         }},
        {"a new level", [&] { run.dicNiveles.insert("F1_Nivel3", extra); }},
        {"a level gone", [&] { run.dicNiveles.erase("F1_Nivel2"); }},
        {"a key in another's place",
         [&] { run.dicNiveles.erase("F1_Nivel1"), run.dicNiveles.insert("F1_Nivel1", extra); }},
        {"a set-aside level", [&] { run.nivelesApartados.insert("F7_Nivel1", extra); }},
        {"a set-aside level back", [&] { run.nivelesApartados.insert("F1_Nivel3", extra); }},
        {"a phase and a collectible",
         [&] {
             run.dicFases.update("Fase1", [](ClaseFases& f) { f.watchedVideos = 2; });
             run.dicColeccionables.update("probeta",
                                          [](ClaseColeccionables& c) { c.name = "Bureta \u00e9"; });
         }},
        {"a set-aside level changed",
         [&] {
             run.nivelesApartados.update("F7_Nivel1",
                                         [](ClaseNiveles& l) { l.puntosActuales = 4; });
         }},
        {"a set-aside level the catalogue shadows",
         [&] {
             run.nivelesApartados.update("F1_Nivel3",
                                         [](ClaseNiveles& l) { l.nombreBoton = "Be"; });
         }},
        {"bytes that are not UTF-8",
         [&] {
             run.dicColeccionables.update("probeta",
                                          [](ClaseColeccionables& c) { c.name = "\xff"; });
         }},
        {"a load", [&] { freshProcess(), Save::Cargar(); }},
        {"a fresh profile", [&] { p = GameManagerGuardar(); }},
        {"all maps empty",
         [&] {
             run.dicNiveles.clear(), run.nivelesApartados.clear(), run.dicFases.clear(),
                 run.dicColeccionables.clear();
         }},
        {"a level again", [&] { run.dicNiveles.insert("F1_Nivel1", extra); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        Save::Guardar();
        EXPECT_EQ(h.prefs().get("Datos"), libraryText());
    }
}

// Whatever the game changes in a record, through any of its ways of changing one, the next
// save stores it: the text changes, and it is the library's text of the whole profile.
TEST_F(SaveStore, EveryWayTheGameChangesARecordReachesTheNextSave) {
    ASSERT_TRUE(h.engine().loadSceneNow("Menu"));
    h.frame();
    Save::Guardar();
    auto game = [&] { return h.engine().findComponent<MecanicasJuego>(); };
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"the phase's first level opens",
         [&] {
             GameManager::instance().nombreKeyfase = "Fase1";
             ASSERT_TRUE(h.engine().loadSceneNow("Etapas"));
             h.frame();
         }},
        {"a right answer",
         [&] {
             ASSERT_TRUE(BotonEtapas::PrepararNivel("F1_Nivel1"));
             ASSERT_TRUE(h.engine().loadSceneNow("Juego"));
             h.frame();
             game()->SumarPunto();
             game()->PreguntaReciente();
         }},
        {"a wrong answer", [] { MecanicasJuego::SumarError(); }},
        {"the level's last answer",
         [&] {
             while (!MecanicasJuego::nivelTerminado()) game()->SumarPunto();
             game()->CompletarNivel();
         }},
        {"back at the menu: challenges and their notices",
         [&] {
             ASSERT_TRUE(h.engine().loadSceneNow("Menu"));
             h.advance(10);
         }},
        {"the completed level played again",
         [] { ASSERT_TRUE(BotonEtapas::PrepararNivel("F1_Nivel1")); }},
        {"another language for levels and collectibles",
         [&] {
             DentroEmergente::AplicarIdioma("English");
             h.engine()
                 .createNode("Coleccionables")
                 ->addComponent<Coleccionables>()
                 ->CambiarIdiomaNombreColeccionable();
         }},
        {"a phase opened by a video",
         [&] {
             Menu* menu = h.engine().findComponent<Menu>();
             ASSERT_NE(menu, nullptr);
             menu->WatchVideoFases("Fase3");
             menu->EntregarRecompensa();
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        const std::string before = h.prefs().get("Datos");
        change();
        Save::Guardar();
        EXPECT_NE(h.prefs().get("Datos"), before);
        EXPECT_EQ(h.prefs().get("Datos"), libraryText());
    }
}

TEST_F(SaveStore, ReadingRulesForRecordsAndProfile) {
    h.prefs().set("Datos", R"({"vidas":3,"futuro":true,"keysDicNiveles":["A"],)"
                           R"("valuesDicNiveles":["{\"puntosActuales\":4,\"otro\":1}"]})");
    GameManagerGuardar::instance().monedas = 55;  // absent from the text: kept
    Save::Cargar();
    EXPECT_EQ(GameManagerGuardar::instance().vidas, 3);
    EXPECT_EQ(GameManagerGuardar::instance().monedas, 55);
    const ClaseNiveles* a = GameManager::instance().dicNiveles.find("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->puntosActuales, 4);
    EXPECT_EQ(a->calificacion, "Sin calificacion");  // the record's default
    EXPECT_TRUE(a->preguntasHechas.empty());
}

TEST_F(SaveStore, EmptyMapsStoreTwoEmptyArraysAndLoadEmpty) {
    Save::Guardar();
    const std::string text = h.prefs().get("Datos");
    EXPECT_NE(text.find(R"("keysDicFases":[],"valuesDicFases":[])"), std::string::npos);
    freshProcess();
    Save::Cargar();
    EXPECT_TRUE(GameManager::instance().dicFases.empty());
}

TEST_F(SaveStore, DamagedImagesLoadWhatCanBeRead) {
    eng::LogCapture log;
    h.prefs().set(
        "Datos",
        R"({"keysDicNiveles":["A","B","A","C","D"],)"
        R"("valuesDicNiveles":["{\"errores\":1}","{broken","{\"errores\":3}","{\"errores\":4}"],)"
        R"("keysDicFases":["Fase1"],"valuesDicFases":[]})");
    Save::Cargar();
    auto& levels = GameManager::instance().dicNiveles;
    std::vector<std::string> keys;
    for (const auto& [key, level] : levels) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(levels.find("A")->errores, 1);  // the first of a twice-stored key stands
    EXPECT_EQ(levels.find("C")->errores, 4);
    EXPECT_TRUE(GameManager::instance().dicFases.empty());
    EXPECT_TRUE(log.contains("\"B\" is not valid JSON"));
    EXPECT_TRUE(log.contains("\"A\" appears twice"));
    EXPECT_TRUE(log.contains("\"D\" has no record text"));
    EXPECT_TRUE(log.contains("\"Fase1\" has no record text"));
}

TEST_F(SaveStore, APartlyDamagedProfileIsKeptAsideAndEveryReadableRecordLoads) {
    const std::string a = R"("{\"errores\":1}")";
    const std::string c = R"("{\"errores\":3}")";
    struct Case {
        const char* what;
        std::string keys;
        std::string values;
        std::vector<std::string> loaded;
        bool keptAside;
    } cases[] = {
        {"intact", R"(["A","C"])", "[" + a + "," + c + "]", {"A", "C"}, false},
        {"a key that is no text",
         R"(["A",5,"C"])",
         "[" + a + ",\"{}\"," + c + "]",
         {"A", "C"},
         true},
        {"an unreadable record text",
         R"(["A","B","C"])",
         "[" + a + R"(,"{broken",)" + c + "]",
         {"A", "C"},
         true},
        {"fewer values than keys", R"(["A","C","D"])", "[" + a + "," + c + "]", {"A", "C"}, true},
        {"a field of the wrong type",
         R"(["A","C"])",
         "[" + a + R"(,"{\"errores\":3,\"desbloqueado\":\"si\"}"])",
         {"A", "C"},
         true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        freshProcess();
        EngineHarness fresh;
        const std::string text =
            R"({"vidas":4,"keysDicNiveles":)" + k.keys + R"(,"valuesDicNiveles":)" + k.values + "}";
        fresh.prefs().set("Datos", text);
        Save::Cargar();
        std::vector<std::string> keys;
        for (const auto& [key, level] : GameManager::instance().dicNiveles) keys.push_back(key);
        EXPECT_EQ(keys, k.loaded);
        const ClaseNiveles* last = GameManager::instance().dicNiveles.find("C");
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->errores, 3);
        EXPECT_EQ(GameManagerGuardar::instance().vidas, 4);
        const auto kept = fresh.prefs().keptAside();
        ASSERT_EQ(kept.size(), k.keptAside ? 1u : 0u);
        if (k.keptAside) {
            EXPECT_EQ(kept[0].second, text);
        }
    }
}

TEST_F(SaveStore, LoadedNumbersAreBroughtIntoTheirRangeWithOneLogLine) {
    auto& p = GameManagerGuardar::instance();
    auto errores = [] { return GameManager::instance().dicNiveles.find("A")->errores; };
    struct Case {
        const char* stored;
        std::function<double()> read;
        double expected;
        bool changed;
    } cases[] = {
        {R"("vidas":-2147483648)", [&] { return p.vidas; }, 0, true},
        {R"("monedas":-5)", [&] { return p.monedas; }, 0, true},
        {R"("prCorrectas":-1)", [&] { return p.prCorrectas; }, 0, true},
        {R"("min":-2147483648)", [&] { return p.min; }, 0, true},
        {R"("min":100)", [&] { return p.min; }, 4, true},
        {R"("seg":3e38)", [&] { return p.seg; }, 59, true},
        {R"("seg":-0.5)", [&] { return p.seg; }, 0, true},
        {R"("seg":59.5)", [&] { return p.seg; }, 59, true},
        {R"("seg":12.5)", [&] { return p.seg; }, 12.5, false},
        {R"("monedas":2147483647)", [&] { return p.monedas; }, 2147483647, false},
        {R"("keysDicNiveles":["A"],"valuesDicNiveles":["{\"errores\":-3}"])", errores, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        freshProcess();
        EngineHarness fresh;
        fresh.prefs().set("Datos", std::string("{") + c.stored + "}");
        eng::LogCapture log;
        Save::Cargar();
        EXPECT_EQ(c.read(), c.expected);
        int lines = 0;
        for (const auto& line : log.lines())
            lines += line.text.find("out of range") != std::string::npos;
        EXPECT_EQ(lines, c.changed ? 1 : 0);
    }
}

TEST_F(SaveStore, UnreadableProfileIsKeptAsideAndTheDefaultsStand) {
    eng::LogCapture log;
    h.prefs().set("Datos", "{\"vidas\":3, oops");
    Save::Cargar();
    EXPECT_EQ(GameManagerGuardar::instance().vidas, 10);
    auto kept = h.prefs().keptAside();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].second, "{\"vidas\":3, oops");
    EXPECT_TRUE(log.contains("not valid JSON"));
    Save::Guardar();  // the next save point replaces it
    EXPECT_NE(h.prefs().get("Datos").find("\"vidas\":10"), std::string::npos);
}

TEST_F(SaveStore, EraseThenRestartStartsAsNew) {
    h.engine().createNode("M")->addComponent<Menu>();
    GameManagerGuardar::instance().vidas = 2;
    Save::Guardar();
    h.engine().findComponent<Menu>()->BorrarDatos();
    EXPECT_FALSE(h.prefs().has("Datos"));
    EXPECT_EQ(GameManagerGuardar::instance().vidas, 2);  // memory is untouched
    freshProcess();
    EngineHarness restarted;
    restarted.engine().createNode("T")->addComponent<Traducir>();
    EXPECT_EQ(GameManagerGuardar::instance().vidas, 10);
    EXPECT_EQ(GameManagerGuardar::instance().monedas, 100);
    EXPECT_EQ(GameManagerGuardar::instance().idioma, "Spanish");
}

}  // namespace
