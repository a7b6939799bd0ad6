#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GameTest.h"
#include "Scripts/BotonEtapas.h"
#include "platform/services/TextTable.h"
#include "platform/ui/Text.h"

namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> table(const std::string& language) {
    std::ifstream in(fs::path(PROBETA_DATA_DIR) / "TxtIdiomas" / ("Txt" + language + ".txt"));
    std::stringstream text;
    text << in.rdbuf();
    std::map<std::string, std::string> entries;
    for (const auto& line : eng::TextTable::lines(text.str())) {
        auto f = eng::TextTable::fields(line);
        if (f.size() >= 2) entries.emplace(f[0], f[1]);
    }
    return entries;
}

// The shipped scenes and templates, as resource paths ("scenes/Menu", "Emergentes/EmerSalir").
std::vector<std::string> shippedTrees() {
    std::vector<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(PROBETA_DATA_DIR)) {
        if (entry.path().extension() != ".json" || entry.path().filename() == "settings.json") {
            continue;
        }
        paths.push_back(
            fs::relative(entry.path(), PROBETA_DATA_DIR).replace_extension().generic_string());
    }
    return paths;
}

// Shows every hidden node under `node`, as the game shows panels later.
void showAll(eng::Node& node) {
    if (!node.activeSelf()) node.setActive(true);
    for (const auto& child : node.children()) showAll(*child);
}

struct Language {
    const char* name;
    const char* phone;
};

class TranslatedScreens : public GameTest, public testing::WithParamInterface<Language> {
  protected:
    // Spanish texts that this language translates into something else.
    std::map<std::string, std::string> untranslated() const {
        const auto spanish = table("Spanish");
        const auto other = table(GetParam().name);
        std::map<std::string, std::string> sources;  // Spanish text -> key
        for (const auto& [key, text] : spanish) {
            auto it = other.find(key);
            if (it != other.end() && it->second != text) sources.emplace(text, key);
        }
        return sources;
    }

    // Every visible text under `root` (or on screen) that is still the Spanish source.
    std::vector<std::string> spanishLeft(EngineHarness& h, eng::Node* root = nullptr) const {
        const auto sources = untranslated();
        std::vector<eng::Text*> texts;
        if (root) {
            root->getComponentsInChildren<eng::Text>(texts, false);
        } else {
            texts = h.engine().findComponents<eng::Text>();
        }
        std::vector<std::string> found;
        for (eng::Text* t : texts) {
            auto it = sources.find(t->text);
            if (it != sources.end()) {
                found.push_back(t->node().path() + " shows \"" + t->text + "\" (" + it->second +
                                ")");
            }
        }
        return found;
    }
};

TEST_P(TranslatedScreens, NoSceneOrTemplateShowsASpanishSourceText) {
    int checked = 0;
    for (const std::string& path : shippedTrees()) {
        SCOPED_TRACE(path);
        freshProcess();
        EngineHarness h(PROBETA_DATA_DIR, GetParam().phone);
        ASSERT_TRUE(h.engine().loadSceneNow("Menu"));
        eng::Node* root = nullptr;
        if (path.rfind("scenes/", 0) == 0) {
            const std::string scene = path.substr(7);
            ASSERT_TRUE(BotonEtapas::PrepararNivel("F1_Nivel1"));  // Etapas and Juego need one
            h.engine().loadScene(scene);
        } else {
            h.frames(2);
            root = h.engine().instantiate(path, h.find("Canvas"));
            ASSERT_NE(root, nullptr);
        }
        h.advance(0.5);  // starts, opening banners, panels shown by progress
        for (const auto& line : spanishLeft(h, root)) ADD_FAILURE() << line;
        // Then what appears later: every hidden panel shown (components the showing wakes may
        // hide some again in the next frame, so look at once).
        if (root) {
            showAll(*root);
        } else {
            for (const auto& r : h.engine().sceneRoots()) showAll(*r);
        }
        for (const auto& line : spanishLeft(h, root)) ADD_FAILURE() << "shown later: " << line;
        ++checked;
    }
    EXPECT_GT(checked, 10);
}

TEST_P(TranslatedScreens, TheLogoShownHasItsSubtitleInTheLanguage) {
    EngineHarness h(PROBETA_DATA_DIR, GetParam().phone);
    ASSERT_TRUE(h.engine().loadSceneNow("Menu"));
    h.frames(2);
    std::vector<std::string> shown;
    for (const char* logo : {"Logo1", "Logo2"}) {
        if (eng::Node* node = h.find(logo)) {
            shown.push_back(node->child(1)->getComponent<eng::Text>()->text);
        }
    }
    EXPECT_EQ(shown, std::vector<std::string>{table(GetParam().name).at("txtSubtitulo")});
}

struct InfoLineCase {
    const char* phone;
    const char* line;
    const char* cardLevel;   // the result card's level after the answer
    const char* cardPoints;  // and its points
};

class QuizInfoLine : public GameTest, public testing::WithParamInterface<InfoLineCase> {};

// The quiz's info line says what its tile code means: the level and its right answers; the
// result card of a right answer says it in the same words, with the answer counted.
TEST_P(QuizInfoLine, NamesTheLevelAndItsPointsInWords) {
    const InfoLineCase& c = GetParam();
    EngineHarness h(PROBETA_DATA_DIR, c.phone);
    ASSERT_TRUE(h.engine().loadSceneNow("Menu"));
    ASSERT_TRUE(BotonEtapas::PrepararNivel("F1_Nivel2"));
    GameManager::instance().dicNiveles.update("F1_Nivel2",
                                              [](ClaseNiveles& l) { l.puntosActuales = 2; });
    ASSERT_TRUE(h.engine().loadSceneNow("Juego"));
    h.frames(2);
    EXPECT_EQ(h.find("Informacion")->getComponentInChildren<eng::Text>()->text, c.line);
    h.advance(4);
    ASSERT_TRUE(h.tap("OpcionCorrecta"));
    h.advance(1.7);
    eng::Node* card = h.find("EmerPrCorrecta");
    ASSERT_NE(card, nullptr);
    auto textOf = [&](const char* name) {
        eng::Node* n = card->find(std::string("Contenido/") + name);
        return n ? n->getComponent<eng::Text>()->text : std::string("(none)");
    };
    EXPECT_EQ(textOf("txtNivel"), c.cardLevel);
    EXPECT_EQ(textOf("txtNivelNum"), c.cardPoints);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, QuizInfoLine,
    testing::Values(InfoLineCase{"es", "Nivel He · 2/5 aciertos", "Nivel He", "3/5 aciertos"},
                    InfoLineCase{"en", "Level He · 2/5 correct", "Level He", "3/5 correct"},
                    InfoLineCase{"pt", "Nível He · 2/5 acertos", "Nível He", "3/5 acertos"}),
    [](const auto& info) { return std::string(info.param.phone); });

INSTANTIATE_TEST_SUITE_P(Languages, TranslatedScreens,
                         testing::Values(Language{"English", "en"}, Language{"Portugues", "pt"}),
                         [](const testing::TestParamInfo<Language>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
