#include <gtest/gtest.h>

#include "QuizFixture.h"
#include "Scripts/Practica.h"
#include "Scripts/RegistroFallos.h"
#include "Scripts/cmdOpcion.h"
#include "platform/ui/Text.h"

namespace {

using eng::Node;

class MissedReview : public QuizFixture {
  protected:
    void SetUp() override {
        QuizFixture::SetUp();
        std::string bank, why;
        for (int i = 0; i < 12; ++i) {
            std::string n = std::to_string(i);
            bank += "T1;Pregunta " + n + ";Bien " + n + ";Mal a " + n + ";Mal b " + n + ";Mal c " +
                    n + "\n";
            why += "Porque " + n + "\n";
        }
        writeBank("F1_Nivel1", bank);
        writeExplanations("F1_Nivel1", why);
    }
    // Taps an option of the question on screen; the wrong one tapped is returned.
    std::string answer(bool right) {
        settle();
        Node* option = nullptr;
        for (const auto& o : quiz().cmdOpciones) {
            if ((o->name == "OpcionCorrecta") == right) option = o.get();
        }
        std::string shown = option->getComponentInChildren<eng::Text>(true)->text;
        option->getComponent<cmdOpcion>()->Tap();
        return shown;
    }
    void next() {
        h->advance(1.7);
        ASSERT_TRUE(h->tap("cmdSiguiente"));
    }
    std::vector<std::string> entryTexts() {
        std::vector<std::string> out;
        Node* list = h->find("EmerRepaso")->find("Tarjeta/Lista/Contenido");
        for (const auto& entry : list->children()) {
            std::string all;
            for (const auto& child : entry->children()) {
                if (auto* t = child->getComponent<eng::Text>()) all += t->text + " | ";
            }
            out.push_back(all);
        }
        return out;
    }
};

TEST_F(MissedReview, ListsAWrongAnswerAndATimeOutAndKeepsThemAcrossARestart) {
    play();
    std::string wrongQuestion = quiz().lineaCompleta[1];
    std::string tapped = answer(false);
    next();
    settle();
    std::string timedOutQuestion = quiz().lineaCompleta[1];
    timer().tiempo = 0.01f;
    h->frame();
    next();
    for (int i = 0; i < 5; ++i) {
        answer(true);
        if (i < 4) next();
    }
    h->advance(1.7);
    ASSERT_NE(h->find("EmerEtapaCompleta"), nullptr);
    ASSERT_TRUE(h->tap("cmdRepaso"));
    h->advance(0.4);
    ASSERT_NE(h->find("EmerRepaso"), nullptr);
    auto entries = entryTexts();
    ASSERT_EQ(entries.size(), 2u);
    std::string n = wrongQuestion.substr(9);
    EXPECT_EQ(entries[0], wrongQuestion + " | Tu respuesta: " + tapped +
                              " | Respuesta correcta: Bien " + n + " | Porque " + n + " | ");
    std::string m = timedOutQuestion.substr(9);
    EXPECT_EQ(entries[1], timedOutQuestion +
                              " | Tu respuesta: Tiempo agotado | Respuesta correcta: Bien " + m +
                              " | Porque " + m + " | ");
    EXPECT_FALSE(h->find("txtSinFallos"));
    // Both wait in the practice's first box, due today, and the review offers it.
    auto due = Practica::cargar().debidas(Practica::hoy());
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].caja, 1);
    EXPECT_NE(h->find("cmdPracticar"), nullptr);
    // Closing it leaves the level-complete popup as it was.
    ASSERT_TRUE(h->tap("cmdCerrarRepaso"));
    h->advance(0.4);
    EXPECT_EQ(h->find("EmerRepaso"), nullptr);
    EXPECT_NE(h->find("EmerEtapaCompleta"), nullptr);

    // A restart reads the same list from the stored profile; a new pass starts it empty.
    auto before = RegistroFallos::Leer("F1_Nivel1");
    ASSERT_EQ(before.size(), 2u);
    std::string datos = h->prefs().get("Datos"), fallos = h->prefs().get(RegistroFallos::kKey);
    h.reset();
    freshProcess();
    h = std::make_unique<EngineHarness>(dir.path() / "data");
    h->prefs().set("Datos", datos);
    h->prefs().set(RegistroFallos::kKey, fallos);
    ASSERT_TRUE(h->engine().loadSceneNow("Menu"));
    EXPECT_EQ(RegistroFallos::Leer("F1_Nivel1"), before);
    EXPECT_TRUE(RegistroFallos::Leer("F1_Nivel2").empty());
    ASSERT_TRUE(BotonEtapas::PrepararNivel("F1_Nivel1"));
    EXPECT_TRUE(RegistroFallos::Leer("F1_Nivel1").empty());
}

TEST_F(MissedReview, WithNothingMissedItSaysSoAndClosesBackToThePopup) {
    play();
    for (int i = 0; i < 5; ++i) {
        answer(true);
        if (i < 4) next();
    }
    h->advance(1.7);
    ASSERT_TRUE(h->tap("cmdRepaso"));
    h->advance(0.4);
    EXPECT_TRUE(entryTexts().empty());
    Node* none = h->find("txtSinFallos");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->getComponent<eng::Text>()->text,
              "No fallaste ninguna pregunta en esta partida");
    EXPECT_EQ(h->find("cmdPracticar"), nullptr);
    EXPECT_EQ(h->find("cmdCerrarRepaso")->rect.anchoredPosition.x, 0);
    ASSERT_TRUE(h->tap("cmdCerrarRepaso"));
    h->advance(0.4);
    EXPECT_NE(h->find("EmerEtapaCompleta"), nullptr);
}

// In the quiz scene and in the menus, where the bank is read by the review itself.
TEST_F(MissedReview, TheOutOfHeartsPopupOpensTheReviewToo) {
    GameManagerGuardar::instance().vidas = 1;
    play();
    std::string tapped = answer(false);
    h->advance(1.7);
    for (const char* scene : {"Juego", "Menu"}) {
        SCOPED_TRACE(scene);
        GameManager::instance().ofrecerRegaloCorazones = false;
        ASSERT_TRUE(h->engine().loadSceneNow(scene));
        h->advance(0.4);
        ASSERT_NE(h->find("EmerNoTienesCorazones"), nullptr);
        ASSERT_TRUE(h->tap("cmdRepaso"));
        h->advance(0.4);
        auto entries = entryTexts();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_NE(entries[0].find("Tu respuesta: " + tapped), std::string::npos) << entries[0];
    }
}

}  // namespace
