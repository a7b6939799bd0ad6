#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "DamagedFiles.h"
#include "GameTest.h"
#include "Scripts/Menu.h"
#include "checks/DataChecker.h"
#include "checks/PhaseBankCheck.h"
#include "platform/services/Log.h"
#include "platform/services/ResourceStore.h"

namespace {

const std::vector<std::string> kLanguages{"Spanish", "English", "Portugues"};
const std::vector<std::string> kPhases{"Fase1", "Fase2", "Fase3", "Fase4"};

class PhaseBanks : public testing::TestWithParam<std::string> {};

TEST_P(PhaseBanks, FollowEveryContentRule) {
    eng::ResourceStore store{PROBETA_DATA_DIR};
    auto faults = DataChecker(store).checkPhaseBanks(GetParam());
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << listed(faults);
}

INSTANTIATE_TEST_SUITE_P(EveryPhase, PhaseBanks, testing::ValuesIn(kPhases),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

// A small phase of two levels that follows every rule, and one damage per rule.
class DamagedBanks : public DamagedFiles {
  protected:
    // Right answers shorter than the wrong ones, so the longest-option rule holds.
    static std::string bank(const std::string& level, const std::string& lang) {
        std::string out;
        auto q = [&](int i) { return level + " " + lang + " question " + std::to_string(i) + "?"; };
        out += "T2;lab 1;" + q(1) + ";R1;Wrong a;Wrong b;Wrong c\n";
        out += "T2;lab 55;" + q(2) + ";R2;Wrong a;Wrong b;Wrong c;Wrong d\n";
        out += "T3;" + q(3) + ";lab 1;lab 2;lab 55;lab 3\n";
        for (int i = 4; i <= 8; ++i) {
            out += "T1;" + q(i) + ";R" + std::to_string(i) + ";Wrong a;Wrong b;Wrong c\n";
        }
        return out;
    }

    // Line i explains question i, the same numbers in every language.
    static std::string explanations(const std::string& level, const std::string& lang) {
        std::string out;
        for (int i = 1; i <= 8; ++i) {
            out += lang + " explains " + level + " question " + std::to_string(i) + ".\n";
        }
        return out;
    }

    void SetUp() override {
        for (const auto& lang : kLanguages) {
            files_["Varios/TxtVarios" + lang + "/txtConstructorFase1.txt"] =
                "F1_Nivel1;H;1;Facil\nF1_Nivel2;He;1;Facil\n";
            for (const std::string level : {"F1_Nivel1", "F1_Nivel2"}) {
                files_["TxtPreguntas/TxtPreguntas" + lang + "/" + level + ".txt"] =
                    bank(level, lang);
                files_["TxtExplicaciones/TxtExplicaciones" + lang + "/" + level + ".txt"] =
                    explanations(level, lang);
            }
        }
        for (const std::string pic :
             {"lab 1", "lab 2", "lab 3", "lab 55", "lab 55 US", "lab 55 PR"}) {
            files_["imgPr&Op/" + pic + ".svg"] = "<svg/>";
        }
    }

    std::vector<DataFault> found() override { return faults(); }
    std::vector<DataFault> faults(const std::string& phase = "Fase1") {
        TempDir dir;
        for (const auto& [path, content] : files_) {
            if (content != kRemoved) dir.write(path, content);
        }
        eng::ResourceStore store{dir.path()};
        return PhaseBankCheck(store, phase).faults();
    }

    std::string& english2() { return file("TxtPreguntas/TxtPreguntasEnglish/F1_Nivel2.txt"); }
    std::string& whyEnglish2() {
        return file("TxtExplicaciones/TxtExplicacionesEnglish/F1_Nivel2.txt");
    }

    static void replace(std::string& text, const std::string& from, const std::string& to) {
        auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }

    static constexpr const char* kRemoved = "(removed)";
};

TEST_F(DamagedBanks, EveryRuleFindsItsFault) {
    auto intact = faults();
    EXPECT_TRUE(intact.empty()) << listed(intact);
    const std::string lastLine = "T1;F1_Nivel2 English question 8?;R8;Wrong a;Wrong b;Wrong c\n";
    const std::string why = "TxtExplicaciones/TxtExplicacionesEnglish/F1_Nivel2.txt";
    const std::vector<Damage> cases{
        {"a bank is missing", [this] { english2() = kRemoved; },
         "TxtPreguntas/TxtPreguntasEnglish/F1_Nivel2.txt: no question bank"},
        {"a constructor table is missing",
         [this] { file("Varios/TxtVariosPortugues/txtConstructorFase1.txt") = kRemoved; },
         "Varios/TxtVariosPortugues/txtConstructorFase1.txt: no constructor table"},
        {"the tables disagree",
         [this] {
             replace(file("Varios/TxtVariosEnglish/txtConstructorFase1.txt"), "He;1", "He;2");
         },
         "Varios/TxtVariosEnglish/txtConstructorFase1.txt: the constructor table lists other "
         "levels"},
        {"a bank below limit + 7", [&] { replace(english2(), lastLine, ""); },
         "TxtPreguntas/TxtPreguntasEnglish/F1_Nivel2.txt: 7 questions, fewer than 8"},
        {"a \";\" inside a text", [this] { replace(english2(), "question 2?", "question; 2?"); },
         "TxtPreguntas/TxtPreguntasEnglish/F1_Nivel2.txt:2: 6 options"},
        {"three options",
         [this] {
             replace(english2(), ";Wrong b;Wrong c\nT1;F1_Nivel2 English question 5",
                     ";Wrong b\nT1;F1_Nivel2 English question 5");
         },
         "TxtPreguntas/TxtPreguntasEnglish/F1_Nivel2.txt:4: 3 options"},
        {"an unknown type",
         [this] {
             replace(english2(), "T1;F1_Nivel2 English question 6",
                     "T4;F1_Nivel2 English question 6");
         },
         "TxtPreguntas/TxtPreguntasEnglish/F1_Nivel2.txt:6: unknown type"},
        {"one T2 only", [this] { replace(english2(), "T2;lab 1;", "T1;"); },
         "TxtPreguntas/TxtPreguntasEnglish/F1_Nivel2.txt: fewer than two T2 questions"},
        {"no T3",
         [this] {
             replace(english2(), "T3;F1_Nivel2 English question 3?;lab 1;lab 2;lab 55;lab 3",
                     "T1;F1_Nivel2 English question 3?;R3;Wrong a;Wrong b;Wrong c");
         },
         "TxtPreguntas/TxtPreguntasEnglish/F1_Nivel2.txt: no T3 question"},
        {"lines not parallel", [this] { replace(english2(), ";lab 2;lab 55;", ";lab 55;lab 2;"); },
         "TxtPreguntas/TxtPreguntasEnglish/F1_Nivel2.txt:3: not the Spanish line's type, pictures "
         "or option count"},
        {"a missing picture", [this] { file("imgPr&Op/lab 2.svg") = kRemoved; },
         ":3: missing picture lab 2"},
        {"a missing language variant", [this] { file("imgPr&Op/lab 55 PR.svg") = kRemoved; },
         ":2: missing picture lab 55 PR"},
        {"a long question",
         [this] { replace(english2(), "question 7?", "question 7" + std::string(140, 'x') + "?"); },
         "TxtPreguntas/TxtPreguntasEnglish/F1_Nivel2.txt:7: question longer than 140 characters"},
        {"a long option",
         [this] {
             replace(english2(), "question 7?;R7;Wrong a",
                     "question 7?;R7;Wrong " + std::string(60, 'a'));
         },
         "TxtPreguntas/TxtPreguntasEnglish/F1_Nivel2.txt:7: option longer than 60 characters"},
        {"a repeated option",
         [this] { replace(english2(), "question 7?;R7;Wrong a", "question 7?;R7;R7"); },
         "TxtPreguntas/TxtPreguntasEnglish/F1_Nivel2.txt:7: repeated option"},
        {"a question of another level",
         [this] {
             replace(english2(), "F1_Nivel2 English question 8?", "F1_Nivel1 English question 4?");
         },
         "TxtPreguntas/TxtPreguntasEnglish/F1_Nivel2.txt:8: the question repeats one of F1_Nivel1"},
        {"the right answer longest too often",
         [this] {
             for (int i = 4; i <= 6; ++i) {
                 for (const auto& level : {"F1_Nivel1", "F1_Nivel2"}) {
                     replace(
                         file(std::string("TxtPreguntas/TxtPreguntasEnglish/") + level + ".txt"),
                         "question " + std::to_string(i) + "?;R" + std::to_string(i) + ";",
                         "question " + std::to_string(i) + "?;R" + std::to_string(i) + ", right;");
                 }
             }
         },
         "Varios/TxtVariosEnglish/txtConstructorFase1.txt: Fase1: the right answer is the longest "
         "option in 6 of 14 text questions"},
        {"a question states another's answer",
         [this] {
             replace(english2(), "question 5?;R5;", "question 5?;Clamp hólder;");
             replace(english2(), "English question 6?", "English question 6, the clamp holder?");
         },
         "TxtPreguntas/TxtPreguntasEnglish/F1_Nivel2.txt:6: the question gives away the answer of "
         "line 5: Clamp hólder"},
        {"the same right answer twice",
         [this] { replace(english2(), "question 6?;R6;", "question 6?;r4;"); },
         "TxtPreguntas/TxtPreguntasEnglish/F1_Nivel2.txt:6: the same right answer as line 4: R4"},
        {"no explanation table", [this] { whyEnglish2() = kRemoved; },
         "TxtExplicaciones/TxtExplicacionesEnglish/F1_Nivel2.txt: no explanation table"},
        {"an explanation missing",
         [this] { replace(whyEnglish2(), "English explains F1_Nivel2 question 8.\n", ""); },
         why + ": 7 explanations, the bank has 8 questions"},
        {"an empty explanation",
         [this] { replace(whyEnglish2(), "English explains F1_Nivel2 question 3.", " "); },
         why + ":3: empty explanation (bank line 3)"},
        {"an explanation too long",
         [this] {
             replace(whyEnglish2(), "question 3.", "question 3" + std::string(220, 'x') + ".");
         },
         why + ":3: explanation longer than 220 characters"},
        {"the question copied",
         [this] {
             replace(whyEnglish2(), "English explains F1_Nivel2 question 4.",
                     "F1_Nivel2 English question 4?");
         },
         why + ":4: the explanation is the question copied"},
        {"an option copied",
         [this] { replace(whyEnglish2(), "English explains F1_Nivel2 question 4.", "Wrong b"); },
         why + ":4: the explanation is an option copied: Wrong b"},
        {"numbers not parallel",
         [this] { replace(whyEnglish2(), "question 5.", "question 5 at 0.5 M."); },
         why + ":5: numbers 0.5, 1, 2, 5, the Spanish explanation has 1, 2, 5"},
    };
    expectEachFound(cases);
}

// A later phase that repeats a question is at fault, not the phase it repeats.
TEST_F(DamagedBanks, ARepeatedQuestionIsTheLaterPhasesFault) {
    for (const auto& lang : kLanguages) {
        files_["Varios/TxtVarios" + lang + "/txtConstructorFase2.txt"] = "F2_Nivel1;Ne;1;Facil\n";
        std::string copy = bank("F2_Nivel1", lang);
        replace(copy, "F2_Nivel1 " + lang + " question 5?", "F1_Nivel2 " + lang + " question 5?");
        files_["TxtPreguntas/TxtPreguntas" + lang + "/F2_Nivel1.txt"] = copy;
        files_["TxtExplicaciones/TxtExplicaciones" + lang + "/F2_Nivel1.txt"] =
            explanations("F2_Nivel1", lang);
    }
    auto earlier = faults("Fase1");
    EXPECT_TRUE(earlier.empty()) << listed(earlier);
    auto later = faults("Fase2");
    EXPECT_EQ(later.size(), kLanguages.size()) << listed(later);
    EXPECT_NE(listed(later).find("TxtPreguntas/TxtPreguntasSpanish/F2_Nivel1.txt:5: the question "
                                 "repeats one of F1_Nivel2"),
              std::string::npos)
        << listed(later);
}

class QuestionBanks : public GameTest {};

TEST_F(QuestionBanks, TheBankCheckReportsNothing) {
    for (const auto& lang : kLanguages) {
        freshProcess();
        GameManagerGuardar::instance().idioma = lang;
        EngineHarness h;
        auto* menu = h.engine().createNode("Menu")->addComponent<Menu>();
        eng::LogCapture log;
        menu->RevisarTxts();
        EXPECT_TRUE(log.lines().empty()) << lang << ": " << log.lines().front().text;
    }
}

}  // namespace
