#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "GameTest.h"
#include "Scripts/Menu.h"
#include "Scripts/Save.h"
#include "platform/services/Log.h"

namespace {

class LevelCatalogue : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        GameManagerGuardar::instance().idioma = "Spanish";
        table("Fase1", "F1_Nivel1;H;5;Facil\nF1_Nivel2;He;5;Facil\n");
        table("Fase2", "F2_Nivel1;Ne;6;Intermedio\n");
        table("Fase3", "");
        table("Fase4", "F4_Nivel1;Ni;8;Dificil");
    }
    void table(const std::string& fase, const std::string& text) {
        dir.write("Varios/TxtVariosSpanish/txtConstructor" + fase + ".txt", text);
    }
    // Builds the catalogue with a new main menu, as its wake does.
    void build() {
        EngineHarness h(dir.path());
        h.engine().createNode("Menu")->addComponent<Menu>();
    }
    static std::vector<std::string> levelKeys() {
        std::vector<std::string> keys;
        for (const auto& [k, v] : GameManager::instance().dicNiveles) keys.push_back(k);
        return keys;
    }

    TempDir dir;
};

TEST_F(LevelCatalogue, FirstStartCreatesLockedLevelsAndCounts) {
    build();
    auto& run = GameManager::instance();
    EXPECT_EQ(levelKeys(),
              (std::vector<std::string>{"F1_Nivel1", "F1_Nivel2", "F2_Nivel1", "F4_Nivel1"}));
    const ClaseNiveles& l = *run.dicNiveles.find("F2_Nivel1");
    EXPECT_EQ(l.fasePadre, "Fase2");
    EXPECT_EQ(l.nombreBoton, "Ne");
    EXPECT_EQ(l.limitePuntos, 6);
    EXPECT_EQ(l.dificultad, "Intermedio");
    EXPECT_FALSE(l.desbloqueado);
    EXPECT_EQ(l.calificacion, "Sin calificacion");
    EXPECT_EQ(run.dicFases.size(), 4u);
    EXPECT_EQ(run.dicFases.find("Fase1")->limiteNiveles, 2);
    EXPECT_EQ(run.dicFases.find("Fase3")->limiteNiveles, 0);
    EXPECT_EQ(run.totalNiveles, 4);
    EXPECT_TRUE(run.diccionarioFasesCargado);
}

TEST_F(LevelCatalogue, BlankLinesWindowsEndsAndAFinalLineFeedChangeNothing) {
    table("Fase1", "\r\nF1_Nivel1;H;5;Facil\r\n\n \nF1_Nivel2;He;5;Facil\r\n\n");
    build();
    EXPECT_EQ(GameManager::instance().dicFases.find("Fase1")->limiteNiveles, 2);
    EXPECT_EQ(GameManager::instance().dicNiveles.find("F1_Nivel2")->dificultad, "Facil");
    EXPECT_EQ(GameManager::instance().totalNiveles, 4);
}

TEST_F(LevelCatalogue, MergesIntoALoadedProfileAndDropsLevelsNoTableHolds) {
    auto& run = GameManager::instance();
    ClaseNiveles old;
    old.nombreBoton = "old label";
    old.limitePuntos = 3;
    old.puntosActuales = 2;
    old.errores = 4;
    old.calificacion = "2 Estrellas";
    old.desbloqueado = true;
    old.preguntasHechas = {1, 2};
    old.preguntasRecientes = {1, 2, 9};
    run.dicNiveles.insert("F1_Nivel2", old);
    run.dicNiveles.insert("F9_Gone", old);
    build();
    const ClaseNiveles& l = *run.dicNiveles.find("F1_Nivel2");
    EXPECT_EQ(l.nombreBoton, "He");
    EXPECT_EQ(l.limitePuntos, 5);
    EXPECT_EQ(l.dificultad, "Facil");
    EXPECT_EQ(l.puntosActuales, 2);
    EXPECT_EQ(l.errores, 4);
    EXPECT_EQ(l.calificacion, "2 Estrellas");
    EXPECT_TRUE(l.desbloqueado);
    EXPECT_EQ(l.preguntasRecientes, (std::vector<int>{1, 2, 9}));
    // A level new to the profile comes after the stored ones.
    EXPECT_EQ(levelKeys(),
              (std::vector<std::string>{"F1_Nivel2", "F1_Nivel1", "F2_Nivel1", "F4_Nivel1"}));

    // A second build in the same process changes nothing.
    table("Fase1", "F1_Nivel1;H;7;Dificil\n");
    build();
    EXPECT_EQ(run.dicNiveles.find("F1_Nivel1")->limitePuntos, 5);
    EXPECT_EQ(levelKeys().size(), 4u);
}

TEST_F(LevelCatalogue, MissingTablesAndMalformedLinesAreLoggedAndNotCounted) {
    eng::LogCapture log;
    std::filesystem::remove(dir.path() / "Varios/TxtVariosSpanish/txtConstructorFase4.txt");
    table("Fase2",
          "F2_Nivel1;Ne;6;Intermedio\nF2_Nivel2;Na;six;Facil\nF2_Nivel3;Mg;5\n"
          "F2_Nivel4;Al;5x;Facil\n");
    build();
    auto& run = GameManager::instance();
    EXPECT_EQ(run.dicFases.find("Fase2")->limiteNiveles, 1);
    EXPECT_EQ(run.dicFases.find("Fase4")->limiteNiveles, 0);
    EXPECT_EQ(run.totalNiveles, 3);
    EXPECT_FALSE(run.dicNiveles.contains("F2_Nivel2"));
    EXPECT_FALSE(run.dicNiveles.contains("F2_Nivel3"));
    EXPECT_EQ(log.count("malformed level line"), 3);
    EXPECT_TRUE(log.contains("no level table Varios/TxtVariosSpanish/txtConstructorFase4"));
}

TEST_F(LevelCatalogue, AStrangeStoredLanguageKeepsEveryLevelsProgress) {
    for (const char* name : {"French", "", "english"}) {
        SCOPED_TRACE(name);
        freshProcess();
        EngineHarness h(dir.path(), "es");
        ClaseNiveles stored;
        stored.fasePadre = "Fase1";
        stored.puntosActuales = 3;
        stored.calificacion = "2 Estrellas";
        GameManagerGuardar profile;
        profile.idioma = name;
        profile.keysDicNiveles = {"F1_Nivel2"};
        profile.valuesDicNiveles = {eng::writeRecord(stored)};
        h.prefs().set("Datos", eng::writeRecord(profile));
        h.engine().createNode("Traducir")->addComponent<Traducir>();
        h.engine().createNode("Menu")->addComponent<Menu>();
        EXPECT_EQ(GameManagerGuardar::instance().idioma, "Spanish");
        ASSERT_TRUE(GameManager::instance().dicNiveles.contains("F1_Nivel2"));
        EXPECT_EQ(GameManager::instance().dicNiveles.find("F1_Nivel2")->puntosActuales, 3);
        EXPECT_EQ(GameManager::instance().dicNiveles.find("F1_Nivel2")->calificacion,
                  "2 Estrellas");
    }
}

TEST_F(LevelCatalogue, APhaseWithoutATableKeepsItsStoredLevelsOutOfSight) {
    std::filesystem::remove(dir.path() / "Varios/TxtVariosSpanish/txtConstructorFase4.txt");
    auto& run = GameManager::instance();
    ClaseNiveles kept;
    kept.fasePadre = "Fase4";
    kept.puntosActuales = 3;
    kept.limitePuntos = 8;
    run.dicNiveles.insert("F4_Nivel1", kept);
    ClaseNiveles gone;
    gone.fasePadre = "Fase1";  // a table that was read no longer holds it
    run.dicNiveles.insert("F1_Nivel9", gone);
    EngineHarness h(dir.path());
    h.engine().createNode("Menu")->addComponent<Menu>();
    EXPECT_EQ(levelKeys(), (std::vector<std::string>{"F1_Nivel1", "F1_Nivel2", "F2_Nivel1"}));
    Save::Guardar();
    auto saved = nlohmann::json::parse(h.prefs().get("Datos"));
    EXPECT_EQ(saved["keysDicNiveles"],
              nlohmann::json({"F1_Nivel1", "F1_Nivel2", "F2_Nivel1", "F4_Nivel1"}));
    auto record = nlohmann::json::parse(saved["valuesDicNiveles"][3].get<std::string>());
    EXPECT_EQ(record["puntosActuales"], 3);
    EXPECT_EQ(record["limitePuntos"], 8);
}

TEST_F(LevelCatalogue, AMalformedLineHidesItsStoredLevelButKeepsItsRecord) {
    table("Fase2", "F2_Nivel1;Ne;6;Intermedio\nF2_Nivel2;Na;six;Facil\n");
    ClaseNiveles stored;
    stored.fasePadre = "Fase2";
    stored.puntosActuales = 2;
    GameManager::instance().dicNiveles.insert("F2_Nivel2", stored);
    EngineHarness h(dir.path());
    h.engine().createNode("Menu")->addComponent<Menu>();
    EXPECT_FALSE(GameManager::instance().dicNiveles.contains("F2_Nivel2"));
    EXPECT_EQ(GameManager::instance().dicFases.find("Fase2")->limiteNiveles, 1);
    Save::Guardar();
    auto saved = nlohmann::json::parse(h.prefs().get("Datos"));
    const auto& keys = saved["keysDicNiveles"];
    auto at = std::find(keys.begin(), keys.end(), "F2_Nivel2");
    ASSERT_NE(at, keys.end());
    auto record =
        nlohmann::json::parse(saved["valuesDicNiveles"][at - keys.begin()].get<std::string>());
    EXPECT_EQ(record["puntosActuales"], 2);
}

TEST_F(LevelCatalogue, AByteOrderMarkIsNotPartOfTheFirstKey) {
    table("Fase1",
          "\xEF\xBB\xBF"
          "F1_Nivel1;H;5;Facil\nF1_Nivel2;He;5;Facil\n");
    dir.write("TxtIdiomas/TxtSpanish.txt",
              "\xEF\xBB\xBF"
              "txtHola;Hola\n");
    ClaseNiveles stored;
    stored.fasePadre = "Fase1";
    stored.puntosActuales = 4;
    GameManager::instance().dicNiveles.insert("F1_Nivel1", stored);
    EngineHarness h(dir.path());
    h.engine().createNode("Traducir")->addComponent<Traducir>();
    h.engine().createNode("Menu")->addComponent<Menu>();
    EXPECT_EQ(levelKeys(),
              (std::vector<std::string>{"F1_Nivel1", "F1_Nivel2", "F2_Nivel1", "F4_Nivel1"}));
    EXPECT_EQ(GameManager::instance().dicNiveles.find("F1_Nivel1")->puntosActuales, 4);
    EXPECT_EQ(GameManager::instance().dicNiveles.find("F1_Nivel1")->limitePuntos, 5);
    EXPECT_EQ(Traducir::TraducirPalabra("txtHola"), "Hola");
}

TEST_F(LevelCatalogue, BankCheckReportsMalformedLinesAndMissingPictures) {
    dir.write("imgPr&Op/lab 1.svg", "<svg/>");
    dir.write("imgPr&Op/lab 2.svg", "<svg/>");
    dir.write("TxtPreguntas/TxtPreguntasSpanish/F1_Nivel1.txt",
              "T1;Pregunta buena;A;B;C;D\n"
              "T1;Cuatro campos;A;B;C\n"
              "T2;lab 9;Falta la imagen;A;B;C;D\n"
              "T3;Imagen que falta;lab 1;lab 2;lab 7;lab 1\n"
              "\n");
    dir.write("TxtPreguntas/TxtPreguntasSpanish/F1_Nivel2.txt", "T1;Bien;A;B;C;D;E\n");
    EngineHarness h(dir.path());
    auto* menu = h.engine().createNode("Menu")->addComponent<Menu>();
    eng::LogCapture log;
    menu->RevisarTxts();
    auto lines = log.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "4 F1_Nivel1 T1;Cuatro campos;A;B;C");
    EXPECT_EQ(lines[1].text, "F1_Nivel1 T2;lab 9;Falta la imagen;A;B;C;D imagen null");
    EXPECT_EQ(lines[2].text,
              "img null lab 7 F1_Nivel1 T3;Imagen que falta;lab 1;lab 2;lab 7;lab 1");
}

}  // namespace
