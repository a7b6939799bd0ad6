#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "EngineHarness.h"
#include "Scripts/ArmadoPreguntas.h"
#include "Scripts/DisposicionOpciones.h"
#include "Scripts/Explicaciones.h"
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
    testing::Values(SizeCase{"short texts keep the full size", {"ab", "cd"}, 48, 150},
                    // Two lines at 48 (120 high) before any shrinking; every option grows.
                    SizeCase{"a long text wraps", {"ab", k20 + " " + k20}, 48, 168},
                    // Five lines at 48; at 30 three words make a line: every option shrinks.
                    SizeCase{"a longer text shrinks every option",
                             {"ab", k10 + " " + k10 + " " + k10 + " " + k10 + " " + k10},
                             30,
                             150},
                    // A word wider than the box at the least size: shown at that size.
                    SizeCase{"nothing fits", {"ab", std::string(40, 'a')}, 28, 150},
                    SizeCase{"more than two lines at the least size grow the option",
                             {k30 + " " + k30 + " " + k30 + " " + k30},
                             28,
                             188},
                    // The larger-text setting starts a step up the type scale.
                    SizeCase{"larger text starts at the next step", {"ab", "cd"}, 64, 150, {64}},
                    // Two lines at 48 make 168, more than the column leaves each option: at 40
                    // the two lines take 100 and the option its least height.
                    SizeCase{"a full column shrinks the type until the options fit",
                             {"ab", k20 + " " + k20},
                             40,
                             150,
                             {48, 150}}),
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

#if PROBETA_SDL

// The shipped option templates with the shipped fonts' real metrics.
class ShippedOptions : public testing::Test {
  protected:
    void SetUp() override {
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
    // The question's text in its template, placed in the board's question area: it must fit
    // at the least size its best fit may shrink to.
    void checkQuestion(const char* path, eng::Vec2 area, const std::string& question, bool larger,
                       const std::string& where, std::vector<std::string>& faults) {
        auto q = option(path);
        ASSERT_TRUE(q);
        auto* t = q->getComponentInChildren<eng::Text>(true);
        ASSERT_TRUE(t);
        if (larger) DisposicionOpciones::agrandar(*t);
        eng::Rect box = t->node().rect.computeLocal(area);
        eng::Vec2 m = measure({t->font, t->minFontSize, t->lineSpacing, true, box.w}, question);
        if (m.x > box.w + 0.5f || m.y > box.h + 0.5f)
            faults.push_back(where + ": the question overflows its box");
    }
    std::unique_ptr<eng::Node> option(const char* path) {
        auto node = loader_.buildTemplate(path);
        EXPECT_NE(node, nullptr) << loader_.error();
        return node;
    }

    EngineHarness h_;
    eng::SceneLoader loader_{h_.engine()};
    std::unique_ptr<eng::SdlTextCache> fonts_;
};

// Text options of every question of every bank in every language, at the normal size and
// with the larger-text setting: the text fits its box at the size chosen for the question,
// the box clears the mark, the options fit the board's column, and the question's text fits
// its box at the least size it may shrink to.
TEST_F(ShippedOptions, EveryTextFitsItsBoxClearOfTheMark) {
    auto medir = [this](const eng::TextMetricsQuery& q, std::string_view t) {
        return measure(q, t);
    };
    std::vector<std::unique_ptr<eng::Node>> scene;
    ASSERT_TRUE(loader_.buildScene("Juego", scene)) << loader_.error();
    std::function<eng::Node*(eng::Node&, std::string_view)> named =
        [&](eng::Node& n, std::string_view name) -> eng::Node* {
        if (n.name == name) return &n;
        for (const auto& c : n.children()) {
            if (eng::Node* found = named(*c, name)) return found;
        }
        return nullptr;
    };
    auto inScene = [&](const char* name) -> eng::Node* {
        for (auto& root : scene) {
            if (eng::Node* n = named(*root, name)) return n;
        }
        return nullptr;
    };
    int questions = 0;
    std::vector<std::string> faults;
    for (bool larger : {false, true}) {
        for (const char* lang : {"Spanish", "English", "Portugues"}) {
            fs::path dir =
                fs::path(PROBETA_DATA_DIR) / "TxtPreguntas" / (std::string("TxtPreguntas") + lang);
            for (const auto& entry : fs::directory_iterator(dir)) {
                std::ifstream in(entry.path());
                std::stringstream text;
                text << in.rdbuf();
                for (const auto& line : eng::TextTable::lines(text.str())) {
                    auto fields = eng::TextTable::fields(eng::TextTable::trim(line));
                    if (fields.empty() || (fields[0] != "T1" && fields[0] != "T2")) continue;
                    bool t1 = fields[0] == "T1";
                    std::size_t first = t1 ? 2 : 3;
                    std::string where = std::string(larger ? "larger " : "") + lang + " " +
                                        entry.path().filename().string() + " \"" + fields[1] + "\"";
                    eng::Node* board = inScene(t1 ? "Tablero1" : "Tablero2");
                    ASSERT_TRUE(board && board->child(0) && board->child(1));
                    checkQuestion(t1 ? "PrefabPr&Op/prTexto" : "PrefabPr&Op/primagen",
                                  board->child(0)->rect.sizeDelta, fields[1], larger, where,
                                  faults);
                    std::vector<std::unique_ptr<eng::Node>> owned;
                    std::vector<eng::Node*> options;
                    for (std::size_t i = first; i < fields.size(); ++i) {
                        if (fields[i].empty()) continue;
                        owned.push_back(option("PrefabPr&Op/opTexto"));
                        if (!owned.back()) return;
                        owned.back()->getComponentInChildren<eng::Text>(true)->text = fields[i];
                        options.push_back(owned.back().get());
                    }
                    eng::Node* column = board->child(1);
                    DisposicionOpciones::aplicar(
                        options, medir,
                        DisposicionOpciones::medidas(column, options.size(), larger));
                    ++questions;
                    float height = 0;
                    for (eng::Node* o : options) {
                        eng::Vec2 size = o->rect.sizeDelta;
                        height += size.y;
                        eng::Node* box = o->find("Texto");
                        eng::Node* mark = o->find("Marca");
                        ASSERT_TRUE(box && mark);
                        eng::Rect boxRect = box->rect.computeLocal(size);
                        eng::Rect markRect = mark->rect.computeLocal(size);
                        auto* t = box->getComponent<eng::Text>();
                        eng::Vec2 m = measure(
                            {t->font, t->fontSize, t->lineSpacing, true, boxRect.w}, t->text);
                        std::string at = where + " \"" + t->text + "\"";
                        if (overlap(boxRect, markRect))
                            faults.push_back(at + ": box under the mark");
                        if (m.x > boxRect.w + 0.5f || m.y > boxRect.h + 0.5f) {
                            faults.push_back(at + ": overflows its box at " +
                                             std::to_string(t->fontSize));
                        }
                        if (t->fontSize < DisposicionOpciones::kTamanoMinimo)
                            faults.push_back(at + ": below the least size");
                    }
                    auto* layout = column->getComponent<eng::LinearLayoutGroup>();
                    ASSERT_TRUE(layout);
                    height += layout->spacing * static_cast<float>(options.size() - 1);
                    if (height > column->rect.sizeDelta.y + 0.5f)
                        faults.push_back(where + ": the options overflow the board");
                }
            }
        }
    }
    EXPECT_GT(questions, 200);
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, first: " << faults.front();
}

// The result cards with every explanation of every bank in every language, at both text
// sizes: on the wrong-answer card the right answer (or its label beside the picture) and the
// explanation fit their boxes at their least size and cover nothing; on the right-answer card
// the explanation fits where "Why?" opens it. Boxes stay on the card and clear its buttons.
TEST_F(ShippedOptions, EveryExplanationFitsTheResultCards) {
    auto read = [](const fs::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    auto label = [&](const char* lang) {
        fs::path table =
            fs::path(PROBETA_DATA_DIR) / "TxtIdiomas" / (std::string("Txt") + lang + ".txt");
        for (const auto& line : eng::TextTable::lines(read(table))) {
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
                auto questions = ArmadoPreguntas::lineasPregunta(eng::TextTable::lines(read(bank)));
                auto why = Explicaciones::lineas(read(entry.path()));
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
