#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "Scripts/Coleccionables.h"
#include "Scripts/Menu.h"
#include "platform/services/TextTable.h"

namespace {

const std::vector<std::string> kLanguages{"Spanish", "English", "Portugues"};
const std::set<std::string> kCodes{"C", "P", "E", "IF", "IM", "S", "M"};
const std::set<std::string> kKinds{"", "Ver anuncio", "Comprar", "Calificar juego"};
// What the popups hold without spilling: the title line, the locked popup's challenge box.
constexpr std::size_t kMaxName = 28;
constexpr std::size_t kMaxChallenge = 100;
constexpr std::size_t kMaxInfo = 420;

std::string file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::size_t chars(const std::string& s) {
    return static_cast<std::size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

struct Line {
    std::string code, key, name, challenge, info, kind;
    int target = 0;
};

std::vector<Line> catalogue(const std::string& language) {
    std::filesystem::path dir(PROBETA_DATA_DIR);
    std::string text = file(dir / (Coleccionables::rutaCatalogo(language) + ".txt"));
    std::vector<Line> out;
    for (const auto& raw : eng::TextTable::lines(text)) {
        auto f = Coleccionables::camposLinea(raw);
        if (f.empty()) continue;
        Line l{f[0], f[1], f[2], f[3], f[4], f.size() > 6 ? f[6] : "", 0};
        l.target = f.size() > 5 && !f[5].empty() ? std::stoi(f[5]) : 0;
        out.push_back(l);
    }
    return out;
}

// Level counts of the game: all levels, per phase, per difficulty; points to finish a phase.
struct Levels {
    int total = 0;
    std::map<std::string, int> perPhase, perDifficulty, pointsPerPhase;
};

Levels levels() {
    Levels out;
    std::filesystem::path dir(PROBETA_DATA_DIR);
    for (const auto& fase : Menu::fases()) {
        std::string text = file(dir / (Menu::rutaConstructor("Spanish", fase) + ".txt"));
        for (const auto& raw : eng::TextTable::lines(text)) {
            auto f = eng::TextTable::fields(eng::TextTable::trim(raw));
            if (f.size() < 4) continue;
            ++out.total;
            ++out.perPhase[fase];
            ++out.perDifficulty[f[3]];
            out.pointsPerPhase[fase] += std::stoi(f[2]);
        }
    }
    return out;
}

class CollectibleCatalogues : public testing::Test {
  protected:
    std::map<std::string, std::vector<Line>> tables{{"Spanish", catalogue("Spanish")},
                                                    {"English", catalogue("English")},
                                                    {"Portugues", catalogue("Portugues")}};
    const std::vector<Line>& spanish() { return tables["Spanish"]; }
};

TEST_F(CollectibleCatalogues, AreParallelAndHoldEveryChallengeKey) {
    const auto& es = spanish();
    ASSERT_GE(es.size(), 56u);
    for (const auto& lang : kLanguages) {
        SCOPED_TRACE(lang);
        const auto& t = tables[lang];
        ASSERT_EQ(t.size(), es.size());
        for (std::size_t i = 0; i < t.size(); ++i) {
            SCOPED_TRACE(es[i].key);
            EXPECT_EQ(t[i].key, es[i].key);
            EXPECT_EQ(t[i].code, es[i].code);
            EXPECT_EQ(t[i].target, es[i].target);
            EXPECT_EQ(t[i].kind, es[i].kind);
        }
    }
    std::set<std::string> keys;
    std::map<std::string, int> perCode;
    for (const auto& l : es) {
        EXPECT_TRUE(keys.insert(l.key).second) << "twice: " << l.key;
        EXPECT_TRUE(kCodes.count(l.code)) << l.key << " code " << l.code;
        EXPECT_TRUE(kKinds.count(l.kind)) << l.key << " kind " << l.kind;
        ++perCode[l.code];
    }
    for (const auto& code : kCodes) EXPECT_GE(perCode[code], 4) << code;
    for (const auto& key : Coleccionables::clavesDesafios()) EXPECT_TRUE(keys.count(key)) << key;
}

TEST_F(CollectibleCatalogues, SpecialKindsAndTargetsAreReachable) {
    const Levels lv = levels();
    const int others = static_cast<int>(spanish().size()) - 1;
    std::set<std::string> table(Coleccionables::clavesDesafios().begin(),
                                Coleccionables::clavesDesafios().end());
    // Targets the game sets, and the ceilings of the counts a whole game can give.
    const std::map<std::string, int> exact{
        {"MALLA BESTUR", others},
        {"FENOLFTALEINA", lv.total},
        {"SERPENTIN", lv.total},
        {"BALON DE DESTILACION", lv.perPhase.at("Fase1")},
        {"PINZAS PARA CRISOLES", lv.perPhase.at("Fase1")},
        {"CRISOLES DE PLACA DE VIDRIO FILTRANTE", lv.perPhase.at("Fase2")},
        {"BANOS DE AGUA", lv.perPhase.at("Fase2")},
        {"BURETA GRADUADA", lv.perPhase.at("Fase3")},
        {"PLANCHAS DE CALENTAMIENTO", lv.perPhase.at("Fase3")},
        {"PAPEL DE FILTRO CUALITATIVO", lv.perPhase.at("Fase4")},
        {"AMARILLO DE METILO", lv.perPhase.at("Fase4")}};
    const std::map<std::string, int> ceiling{
        {"KITASATO", lv.total},
        {"BALANZA ANALITICA", lv.total},
        {"PIPETA VOLUMETRICA", lv.total},
        {"CRISTALIZADOR", lv.total},
        {"HIDROXIDO DE SODIO", lv.total},
        {"ACETONA", lv.total},
        {"MECHERO BUNSEN", lv.perDifficulty.at("Facil")},
        {"MEDIDOR DE PH O PEACHIMETRO", lv.perDifficulty.at("Intermedio")},
        {"HIDROXIDO AMONICO", lv.perDifficulty.at("Dificil")},
        // Collected before the set is complete, which needs every one of them.
        {"FRASCO LAVADOR O PISETA", others - 3},
        {"CRISOLES", others - 3},
        {"VASO DE PRECIPITADOS", others - 3}};
    std::multiset<int> videos;
    int purchases = 0;
    for (const auto& l : spanish()) {
        SCOPED_TRACE(l.key);
        EXPECT_GT(l.target, 0);
        if (l.kind == "Ver anuncio") videos.insert(l.target);
        if (l.kind == "Comprar") ++purchases;
        if (l.kind == "Ver anuncio" || l.kind == "Comprar") {
            EXPECT_FALSE(table.count(l.key)) << "the evaluation would overwrite its progress";
            continue;
        }
        // Anything else moves only through the evaluation.
        ASSERT_TRUE(table.count(l.key)) << "no challenge gives it progress";
        if (auto e = exact.find(l.key); e != exact.end()) {
            EXPECT_EQ(l.target, e->second);
        }
        if (auto c = ceiling.find(l.key); c != ceiling.end()) {
            EXPECT_LE(l.target, c->second);
        }
    }
    for (int n : {1, 3, 5}) EXPECT_TRUE(videos.count(n)) << n << " videos";
    EXPECT_GE(purchases, 3);
    const Line& balance = *std::find_if(spanish().begin(), spanish().end(),
                                        [](const Line& l) { return l.key == "BALANZA TECNICA"; });
    EXPECT_EQ(balance.kind, "Calificar juego");
    EXPECT_EQ(balance.target, 1);
}

// The dear purchases wait for one, three and six phases of play. A phase pays each answer
// that does not finish a level with the clock's seconds plus 3, and 50 for the one that does;
// a player answering with 10 s left earns 13 an answer. A phase is the mean of the four.
TEST_F(CollectibleCatalogues, PurchasePricesStepThroughOneThreeAndSixPhasesOfCoins) {
    const Levels lv = levels();
    int points = 0;
    for (const auto& [fase, n] : lv.pointsPerPhase) points += n;
    const int phase =
        ((points - lv.total) * 13 + lv.total * 50) / static_cast<int>(lv.perPhase.size());
    std::vector<int> prices;
    for (const auto& l : spanish()) {
        if (l.kind == "Comprar") prices.push_back(l.target);
    }
    ASSERT_FALSE(prices.empty());
    for (int phases : {1, 3, 6}) {
        EXPECT_TRUE(
            std::any_of(prices.begin(), prices.end(),
                        [&](int p) { return p > (phases - 1) * phase && p <= phases * phase; }))
            << "no price for " << phases << " phases of " << phase << " coins";
    }
    EXPECT_LE(*std::max_element(prices.begin(), prices.end()), 6 * phase);
}

TEST_F(CollectibleCatalogues, TextsSayTheTargetFitThePopupsAndEveryKeyHasAPicture) {
    std::filesystem::path pictures = std::filesystem::path(PROBETA_DATA_DIR) / "imgColeccionables";
    std::regex sentenceEnd(R"([.!?](\s|$))");
    for (const auto& lang : kLanguages) {
        for (const auto& l : tables[lang]) {
            SCOPED_TRACE(lang + " " + l.key);
            EXPECT_LE(chars(l.name), kMaxName);
            EXPECT_LE(chars(l.challenge), kMaxChallenge);
            EXPECT_LE(chars(l.info), kMaxInfo);
            auto sentences =
                std::distance(std::sregex_iterator(l.info.begin(), l.info.end(), sentenceEnd),
                              std::sregex_iterator());
            EXPECT_TRUE(sentences == 2 || sentences == 3) << sentences << " sentences";
            if (l.kind != "Calificar juego") {
                std::regex number("(^|\\D)" + std::to_string(l.target) + "(\\D|$)");
                EXPECT_TRUE(std::regex_search(l.challenge, number)) << l.challenge;
            }
        }
    }
    for (const auto& l : spanish()) {
        EXPECT_TRUE(std::filesystem::exists(pictures / (l.key + ".svg"))) << l.key;
    }
}

}  // namespace
