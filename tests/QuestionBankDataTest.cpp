#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "GameTest.h"
#include "Scripts/Menu.h"
#include "platform/services/Log.h"
#include "platform/services/ResourceStore.h"
#include "platform/services/TextTable.h"

namespace {

const std::vector<std::string> kLanguages{"Spanish", "English", "Portugues"};
constexpr std::size_t kMaxQuestion = 140;
constexpr std::size_t kMaxOption = 60;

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
        why = std::to_string(f.size() - first) + " options (a \";\" inside a text?)";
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

class QuestionBanks : public GameTest {
  protected:
    eng::ResourceStore store{PROBETA_DATA_DIR};
};

TEST_F(QuestionBanks, PhaseOneBanksFollowEveryContentRule) {
    std::set<std::string> seen;
    const std::regex pictureName("[^ ]+ [0-9]+");
    for (int level = 1; level <= 9; ++level) {
        std::string key = "F1_Nivel" + std::to_string(level);
        std::size_t minimum = level <= 3 ? 12 : level <= 6 ? 13 : 15;
        std::vector<std::vector<Question>> byLanguage;
        for (const auto& lang : kLanguages) {
            SCOPED_TRACE(lang + " " + key);
            const std::string* bank = store.text("TxtPreguntas/TxtPreguntas" + lang + "/" + key);
            ASSERT_NE(bank, nullptr);
            std::vector<Question> questions;
            int picturesAsked = 0, picturesOffered = 0;
            for (const auto& line : questionLines(*bank)) {
                std::string why;
                auto q = parse(line, why);
                ASSERT_TRUE(q) << why << ": " << line;
                EXPECT_LE(chars(q->text), kMaxQuestion) << line;
                if (q->type != "T3") {
                    for (const auto& o : q->options) EXPECT_LE(chars(o), kMaxOption) << o;
                }
                EXPECT_EQ(std::set<std::string>(q->options.begin(), q->options.end()).size(),
                          q->options.size())
                    << "repeated option: " << line;
                for (const auto& pic : q->pictures) {
                    EXPECT_TRUE(std::regex_match(pic, pictureName)) << pic;
                    std::vector<std::string> files{pic};
                    if (hasTextVariants(pic)) files = {pic, pic + " US", pic + " PR"};
                    for (const auto& f : files) {
                        EXPECT_TRUE(store.exists("imgPr&Op/" + f, eng::ResourceStore::Kind::Sprite))
                            << "missing picture " << f;
                    }
                }
                EXPECT_TRUE(seen.insert(lang + "|" + q->text + "|" + q->options[0]).second)
                    << "question twice in the phase: " << line;
                picturesAsked += q->type == "T2";
                picturesOffered += q->type == "T3";
                questions.push_back(*q);
            }
            EXPECT_GE(questions.size(), minimum);
            EXPECT_GE(picturesAsked, 2);
            EXPECT_GE(picturesOffered, 1);
            byLanguage.push_back(std::move(questions));
        }
        // Line n is the same question in every language.
        for (std::size_t l = 1; l < byLanguage.size(); ++l) {
            ASSERT_EQ(byLanguage[l].size(), byLanguage[0].size()) << kLanguages[l] << " " << key;
            for (std::size_t i = 0; i < byLanguage[0].size(); ++i) {
                const Question& a = byLanguage[0][i];
                const Question& b = byLanguage[l][i];
                SCOPED_TRACE(kLanguages[l] + " " + key + " line " + std::to_string(i + 1));
                EXPECT_EQ(b.type, a.type);
                EXPECT_EQ(b.pictures, a.pictures);
                EXPECT_EQ(b.options.size(), a.options.size());
            }
        }
    }
}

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
