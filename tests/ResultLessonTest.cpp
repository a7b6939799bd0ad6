#include <gtest/gtest.h>

#include <algorithm>

#include "QuizFixture.h"
#include "Scripts/AjusteTarjeta.h"
#include "Scripts/cmdOpcion.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using eng::Node;

struct Language {
    const char* phone;
    const char* name;
    const char* rightAnswer;  // the card's label
};
const Language kLanguages[] = {{"es", "Spanish", "Respuesta correcta"},
                               {"en", "English", "Right answer"},
                               {"pt", "Portugues", "Resposta certa"}};

eng::InputEvent key(std::string name) {
    eng::InputEvent e;
    e.kind = eng::InputEvent::Kind::Key;
    e.key = std::move(name);
    return e;
}

// Banks whose question n says n, with a blank and a short line among them (they are not
// questions and explain nothing), and explanations that say their language and number.
class ResultLesson : public QuizFixture {
  protected:
    void writeLevel(const Language& lang, bool pictures) {
        std::string bank, why;
        for (int i = 0; i < 12; ++i) {
            std::string n = std::to_string(i);
            bank += pictures ? "T3;Question " + n + ";lab 17;lab 18;lab 20;lab 22\n"
                             : "T1;Question " + n + ";Right " + n + ";Wrong a;Wrong b;Wrong c\n";
            if (i == 3) bank += "\nT1;x\n";
            why += "Why " + n + " " + lang.name + "\n";
        }
        writeBank("F1_Nivel1", bank, lang.name);
        writeExplanations("F1_Nivel1", why, lang.name);
    }
    std::string number() { return quiz().lineaCompleta[1].substr(9); }
    Node* option(bool right) {
        for (const auto& o : quiz().cmdOpciones) {
            if ((o->name == "OpcionCorrecta") == right) return o.get();
        }
        return nullptr;
    }
    static std::string text(Node* card, const char* path) {
        Node* n = card ? card->find(path) : nullptr;
        return n && n->activeInHierarchy() ? n->getComponent<eng::Text>()->text : "(hidden)";
    }
};

// After a wrong tap and after a time-out, in each language, for a text and a picture
// question: the card names the right answer and says why.
class WrongAnswerCard : public ResultLesson, public testing::WithParamInterface<Language> {};

TEST_P(WrongAnswerCard, NamesTheRightAnswerAndExplainsIt) {
    const Language& lang = GetParam();
    {
        for (bool pictures : {false, true}) {
            for (bool timeOut : {false, true}) {
                SCOPED_TRACE(std::string(pictures ? "picture" : "text") +
                             (timeOut ? " time-out" : " wrong tap"));
                writeLevel(lang, pictures);
                play("F1_Nivel1", lang.phone);
                settle();
                std::string n = number();
                if (timeOut) {
                    timer().tiempo = 0.01f;
                    h->frame();
                } else {
                    option(false)->getComponent<cmdOpcion>()->Tap();
                }
                h->advance(1.45);
                Node* card = h->find("EmerPrIncorrecta");
                ASSERT_NE(card, nullptr);
                EXPECT_EQ(text(card, "Contenido/txtExplicacion"), "Why " + n + " " + lang.name);
                Node* picture = card->find("Contenido/imgRespuesta");
                if (pictures) {
                    EXPECT_EQ(text(card, "Contenido/txtRespuesta"),
                              std::string(lang.rightAnswer) + ":");
                    ASSERT_TRUE(picture->activeInHierarchy());
                    EXPECT_EQ(picture->getComponent<eng::Image>()->sprite, "imgPr&Op/lab 17");
                } else {
                    EXPECT_EQ(text(card, "Contenido/txtRespuesta"),
                              std::string(lang.rightAnswer) + ": Right " + n);
                    EXPECT_FALSE(picture->activeInHierarchy());
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, WrongAnswerCard, testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

// After a right answer the explanation waits for "Why?", reached by Tab; Return then goes on
// to the next question. The clock stays held while the card is open.
TEST_F(ResultLesson, TheRightAnswerCardExplainsOnlyWhenAsked) {
    writeLevel(kLanguages[1], false);
    play("F1_Nivel1", "en");
    settle();
    std::string n = number();
    option(true)->getComponent<cmdOpcion>()->Tap();
    h->advance(1.7);
    Node* card = h->find("EmerPrCorrecta");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(text(card, "Contenido/txtExplicacion"), "(hidden)");
    EXPECT_EQ(text(card, "Contenido/cmdPorque/txtPorQue"), "Why?");
    h->advance(30);
    EXPECT_EQ(level().errores, 0);
    h->frame({key("Tab")});
    h->frame({key("Return")});
    EXPECT_EQ(text(card, "Contenido/txtExplicacion"), "Why " + n + " English");
    EXPECT_FALSE(card->find("Contenido/cmdPorque")->activeInHierarchy());
    h->frame({key("Return")});
    h->advance(1.2);  // the coins fly first
    EXPECT_EQ(h->find("EmerPrCorrecta"), nullptr);
    EXPECT_NE(number(), n);
}

// A question without an explanation: the card names the right answer and offers no "Why?".
TEST_F(ResultLesson, AMissingExplanationLeavesOnlyTheAnswer) {
    writeLevel(kLanguages[0], false);
    writeExplanations("F1_Nivel1", "", "Spanish");
    play();
    settle();
    std::string n = number();
    option(false)->getComponent<cmdOpcion>()->Tap();
    h->advance(1.45);
    Node* card = h->find("EmerPrIncorrecta");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(text(card, "Contenido/txtRespuesta"), "Respuesta correcta: Right " + n);
    EXPECT_EQ(text(card, "Contenido/txtExplicacion"), "(hidden)");
    h->advance(0.3);
    ASSERT_TRUE(h->tap("cmdSiguiente"));
    h->advance(1.7);
    option(true)->getComponent<cmdOpcion>()->Tap();
    h->advance(1.7);
    card = h->find("EmerPrCorrecta");
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->find("Contenido/cmdPorque")->activeInHierarchy());
}

struct PanelCase {
    const char* name;
    int sentences;  // of the explanation
    bool fillsItsRoom;
};

class LessonPanel : public ResultLesson, public testing::WithParamInterface<PanelCase> {};

// The wrong-answer card's lesson panel ends a margin below the explanation's last line: a
// short one leaves no empty block, a long one keeps the room the card gives it, never more.
TEST_P(LessonPanel, EndsBelowItsExplanation) {
    const PanelCase& c = GetParam();
    std::string bank, why;
    for (int i = 0; i < 12; ++i) bank += "T1;Question;Right;Wrong a;Wrong b;Wrong c\n";
    for (int i = 0; i < 12; ++i) {
        for (int k = 0; k < c.sentences; ++k) why += "The flask keeps its volume. ";
        why += "\n";
    }
    writeBank("F1_Nivel1", bank);
    writeExplanations("F1_Nivel1", why);
    play();
    settle();
    option(false)->getComponent<cmdOpcion>()->Tap();
    h->advance(1.7);
    Node* card = h->find("EmerPrIncorrecta");
    ASSERT_NE(card, nullptr);
    h->engine().updateLayout();
    Node* panel = card->find("Contenido/PanelLeccion");
    Node* text = card->find("Contenido/txtExplicacion");
    ASSERT_TRUE(panel->activeInHierarchy());
    const eng::Rect p = panel->rect.world, t = text->rect.world;
    float lines = text->getComponent<eng::Text>()->preferredSize(t.w).y;
    EXPECT_GE(p.y + p.h, t.y + std::min(lines, t.h));  // the text stays on the panel
    EXPECT_LE(p.h, 660);
    if (c.fillsItsRoom) {
        EXPECT_EQ(p.h, 660);
    } else {
        EXPECT_NEAR(p.y + p.h, t.y + lines + 24, 1);
        EXPECT_LT(p.h, 500);
    }
}

INSTANTIATE_TEST_SUITE_P(Explanations, LessonPanel,
                         testing::Values(PanelCase{"OneLine", 1, false},
                                         PanelCase{"ThreeLines", 4, false},
                                         PanelCase{"FillingTheBox", 40, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FitCase {
    const char* name;
    bool right;     // the right-answer card, with its "Why?"
    int sentences;  // of the explanation; none: the question explains nothing
};

class CardFit : public ResultLesson, public testing::WithParamInterface<FitCase> {
  protected:
    // The buttons follow the last shown element at the card's spacing, the card ends a
    // margin below them, and it stays centred on the screen.
    void expectFitted(Node* card, const char* when) {
        h->engine().updateLayout();
        Node* content = card->find("Contenido");
        float scale = content->rect.world.h / content->rect.sizeDelta.y;
        float last = 0;
        for (const auto& child : content->children()) {
            const eng::Rect& r = child->rect.world;
            if (!child->activeSelf() || child->name == "cmdSiguiente" || child->name == "cmdEtapas")
                continue;
            auto* t = child->getComponent<eng::Text>();  // a text ends at its last line
            float drawn = t ? std::min(t->preferredSize(r.w / scale).y * scale, r.h) : r.h;
            last = std::max(last, r.y + drawn);
        }
        const eng::Rect next = content->find("cmdSiguiente")->rect.world;
        const eng::Rect levels = content->find("cmdEtapas")->rect.world;
        const eng::Rect white = card->find("Fondo/Tarjeta")->rect.world;
        const eng::Rect screen = card->find("Fondo")->rect.world;
        EXPECT_NEAR(next.y - last, AjusteTarjeta::kEspacio * scale, 1) << when;
        EXPECT_NEAR(white.y + white.h - (levels.y + levels.h), AjusteTarjeta::kMargen * scale, 1)
            << when;
        EXPECT_NEAR(white.y + white.h / 2, screen.y + screen.h / 2, 1) << when;
    }
};

// Whatever the card shows, it ends at its buttons; "Why?" (Tab, Return) refits it to the
// explanation, and Return still goes on from the moved buttons.
TEST_P(CardFit, EndsAtItsButtonsAndStaysCentred) {
    const FitCase& c = GetParam();
    std::string bank, why;
    for (int i = 0; i < 12; ++i) {
        bank += "T1;Question;Right;Wrong a;Wrong b;Wrong c\n";
        for (int k = 0; k < c.sentences; ++k) why += "The flask keeps its volume. ";
        why += "\n";
    }
    writeBank("F1_Nivel1", bank);
    writeExplanations("F1_Nivel1", c.sentences ? why : "");
    play();
    settle();
    option(c.right)->getComponent<cmdOpcion>()->Tap();
    h->advance(1.7);
    const char* name = c.right ? "EmerPrCorrecta" : "EmerPrIncorrecta";
    Node* card = h->find(name);
    ASSERT_NE(card, nullptr);
    expectFitted(card, "opened");
    if (c.right && c.sentences) {
        h->frame({key("Tab")});
        h->frame({key("Return")});
        ASSERT_TRUE(card->find("Contenido/txtExplicacion")->activeInHierarchy());
        expectFitted(card, "after Why?");
    }
    h->frame({key("Return")});
    h->advance(1.2);
    EXPECT_EQ(h->find(name), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cards, CardFit,
    testing::Values(FitCase{"WrongWithoutExplanation", false, 0}, FitCase{"WrongShort", false, 1},
                    FitCase{"WrongLong", false, 12}, FitCase{"RightWithoutExplanation", true, 0},
                    FitCase{"RightShort", true, 1}, FitCase{"RightLong", true, 12}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace
