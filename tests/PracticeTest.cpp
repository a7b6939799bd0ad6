/*
 * Checks the practice record at two depths: the Practica class alone with made-up day numbers,
 * then the whole game with its clock moved forward. A missed question enters the first of three
 * boxes, climbs one for each right answer, falls back to the first on a wrong one and is mastered
 * by a right answer in the third. In the game tests each run reads the prefs.json that the run
 * before it saved, so their order matters.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "EngineHarness.h"
#include "GameProcess.h"
#include "Scripts/Practica.h"

namespace {

using nlohmann::json;
using P = Practica::Pregunta;

constexpr std::int64_t kHoy = 20000;

TEST(PracticeRecord, AQuestionClimbsTheBoxesFallsBackWhenWrongAndIsMasteredAfterTheLast) {
    Practica r;
    r.fallo("F1_Nivel1", 4, kHoy);
    // A miss in a level is due the same day, whereas a wrong answer in practice waits until the
    // next.
    ASSERT_EQ(r.debidas(kHoy), (std::vector<P>{{"F1_Nivel1", 4, 1, kHoy}}));
    struct Step {
        std::int64_t dia;
        bool correcta;
        int caja;             // 0: mastered
        std::int64_t vuelve;  // the next due day
    };
    // The waits are 1, 3 and 7 days for boxes 1, 2 and 3. Right on day 0 gives box 2 and day 3;
    // right then gives box 3 and 3 + 7 = 10; wrong on day 10 gives box 1 and day 11.
    const Step steps[] = {
        {kHoy, true, 2, kHoy + 3},        {kHoy + 3, true, 3, kHoy + 10},
        {kHoy + 10, false, 1, kHoy + 11}, {kHoy + 11, true, 2, kHoy + 14},
        {kHoy + 14, true, 3, kHoy + 21},  {kHoy + 21, true, 0, 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE("day " + std::to_string(s.dia - kHoy));
        ASSERT_EQ(r.debidas(s.dia).size(), 1u);
        // Nothing may come back a day early; the first step is exempt.
        EXPECT_TRUE(r.debidas(s.dia - 1).empty() || s.dia == kHoy);
        r.responder("F1_Nivel1", 4, s.correcta, s.dia);
        r = Practica::leer(r.texto(), s.dia);  // every step stored and read back
        if (s.caja == 0) {
            EXPECT_TRUE(r.pendientes.empty());
            EXPECT_EQ(r.dominadas, (std::vector<Practica::Dominada>{{"F1_Nivel1", 4}}));
        } else {
            EXPECT_EQ(r.pendientes, (std::vector<P>{{"F1_Nivel1", 4, s.caja, s.vuelve}}));
        }
    }
    // Missed again in a level, a mastered question starts over.
    r.fallo("F1_Nivel1", 4, kHoy + 30);
    EXPECT_TRUE(r.dominadas.empty());
    EXPECT_EQ(r.debidas(kHoy + 30).size(), 1u);
}

// A due day too far ahead of today is set anew to today plus the wait of its box, and the box is
// kept: for box 3, -365 + 7 = -358. The last entry, due on day -400, is past even for the set-back
// clock and stays as it is.
TEST(PracticeRecord, AClockSetBackKeepsTheBoxesAndMakesNothingDueAtOnce) {
    Practica r;
    r.pendientes = {{"A", 0, 1, kHoy + 1},
                    {"A", 1, 2, kHoy + 3},
                    {"A", 2, 3, kHoy + 7},
                    {"A", 3, 2, kHoy - 400}};
    // The clock goes back a year: every wait is beyond the longest.
    Practica back = Practica::leer(r.texto(), kHoy - 365);
    EXPECT_EQ(back.pendientes, (std::vector<P>{{"A", 0, 1, kHoy - 364},
                                               {"A", 1, 2, kHoy - 362},
                                               {"A", 2, 3, kHoy - 358},
                                               {"A", 3, 2, kHoy - 400}}));
    EXPECT_EQ(back.debidas(kHoy - 365), (std::vector<P>{{"A", 3, 2, kHoy - 400}}));
    // Today itself changes nothing, and a date in the past stays due.
    Practica same = Practica::leer(r.texto(), kHoy);
    // These dates lie exactly one full wait ahead, 1, 3 and 7 days, so none is moved.
    EXPECT_EQ(same.pendientes, r.pendientes);
    EXPECT_EQ(same.debidas(kHoy), (std::vector<P>{{"A", 3, 2, kHoy - 400}}));
}

TEST(PracticeRecord, ADamagedTextIsNamed) {
    struct Case {
        const char* text;
        const char* problem;  // empty: good
    };
    const Case cases[] = {
        {R"({"pendientes":[["F1_Nivel1",3,2,20000]],"dominadas":[["F1_Nivel2",1]]})", ""},
        {"{}", ""},
        {"[1]", "not a JSON object"},
        {R"({"pendientes":3})", "pendientes is not a list"},
        {R"({"pendientes":[["F1_Nivel1",3,4,20000]]})", "not a question of the record"},
        {R"({"pendientes":[["F1_Nivel1",-1,1,20000]]})", "not a question of the record"},
        {R"({"pendientes":[["",3,1,20000]]})", "not a question of the record"},
        {R"({"pendientes":[["F1_Nivel1",3,1]]})", "not a question of the record"},
        {R"({"dominadas":[["F1_Nivel1","x"]]})", "dominadas"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string p = Practica::problema(c.text);
        // Good texts need their own branch, because find() with an empty string succeeds on any
        // message.
        if (*c.problem == '\0') {
            EXPECT_EQ(p, "");
        } else {
            EXPECT_NE(p.find(c.problem), std::string::npos) << p;
        }
    }
}

// The real game, one process per day: the profile on disk is all that goes from one to the
// next, and the script's clock makes the days.
class PracticeRun : public testing::Test {
  protected:
    // No hearts, since practice must work without them, and one question due since day 0, so the
    // first run can already practise it.
    void SetUp() override {
        json datos = {
            {"idioma", "Spanish"},          {"vidas", 0},       {"monedas", 40},
            {"prRespondidas", 9},           {"prCorrectas", 6}, {"mostroMenuEleccion", true},
            {"primeraFaseElegida", "Fase1"}};
        practica = R"({"pendientes":[["F1_Nivel1",0,1,0]],"dominadas":[]})";
        // Both values are JSON stored as text inside the JSON file, hence the inner dump() here
        // and the second parse in record() and profile().
        dir.write("p/prefs.json", json{{"Datos", datos.dump()}, {"Practica", practica}}.dump());
    }
    // Overwrites the last script but keeps the profile directory, so a run starts from what the
    // previous one saved. The fixed seed and language keep runs comparable.
    GameProcess::Result day(const std::string& script) {
        auto file = dir.write("script.txt", script);
        return GameProcess::run("--headless --ads none --language es --seed 5 --profile-dir '" +
                                (dir.path() / "p").string() + "' --script '" + file.string() + "'");
    }
    json keys() {
        std::ifstream in(dir.path() / "p/prefs.json");
        std::stringstream ss;
        ss << in.rdbuf();
        return json::parse(ss.str());
    }
    json record() { return json::parse(keys()["Practica"].get<std::string>()); }
    json profile() { return json::parse(keys()["Datos"].get<std::string>()); }

    // From the menu: one question answered, then the end card takes the player back.
    static std::string practise(const std::string& clock, const char* option) {
        // Without a heart the menu offers some first.
        return clock +
               "wait 3\ntap-if Canvas/EmerNoTienesCorazones/Panel/cmdCerrar\nwait 1\ntap "
               "cmdPracticar\nwait 2.5\ntap " +
               option +
               "\nwait 2\ntap cmdSiguiente\nwait 1.5\nexpect cmdVolverPractica\n"
               "tap cmdVolverPractica\nwait 1.5\nexpect ScrollSnaptMenu\nexpect-not cmdPracticar\n"
               "quit\n";
    }

    TempDir dir;
    std::string practica;
};

TEST_F(PracticeRun, MovesAQuestionThroughTheBoxesAcrossDaysAndStakesNothing) {
    // Day 0, without a heart: right, into the second box.
    auto r = day(practise("", "OpcionCorrecta"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    json after = record()["pendientes"];
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0][2], 2);
    // The test works the game's current day back from the record: a right answer in box 1 sets the
    // return three days ahead.
    const std::int64_t today = after[0][3].get<std::int64_t>() - 3;
    json p = profile();
    EXPECT_EQ(p["vidas"], 0);
    EXPECT_EQ(p["monedas"], 40);
    EXPECT_EQ(p["prRespondidas"], 9);
    EXPECT_EQ(p["prCorrectas"], 6);
    for (const auto& level : p["valuesDicNiveles"]) {
        json l = json::parse(level.get<std::string>());
        EXPECT_EQ(l["puntosActuales"], 0);
        EXPECT_EQ(l["errores"], 0);
        EXPECT_TRUE(l["preguntasHechas"].empty());
    }

    // Two days on nothing is due; on the third, wrong: back to the first box, due tomorrow.
    r =
        day("clock +172800\nwait 3\ntap-if Canvas/EmerNoTienesCorazones/Panel/cmdCerrar\nwait 1\n"
            "expect-not cmdPracticar\nquit\n");
    // Clock offsets count from the real time, not from the previous run: 172800 s is day 2, and
    // 259200 s below is day 3.
    ASSERT_EQ(r.exitCode, 0) << r.output;
    r = day(practise("clock +259200\n", "opTexto"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Wrong on day 3, and box 1 waits one day: 3 + 1 = 4.
    EXPECT_EQ(record()["pendientes"],
              json::parse("[[\"F1_Nivel1\",0,1," + std::to_string(today + 4) + "]]"));
    // Then right on days 4, 7 and 14: mastered, and the statistics say so.
    r = day(practise("clock +345600\n", "OpcionCorrecta"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Right on day 4 led to box 2 and day 7; right now leads to box 3 and day 14.
    r = day(practise("clock +604800\n", "OpcionCorrecta"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    r = day(practise("clock +1209600\n", "OpcionCorrecta"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(record(), json::parse(R"({"pendientes":[],"dominadas":[["F1_Nivel1",0]]})"));
    // (The hearts came back with the days, as they do.)
    EXPECT_EQ(profile()["monedas"], 40);
    EXPECT_EQ(profile()["prRespondidas"], 9);
}

TEST_F(PracticeRun, ADamagedRecordOrAGoneQuestionIsDroppedWithOneLineAndNothingElse) {
    // Each case starts from this snapshot with only the Practica key replaced, so no run affects
    // the next.
    const json before = keys();
    struct Case {
        const char* what;
        std::string value;
        const char* line;
        const char* left;
    };
    // Unreadable text costs the whole record, but a question that no longer exists costs only
    // itself: the valid question in the second case and the mastered entry in the third survive.
    const Case cases[] = {
        {"damaged", "{\"pendientes\": [[", "the practice record is damaged",
         R"({"pendientes":[],"dominadas":[]})"},
        {"a level no longer there", R"({"pendientes":[["F9_Nivel1",0,1,0],["F1_Nivel1",0,1,0]]})",
         "question 0 of F9_Nivel1 no longer exists",
         R"({"pendientes":[["F1_Nivel1",0,1,0]],"dominadas":[]})"},
        {"past the bank's end", R"({"pendientes":[["F1_Nivel1",999,2,0]],"dominadas":[["A",1]]})",
         "question 999 of F1_Nivel1 no longer exists",
         R"({"pendientes":[],"dominadas":[["A",1]]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        json k = before;
        k["Practica"] = c.value;
        dir.write("p/prefs.json", k.dump());
        // No question is opened; starting the game must be enough to drop, report and save.
        auto r = day("wait 3\nquit\n");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        std::size_t at = r.output.find(c.line);
        EXPECT_NE(at, std::string::npos) << r.output;
        // If the line is missing, at + 1 wraps to 0 and this search finds nothing either, so only
        // the check above fails.
        EXPECT_EQ(r.output.find(c.line, at + 1), std::string::npos) << "said twice";
        EXPECT_EQ(record(), json::parse(c.left));
        EXPECT_EQ(profile()["monedas"], 40);
        EXPECT_EQ(profile()["vidas"], 0);
    }
}

}  // namespace
