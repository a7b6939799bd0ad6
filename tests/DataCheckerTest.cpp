#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "DamagedFiles.h"
#include "EngineHarness.h"
#include "GameProcess.h"
#include "checks/DataChecker.h"
#include "platform/services/ResourceStore.h"

namespace {

// The checks beside the banks': the shipped data passes them.
TEST(ShippedData, TablesScenesAndTemplatesPassTheChecker) {
    eng::ResourceStore store{PROBETA_DATA_DIR};
    DataChecker checker(store);
    auto faults = checker.checkConstructorTables();
    auto more = checker.checkTranslationTables();
    faults.insert(faults.end(), more.begin(), more.end());
    more = checker.checkScenesAndTemplates();
    faults.insert(faults.end(), more.begin(), more.end());
    EXPECT_TRUE(faults.empty()) << listed(faults);
}

// A small copy of the data with tables, a template and a scene that pass, and one damage
// per check.
class DamagedData : public DamagedFiles {
  protected:
    void SetUp() override {
        for (const std::string lang : {"Spanish", "English", "Portugues"}) {
            files_["Varios/TxtVarios" + lang + "/txtConstructorFase1.txt"] =
                "F1_Nivel1;H;5;Facil\nF1_Nivel2;He;6;Intermedio\nF1_Nivel3;Li;8;Dificil\n";
            files_["TxtIdiomas/Txt" + lang + ".txt"] = "Ver;Ver " + lang + "\nComprar;Comprar\n";
        }
        files_["Varios/Aviso.json"] =
            R"({"name": "Aviso", "components": [{"type": "Text", "text": "x"}]})";
        files_["scenes/Menu.json"] = R"({"roots": [{"name": "Canvas"}]})";
    }

    std::vector<DataFault> found() override { return faults(); }
    std::vector<DataFault> faults() {
        TempDir dir;
        for (const auto& [path, content] : files_) dir.write(path, content);
        eng::ResourceStore store{dir.path()};
        DataChecker checker(store);
        auto all = checker.checkConstructorTables();
        auto more = checker.checkTranslationTables();
        all.insert(all.end(), more.begin(), more.end());
        more = checker.checkScenesAndTemplates();
        all.insert(all.end(), more.begin(), more.end());
        return all;
    }

    std::string& english() { return file("Varios/TxtVariosEnglish/txtConstructorFase1.txt"); }
};

TEST_F(DamagedData, EveryCheckFindsItsFault) {
    auto intact = faults();
    EXPECT_TRUE(intact.empty()) << listed(intact);
    const std::string table = "Varios/TxtVariosEnglish/txtConstructorFase1.txt";
    const std::vector<Damage> cases{
        {"three columns", [&] { english() = "F1_Nivel1;H;5\n"; },
         table + ":1: a level line needs key;label;points;difficulty"},
        {"a points limit that is no number", [&] { english() = "F1_Nivel1;H;five;Facil\n"; },
         table + ":1: F1_Nivel1: points limit five"},
        {"an unknown difficulty", [&] { english() = "F1_Nivel1;H;5;Easy\n"; },
         table + ":1: F1_Nivel1: unknown difficulty Easy"},
        {"an easy level after a hard one",
         [&] { english() = "F1_Nivel1;H;5;Dificil\nF1_Nivel2;He;5;Facil\n"; },
         table + ":2: F1_Nivel2: Facil after a harder level"},
        {"another first level", [&] { english() = "F1_Nivel2;He;5;Facil\n"; },
         table + ":1: the first level must be F1_Nivel1"},
        {"a level twice", [&] { english() = "F1_Nivel1;H;5;Facil\nF1_Nivel1;He;5;Facil\n"; },
         table + ":2: level F1_Nivel1 again (line 1)"},
        {"a key missing in one language",
         [&] { file("TxtIdiomas/TxtPortugues.txt") = "Ver;Ver\n"; },
         "TxtIdiomas/TxtPortugues.txt: no line for Comprar"},
        {"keys in another order",
         [&] { file("TxtIdiomas/TxtEnglish.txt") = "Comprar;Buy\nVer;See\n"; },
         "TxtIdiomas/TxtEnglish.txt:1: Comprar: the Spanish table has Ver here"},
        {"a key without translation",
         [&] { file("TxtIdiomas/TxtEnglish.txt") = "Ver;See\nComprar\n"; },
         "TxtIdiomas/TxtEnglish.txt:2: Comprar: no translation"},
        {"a carriage return", [&] { file("TxtIdiomas/TxtSpanish.txt") = "Ver;Ver\r\nComprar;C\n"; },
         "TxtIdiomas/TxtSpanish.txt:1: a carriage return"},
        {"a template with an unknown component",
         [&] {
             file("Varios/Aviso.json") = R"({"name": "Aviso", "components": [{"type": "No"}]})";
         },
         "Varios/Aviso.json: Aviso: No: unknown component type"},
        {"a scene that is no JSON", [&] { file("scenes/Menu.json") = R"({"roots": [)"; },
         "scenes/Menu.json: (file): json:"},
    };
    expectEachFound(cases);
}

// What an author runs: each fault on its own line, a summary, exit code 1.
TEST_F(DamagedData, TheCommandPrintsFileLineAndFailsOnAnyFault) {
    english() = "F1_Nivel1;H;5;Easy\n";
    TempDir dir;
    for (const auto& [path, content] : files_) dir.write(path, content);
    auto r = GameProcess::run("--check-data '" + dir.path().string() + "'");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("Varios/TxtVariosEnglish/txtConstructorFase1.txt:1: F1_Nivel1: "
                            "unknown difficulty Easy\n"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find(" faults\n"), std::string::npos) << r.output;
}

}  // namespace
