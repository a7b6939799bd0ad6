#include <gtest/gtest.h>

#include <map>
#include <set>

#include "GameTest.h"
#include "Scripts/Menu.h"
#include "platform/services/Log.h"
#include "platform/services/ResourceStore.h"
#include "platform/services/TextTable.h"

namespace {

const std::vector<std::string> kLanguages{"Spanish", "English", "Portugues"};

std::string load(eng::ResourceStore& store, const std::string& path) {
    const std::string* t = store.text(path);
    EXPECT_NE(t, nullptr) << path;
    return t ? *t : std::string();
}

std::vector<std::vector<std::string>> rows(const std::string& text) {
    std::vector<std::vector<std::string>> out;
    for (const auto& line : eng::TextTable::lines(text)) {
        if (line.empty()) continue;
        out.push_back(eng::TextTable::fields(line));
    }
    return out;
}

class GameData : public GameTest {
  protected:
    eng::ResourceStore store{PROBETA_DATA_DIR};
};

TEST_F(GameData, ConstructorTablesAgreeAcrossLanguages) {
    for (const auto& fase : Menu::fases()) {
        auto reference = rows(load(store, Menu::rutaConstructor("Spanish", fase)));
        ASSERT_EQ(reference.size(), 9u) << fase;
        std::set<std::string> labels;
        const char* difficulty[] = {"Facil",      "Facil",   "Facil",   "Intermedio", "Intermedio",
                                    "Intermedio", "Dificil", "Dificil", "Dificil"};
        const char* limit[] = {"5", "5", "5", "6", "6", "6", "8", "8", "8"};
        for (std::size_t i = 0; i < reference.size(); ++i) {
            const auto& r = reference[i];
            ASSERT_EQ(r.size(), 4u) << fase << " line " << i + 1;
            EXPECT_EQ(r[0], "F" + fase.substr(4) + "_Nivel" + std::to_string(i + 1));
            EXPECT_EQ(r[2], limit[i]);
            EXPECT_EQ(r[3], difficulty[i]);
            EXPECT_TRUE(labels.insert(r[1]).second) << "label twice in " << fase << ": " << r[1];
        }
        for (const auto& lang : kLanguages) {
            // Labels too: a language change must not make a finished level count twice.
            EXPECT_EQ(rows(load(store, Menu::rutaConstructor(lang, fase))), reference)
                << lang << " " << fase;
        }
    }
}

TEST_F(GameData, TranslationTablesHoldTheSameKeys) {
    std::map<std::string, std::vector<std::string>> keys;
    for (const auto& lang : kLanguages) {
        std::string text = load(store, "TxtIdiomas/Txt" + lang);
        EXPECT_EQ(text.find('\r'), std::string::npos) << lang;
        for (const auto& r : rows(text)) {
            ASSERT_GE(r.size(), 2u) << lang << ": " << r[0];
            EXPECT_FALSE(r[1].empty()) << lang << ": " << r[0];
            keys[lang].push_back(r[0]);
        }
    }
    EXPECT_EQ(keys["English"], keys["Spanish"]);
    EXPECT_EQ(keys["Portugues"], keys["Spanish"]);
    for (const char* source : {"No tienes suficientes corazones", "No tienes suficientes monedas",
                               "Ver", "Coleccionables", "Tiempo agotado", "Niveles", "Errores",
                               "Espera un minuto", "Comprar", "Calificar"}) {
        EXPECT_NE(std::find(keys["Spanish"].begin(), keys["Spanish"].end(), source),
                  keys["Spanish"].end())
            << source;
    }
}

}  // namespace
