#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "EngineHarness.h"
#include "GameProcess.h"

namespace {

using nlohmann::json;

std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

json level(const std::string& rating, int points) {
    return {{"puntosActuales", points},
            {"limitePuntos", 5},
            {"calificacion", rating},
            {"dificultad", "Facil"}};
}

json datos(int hearts) {
    return {{"idioma", "English"},
            {"vidas", hearts},
            {"monedas", 40},
            {"prRespondidas", 9},
            {"prCorrectas", 6},
            {"keysDicNiveles", {"F1_Nivel1"}},
            {"valuesDicNiveles", {level("2 Estrellas", 5).dump()}}};
}

std::string profile(const json& datosJson) {
    return json{{"Datos", datosJson.dump()}}.dump();
}

class ProfileTransfer : public testing::Test {
  protected:
    void SetUp() override { dir.write("profile/prefs.json", profile(datos(7))); }

    GameProcess::Result probeta(const std::string& args) {
        return GameProcess::run("--profile-dir '" + (dir.path() / "profile").string() + "' " +
                                args);
    }
    std::filesystem::path prefs() const { return dir.path() / "profile/prefs.json"; }
    std::filesystem::path backup() const { return dir.path() / "profile/prefs.json.bak"; }

    TempDir dir;
};

TEST_F(ProfileTransfer, AnExportedProfileImportsBackAndTheOldOneIsKept) {
    auto out = dir.path() / "exported.json";
    auto r = probeta("--export-profile '" + out.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(json::parse(readBytes(out)), json::parse(readBytes(prefs())));

    dir.write("other.json", profile(datos(3)));
    r = probeta("--import-profile '" + (dir.path() / "other.json").string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(json::parse(json::parse(readBytes(prefs()))["Datos"].get<std::string>())["vidas"], 3);
    EXPECT_EQ(json::parse(readBytes(backup())), json::parse(readBytes(out)));

    dir.write("missed.json",
              json{{"Datos", datos(3).dump()}, {"Fallos", R"({"F1_Nivel1": [[2, 1]]})"}}.dump());
    r = probeta("--import-profile '" + (dir.path() / "missed.json").string() + "'");
    EXPECT_EQ(r.exitCode, 0) << r.output;

    const std::string settings = R"({"volumenDb":-12.5,"textoGrande":true})";
    dir.write("settings.json", json{{"Datos", datos(3).dump()}, {"Ajustes", settings}}.dump());
    r = probeta("--import-profile '" + (dir.path() / "settings.json").string() + "'");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(json::parse(readBytes(prefs()))["Ajustes"], settings);

    // The practice travels both ways as it is.
    const std::string practice = R"({"pendientes":[["F1_Nivel1",2,3,20820]],"dominadas":[]})";
    dir.write("practice.json", json{{"Datos", datos(3).dump()}, {"Practica", practice}}.dump());
    r = probeta("--import-profile '" + (dir.path() / "practice.json").string() + "'");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    auto again = dir.path() / "again.json";
    r = probeta("--export-profile '" + again.string() + "'");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(json::parse(readBytes(again))["Practica"], practice);

    r = probeta("--import-profile '" + out.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(json::parse(readBytes(prefs())), json::parse(readBytes(out)));
}

TEST_F(ProfileTransfer, EveryKindOfBadFileIsRefusedAndTheProfileIsUntouched) {
    auto with = [](const char* field, json value) {
        json d = datos(5);
        d[field] = std::move(value);
        return profile(d);
    };
    auto withLevel = [](const json& record) {
        json d = datos(5);
        d["valuesDicNiveles"] = {record.dump()};
        return profile(d);
    };
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    const std::vector<Case> cases{
        {"not JSON", "{\"Datos\": ", "not JSON"},
        {"an array", "[\"Datos\"]", "not a JSON object"},
        {"a value that is no string", R"({"Datos": 1})", "\"Datos\" is not a string"},
        {"no profile text", R"({"Otra": "x"})", "no \"Datos\" key"},
        {"a profile text that is no JSON", R"({"Datos": "{\"vidas\": "})", "not a JSON object"},
        {"a field of the wrong type", with("vidas", "ten"), "vidas has the wrong type"},
        {"a negative count", with("monedas", -5), "monedas is negative"},
        {"an unknown language", with("idioma", "Klingon"), "unknown language"},
        {"a countdown out of range", with("min", 9), "beyond five minutes"},
        {"more correct answers than answers", with("prCorrectas", 99), "more correct answers"},
        {"keys without records", with("keysDicFases", {"Fase1"}), "phase: keys and records"},
        {"a record that is no JSON", withLevel("{"), "level F1_Nivel1: not a JSON object"},
        {"a record with a bad rating", withLevel(level("9 Estrellas", 1)), "unknown rating"},
        {"a record with too many points", withLevel(level("Sin calificacion", 6)),
         "more points than needed"},
        {"a missed-question record that is no list",
         json{{"Datos", datos(5).dump()}, {"Fallos", R"({"F1_Nivel1": 3})"}}.dump(),
         "\"Fallos\": F1_Nivel1: not a list"},
        {"a missed answer out of range",
         json{{"Datos", datos(5).dump()}, {"Fallos", R"({"F1_Nivel1": [[2, 9]]})"}}.dump(),
         "not a missed question"},
        {"a practice question in no box",
         json{{"Datos", datos(5).dump()},
              {"Practica", R"({"pendientes":[["F1_Nivel1",2,4,20820]]})"}}
             .dump(),
         "\"Practica\": pendientes"},
        {"settings that are no JSON object",
         json{{"Datos", datos(5).dump()}, {"Ajustes", "[1]"}}.dump(),
         "\"Ajustes\": not a JSON object"},
        {"a setting of the wrong type",
         json{{"Datos", datos(5).dump()}, {"Ajustes", R"({"textoGrande": "yes"})"}}.dump(),
         "\"Ajustes\": a value of the wrong type"},
        {"a volume out of range",
         json{{"Datos", datos(5).dump()}, {"Ajustes", R"({"volumenDb": 6})"}}.dump(),
         "\"Ajustes\": the volume is out of range"},
    };
    const std::string before = readBytes(prefs());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto file = dir.write("bad.json", c.text);
        auto r = probeta("--import-profile '" + file.string() + "'");
        EXPECT_EQ(r.exitCode, 2) << r.output;
        EXPECT_NE(r.output.find(c.reason), std::string::npos) << r.output;
        EXPECT_EQ(readBytes(prefs()), before);
        EXPECT_FALSE(std::filesystem::exists(backup()));
    }
}

// The file is refused unread when it is no regular file or larger than a profile may be.
TEST_F(ProfileTransfer, AFileThatIsNoRegularFileOrTooLargeIsRefusedUnread) {
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir.path() / "zero");
    json padded = json::parse(profile(datos(3)));
    for (int i = 0; i < 300000; ++i) padded["k" + std::to_string(i)] = "padding";
    dir.write("padded.json", padded.dump());
    const std::string before = readBytes(prefs());
    for (const auto& [file, reason] : {std::pair{"fifo", "it is a FIFO, not a regular file"},
                                       std::pair{"zero", "it is a device, not a regular file"},
                                       std::pair{"padded.json", "larger than the limit"}}) {
        SCOPED_TRACE(file);
        auto r = probeta("--import-profile '" + (dir.path() / file).string() + "'");
        EXPECT_EQ(r.exitCode, 2) << r.output;
        EXPECT_NE(r.output.find(reason), std::string::npos) << r.output;
        EXPECT_EQ(readBytes(prefs()), before);
    }
}

TEST_F(ProfileTransfer, KeysTheGameDoesNotKeepAreLeftOutWithOneLine) {
    json extra = json::parse(profile(datos(3)));
    extra["Fallos"] = R"({"F1_Nivel1": [[2, 1]]})";
    extra["Desconocida"] = "x";
    extra["Otra"] = "y";
    auto r = probeta("--import-profile '" + dir.write("extra.json", extra.dump()).string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("left out of the import: 2 keys the game does not keep"),
              std::string::npos)
        << r.output;
    extra.erase("Desconocida");
    extra.erase("Otra");
    EXPECT_EQ(json::parse(readBytes(prefs())), extra);
}

}  // namespace
