#include <gtest/gtest.h>

#include <map>
#include <set>

#include "QuizFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using eng::Node;

std::string bankOf(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) {
        text += "T1;Pregunta numero " + std::to_string(i) + ";Bien;Mal uno;Mal dos;Mal tres\n";
    }
    return text;
}

std::vector<std::string> optionTexts(ArmadoPreguntas& quiz) {
    std::vector<std::string> out;
    for (const auto& o : quiz.cmdOpciones) {
        out.push_back(o->getComponentInChildren<eng::Text>(true)->text);
    }
    return out;
}

class QuestionSelection : public QuizFixture {};

TEST_F(QuestionSelection, ABankOfLimitPlusFiveNeverRepeatsRecentOrDoneQuestions) {
    writeBank("F1_Nivel1", bankOf(10));  // limit 5
    play();
    auto& q = quiz();
    for (int pass = 0; pass < 40; ++pass) {
        editLevel([&](ClaseNiveles& l) { l.preguntasHechas.clear(); });
        for (int answer = 0; answer < 5; ++answer) {
            std::vector<int> recentBefore = level().preguntasRecientes;
            q.MostrarPregunta();
            int drawn = q.numPregunta;
            // The window before the draw held the previous five shown.
            EXPECT_EQ(std::count(recentBefore.begin(), recentBefore.end(), drawn), 0);
            EXPECT_EQ(
                std::count(level().preguntasHechas.begin(), level().preguntasHechas.end(), drawn),
                0);
            editLevel(
                [&](ClaseNiveles& l) { l.preguntasHechas.push_back(drawn); });  // answered right
            h->frame();
        }
        EXPECT_LE(level().preguntasRecientes.size(), 5u);
    }
}

TEST_F(QuestionSelection, AnExhaustedBankStillDrawsAndNeverHangs) {
    writeBank("F1_Nivel1", bankOf(3));
    play();
    editLevel([](ClaseNiveles& l) {
        l.preguntasHechas = {0, 1};
        l.preguntasRecientes = {2};
    });
    quiz().MostrarPregunta();
    EXPECT_EQ(quiz().numPregunta, 2);  // the only one not done
    editLevel([&](ClaseNiveles& l) { l.preguntasHechas = {0, 1, 2}; });
    quiz().MostrarPregunta();
    EXPECT_FALSE(quiz().cmdOpciones.empty());
}

TEST_F(QuestionSelection, WindowsLineEndsAndShortLinesGiveTheSameQuestions) {
    writeBank("F1_Nivel1", "T1;Uno largo;A;B;C;D\r\n\r\nnota\r\nT1;Dos largo;A;B;C;D\r\n");
    play();
    EXPECT_EQ(quiz().listaPreguntas,
              (std::vector<std::string>{"T1;Uno largo;A;B;C;D", "T1;Dos largo;A;B;C;D"}));
}

TEST_F(QuestionSelection, CorrectOptionLandsAnywhereWithEqualChance) {
    writeBank("F1_Nivel1", bankOf(10));
    play();
    std::map<int, int> counts;
    const int draws = 2000;
    for (int i = 0; i < draws; ++i) {
        editLevel([&](ClaseNiveles& l) { l.preguntasRecientes.clear(); });
        quiz().MostrarPregunta();
        counts[quiz().intOpCorrecta] += 1;
        auto texts = optionTexts(quiz());
        ASSERT_EQ(texts[static_cast<std::size_t>(quiz().intOpCorrecta)], "Bien");
        // The wrong answers keep the bank's order around it.
        texts.erase(texts.begin() + quiz().intOpCorrecta);
        ASSERT_EQ(texts, (std::vector<std::string>{"Mal uno", "Mal dos", "Mal tres"}));
        h->frame();
    }
    ASSERT_EQ(counts.size(), 4u);
    for (const auto& [position, n] : counts) {
        EXPECT_NEAR(n, draws / 4, draws / 4 * 0.2) << "position " << position;
    }
}

TEST_F(QuestionSelection, EmptyFieldsTrailingAndInTheMiddle) {
    writeBank("F1_Nivel1", "T1;Pregunta con cola;Bien;Mal1;Mal2;Mal3;;\n");
    play();
    EXPECT_EQ(quiz().cmdOpciones.size(), 4u);
    writeBank("F1_Nivel2", "T1;Pregunta con hueco;Bien;Mal1;;Mal3;Mal4\n");
    freshProcess();
    play("F1_Nivel2");
    // Four filled fields, four options: the gap gives a blank one and the last wrong is lost.
    auto texts = optionTexts(quiz());
    ASSERT_EQ(texts.size(), 4u);
    texts.erase(texts.begin() + quiz().intOpCorrecta);
    EXPECT_EQ(texts, (std::vector<std::string>{"Mal1", "", "Mal3"}));
}

TEST_F(QuestionSelection, PictureVariantsFollowTheLanguage) {
    writeBank("F1_Nivel1", bankOf(10));
    play();
    struct Case {
        const char* idioma;
        const char* picture;
        const char* expected;
    } cases[] = {
        {"English", "lab 75", "lab 75 US"}, {"Portugues", "lab 75", "lab 75 PR"},
        {"Spanish", "lab 75", "lab 75"},    {"English", "lab 57", "lab 57"},
        {"English", "lab 055", "lab 055"},  {"Portugues", "lab 116 x", "lab 116 x PR"},
        {"English", "lab", "lab"},
    };
    for (const auto& c : cases) {
        GameManagerGuardar::instance().idioma = c.idioma;
        EXPECT_EQ(quiz().ImgIdiomas(c.picture), c.expected) << c.idioma << " " << c.picture;
    }
}

TEST_F(QuestionSelection, PictureOptionsGetTheirVariantsAndOneCorrectOption) {
    writeBank("F1_Nivel1", "T3;Which shows the right reading;lab 55;lab 2;lab 3;lab 4\n",
              "English");
    play("F1_Nivel1", "en");
    settle();
    std::set<std::string> sprites;
    int correct = 0;
    for (const auto& o : quiz().cmdOpciones) {
        sprites.insert(o->child(0)->getComponent<eng::Image>()->sprite);
        correct += o->name == "OpcionCorrecta";
        EXPECT_EQ(o->parent(), h->find("Tablero3")->child(1));
    }
    EXPECT_EQ(correct, 1);
    EXPECT_EQ(sprites, (std::set<std::string>{"imgPr&Op/lab 55 US", "imgPr&Op/lab 2",
                                              "imgPr&Op/lab 3", "imgPr&Op/lab 4"}));
}

TEST_F(QuestionSelection, OptionsAppearOneByOneAndANewQuestionEndsTheReveal) {
    writeBank("F1_Nivel1", bankOf(10));
    play();
    h->advance(1.2);
    quiz().MostrarPregunta();
    Node* holder = h->find("Tablero1")->child(1);
    h->frame();
    EXPECT_EQ(holder->childCount(), 1);
    h->advance(0.21);
    EXPECT_EQ(holder->childCount(), 2);
    quiz().MostrarPregunta();  // halfway through the reveal
    h->advance(1.0);
    EXPECT_EQ(holder->childCount(), 4);
    int named = 0;
    h->engine().visitActive([&](Node& n) {
        named += n.name == "OpcionCorrecta";
        return false;
    });
    EXPECT_EQ(named, 1);
}

TEST_F(QuestionSelection, TextOptionsOfAQuestionShareOneTypeSize) {
    const std::string longText =
        "Un recipiente de vidrio resistente al calor con graduaciones aproximadas";
    struct Case {
        const char* what;
        std::string line;
        bool shrunk;
    } cases[] = {
        {"a long right answer", "T1;Pregunta;" + longText + ";Pipeta;Bureta;Probeta\n", true},
        {"a long wrong answer", "T1;Pregunta;Vaso;Pipeta;" + longText + ";Probeta\n", true},
        {"short answers", "T1;Pregunta;Vaso;Pipeta;Bureta;Probeta\n", false},
        {"a picture question", "T2;foto;Pregunta;" + longText + ";Pipeta;Bureta;Probeta\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshProcess();
        writeBank("F1_Nivel1", c.line);
        play();
        settle();
        h->engine().updateLayout();
        std::set<float> drawn;
        for (const auto& o : quiz().cmdOpciones) {
            const auto* text = o->getComponentInChildren<eng::Text>(true);
            drawn.insert(text->fittedFontSize(text->node().rect.local.size()));
        }
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(*drawn.begin() < 44, c.shrunk) << *drawn.begin();
    }
}

TEST_F(QuestionSelection, AMissingBankSaysSoAndOffersTheWayBack) {
    std::filesystem::remove(dir.path() / "data" /
                            (ArmadoPreguntas::rutaBanco("Spanish", "F1_Nivel1") + ".txt"));
    play();
    settle();
    Node* notice = h->find("Aviso");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getComponentInChildren<eng::Text>()->text,
              "No hay preguntas para este nivel");
    h->advance(30);  // no clock runs out on a question that is not there
    EXPECT_EQ(GameManagerGuardar::instance().vidas, 10);
    EXPECT_FALSE(popups().hayEmergente());
    ASSERT_TRUE(h->tap("cmdMenu"));
    h->frame();
    EXPECT_EQ(h->engine().activeScene(), "Menu");
}

}  // namespace
