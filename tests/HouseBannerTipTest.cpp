#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/ads/HouseAdLayer.h"
#include "platform/services/TextLayout.h"

#if PROBETA_SDL
#include <SDL_ttf.h>

#include "platform/sdl/SdlTextCache.h"
#endif

namespace {

#if PROBETA_SDL

namespace fs = std::filesystem;

// Every tip of the house banner in every language, set at the banner's size in its box with
// the shipped font: it wraps within the box and never needs to shrink.
TEST(HouseBannerTip, EveryTipFitsTheStripInEveryLanguage) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    {
        eng::SdlTextCache fonts(nullptr, fs::path(PROBETA_DATA_DIR) / "fonts");
        std::string error;
        ASSERT_TRUE(fonts.loadFonts(error)) << error;
        const eng::Vec2 box = eng::HouseAdLayer::tipBox();
        const eng::TextMetricsQuery query{"body", eng::HouseAdLayer::kTipSize, 1, true, box.x};
        for (const char* lang : {"Spanish", "English", "Portugues"}) {
            fs::path table = fs::path(PROBETA_DATA_DIR) / "Varios" /
                             (std::string("TxtVarios") + lang) / "txtAnunciosCasa.txt";
            std::ifstream in(table);
            std::stringstream text;
            text << in.rdbuf();
            int inLanguage = 0;
            for (const auto& tip : eng::HouseAdLayer::linesOf(text.str(), "tip")) {
                ++inLanguage;
                eng::Vec2 m = fonts.measure(query, tip.text);
                EXPECT_LE(m.x, box.x + 0.5f) << lang << ": " << tip.text;
                EXPECT_LE(m.y, box.y + 0.5f) << lang << ": " << tip.text;
            }
            EXPECT_GT(inLanguage, 0) << lang;
        }
    }
    TTF_Quit();
}

#endif

}  // namespace
