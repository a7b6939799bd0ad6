#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "EngineHarness.h"
#include "Scripts/AjusteTarjeta.h"
#include "Scripts/ArmadoPreguntas.h"
#include "Scripts/Clases.h"
#include "Scripts/DisposicionOpciones.h"
#include "Scripts/DisposicionTablero.h"
#include "Scripts/Explicaciones.h"
#include "Scripts/LeccionResultado.h"
#include "Scripts/NivelEnPalabras.h"
#include "Scripts/Traducir.h"
#include "platform/ads/HouseAdLayer.h"
#include "platform/core/Node.h"
#include "platform/core/SceneLoader.h"
#include "platform/services/TextLayout.h"
#include "platform/services/TextTable.h"
#include "platform/ui/LinearLayoutGroup.h"
#include "platform/ui/Text.h"

#if PROBETA_SDL
#include <SDL_ttf.h>

#include "platform/sdl/SdlTextCache.h"
#endif

namespace {

namespace fs = std::filesystem;

std::string fileText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool overlap(const eng::Rect& a, const eng::Rect& b) {
    eng::Rect i = a.intersect(b);
    return i.w > 0 && i.h > 0;
}

// Every glyph half as wide as the size: line breaks are easy to reckon by hand.
eng::Vec2 halfWidthGlyphs(const eng::TextMetricsQuery& q, std::string_view text) {
    return eng::TextLayout::measure(q, text, [&](std::string_view line) {
        return static_cast<float>(eng::TextLayout::codePointCount(line)) * q.size * 0.5f;
    });
}

struct SizeCase {
    const char* what;
    std::vector<std::string> texts;
    float size;
    float height;
    DisposicionOpciones::Medidas measures{};
};

void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.what;
}

class OptionSizes : public testing::TestWithParam<SizeCase> {};

// A box 480 wide: 20 glyphs a line at 48, line height 60 at 48.
TEST_P(OptionSizes, OneSizeAndHeightForAllOptions) {
    auto r = DisposicionOpciones::ajustar(GetParam().texts, "body", 600, {120, 48}, halfWidthGlyphs,
                                          GetParam().measures);
    EXPECT_EQ(r.tamano, GetParam().size);
    EXPECT_EQ(r.alto, GetParam().height);
}

const std::string k10(10, 'a');
const std::string k20(20, 'a');
const std::string k30(30, 'a');

INSTANTIATE_TEST_SUITE_P(
    Cases, OptionSizes,
    testing::Values(
        SizeCase{"short texts keep the full size", {"ab", "cd"}, 48, 150},
        // Two lines at 48 (120 high) before any shrinking; every option grows.
        SizeCase{"a long text wraps", {"ab", k20 + " " + k20}, 48, 168},
        // Four lines at 48; at 44 two words make a line: every option shrinks.
        SizeCase{"a longer text shrinks every option",
                 {"ab", k10 + " " + k10 + " " + k10 + " " + k10},
                 44,
                 158},
        // A word wider than the box at the least size: shown at that size.
        SizeCase{"nothing fits", {"ab", std::string(40, 'a')}, 36, 150},
        // At 36 a 30-letter word takes a line of its own: four lines of 45.
        SizeCase{"more than two lines at the least size grow the option",
                 {k30 + " " + k30 + " " + k30 + " " + k30},
                 36,
                 228},
        // The larger-text setting starts a step up the type scale.
        SizeCase{"larger text starts at the next step", {"ab", "cd"}, 64, 150, {64}},
        // Two lines at 48 make 168, more than the column leaves each option: at 40
        // the two lines take 100 and the option its least height.
        SizeCase{"a full column shrinks the type until the options fit",
                 {"ab", k20 + " " + k20},
                 40,
                 150,
                 {48, 150}},
        SizeCase{"room to spare makes taller buttons", {"ab", "cd"}, 48, 192, {48, 400, 192}},
        SizeCase{"a taller button never takes more than the room's share",
                 {"ab", "cd"},
                 48,
                 170,
                 {48, 170, 192}},
        // Four lines at 36 whatever the size: 180 of text and the margin.
        SizeCase{"a text taller than the button's height keeps its own",
                 {"ab", k20 + " " + k20 + " " + k20 + " " + k20},
                 36,
                 228,
                 {48, 400, 192}}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(OptionGrid, UsesTheRoomForEachCount) {
    struct Case {
        int options;
        int columns;
        float cell;
    };
    for (Case c : {Case{2, 2, 465}, Case{3, 3, 300}, Case{4, 2, 465}, Case{5, 3, 300}}) {
        auto g = DisposicionOpciones::rejilla(c.options, {960, 1070}, {30, 30});
        EXPECT_EQ(g.columnas, c.columns) << c.options;
        EXPECT_EQ(g.celda, c.cell) << c.options;
    }
}

constexpr float kBanner = eng::HouseAdLayer::kBannerHeight;

// The quiz scene's boards with the shipped question and option templates.
class QuizBoards : public testing::Test {
  protected:
    using Medir = DisposicionOpciones::Medir;

    void SetUp() override { ASSERT_TRUE(loader_.buildScene("Juego", scene_)) << loader_.error(); }
    std::unique_ptr<eng::Node> option(const char* path) {
        auto node = loader_.buildTemplate(path);
        EXPECT_NE(node, nullptr) << loader_.error();
        return node;
    }
    eng::Node* inScene(std::string_view name) {
        std::function<eng::Node*(eng::Node&)> find = [&](eng::Node& n) -> eng::Node* {
            if (n.name == name) return &n;
            for (const auto& c : n.children()) {
                if (eng::Node* found = find(*c)) return found;
            }
            return nullptr;
        };
        for (auto& root : scene_) {
            if (eng::Node* n = find(*root)) return n;
        }
        return nullptr;
    }

    // A question of a bank's type ("T1" text, "T2" with a picture, "T3" picture options).
    struct Laid {
        DisposicionTablero::Resultado r;
        eng::Node* board = nullptr;
        float room = 0;
        std::unique_ptr<eng::Node> question;
        std::vector<std::unique_ptr<eng::Node>> options;
    };
    Laid layOut(const std::string& type, const std::string& question,
                const std::vector<std::string>& options, bool larger, float banner,
                const Medir& medir) {
        Laid l;
        bool t2 = type == "T2", t3 = type == "T3";
        l.board = inScene(t2 ? "Tablero2" : t3 ? "Tablero3" : "Tablero1");
        l.question = option(t2 ? "PrefabPr&Op/primagen" : "PrefabPr&Op/prTexto");
        if (!l.board || !l.question) return l;
        l.question->getComponentInChildren<eng::Text>(true)->text = question;
        DisposicionTablero::Tablero t{l.board, l.question.get(), {}, t2, t3};
        for (const auto& text : options) {
            l.options.push_back(option(t3 ? "PrefabPr&Op/opImagen" : "PrefabPr&Op/opTexto"));
            if (!l.options.back()) return l;
            if (!t3) l.options.back()->getComponentInChildren<eng::Text>(true)->text = text;
            t.opciones.push_back(l.options.back().get());
        }
        l.room = DisposicionTablero::sitio(*l.board, banner);
        l.r = DisposicionTablero::disponer(t, l.room, larger, medir);
        return l;
    }
    // Where the board's nodes ended up, against what the layout says.
    static void expectPlaced(const Laid& l) {
        const auto& r = l.r;
        eng::Node* question = l.board->child(0);
        eng::Node* options = l.board->child(1);
        EXPECT_EQ(l.board->rect.sizeDelta.y, l.room);
        EXPECT_EQ(question->rect.anchoredPosition.y, r.arriba);
        EXPECT_EQ(options->rect.anchoredPosition.y,
                  r.arriba + question->rect.sizeDelta.y + DisposicionTablero::kEspacio);
        EXPECT_FLOAT_EQ(options->rect.anchoredPosition.y + options->rect.sizeDelta.y,
                        r.arriba + r.alto);
        if (r.cabe) {
            EXPECT_FLOAT_EQ(2 * r.arriba + r.alto, l.room) << "not centred";
        }
        auto* text = l.question->getComponentInChildren<eng::Text>(true);
        EXPECT_EQ(text->fontSize, r.tamanoPregunta);
        for (const auto& o : l.options) {
            if (auto* t = o->getComponentInChildren<eng::Text>(true); t && !o->find("Imagen")) {
                EXPECT_EQ(t->fontSize, r.opciones.tamano);
                EXPECT_EQ(o->rect.sizeDelta.y, r.opciones.alto);
            }
        }
        if (eng::Node* picture = l.question->find("Imagen")) {
            EXPECT_EQ(picture->rect.sizeDelta, (eng::Vec2{r.imagen, r.imagen}));
        }
    }

    EngineHarness h_;
    eng::SceneLoader loader_{h_.engine()};
    std::vector<std::unique_ptr<eng::Node>> scene_;
};

struct BoardCase {
    const char* what;
    const char* type;
    std::string question;
    bool larger;
    float banner;
    float questionSize, optionSize, optionHeight, picture, cell, top;
};

void PrintTo(const BoardCase& c, std::ostream* os) {
    *os << c.what;
}

class BoardLayout : public QuizBoards, public testing::WithParamInterface<BoardCase> {};

// Four short options under the question; the room runs from the board's top (470) to 48
// above the screen's foot (1402 high), or to 24 above the banner (1306 high).
TEST_P(BoardLayout, UsesTheRoomAndCentresTheBoard) {
    const BoardCase& c = GetParam();
    Laid l =
        layOut(c.type, c.question, {"ab", "cd", "ef", "gh"}, c.larger, c.banner, halfWidthGlyphs);
    ASSERT_TRUE(l.board && l.question);
    EXPECT_TRUE(l.r.cabe);
    EXPECT_EQ(l.r.tamanoPregunta, c.questionSize);
    if (std::string(c.type) != "T3") {
        EXPECT_EQ(l.r.opciones.tamano, c.optionSize);
        EXPECT_EQ(l.r.opciones.alto, c.optionHeight);
    }
    EXPECT_EQ(l.r.imagen, c.picture);
    EXPECT_EQ(l.r.rejilla.celda, c.cell);
    EXPECT_EQ(l.r.arriba, c.top);
    expectPlaced(l);
}

const std::string kWord16(16, 'a');
std::string words(const std::string& word, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += (i ? " " : "") + word;
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoardLayout,
    testing::Values(
        // A card of 312, 48, four options of 192 and 24 between: 1200, centred in 1402.
        BoardCase{"taller options centred without a banner", "T1", "abcdefghij", false, 0, 52, 48,
                  192, 0, 0, 101},
        BoardCase{"taller options centred above the banner", "T1", "abcdefghij", false, kBanner, 52,
                  48, 192, 0, 0, 53},
        // Text of 80 and 72 of margins; the options take 168 each (744), the picture the rest.
        BoardCase{"a picture question's text grows with larger text", "T2", "abcdefghij", true,
                  kBanner, 64, 64, 168, 362, 0, 0},
        BoardCase{"a picture question's text as a text question's", "T2", "abcdefghij", false, 0,
                  52, 48, 168, 473, 0, 0},
        // Ten lines at 52 leave the options less than 150 each; at 48 they fit exactly.
        BoardCase{"a long question gives up type size, the options no more than it", "T1",
                  words(kWord16, 20), false, 0, 48, 48, 150.5f, 0, 0, 0},
        // Two by two: the cells as wide as the board allows, or as tall as the room does.
        BoardCase{"picture options fill the room", "T3", "abcdefghij", false, 0, 52, 0, 0, 0, 465,
                  41},
        BoardCase{"picture options fill the room above the banner", "T3", "abcdefghij", false,
                  kBanner, 52, 0, 0, 0, 458, 0}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

#if PROBETA_SDL

// The shipped templates with the shipped fonts' real metrics.
class ShippedOptions : public QuizBoards {
  protected:
    void SetUp() override {
        QuizBoards::SetUp();
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        fonts_ = std::make_unique<eng::SdlTextCache>(nullptr, fs::path(PROBETA_DATA_DIR) / "fonts");
        std::string error;
        ASSERT_TRUE(fonts_->loadFonts(error)) << error;
    }
    void TearDown() override {
        fonts_.reset();
        TTF_Quit();
    }
    eng::Vec2 measure(const eng::TextMetricsQuery& q, std::string_view text) {
        return fonts_->measure(q, text);
    }
    // What is wrong with a laid-out question: a text that overflows its box at the size the
    // layout chose, or that it draws smaller than the options; an option text on more than
    // two lines, under 36, or under the mark; a board that runs past its room.
    void check(const Laid& l, const std::string& where, std::vector<std::string>& faults) {
        const auto& r = l.r;
        if (!r.cabe) faults.push_back(where + ": the board runs past its room");
        if (r.arriba < 0 || r.arriba + r.alto > l.room + 0.5f)
            faults.push_back(where + ": the board leaves the room");
        auto* q = l.question->getComponentInChildren<eng::Text>(true);
        eng::Node& box = q->node();
        eng::Vec2 card = l.board->child(0)->rect.sizeDelta;
        eng::Rect boxRect = box.rect.computeLocal(card);  // the card holds the question's box
        eng::Vec2 m = measure({q->font, q->fontSize, q->lineSpacing, true, boxRect.w}, q->text);
        if (m.x > boxRect.w + 0.5f || m.y > boxRect.h + 0.5f)
            faults.push_back(where + ": the question overflows its box at " +
                             std::to_string(q->fontSize));
        if (q->fontSize < DisposicionOpciones::kTamanoMinimo)
            faults.push_back(where + ": the question under the least size");
        for (const auto& o : l.options) {
            eng::Node* textBox = o->find("Texto");
            if (!textBox) continue;  // a picture option
            eng::Vec2 size = o->rect.sizeDelta;
            eng::Rect boxRect = textBox->rect.computeLocal(size);
            eng::Rect markRect = o->find("Marca")->rect.computeLocal(size);
            auto* t = textBox->getComponent<eng::Text>();
            eng::TextMetricsQuery query{t->font, t->fontSize, t->lineSpacing, true, boxRect.w};
            eng::Vec2 m = measure(query, t->text);
            std::string at = where + " \"" + t->text + "\"";
            if (overlap(boxRect, markRect)) faults.push_back(at + ": box under the mark");
            if (m.x > boxRect.w + 0.5f || m.y > boxRect.h + 0.5f)
                faults.push_back(at + ": overflows its box at " + std::to_string(t->fontSize));
            if (m.y > eng::TextLayout::lineHeight(query) * DisposicionOpciones::kLineas + 0.5f)
                faults.push_back(at + ": more than two lines");
            if (t->fontSize < DisposicionOpciones::kTamanoMinimo)
                faults.push_back(at + ": below the least size");
            if (t->fontSize > q->fontSize) faults.push_back(at + ": larger than the question");
            if (size.y < DisposicionOpciones::kAltoMinimo)
                faults.push_back(at + ": lower than a thumb");
        }
        if (l.question->find("Imagen") && r.imagen < DisposicionTablero::kImagenMinima)
            faults.push_back(where + ": the picture shrinks");
    }

    // A result card filled as the game fills it, and opened to its explanation ("Why?"):
    // the buttons follow the last shown element at the card's spacing, with no empty band
    // above them; the card ends a margin below them and fits the screen above the banner
    // within the outer margins, and the explanation stays on its panel.
    void checkFit(const char* path, const LeccionResultado::Leccion& leccion, bool larger,
                  const std::string& where, std::vector<std::string>& faults) {
        auto card = option(path);
        eng::Node* content = card->find("Contenido");
        auto* lesson = card->getComponent<LeccionResultado>();
        lesson->Mostrar(
            leccion, larger,
            [this](const eng::TextMetricsQuery& q, std::string_view t) { return measure(q, t); });
        std::string at = where + " " + path;
        checkFitted(*card, at, faults);
        if (eng::Node* why = content->find("cmdPorque"); why && why->activeSelf()) {
            float closed = content->rect.sizeDelta.y;
            lesson->Porque();
            checkFitted(*card, at + " after \"Why?\"", faults);
            if (content->rect.sizeDelta.y <= closed)
                faults.push_back(at + ": \"Why?\" does not grow the card");
        }
    }
    void checkFitted(eng::Node& card, const std::string& at, std::vector<std::string>& faults) {
        constexpr float kTallest = 1920 - kBanner - 2 * 48;
        eng::Node* content = card.find("Contenido");
        auto bottom = [](const eng::Node& n) {
            return n.rect.anchoredPosition.y + n.rect.sizeDelta.y;
        };
        float last = 0;
        for (const auto& child : content->children()) {
            if (!child->activeSelf() || child->name == "cmdSiguiente" || child->name == "cmdEtapas")
                continue;
            float end = bottom(*child);
            if (auto* t = child->getComponent<eng::Text>()) {  // a text ends at its last line
                float width = child->rect.sizeDelta.x;
                float lines =
                    measure({t->font, t->fontSize, t->lineSpacing, t->wrap, width}, t->text).y;
                end = std::min(end, child->rect.anchoredPosition.y + lines);
            }
            last = std::max(last, end);
        }
        eng::Node* next = content->find("cmdSiguiente");
        eng::Node* levels = content->find("cmdEtapas");
        float gap = next->rect.anchoredPosition.y - last;
        if (gap < 0) faults.push_back(at + ": the buttons cover the content");
        if (gap > AjusteTarjeta::kEspacio + 0.5f)
            faults.push_back(at + ": an empty band of " + std::to_string(gap) +
                             " above the buttons");
        if (levels->rect.anchoredPosition.y < bottom(*next))
            faults.push_back(at + ": the buttons overlap");
        float height = content->rect.sizeDelta.y;
        if (std::abs(height - (bottom(*levels) + AjusteTarjeta::kMargen)) > 0.5f)
            faults.push_back(at + ": the card does not end below its buttons");
        if (card.find("Fondo/Tarjeta")->rect.sizeDelta.y != height)
            faults.push_back(at + ": the white card and its content differ in height");
        if (height > kTallest)
            faults.push_back(at + ": the card grows to " + std::to_string(height));
        eng::Node* text = content->find("txtExplicacion");
        eng::Node* panel = content->find("PanelLeccion");
        if (text->activeSelf() && bottom(*text) > bottom(*panel))
            faults.push_back(at + ": the explanation runs off its panel");
    }

    std::unique_ptr<eng::SdlTextCache> fonts_;
};

// Every question of every bank in every language, at the normal size and with the larger-text
// setting, with and without the banner: laid out as the game lays it out, every text fits its
// box, the options share one size no larger than the question's, none under 36 or on more than
// two lines, and the board fits its room.
TEST_F(ShippedOptions, EveryQuestionFitsItsBoardAtEveryTextSize) {
    auto medir = [this](const eng::TextMetricsQuery& q, std::string_view t) {
        return measure(q, t);
    };
    int questions = 0;
    std::vector<std::string> faults;
    for (float banner : {0.0f, kBanner}) {
        for (bool larger : {false, true}) {
            for (const char* lang : {"Spanish", "English", "Portugues"}) {
                fs::path dir = fs::path(PROBETA_DATA_DIR) / "TxtPreguntas" /
                               (std::string("TxtPreguntas") + lang);
                for (const auto& entry : fs::directory_iterator(dir)) {
                    std::ifstream in(entry.path());
                    std::stringstream text;
                    text << in.rdbuf();
                    for (const auto& line :
                         ArmadoPreguntas::lineasPregunta(eng::TextTable::lines(text.str()))) {
                        auto fields = eng::TextTable::fields(line);
                        if (fields.size() < 4) continue;
                        const std::string& type = fields[0];
                        std::size_t question = type == "T2" ? 2 : 1;
                        std::vector<std::string> options(
                            fields.begin() + static_cast<long>(question) + 1, fields.end());
                        options.erase(std::remove(options.begin(), options.end(), ""),
                                      options.end());
                        std::string where = std::string(banner > 0 ? "banner " : "") +
                                            (larger ? "larger " : "") + lang + " " +
                                            entry.path().filename().string() + " \"" +
                                            fields[question] + "\"";
                        Laid l = layOut(type, fields[question], options, larger, banner, medir);
                        ASSERT_TRUE(l.board && l.question) << where;
                        ++questions;
                        check(l, where, faults);
                    }
                }
            }
        }
    }
    EXPECT_GT(questions, 1000);
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, first: " << faults.front();
}

// The result cards with every explanation of every bank in every language, at both text
// sizes: on the wrong-answer card the right answer (or its label beside the picture) and the
// explanation fit their boxes at their least size and cover nothing; on the right-answer card
// the explanation fits where "Why?" opens it. Boxes stay on the card and clear its buttons.
// Filled as the game fills them, both cards end at their buttons with no empty band above.
TEST_F(ShippedOptions, EveryExplanationFitsTheResultCards) {
    auto label = [&](const char* lang) {
        fs::path table =
            fs::path(PROBETA_DATA_DIR) / "TxtIdiomas" / (std::string("Txt") + lang + ".txt");
        for (const auto& line : eng::TextTable::lines(fileText(table))) {
            auto f = eng::TextTable::fields(line);
            if (f.size() == 2 && f[0] == "Respuesta correcta") return f[1];
        }
        return std::string("Respuesta correcta");
    };
    // The drawn block of a text at its least size, from its box's top-left corner.
    auto drawn = [&](eng::Node& n, eng::Vec2 parent, const std::string& text, bool larger,
                     eng::Rect& box) {
        auto* t = n.getComponent<eng::Text>();
        float least = larger ? DisposicionOpciones::unPasoMayor(t->minFontSize) : t->minFontSize;
        box = n.rect.computeLocal(parent);
        eng::Vec2 m = measure({t->font, least, t->lineSpacing, true, box.w}, text);
        return eng::Rect{box.x, box.y, m.x, m.y};
    };
    auto inside = [](const eng::Rect& inner, const eng::Rect& outer) {
        return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
               inner.x + inner.w <= outer.x + outer.w + 0.5f &&
               inner.y + inner.h <= outer.y + outer.h + 0.5f;
    };
    auto wrong = option("Emergentes/EmerPrIncorrecta");
    auto right = option("Emergentes/EmerPrCorrecta");
    ASSERT_TRUE(wrong && right);
    eng::Node* wrongContent = wrong->find("Contenido");
    eng::Node* rightContent = right->find("Contenido");
    ASSERT_TRUE(wrongContent && rightContent);
    eng::Vec2 wrongSize = wrongContent->rect.sizeDelta, rightSize = rightContent->rect.sizeDelta;
    eng::Rect wrongCard{0, 0, wrongSize.x, wrongSize.y}, rightCard{0, 0, rightSize.x, rightSize.y};
    auto rectOf = [](eng::Node* content, const char* name) {
        return content->find(name)->rect.computeLocal(content->rect.sizeDelta);
    };
    int explained = 0;
    std::vector<std::string> faults;
    for (bool larger : {false, true}) {
        for (const char* lang : {"Spanish", "English", "Portugues"}) {
            std::string answerLabel = label(lang);
            fs::path dir = fs::path(PROBETA_DATA_DIR) / "TxtExplicaciones" /
                           (std::string("TxtExplicaciones") + lang);
            if (!fs::exists(dir)) continue;
            for (const auto& entry : fs::directory_iterator(dir)) {
                fs::path bank = fs::path(PROBETA_DATA_DIR) / "TxtPreguntas" /
                                (std::string("TxtPreguntas") + lang) / entry.path().filename();
                auto questions =
                    ArmadoPreguntas::lineasPregunta(eng::TextTable::lines(fileText(bank)));
                auto why = Explicaciones::lineas(fileText(entry.path()));
                for (std::size_t n = 0; n < why.size() && n < questions.size(); ++n) {
                    auto fields = eng::TextTable::fields(questions[n]);
                    if (fields.size() < 4) continue;
                    bool picture = fields[0] == "T3";
                    std::string answer = answerLabel + ":";
                    if (!picture) answer += " " + fields[fields[0] == "T2" ? 3 : 2];
                    std::string where = std::string(larger ? "larger " : "") + lang + " " +
                                        entry.path().filename().string() + ":" +
                                        std::to_string(n + 1);
                    ++explained;
                    eng::Rect answerBox, whyBox, rightWhyBox;
                    eng::Rect answerText = drawn(*wrongContent->find("txtRespuesta"), wrongSize,
                                                 answer, larger, answerBox);
                    eng::Rect whyText = drawn(*wrongContent->find("txtExplicacion"), wrongSize,
                                              why[n], larger, whyBox);
                    eng::Rect rightWhyText = drawn(*rightContent->find("txtExplicacion"), rightSize,
                                                   why[n], larger, rightWhyBox);
                    if (!inside(answerText, answerBox))
                        faults.push_back(where + ": the right answer is cut");
                    if (picture && overlap(answerText, rectOf(wrongContent, "imgRespuesta")))
                        faults.push_back(where + ": the label covers the picture");
                    if (!inside(whyText, whyBox) || !inside(rightWhyText, rightWhyBox))
                        faults.push_back(where + ": the explanation is cut");
                    if (overlap(whyBox, answerBox))
                        faults.push_back(where + ": the explanation covers the answer");
                    const std::string& right = fields[fields[0] == "T2" ? 3 : 2];
                    LeccionResultado::Leccion leccion{picture ? "" : right,
                                                      picture ? "imgPr&Op/" + right : "", why[n]};
                    checkFit("Emergentes/EmerPrIncorrecta", leccion, larger, where, faults);
                    checkFit("Emergentes/EmerPrCorrecta", leccion, larger, where, faults);
                }
            }
        }
    }
    // The boxes themselves: on the card, clear of the buttons and of each other.
    for (const char* box : {"txtRespuesta", "imgRespuesta", "txtExplicacion"}) {
        EXPECT_TRUE(inside(rectOf(wrongContent, box), wrongCard)) << box;
        EXPECT_TRUE(inside(rectOf(wrongContent, box), rectOf(wrongContent, "PanelLeccion"))) << box;
        for (const char* other : {"txtNivel", "imgNivel", "cmdSiguiente", "cmdEtapas"})
            EXPECT_FALSE(overlap(rectOf(wrongContent, box), rectOf(wrongContent, other)))
                << box << " " << other;
    }
    EXPECT_TRUE(inside(rectOf(rightContent, "txtExplicacion"), rightCard));
    for (const char* other : {"txtNivel", "Monedas", "cmdSiguiente", "cmdEtapas"})
        EXPECT_FALSE(overlap(rectOf(rightContent, "PanelLeccion"), rectOf(rightContent, other)))
            << other;
    EXPECT_GT(explained, 1000);
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, first: " << faults.front();
}

// The row under a result card's title says the level in words ("Nivel Se", "8/8 aciertos", or
// the errors when the level is complete): for every level of every phase in every language,
// the row the game centres keeps the card's margin of 48 on both sides.
TEST_F(ShippedOptions, TheLevelRowFitsEveryResultCard) {
    const std::vector<std::string> saved = Traducir::contenidoTxt;
    int rows = 0;
    std::vector<std::string> faults;
    for (const char* popup : {"EmerPrCorrecta", "EmerPrIncorrecta", "EmerEtapaCompleta"}) {
        auto card = option((std::string("Emergentes/") + popup).c_str());
        ASSERT_TRUE(card);
        eng::Node* content = card->find("Contenido");
        eng::Node* panel = card->find("Fondo/Tarjeta");
        ASSERT_TRUE(content && panel) << popup;
        const float room = panel->rect.sizeDelta.x - 2 * 48;
        eng::Node* last = content->find("txtNivelNum") ? content->find("txtNivelNum")
                                                       : content->find("txtErrores");
        ASSERT_TRUE(last && content->find("txtNivel") && content->find("imgNivel")) << popup;
        auto width = [&](eng::Node* n, const std::string& text) {
            auto* t = n->getComponent<eng::Text>();
            return measure({t->font, t->fontSize, t->lineSpacing, false, 0}, text).x;
        };
        for (const char* lang : {"Spanish", "English", "Portugues"}) {
            Traducir::contenidoTxt = eng::TextTable::lines(fileText(
                fs::path(PROBETA_DATA_DIR) / "TxtIdiomas" / (std::string("Txt") + lang + ".txt")));
            for (const auto& entry : fs::directory_iterator(fs::path(PROBETA_DATA_DIR) / "Varios" /
                                                            (std::string("TxtVarios") + lang))) {
                if (entry.path().filename().string().rfind("txtConstructor", 0) != 0) continue;
                for (const auto& line : eng::TextTable::lines(fileText(entry.path()))) {
                    auto f = eng::TextTable::fields(line);
                    if (f.size() < 3) continue;
                    ClaseNiveles level;
                    level.nombreBoton = f[1];
                    level.limitePuntos = level.puntosActuales = std::stoi(f[2]);
                    std::string end = last->name == "txtErrores"
                                          ? Traducir::TraducirPalabra("Errores") + " " + f[2]
                                          : NivelEnPalabras::aciertos(level);
                    float row = content->find("imgNivel")->rect.sizeDelta.x + 40 +
                                width(content->find("txtNivel"), NivelEnPalabras::nombre(level)) +
                                40 + width(last, end);
                    ++rows;
                    if (row > room + 0.5f)
                        faults.push_back(std::string(popup) + " " + lang + " " + f[1] + ": " +
                                         std::to_string(row) + " wide in " + std::to_string(room));
                }
            }
        }
    }
    Traducir::contenidoTxt = saved;
    EXPECT_GT(rows, 100);
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, first: " << faults.front();
}

// Picture options at every grid the board uses: the picture's box clears the mark.
TEST_F(ShippedOptions, PictureClearsTheMarkInEveryGrid) {
    auto o = option("PrefabPr&Op/opImagen");
    ASSERT_TRUE(o);
    for (int count = 2; count <= 5; ++count) {
        float cell = DisposicionOpciones::rejilla(count, {960, 1070}, {30, 30}).celda;
        eng::Rect picture = o->find("Imagen")->rect.computeLocal({cell, cell});
        eng::Rect mark = o->find("Marca")->rect.computeLocal({cell, cell});
        EXPECT_FALSE(overlap(picture, mark)) << count << " options";
        EXPECT_GE(picture.w, 180) << count << " options";
    }
}

#endif

}  // namespace
