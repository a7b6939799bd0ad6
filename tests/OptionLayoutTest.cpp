#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "EngineHarness.h"
#include "Scripts/DisposicionOpciones.h"
#include "platform/core/Node.h"
#include "platform/core/SceneLoader.h"
#include "platform/services/TextLayout.h"
#include "platform/services/TextTable.h"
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
};

class OptionSizes : public testing::TestWithParam<SizeCase> {};

// A box 480 wide: 20 glyphs a line at 48, line height 60 at 48.
TEST_P(OptionSizes, OneSizeAndHeightForAllOptions) {
    auto r =
        DisposicionOpciones::ajustar(GetParam().texts, "body", 600, {120, 48}, halfWidthGlyphs);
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
                             188}),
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
    std::unique_ptr<eng::Node> option(const char* path) {
        auto node = loader_.buildTemplate(path);
        EXPECT_NE(node, nullptr) << loader_.error();
        return node;
    }

    EngineHarness h_;
    eng::SceneLoader loader_{h_.engine()};
    std::unique_ptr<eng::SdlTextCache> fonts_;
};

// Text options of every question of every bank in every language: the text fits its box at
// the size chosen for the question, and the box clears the mark.
TEST_F(ShippedOptions, EveryTextFitsItsBoxClearOfTheMark) {
    auto medir = [this](const eng::TextMetricsQuery& q, std::string_view t) {
        return measure(q, t);
    };
    int questions = 0;
    std::vector<std::string> faults;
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
                std::size_t first = fields[0] == "T1" ? 2 : 3;
                std::vector<std::unique_ptr<eng::Node>> owned;
                std::vector<eng::Node*> options;
                for (std::size_t i = first; i < fields.size(); ++i) {
                    if (fields[i].empty()) continue;
                    owned.push_back(option("PrefabPr&Op/opTexto"));
                    if (!owned.back()) return;
                    owned.back()->getComponentInChildren<eng::Text>(true)->text = fields[i];
                    options.push_back(owned.back().get());
                }
                DisposicionOpciones::aplicar(options, medir);
                ++questions;
                for (eng::Node* o : options) {
                    eng::Vec2 size = o->rect.sizeDelta;
                    eng::Node* box = o->find("Texto");
                    eng::Node* mark = o->find("Marca");
                    ASSERT_TRUE(box && mark);
                    eng::Rect boxRect = box->rect.computeLocal(size);
                    eng::Rect markRect = mark->rect.computeLocal(size);
                    auto* t = box->getComponent<eng::Text>();
                    eng::Vec2 m =
                        measure({t->font, t->fontSize, t->lineSpacing, true, boxRect.w}, t->text);
                    std::string where = std::string(lang) + " " + entry.path().filename().string() +
                                        " \"" + t->text + "\"";
                    if (overlap(boxRect, markRect))
                        faults.push_back(where + ": box under the mark");
                    if (m.x > boxRect.w + 0.5f || m.y > boxRect.h + 0.5f) {
                        faults.push_back(where + ": overflows its box at " +
                                         std::to_string(t->fontSize));
                    }
                    if (t->fontSize < DisposicionOpciones::kTamanoMinimo)
                        faults.push_back(where + ": below the least size");
                }
            }
        }
    }
    EXPECT_GT(questions, 100);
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
