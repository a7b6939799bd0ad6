#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>

#include "GameTest.h"
#include "Scripts/Menu.h"
#include "platform/services/Log.h"
#include "platform/services/ResourceStore.h"
#include "platform/services/TextTable.h"

namespace {

const std::vector<std::string> kLanguages{"Spanish", "English", "Portugues"};
const std::vector<std::string> kPhases{"Fase1", "Fase2", "Fase3", "Fase4"};
constexpr std::size_t kMaxQuestion = 140;
constexpr std::size_t kMaxOption = 60;
// A pass draws neither the last five questions nor the ones already answered; two more
// keep the last questions of a pass from being forced.
constexpr int kQuestionsAboveLimit = 7;

std::size_t chars(const std::string& s) {
    return static_cast<std::size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// One question line, split the way the quiz reads it.
struct Question {
    std::string type;
    std::string text;
    std::vector<std::string> pictures;  // question picture (T2) or option pictures (T3)
    std::vector<std::string> options;   // correct first
};

std::vector<std::string> questionLines(const std::string& bank) {
    std::vector<std::string> out;
    for (const auto& raw : eng::TextTable::lines(bank)) {
        if (raw.size() < 2) continue;
        std::string line = eng::TextTable::trim(raw);
        if (line.size() >= 9) out.push_back(line);
    }
    return out;
}

// Nothing, with a reason in `why`, when the line is malformed.
std::optional<Question> parse(const std::string& line, std::string& why) {
    auto f = eng::TextTable::fields(line);
    while (!f.empty() && f.back().empty()) f.pop_back();  // a trailing ";" is harmless
    for (std::size_t i = 1; i < f.size(); ++i) {
        if (f[i].empty()) {
            why = "empty field " + std::to_string(i);
            return std::nullopt;
        }
    }
    Question q;
    q.type = f[0];
    std::size_t first = q.type == "T2" ? 3 : 2;
    if (q.type != "T1" && q.type != "T2" && q.type != "T3") {
        why = "unknown type";
        return std::nullopt;
    }
    if (f.size() < first + 4 || f.size() > first + 5) {
        why = std::to_string(f.size() < first ? 0 : f.size() - first) +
              " options (a \";\" inside a text?)";
        return std::nullopt;
    }
    q.text = q.type == "T2" ? f[2] : f[1];
    if (q.type == "T2") q.pictures.push_back(f[1]);
    q.options.assign(f.begin() + static_cast<std::ptrdiff_t>(first), f.end());
    if (q.type == "T3") q.pictures = q.options;
    return q;
}

bool hasTextVariants(const std::string& picture) {
    static const std::set<std::string> numbers{"55",  "56",  "75",  "76", "77",
                                               "199", "196", "193", "116"};
    auto space = picture.find(' ');
    std::string second = picture.substr(space + 1, picture.find(' ', space + 1) - space - 1);
    return numbers.count(second) != 0;
}

bool rightAnswerIsLongest(const Question& q) {
    return std::all_of(q.options.begin() + 1, q.options.end(),
                       [&](const std::string& o) { return chars(q.options[0]) > chars(o); });
}

// A picture question may reuse a plain text ("What is this called?") with another picture.
std::string identity(const Question& q) {
    return q.type == "T2" ? q.pictures[0] + "|" + q.text : q.text;
}

struct Level {
    std::string key;
    int limit = 0;
};

// Checks the question banks of one phase against every content rule, reading the levels
// from the phase's constructor tables and comparing questions with every phase's banks.
class PhaseBankCheck {
  public:
    PhaseBankCheck(eng::ResourceStore& store, std::string phase)
        : store_(store), phase_(std::move(phase)) {}

    std::vector<std::string> faults() {
        std::vector<Level> levels = readLevels();
        indexEarlierQuestions();
        for (const auto& lang : kLanguages) {
            int textQuestions = 0, longest = 0;
            for (const auto& level : levels) {
                for (const auto& q : checkBank(lang, level)) {
                    if (q.type == "T3") continue;
                    ++textQuestions;
                    longest += rightAnswerIsLongest(q);
                }
            }
            if (longest * 3 > textQuestions) {
                fault(lang + " " + phase_ + ": the right answer is the longest option in " +
                      std::to_string(longest) + " of " + std::to_string(textQuestions) +
                      " text questions, more than a third");
            }
        }
        for (const auto& level : levels) checkParallel(level);
        return faults_;
    }

  private:
    const std::string* table(const std::string& lang, const std::string& phase) {
        return store_.text("Varios/TxtVarios" + lang + "/txtConstructor" + phase);
    }

    static std::vector<Level> levelsOf(const std::string& table) {
        std::vector<Level> out;
        for (const auto& raw : eng::TextTable::lines(table)) {
            if (raw.size() < 2) continue;
            auto f = eng::TextTable::fields(eng::TextTable::trim(raw));
            Level level{f[0], -1};
            if (f.size() >= 4) {
                try {
                    level.limit = std::stoi(f[2]);
                } catch (const std::exception&) {
                }
            }
            out.push_back(level);
        }
        return out;
    }

    // The levels of the first table found; the other languages must list the same keys and
    // limits.
    std::vector<Level> readLevels() {
        std::vector<Level> levels;
        for (const auto& lang : kLanguages) {
            const std::string* text = table(lang, phase_);
            if (!text) {
                fault(lang + " " + phase_ + ": no constructor table");
                continue;
            }
            auto these = levelsOf(*text);
            if (these.empty())
                fault(lang + " " + phase_ + ": the constructor table lists no level");
            for (const auto& level : these) {
                if (level.limit <= 0)
                    fault(lang + " " + phase_ + " " + level.key + ": no points limit");
            }
            if (levels.empty()) {
                levels = these;
                continue;
            }
            bool same = these.size() == levels.size();
            for (std::size_t i = 0; same && i < these.size(); ++i) {
                same = these[i].key == levels[i].key && these[i].limit == levels[i].limit;
            }
            if (!same) fault(lang + " " + phase_ + ": the constructor table lists other levels");
        }
        return levels;
    }

    // Where each question first stands in the phases before this one, per language.
    void indexEarlierQuestions() {
        for (const auto& phase : kPhases) {
            if (phase == phase_) break;
            for (const auto& lang : kLanguages) {
                const std::string* text = table(lang, phase);
                if (!text) continue;
                for (const auto& level : levelsOf(*text)) {
                    const std::string* bank = this->bank(lang, level.key);
                    if (!bank) continue;
                    std::string why;
                    for (const auto& line : questionLines(*bank)) {
                        if (auto q = parse(line, why)) seen_[lang].emplace(identity(*q), level.key);
                    }
                }
            }
        }
    }

    const std::string* bank(const std::string& lang, const std::string& key) {
        return store_.text("TxtPreguntas/TxtPreguntas" + lang + "/" + key);
    }

    std::vector<Question> checkBank(const std::string& lang, const Level& level) {
        std::vector<Question> questions;
        std::string where = lang + " " + level.key;
        const std::string* text = bank(lang, level.key);
        if (!text) {
            fault(where + ": no question bank");
            banks_[level.key].push_back({});
            return questions;
        }
        int picturesAsked = 0, picturesOffered = 0, n = 0;
        for (const auto& line : questionLines(*text)) {
            std::string at = where + " line " + std::to_string(++n) + ": ";
            std::string why;
            auto q = parse(line, why);
            if (!q) {
                fault(at + why + ": " + line);
                continue;
            }
            checkQuestion(at, *q);
            auto [first, isNew] = seen_[lang].emplace(identity(*q), level.key);
            if (!isNew) fault(at + "the question repeats one of " + first->second + ": " + q->text);
            picturesAsked += q->type == "T2";
            picturesOffered += q->type == "T3";
            questions.push_back(*q);
        }
        int minimum = level.limit + kQuestionsAboveLimit;
        if (static_cast<int>(questions.size()) < minimum) {
            fault(where + ": " + std::to_string(questions.size()) + " questions, fewer than " +
                  std::to_string(minimum));
        }
        if (picturesAsked < 2) fault(where + ": fewer than two T2 questions");
        if (picturesOffered < 1) fault(where + ": no T3 question");
        banks_[level.key].push_back(questions);
        return questions;
    }

    void checkQuestion(const std::string& at, const Question& q) {
        if (chars(q.text) > kMaxQuestion) fault(at + "question longer than 140 characters");
        if (q.type != "T3") {
            for (const auto& o : q.options) {
                if (chars(o) > kMaxOption) fault(at + "option longer than 60 characters: " + o);
            }
        }
        if (std::set<std::string>(q.options.begin(), q.options.end()).size() != q.options.size()) {
            fault(at + "repeated option");
        }
        static const std::regex pictureName("[^ ]+ [0-9]+");
        for (const auto& pic : q.pictures) {
            if (!std::regex_match(pic, pictureName)) fault(at + "bad picture name " + pic);
            std::vector<std::string> files{pic};
            if (hasTextVariants(pic)) files = {pic, pic + " US", pic + " PR"};
            for (const auto& f : files) {
                if (!store_.exists("imgPr&Op/" + f, eng::ResourceStore::Kind::Sprite)) {
                    fault(at + "missing picture " + f);
                }
            }
        }
    }

    // Line n is the same question in every language.
    void checkParallel(const Level& level) {
        const auto& byLanguage = banks_[level.key];
        for (std::size_t l = 1; l < byLanguage.size(); ++l) {
            const auto& a = byLanguage[0];
            const auto& b = byLanguage[l];
            std::string where = kLanguages[l] + " " + level.key;
            if (a.size() != b.size()) {
                fault(where + ": " + std::to_string(b.size()) + " questions, Spanish has " +
                      std::to_string(a.size()));
                continue;
            }
            for (std::size_t i = 0; i < a.size(); ++i) {
                if (b[i].type != a[i].type || b[i].pictures != a[i].pictures ||
                    b[i].options.size() != a[i].options.size()) {
                    fault(where + " line " + std::to_string(i + 1) +
                          ": not the Spanish line's type, pictures or option count");
                }
            }
        }
    }

    void fault(std::string text) { faults_.push_back(std::move(text)); }

    eng::ResourceStore& store_;
    std::string phase_;
    std::vector<std::string> faults_;
    // language -> question -> the level that holds it first
    std::map<std::string, std::map<std::string, std::string>> seen_;
    // level -> its questions in each language
    std::map<std::string, std::vector<std::vector<Question>>> banks_;
};

std::string listed(const std::vector<std::string>& faults) {
    std::string out;
    for (const auto& f : faults) out += "\n  " + f;
    return out;
}

class PhaseBanks : public testing::TestWithParam<std::string> {};

TEST_P(PhaseBanks, FollowEveryContentRule) {
    eng::ResourceStore store{PROBETA_DATA_DIR};
    auto faults = PhaseBankCheck(store, GetParam()).faults();
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << listed(faults);
}

INSTANTIATE_TEST_SUITE_P(EveryPhase, PhaseBanks, testing::ValuesIn(kPhases),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

// A small phase of two levels that follows every rule, and one damage per rule.
class DamagedBanks : public testing::Test {
  protected:
    // Right answers shorter than the wrong ones, so the longest-option rule holds.
    static std::string bank(const std::string& level, const std::string& lang) {
        std::string out;
        auto q = [&](int i) { return level + " " + lang + " question " + std::to_string(i) + "?"; };
        out += "T2;lab 1;" + q(1) + ";Yes;Wrong a;Wrong b;Wrong c\n";
        out += "T2;lab 55;" + q(2) + ";Yes;Wrong a;Wrong b;Wrong c;Wrong d\n";
        out += "T3;" + q(3) + ";lab 1;lab 2;lab 55;lab 3\n";
        for (int i = 4; i <= 8; ++i) out += "T1;" + q(i) + ";Yes;Wrong a;Wrong b;Wrong c\n";
        return out;
    }

    void SetUp() override {
        for (const auto& lang : kLanguages) {
            files_["Varios/TxtVarios" + lang + "/txtConstructorFase1.txt"] =
                "F1_Nivel1;H;1;Facil\nF1_Nivel2;He;1;Facil\n";
            for (const std::string level : {"F1_Nivel1", "F1_Nivel2"}) {
                files_["TxtPreguntas/TxtPreguntas" + lang + "/" + level + ".txt"] =
                    bank(level, lang);
            }
        }
        for (const std::string pic :
             {"lab 1", "lab 2", "lab 3", "lab 55", "lab 55 US", "lab 55 PR"}) {
            files_["imgPr&Op/" + pic + ".svg"] = "<svg/>";
        }
    }

    std::vector<std::string> faults(const std::string& phase = "Fase1") {
        TempDir dir;
        for (const auto& [path, content] : files_) {
            if (content != kRemoved) dir.write(path, content);
        }
        eng::ResourceStore store{dir.path()};
        return PhaseBankCheck(store, phase).faults();
    }

    std::string& file(const std::string& path) { return files_.at(path); }
    std::string& english2() { return file("TxtPreguntas/TxtPreguntasEnglish/F1_Nivel2.txt"); }

    static void replace(std::string& text, const std::string& from, const std::string& to) {
        auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }

    static constexpr const char* kRemoved = "(removed)";
    std::map<std::string, std::string> files_;
};

TEST_F(DamagedBanks, EveryRuleFindsItsFault) {
    auto intact = faults();
    EXPECT_TRUE(intact.empty()) << listed(intact);
    struct Case {
        const char* damage;
        std::function<void()> apply;
        const char* fault;
    };
    const std::string lastLine = "T1;F1_Nivel2 English question 8?;Yes;Wrong a;Wrong b;Wrong c\n";
    const std::vector<Case> cases{
        {"a bank is missing", [this] { english2() = kRemoved; },
         "English F1_Nivel2: no question bank"},
        {"a constructor table is missing",
         [this] { file("Varios/TxtVariosPortugues/txtConstructorFase1.txt") = kRemoved; },
         "Portugues Fase1: no constructor table"},
        {"the tables disagree",
         [this] {
             replace(file("Varios/TxtVariosEnglish/txtConstructorFase1.txt"), "He;1", "He;2");
         },
         "English Fase1: the constructor table lists other levels"},
        {"a bank below limit + 7", [&] { replace(english2(), lastLine, ""); },
         "English F1_Nivel2: 7 questions, fewer than 8"},
        {"a \";\" inside a text", [this] { replace(english2(), "question 2?", "question; 2?"); },
         "English F1_Nivel2 line 2: 6 options"},
        {"three options",
         [this] {
             replace(english2(), ";Wrong b;Wrong c\nT1;F1_Nivel2 English question 5",
                     ";Wrong b\nT1;F1_Nivel2 English question 5");
         },
         "English F1_Nivel2 line 4: 3 options"},
        {"an unknown type",
         [this] {
             replace(english2(), "T1;F1_Nivel2 English question 6",
                     "T4;F1_Nivel2 English question 6");
         },
         "English F1_Nivel2 line 6: unknown type"},
        {"one T2 only", [this] { replace(english2(), "T2;lab 1;", "T1;"); },
         "English F1_Nivel2: fewer than two T2 questions"},
        {"no T3",
         [this] {
             replace(english2(), "T3;F1_Nivel2 English question 3?;lab 1;lab 2;lab 55;lab 3",
                     "T1;F1_Nivel2 English question 3?;Yes;Wrong a;Wrong b;Wrong c");
         },
         "English F1_Nivel2: no T3 question"},
        {"lines not parallel", [this] { replace(english2(), ";lab 2;lab 55;", ";lab 55;lab 2;"); },
         "English F1_Nivel2 line 3: not the Spanish line's type, pictures or option count"},
        {"a missing picture", [this] { file("imgPr&Op/lab 2.svg") = kRemoved; },
         "missing picture lab 2"},
        {"a missing language variant", [this] { file("imgPr&Op/lab 55 PR.svg") = kRemoved; },
         "missing picture lab 55 PR"},
        {"a long question",
         [this] { replace(english2(), "question 7?", "question 7" + std::string(140, 'x') + "?"); },
         "English F1_Nivel2 line 7: question longer than 140 characters"},
        {"a long option",
         [this] {
             replace(english2(), "question 7?;Yes;Wrong a",
                     "question 7?;Yes;Wrong " + std::string(60, 'a'));
         },
         "English F1_Nivel2 line 7: option longer than 60 characters"},
        {"a repeated option",
         [this] { replace(english2(), "question 7?;Yes;Wrong a", "question 7?;Yes;Yes"); },
         "English F1_Nivel2 line 7: repeated option"},
        {"a question of another level",
         [this] {
             replace(english2(), "F1_Nivel2 English question 8?", "F1_Nivel1 English question 4?");
         },
         "English F1_Nivel2 line 8: the question repeats one of F1_Nivel1"},
        {"the right answer longest too often",
         [this] {
             for (int i = 4; i <= 6; ++i) {
                 for (const auto& level : {"F1_Nivel1", "F1_Nivel2"}) {
                     replace(
                         file(std::string("TxtPreguntas/TxtPreguntasEnglish/") + level + ".txt"),
                         "question " + std::to_string(i) + "?;Yes;",
                         "question " + std::to_string(i) + "?;Yes, right;");
                 }
             }
         },
         "English Fase1: the right answer is the longest option in 6 of 14 text questions"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        auto saved = files_;
        c.apply();
        auto found = faults();
        EXPECT_TRUE(
            std::any_of(found.begin(), found.end(),
                        [&](const std::string& f) { return f.find(c.fault) != std::string::npos; }))
            << "wanted: " << c.fault << listed(found);
        files_ = saved;
    }
}

// A later phase that repeats a question is at fault, not the phase it repeats.
TEST_F(DamagedBanks, ARepeatedQuestionIsTheLaterPhasesFault) {
    for (const auto& lang : kLanguages) {
        files_["Varios/TxtVarios" + lang + "/txtConstructorFase2.txt"] = "F2_Nivel1;Ne;1;Facil\n";
        std::string copy = bank("F2_Nivel1", lang);
        replace(copy, "F2_Nivel1 " + lang + " question 5?", "F1_Nivel2 " + lang + " question 5?");
        files_["TxtPreguntas/TxtPreguntas" + lang + "/F2_Nivel1.txt"] = copy;
    }
    auto earlier = faults("Fase1");
    EXPECT_TRUE(earlier.empty()) << listed(earlier);
    auto later = faults("Fase2");
    EXPECT_EQ(later.size(), kLanguages.size()) << listed(later);
    EXPECT_NE(listed(later).find("Spanish F2_Nivel1 line 5: the question repeats one of F1_Nivel2"),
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
