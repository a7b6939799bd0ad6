#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "DamagedFiles.h"
#include "EngineHarness.h"
#include "Scripts/Coleccionables.h"
#include "Scripts/Menu.h"
#include "checks/DataChecker.h"
#include "platform/services/ResourceStore.h"
#include "platform/services/TextTable.h"

namespace {

const std::vector<std::string> kLanguages{"Spanish", "English", "Portugues"};
constexpr const char* kRemoved = "(removed)";

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        out.push_back(text.substr(start, end - start));
    out.push_back(text.substr(start));
    return out;
}

std::string join(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
    return out;
}

std::string catalogue(const std::string& lang) {
    return Coleccionables::rutaCatalogo(lang) + ".txt";
}

TEST(ShippedCatalogues, FollowEveryCollectionRule) {
    eng::ResourceStore store{PROBETA_DATA_DIR};
    auto faults = DataChecker(store).checkCollectibleCatalogues();
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << listed(faults);
}

// The shipped catalogues and Spanish level tables (the collection's rules need all of it:
// its size, every challenge key, the level counts), with a stand-in picture for each key.
class DamagedCatalogues : public DamagedFiles {
  protected:
    void SetUp() override {
        const std::filesystem::path data(PROBETA_DATA_DIR);
        for (const auto& lang : kLanguages)
            files_[catalogue(lang)] = readFile(data / catalogue(lang));
        for (const auto& phase : Menu::fases()) {
            std::string table = Menu::rutaConstructor("Spanish", phase) + ".txt";
            files_[table] = readFile(data / table);
        }
        for (const auto& f : entries()) files_["imgColeccionables/" + f[1] + ".svg"] = "<svg/>";
    }

    std::vector<DataFault> found() override {
        TempDir dir;
        for (const auto& [path, content] : files_) {
            if (content != kRemoved) dir.write(path, content);
        }
        eng::ResourceStore store{dir.path()};
        return DataChecker(store).checkCollectibleCatalogues();
    }

    // The used lines of the intact Spanish catalogue, split into fields.
    std::vector<std::vector<std::string>> entries() {
        std::vector<std::vector<std::string>> out;
        for (const auto& line : split(file(catalogue("Spanish")))) {
            auto f = Coleccionables::camposLinea(line);
            if (!f.empty()) out.push_back(f);
        }
        return out;
    }
    std::vector<std::string> keysOfKind(const std::string& kind) {
        std::vector<std::string> out;
        for (const auto& f : entries()) {
            if ((f.size() > 6 ? f[6] : "") == kind) out.push_back(f[1]);
        }
        return out;
    }
    std::string field(const std::string& key, std::size_t index) {
        for (const auto& f : entries()) {
            if (f[1] == key) return f.size() > index ? f[index] : "";
        }
        return {};
    }

    int lineOf(const std::string& lang, const std::string& key) {
        auto lines = split(file(catalogue(lang)));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            auto f = Coleccionables::camposLinea(lines[i]);
            if (f.size() > 1 && f[1] == key) return static_cast<int>(i) + 1;
        }
        ADD_FAILURE() << "no " << key << " in " << lang;
        return 0;
    }
    // "file:line: " of a key's line.
    std::string at(const std::string& lang, const std::string& key) {
        return catalogue(lang) + ":" + std::to_string(lineOf(lang, key)) + ": ";
    }

    // Replaces the line of `key` (or drops it, with an empty replacement).
    template <class Edit>
    void editLine(const std::string& lang, const std::string& key, Edit edit) {
        auto lines = split(file(catalogue(lang)));
        int n = lineOf(lang, key);
        ASSERT_GT(n, 0);
        auto f = eng::TextTable::fields(eng::TextTable::trim(lines[n - 1]));
        edit(f);
        std::string line;
        for (std::size_t i = 0; i < f.size(); ++i) line += (i ? ";" : "") + f[i];
        if (f.empty()) {
            lines.erase(lines.begin() + (n - 1));
        } else {
            lines[n - 1] = line;
        }
        file(catalogue(lang)) = join(lines);
    }
    void setField(const std::string& lang, const std::string& key, std::size_t index,
                  const std::string& value) {
        editLine(lang, key, [&](std::vector<std::string>& f) {
            if (f.size() <= index) f.resize(index + 1);
            f[index] = value;
        });
    }
    void setEverywhere(const std::string& key, std::size_t index, const std::string& value) {
        for (const auto& lang : kLanguages) setField(lang, key, index, value);
    }
    void drop(const std::string& lang, const std::string& key) {
        editLine(lang, key, [](std::vector<std::string>& f) { f.clear(); });
    }
    void dropEverywhere(const std::string& key) {
        for (const auto& lang : kLanguages) drop(lang, key);
    }
};

TEST_F(DamagedCatalogues, EveryRuleFindsItsFault) {
    auto intact = found();
    ASSERT_TRUE(intact.empty()) << listed(intact);
    const std::string es = catalogue("Spanish"), en = catalogue("English");
    const std::string key = "MORTERO";  // a plain challenge key
    const std::string target = field(key, 5);
    const std::string later = entries().back()[1];
    const std::string video5 = [&] {
        for (const auto& k : keysOfKind("Ver anuncio")) {
            if (field(k, 5) == "5") return k;
        }
        return std::string();
    }();
    const auto purchases = keysOfKind("Comprar");
    const std::vector<Damage> cases{
        {"a missing catalogue", [&] { file(en) = kRemoved; }, en + ": no collectible catalogue"},
        {"a line of three fields",
         [&] { editLine("Portugues", key, [](auto& f) { f.resize(3); }); },
         at("Portugues", key) + "a collectible line needs code;key;name;challenge;information"},
        {"a target that is no whole number", [&] { setField("English", key, 5, "3a"); },
         at("English", key) + key + ": target '3a' is not a whole number above 0"},
        {"a target of 0", [&] { setEverywhere(key, 5, "0"); },
         at("Spanish", key) + key + ": target '0' is not a whole number above 0"},
        {"an unknown code", [&] { setEverywhere(key, 0, "Q"); }, key + ": unknown code Q"},
        {"an unknown kind", [&] { setEverywhere(key, 6, "Regalar"); },
         key + ": unknown kind Regalar"},
        {"a long name", [&] { setField("Spanish", key, 2, std::string(29, 'a')); },
         key + ": a name of 29 characters, more than 28"},
        {"a long challenge",
         [&] { setField("English", key, 3, "Answer " + target + " " + std::string(100, 'a')); },
         key + ": a challenge of "},
        {"a long information text",
         [&] { setField("Portugues", key, 4, "Um. Dois. " + std::string(411, 'a')); },
         key + ": an information text of 421 characters, more than 420"},
        {"one sentence of information", [&] { setField("Portugues", key, 4, "Uma frase só."); },
         at("Portugues", key) + key + ": the information text has 1 sentences, not two or three"},
        {"a challenge without its target", [&] { setField("English", key, 3, "Answer them."); },
         at("English", key) + key + ": the challenge does not say its target " + target},
        {"a single time said as another count",
         [&] { setField("Portugues", "KITASATO", 3, "Complete 2 níveis."); },
         at("Portugues", "KITASATO") + "KITASATO: the challenge does not say its target 1"},
        {"five said as one", [&] { setField("English", video5, 3, "Watch a video."); },
         at("English", video5) + video5 + ": the challenge does not say its target 5"},
        {"five said as two", [&] { setField("Spanish", video5, 3, "Mira 2 videos."); },
         at("Spanish", video5) + video5 + ": the challenge does not say its target 5"},
        {"another key in one language", [&] { setField("English", key, 1, "OTRA"); },
         at("English", key) + "OTRA: the Spanish catalogue has " + key + " here"},
        {"another code in one language", [&] { setField("Portugues", key, 0, "Q"); },
         key + ": code Q, Spanish " + field(key, 0)},
        {"another target in one language", [&] { setField("English", key, 5, "999"); },
         key + ": target 999, Spanish " + target},
        {"another kind in one language", [&] { setField("Portugues", video5, 6, ""); },
         video5 + ": kind '', Spanish 'Ver anuncio'"},
        {"a line missing in one language", [&] { drop("English", later); },
         en + ": no line for " + later},
        {"a key twice", [&] { setField("Spanish", later, 1, key); },
         at("Spanish", later) + key + " again (line " + std::to_string(lineOf("Spanish", key)) +
             ")"},
        {"ten collectibles",
         [&] {
             for (std::size_t i = 10; i < entries().size();) dropEverywhere(entries()[i][1]);
         },
         es + ": 10 collectibles, fewer than 56"},
        {"no collectible of a code",
         [&] {
             for (const auto& f : entries()) {
                 if (f[0] == "M") setEverywhere(f[1], 0, "C");
             }
         },
         es + ": code M: 0 collectibles, fewer than 4"},
        {"a challenge key missing", [&] { dropEverywhere(key); },
         es + ": no collectible " + key + ", which a challenge counts"},
        {"no collectible for five videos", [&] { setEverywhere(video5, 5, "4"); },
         es + ": no Ver anuncio collectible for 5 videos"},
        {"two purchases",
         [&] {
             for (std::size_t i = 2; i < purchases.size(); ++i) setEverywhere(purchases[i], 6, "");
         },
         es + ": 2 Comprar collectibles, fewer than 3"},
        {"a plain collectible no challenge feeds", [&] { setEverywhere(purchases[0], 6, ""); },
         at("Spanish", purchases[0]) + purchases[0] + ": no challenge gives it progress"},
        {"a purchase a challenge feeds", [&] { setEverywhere(key, 6, "Comprar"); },
         key + ": Comprar, but a challenge would overwrite its progress"},
        {"no price for three phases of play",
         [&] { setEverywhere("EMBUDO DE DECANTACION", 5, "500"); },
         es + ": no Comprar price for 3 phases of"},
        {"a target the game sets otherwise", [&] { setEverywhere("FENOLFTALEINA", 5, "999"); },
         "FENOLFTALEINA: target 999, the game sets "},
        {"a target above what a game gives", [&] { setEverywhere("MECHERO BUNSEN", 5, "999"); },
         "MECHERO BUNSEN: target 999, above the "},
        {"a phase with a level less",
         [&] {
             auto& table = file(Menu::rutaConstructor("Spanish", "Fase1") + ".txt");
             auto lines = split(table);
             lines.erase(lines.begin() + 1);
             table = join(lines);
         },
         "BALON DE DESTILACION: target " + field("BALON DE DESTILACION", 5) + ", the game sets "},
        {"the rated collectible of another kind", [&] { setEverywhere("BALANZA TECNICA", 6, ""); },
         "BALANZA TECNICA: kind '', not Calificar juego"},
        {"a picture missing", [&] { file("imgColeccionables/" + key + ".svg") = kRemoved; },
         "imgColeccionables/" + key + ".svg: no picture for " + key},
    };
    expectEachFound(cases);
}

}  // namespace
