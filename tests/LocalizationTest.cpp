#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTest.h"
#include "Scripts/Save.h"
#include "platform/services/Log.h"
#include "platform/services/ShownLanguage.h"
#include "platform/ui/Text.h"

namespace {

class Localization : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        dir.write("TxtIdiomas/TxtSpanish.txt", "txtHola;Hola\nA;B\nB;C\nA;X\nSolo\n");
        dir.write("TxtIdiomas/TxtEnglish.txt", "txtHola;Hello\n");
        dir.write("TxtIdiomas/TxtPortugues.txt", "txtHola;Olá\n");
    }
    eng::Text* text(EngineHarness& h, const std::string& name, eng::Node* parent = nullptr) {
        auto* t = h.engine().createNode(name, parent)->addComponent<eng::Text>();
        t->text = "designed";
        return t;
    }
    TempDir dir;
};

TEST_F(Localization, FirstStartTakesThePhoneLanguage) {
    struct Case {
        const char* phone;
        const char* expected;
    } cases[] = {{"pt", "Portugues"}, {"en", "English"}, {"fr", "Spanish"}, {"es", "Spanish"}};
    for (const auto& c : cases) {
        freshProcess();
        EngineHarness h(dir.path(), c.phone);
        auto* t = text(h, "txtHola");
        h.engine().createNode("Traducir")->addComponent<Traducir>();
        EXPECT_EQ(GameManagerGuardar::instance().idioma, c.expected) << c.phone;
        EXPECT_NE(t->text, "designed") << c.phone;
    }
}

TEST_F(Localization, AStoredLanguageIsKeptAndTheProfileLoadsOnce) {
    EngineHarness h(dir.path(), "pt");
    h.prefs().set("Datos", R"({"idioma":"English","vidas":4})");
    auto* t = text(h, "txtHola");
    h.engine().createNode("Traducir")->addComponent<Traducir>();
    EXPECT_EQ(GameManagerGuardar::instance().idioma, "English");
    EXPECT_EQ(GameManagerGuardar::instance().vidas, 4);
    EXPECT_EQ(t->text, "Hello");
    EXPECT_TRUE(GameManager::instance().yaCargoDatos);
    // The load happens once per process.
    GameManagerGuardar::instance().vidas = 9;
    Traducir::traducir->ReconocerIdiomaCel();
    EXPECT_EQ(GameManagerGuardar::instance().vidas, 9);
}

// The browser's page follows the language shown: the first one, then each change, never a
// repeat.
TEST_F(Localization, TheHostHearsTheLanguageShownAndEachChange) {
    static std::vector<std::string> heard;
    heard.clear();
    struct Restore {
        ~Restore() {
            eng::ShownLanguage::listen(nullptr);
            eng::ShownLanguage::set("");
        }
    } restore;
    eng::ShownLanguage::set("");
    eng::ShownLanguage::listen([](const std::string& code) { heard.push_back(code); });
    EngineHarness h(dir.path(), "pt");
    h.prefs().set("Datos", R"({"idioma":"English"})");
    h.engine().createNode("Traducir")->addComponent<Traducir>();
    GameManagerGuardar::instance().idioma = "Portugues";
    Traducir::AbrirTxtIdioma();
    Traducir::AbrirTxtIdioma();
    EXPECT_EQ(heard, (std::vector<std::string>{"en", "pt"}));
    EXPECT_EQ(eng::ShownLanguage::code(), "pt");
}

TEST_F(Localization, WordsChainThroughLaterLinesAndUnknownWordsStand) {
    EngineHarness h(dir.path());
    GameManagerGuardar::instance().idioma = "Spanish";
    Traducir::AbrirTxtIdioma();
    EXPECT_EQ(Traducir::TraducirPalabra("A"), "C");  // A->B, then B->C; A->X no longer matches
    EXPECT_EQ(Traducir::TraducirPalabra("B"), "C");
    EXPECT_EQ(Traducir::TraducirPalabra("Nada"), "Nada");
    EXPECT_EQ(Traducir::TraducirPalabra("Solo"), "Solo");  // a key without a translation
    EXPECT_EQ(Traducir::TraducirPalabra("txthola"), "txthola");
}

TEST_F(Localization, OnlyActiveTextsAreTranslatedAndLaterPassesFindThem) {
    EngineHarness h(dir.path(), "en");
    eng::Node* panel = h.engine().createNode("Panel");
    panel->setActive(false);
    auto* hidden = text(h, "txtHola", panel);
    auto* other = text(h, "txtOtro");
    h.engine().createNode("Traducir")->addComponent<Traducir>();
    EXPECT_EQ(hidden->text, "designed");
    EXPECT_EQ(other->text, "designed");
    panel->setActive(true);
    Traducir::TraducirTexto();
    EXPECT_EQ(hidden->text, "Hello");
}

TEST_F(Localization, ASecondComponentDestroysItselfAndScenesAreTranslatedOnce) {
    dir.write("scenes/A.json", R"({"roots": [{"name": "Loc", "components": [{"type": "Traducir"}]},
        {"name": "txtHola", "components": [{"type": "Text", "text": "designed"}]}]})");
    dir.write("scenes/B.json", R"({"roots": [{"name": "Loc", "components": [{"type": "Traducir"}]},
        {"name": "txtHola", "components": [{"type": "Text", "text": "designed"}]}]})");
    EngineHarness h(dir.path(), "pt");
    ASSERT_TRUE(h.engine().loadSceneNow("A"));
    eng::Node* survivor = h.find("Loc");
    h.frame();
    h.engine().loadScene("B");
    h.frame();
    h.frame();
    std::vector<eng::Node*> locs;
    h.engine().visitActive([&](eng::Node& n) {
        if (n.name == "Loc") locs.push_back(&n);
        return false;
    });
    ASSERT_EQ(locs.size(), 1u);
    EXPECT_EQ(locs[0], survivor);
    EXPECT_EQ(h.find("txtHola")->getComponent<eng::Text>()->text, "Olá");
}

TEST_F(Localization, AStrangeLanguageNameGivesWayToThePhonesLanguage) {
    for (const char* name :
         {"Klingon", "French", "", "english", "../../etc/passwd", "Spanish/../English"}) {
        freshProcess();
        EngineHarness h(dir.path(), "pt");
        eng::LogCapture log;
        h.prefs().set("Datos", std::string(R"({"idioma":")") + name + "\"}");
        auto* t = text(h, "txtHola");
        h.engine().createNode("Traducir")->addComponent<Traducir>();
        EXPECT_EQ(GameManagerGuardar::instance().idioma, "Portugues") << name;
        EXPECT_EQ(t->text, "Olá") << name;
        EXPECT_EQ(log.count("is not one of the game's"), 1) << name;
    }
}

TEST_F(Localization, AMissingTableTranslatesNothing) {
    std::filesystem::remove(dir.path() / "TxtIdiomas/TxtEnglish.txt");
    EngineHarness h(dir.path());
    eng::LogCapture log;
    h.prefs().set("Datos", R"({"idioma":"English"})");
    auto* t = text(h, "txtHola");
    h.engine().createNode("Traducir")->addComponent<Traducir>();
    EXPECT_EQ(GameManagerGuardar::instance().idioma, "English");
    EXPECT_EQ(t->text, "designed");
    EXPECT_EQ(Traducir::TraducirPalabra("txtHola"), "txtHola");
    EXPECT_TRUE(log.contains("no translation table"));
}

}  // namespace
