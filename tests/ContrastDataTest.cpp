#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#if PROBETA_SDL
#include <SDL.h>

#include "platform/sdl/ImageLibrary.h"
#endif

#include "EngineHarness.h"
#include "FreshProcess.h"
#include "Scripts/Emergentes.h"
#include "Scripts/FPS.h"
#include "Scripts/GameManager.h"
#include "Scripts/cmdOpcion.h"
#include "platform/ads/FullScreenAd.h"
#include "platform/ads/HouseAdLayer.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/core/Node.h"
#include "platform/core/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"

namespace {

namespace fs = std::filesystem;

double luminance(const eng::Color& c) {
    auto channel = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

// The contrast ratio of two opaque colours, 1 to 21.
double contrast(const eng::Color& a, const eng::Color& b) {
    double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(Contrast, RatiosOfKnownColours) {
    auto c = [](const char* hex) { return *eng::Color::parse(hex); };
    EXPECT_NEAR(contrast(c("#FFFFFF"), c("#000000")), 21.0, 1e-6);
    EXPECT_NEAR(contrast(c("#FFFFFF"), c("#00CD9A")), 2.06, 0.01);
    EXPECT_NEAR(contrast(c("#FFBB44"), c("#FFFFFF")), 1.69, 0.01);
}

// How a picture reads at 128 x 128: its commonest opaque colour, and the commonest colour along
// its edge (opaque pixels beside a see-through one), which is what meets a light ground: an
// outline where there is one, else the fill. None when the picture cannot be read here.
struct SpriteColours {
    eng::Color dominant;
    eng::Color edge;
};

std::optional<SpriteColours> spriteColours(const std::string& sprite) {
#if PROBETA_SDL
    static std::map<std::string, std::optional<SpriteColours>> known;
    static eng::ImageLibrary library;
    if (auto it = known.find(sprite); it != known.end()) return it->second;
    std::optional<SpriteColours>& found = known[sprite];
    std::ifstream in(fs::path(PROBETA_DATA_DIR) / (sprite + ".svg"), std::ios::binary);
    const std::string svg{std::istreambuf_iterator<char>(in), {}};
    SDL_Surface* raster =
        svg.empty() ? nullptr : library.rasteriseSvg(svg.data(), svg.size(), 128, 128);
    SDL_Surface* rgba =
        raster ? SDL_ConvertSurfaceFormat(raster, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (raster) SDL_FreeSurface(raster);
    if (!rgba) return found;
    auto pixel = [&](int x, int y) -> const std::uint8_t* {
        if (x < 0 || y < 0 || x >= rgba->w || y >= rgba->h) return nullptr;
        return static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + 4 * x;
    };
    auto solid = [&](int x, int y) {
        const std::uint8_t* p = pixel(x, y);
        return p && p[3] == 255;
    };
    std::map<std::uint32_t, int> counts, edges;
    for (int y = 0; y < rgba->h; ++y) {
        for (int x = 0; x < rgba->w; ++x) {
            if (!solid(x, y)) continue;
            const std::uint8_t* p = pixel(x, y);
            const std::uint32_t rgb = p[0] << 16 | p[1] << 8 | p[2];
            ++counts[rgb];
            if (!solid(x - 1, y) || !solid(x + 1, y) || !solid(x, y - 1) || !solid(x, y + 1))
                ++edges[rgb];
        }
    }
    SDL_FreeSurface(rgba);
    auto commonest = [](const std::map<std::uint32_t, int>& seen) {
        const std::uint32_t c =
            std::max_element(seen.begin(), seen.end(), [](const auto& a, const auto& b) {
                return a.second < b.second;
            })->first;
        return eng::Color{float(c >> 16 & 255) / 255, float(c >> 8 & 255) / 255,
                          float(c & 255) / 255, 1};
    };
    if (!counts.empty()) found = SpriteColours{commonest(counts), commonest(edges)};
    return found;
#else
    (void)sprite;
    return std::nullopt;
#endif
}

eng::Color over(const eng::Color& top, const eng::Color& under) {
    const float a = top.a;
    return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a),
            top.b * a + under.b * (1 - a), 1};
}

// Walks a tree in drawing order the way the renderer tints it (a node's opacity and a disabled
// button's tint reach everything below them), and checks each text, and each picture from the
// icon folder, against what is drawn under its centre: a text needs 4.5:1 (3:1 from 64 up), an
// icon 3:1 with its dominant colour (on a white card or button, with the colour along its edge,
// its outline). Flat panels count with their colours (both ends of a shaded
// one), pictures with their dominant colour; see-through layers are blended over what lies
// beneath, and those drawn later over a text or icon dim it and its ground alike. Where nothing
// is drawn the game's background shows. A static tree is placed by its anchors (a node a layout
// group places, or a fitted box, takes its parent's box: close enough for where a label sits); a
// live one by its laid-out rectangles.
class ContrastWalk {
  public:
    ContrastWalk(std::string file, std::vector<std::string>& faults, bool live = false)
        : file_(std::move(file)), faults_(faults), live_(live) {}
    int texts = 0;
    int icons = 0;

    void walk(const eng::Node& node, eng::Rect parent, eng::Color tint = eng::Color::white(),
              bool placedByGroup = false, bool onButton = false) {
        if (live_ && !node.activeSelf()) return;
        eng::Rect area = node.rect.world;
        if (!live_) {
            eng::Rect local = node.rect.computeLocal(parent.size());
            area = {parent.x + local.x, parent.y + local.y, local.w, local.h};
            if (placedByGroup || node.getComponent<eng::ContentSizeFitter>()) area = parent;
        }
        tint.a *= node.opacity;
        auto* image = node.getComponent<eng::Image>();
        if (auto* button = node.getComponent<eng::Button>()) {
            // Coloured buttons and pictures that are buttons; a white face is a card. A button
            // switched off (a carousel card beside the middle one) keeps its face.
            onButton = !image || !image->sprite.empty() || !(image->color == eng::Color::white());
            if (button->enabled() && !button->interactable) tint = tint * button->disabledTint;
        }
        if (image && image->enabled() && image->fill == eng::Image::Fill::None) {
            paint(node.name, *image, area, tint, onButton || !(tint == eng::Color::white()),
                  !live_);
        }
        if (auto* text = node.getComponent<eng::Text>(); text && text->enabled()) {
            marks_.push_back({file_ + " " + node.name, area.center(), text->color * tint,
                              text->fontSize >= 64 ? 3.0 : 4.5, layers_.size(), false});
        }
        bool group = node.getComponent<eng::LayoutGroup>() != nullptr;
        for (const auto& child : node.children()) walk(*child, area, tint, group, onButton);
    }

    // Judges every mark against what was drawn under and over it.
    void finish() {
        for (const Mark& mark : marks_) judge(mark);
        marks_.clear();
    }

  private:
    struct Layer {
        eng::Rect area;
        std::vector<eng::Color> colours;  // empty: a picture of unknown colours
        std::string name;
    };
    struct Mark {
        std::string what;
        eng::Vec2 at;
        eng::Color colour;
        double ratio;
        std::size_t under;         // the layers drawn before it
        bool icon;                 // then the next layer is its own
        bool onWhiteOnly = false;  // judged only over a white card or button
    };

    // An icon is judged on a coloured button and wherever it is dimmed; elsewhere a picture is
    // art. Where places are only guessed a picture is no known ground for what is drawn on it.
    void paint(const std::string& name, const eng::Image& image, eng::Rect area, eng::Color tint,
               bool judged, bool guessed) {
        const eng::Color colour = image.color * tint;
        if (image.sprite.empty()) {
            Layer layer{area, {colour}, name};
            if (image.verticalGradient) layer.colours.push_back(image.bottomColor * tint);
            layers_.push_back(layer);
            return;
        }
        std::optional<SpriteColours> read = spriteColours(image.sprite);
        if (!read) {
            layers_.push_back({area, {}, name});
            return;
        }
        const eng::Color seen = read->dominant * colour;
        if (image.sprite.rfind("img/img", 0) == 0) {  // icons, not the phase pictures
            // Elsewhere an icon is judged by its edge, and only where it sits on a white face.
            const std::string what = file_ + " " + name + " (" + image.sprite + ")";
            marks_.push_back({what, area.center(), judged ? seen : read->edge * colour, 3.0,
                              layers_.size(), true, !judged});
        }
        layers_.push_back({area, guessed ? std::vector<eng::Color>{} : std::vector{seen}, name});
    }

    struct Ground {
        std::vector<eng::Color> colours;
        std::string name;  // of the opaque layer beneath
    };
    // The colours seen at `at` once the layers [0, upTo) are drawn; none over a picture.
    std::optional<Ground> ground(eng::Vec2 at, std::size_t upTo) const {
        std::size_t from = upTo;
        while (from > 0) {
            const Layer& layer = layers_[from - 1];
            if (layer.area.contains(at) && (layer.colours.empty() || layer.colours[0].a >= 0.99f))
                break;
            --from;
        }
        Ground seen{{kTop, kBottom}, "background"};
        if (from > 0) {
            const Layer& base = layers_[from - 1];
            if (base.colours.empty()) return std::nullopt;
            seen = {base.colours, base.name};
        }
        seen.colours = blendOver(seen.colours, at, from, upTo);
        return seen;
    }

    // `colours` under the see-through layers [from, to) that cover `at`.
    std::vector<eng::Color> blendOver(std::vector<eng::Color> colours, eng::Vec2 at,
                                      std::size_t from, std::size_t to) const {
        for (std::size_t i = from; i < to; ++i) {
            const Layer& layer = layers_[i];
            if (!layer.area.contains(at) || layer.colours.empty()) continue;
            for (auto& c : colours) c = over(layer.colours[0], c);
        }
        return colours;
    }

    void judge(const Mark& mark) {
        const std::size_t above = mark.under + (mark.icon ? 1 : 0);
        // A layer drawn later that hides the mark, or veils it as a popup's backdrop does,
        // leaves nothing meant to be read.
        for (std::size_t i = above; i < layers_.size(); ++i) {
            const Layer& layer = layers_[i];
            if (layer.area.contains(mark.at) &&
                (layer.colours.empty() || layer.colours[0].a >= kVeil)) {
                return;
            }
        }
        std::optional<Ground> grounds = ground(mark.at, mark.under);
        if (!grounds) return;
        if (mark.onWhiteOnly && !onWhite(grounds->colours)) return;
        ++(mark.icon ? icons : texts);
        for (const eng::Color& g : grounds->colours) {
            std::vector<eng::Color> pair =
                blendOver({over(mark.colour, g), g}, mark.at, above, layers_.size());
            double ratio = contrast(pair[0], pair[1]);
            if (ratio < mark.ratio) {
                faults_.push_back(mark.what + ": " + pair[0].toHex() + " on " + pair[1].toHex() +
                                  " (" + grounds->name + ") is " + std::to_string(ratio));
            }
        }
    }

    static bool onWhite(const std::vector<eng::Color>& colours) {
        return std::all_of(colours.begin(), colours.end(),
                           [](const eng::Color& c) { return luminance(c) > 0.9; });
    }

    static constexpr float kVeil = 0.5f;
    static constexpr eng::Color kTop = eng::Color::literal("#14213D");
    static constexpr eng::Color kBottom = eng::Color::literal("#1F3B73");
    std::string file_;
    std::vector<std::string>& faults_;
    bool live_;
    std::vector<Layer> layers_;
    std::vector<Mark> marks_;
};

// Calls `visit` with the name and the built roots of every shipped scene and template.
template <class Visit>
void forEachShippedTree(Visit visit) {
    EngineHarness h;
    eng::SceneLoader loader(h.engine());
    for (const auto& entry : fs::recursive_directory_iterator(PROBETA_DATA_DIR)) {
        if (entry.path().extension() != ".json" || entry.path().filename() == "settings.json") {
            continue;
        }
        std::string rel =
            fs::relative(entry.path(), PROBETA_DATA_DIR).replace_extension().generic_string();
        std::vector<std::unique_ptr<eng::Node>> roots;
        if (rel.rfind("scenes/", 0) == 0) {
            ASSERT_TRUE(loader.buildScene(rel.substr(7), roots)) << loader.error();
        } else {
            roots.push_back(loader.buildTemplate(rel));
            ASSERT_NE(roots.back(), nullptr) << loader.error();
        }
        visit(rel, roots);
    }
}

// Calls `visit` with the house ads' layer as it builds itself in code: the banner strip with
// a card of each full-screen format over it.
template <class Visit>
void forEachHouseAdTree(Visit visit) {
    EngineHarness h;
    eng::HouseAdNetwork network({});
    network.attach(h.engine());
    auto* layer = h.engine().findComponent<eng::HouseAdLayer>();
    ASSERT_NE(layer, nullptr);
    layer->showBanner();
    for (eng::AdFormat format :
         {eng::AdFormat::Interstitial, eng::AdFormat::Rewarded, eng::AdFormat::AppOpen}) {
        std::shared_ptr<eng::FullScreenAd> ad;
        network.load(format, "", [&](auto loaded, auto) { ad = std::move(loaded); });
        network.tick(network.options().latencySeconds);
        ASSERT_NE(ad, nullptr) << eng::adFormatName(format);
        ad->show();
        ASSERT_TRUE(layer->cardShown()) << eng::adFormatName(format);
        visit(std::string("house ads ") + eng::adFormatName(format), layer->node());
        layer->closeCard();
        h.frame();  // the closed card goes
    }
}

std::string joined(const std::vector<std::string>& faults) {
    std::string all;
    for (const auto& f : faults) all += "\n  " + f;
    return all;
}

// Every text and icon of every shipped scene and template, as the template draws it (a level
// tile, a phase card and a collectible start locked), against what it sits on.
TEST(Contrast, EveryTextAndIconOfTheShippedTreesIsReadable) {
    int texts = 0, icons = 0;
    std::vector<std::string> faults;
    forEachShippedTree([&](const std::string& rel, const auto& roots) {
        ContrastWalk walk(rel, faults);
        for (const auto& root : roots) walk.walk(*root, {0, 0, 1080, 1920});
        walk.finish();
        texts += walk.texts;
        icons += walk.icons;
    });
    EXPECT_GT(texts, 50);
#if PROBETA_SDL
    EXPECT_GT(icons, 20);
#endif
    EXPECT_TRUE(faults.empty()) << faults.size() << " below the ratio:" << joined(faults);
}

// No interface text is drawn below 36 units (12 px on a phone 360 wide), not even when it
// shrinks to fit its box: neither in the shipped trees nor in the house ads built in code.
TEST(TextSize, NoShippedTextIsDrawnBelowTheSmallSize) {
    constexpr float kSmall = 36;
    int checked = 0;
    std::vector<std::string> faults;
    std::function<void(const std::string&, const eng::Node&)> walk = [&](const std::string& rel,
                                                                         const eng::Node& node) {
        if (auto* text = node.getComponent<eng::Text>()) {
            ++checked;
            float smallest =
                text->bestFit ? std::min(text->fontSize, text->minFontSize) : text->fontSize;
            if (smallest < kSmall) {
                faults.push_back(rel + " " + node.name + ": " + std::to_string(smallest));
            }
        }
        for (const auto& child : node.children()) walk(rel, *child);
    };
    forEachShippedTree([&](const std::string& rel, const auto& roots) {
        for (const auto& root : roots) walk(rel, *root);
    });
    forEachHouseAdTree(walk);
    EXPECT_GT(checked, 100);
    EXPECT_TRUE(faults.empty()) << faults.size() << " texts below 36:" << joined(faults);
}

// One popup family: every popup's panel is a white card with no outline, and its close
// button, where it has one, is a pill that says so (no bare cross).
TEST(PopupFamily, EveryPopupIsAWhiteCardWithAWordedClose) {
    int popups = 0;
    std::vector<std::string> faults;
    forEachShippedTree([&](const std::string& rel, const auto& roots) {
        if (rel.rfind("Emergentes/", 0) != 0) return;
        for (const auto& root : roots) {
            const eng::Node* panel = root->find("Panel");
            auto* card = panel ? panel->getComponent<eng::Image>() : nullptr;
            if (!card) continue;
            ++popups;
            const eng::Color c = card->color;
            if (c.r < 0.999f || c.g < 0.999f || c.b < 0.999f || c.a < 0.999f ||
                card->outlineWidth > 0) {
                faults.push_back(rel + ": panel " + card->color.toHex());
            }
            const eng::Node* close = panel->find("cmdCerrar");
            if (close && !close->getComponentInChildren<eng::Text>()) {
                faults.push_back(rel + ": close button without a word");
            }
        }
    });
    EXPECT_GT(popups, 10);
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

// The information popup of a collectible, as the game fills it: every text sits on a panel of
// known colour and is readable there (a category picture stretched behind them was not).
TEST(Contrast, TheCollectibleInformationIsReadable) {
    EngineHarness h;
    ASSERT_TRUE(h.engine().loadSceneNow("Menu"));
    ASSERT_TRUE(h.engine().loadSceneNow("Coleccionables"));
    h.frame();
    if (eng::Node* tuto = h.find("EmerTutoColec")) h.engine().destroy(*tuto);
    h.frame();
    auto* popups = h.engine().findComponent<Emergentes>();
    ASSERT_NE(popups, nullptr);
    popups->EmerInfoColeccionable("Mechero Bunsen", "MECHERO BUNSEN", "Quemador de gas.",
                                  "Completa 3 niveles fáciles.");
    h.advance(0.5);
    eng::Node* popup = h.find("EmerInfoColeccionable");
    ASSERT_NE(popup, nullptr);
    std::vector<std::string> faults;
    ContrastWalk walk("EmerInfoColeccionable", faults);
    walk.walk(*popup, {0, 0, 1080, 1920});
    walk.finish();
    EXPECT_EQ(walk.texts, 5);  // title, information, challenge heading, challenge and Close
    EXPECT_TRUE(faults.empty()) << faults.size();
}

// The colours the game sets on a judged option at run time.
TEST(Contrast, JudgedOptionsAreReadable) {
    EXPECT_GE(contrast(cmdOpcion::kTextoCorrecto, cmdOpcion::kCorrecto), 4.5);
    EXPECT_GE(contrast(cmdOpcion::kTextoIncorrecto, cmdOpcion::kIncorrecto), 4.5);
}

// The frame-rate overlay is drawn over whatever the screen shows: its plate keeps it readable on
// the darkest and the lightest of them.
TEST(Contrast, TheFrameRateOverlayReadsOnEveryScreen) {
    const eng::Color plate = FPS::kPlaca;
    for (const char* hex : {"#14213D", "#1F3B73", "#0B1326", "#FFFFFF", "#FFBB44", "#00CD9A"}) {
        eng::Color under = *eng::Color::parse(hex);
        eng::Color seen{plate.r * plate.a + under.r * (1 - plate.a),
                        plate.g * plate.a + under.g * (1 - plate.a),
                        plate.b * plate.a + under.b * (1 - plate.a), 1};
        EXPECT_GE(contrast(FPS::kTexto, seen), 4.5) << hex;
    }
}

// The screens as the game fills them in at run time: open and locked level tiles, locked phase
// cards, the collection, the shop with prices out of reach, the more menu.
struct LiveScreen {
    const char* name;
    std::function<void(EngineHarness&)> open;
};

class LiveContrast : public testing::TestWithParam<LiveScreen> {
  protected:
    void SetUp() override { freshProcess(); }
};

TEST_P(LiveContrast, EveryTextAndIconOnScreenIsReadable) {
    EngineHarness h;
    ASSERT_TRUE(h.engine().loadSceneNow("Menu"));
    h.frames(2);
    GetParam().open(h);
    h.advance(1.0);
    std::vector<eng::Node*> roots;
    eng::Canvas::rootsInDrawOrder(h.engine(), roots);
    std::vector<std::string> faults;
    ContrastWalk walk(GetParam().name, faults, true);
    for (eng::Node* root : roots) walk.walk(*root, root->rect.world);
    walk.finish();
    EXPECT_GT(walk.texts, 3);
#if PROBETA_SDL
    EXPECT_GT(walk.icons, 3);
#endif
    EXPECT_TRUE(faults.empty()) << faults.size() << " below the ratio:" << joined(faults);
}

// A first start asks where to begin; the first phase is chosen.
void pastTheChoice(EngineHarness& h) {
    h.advance(1.0);
    ASSERT_TRUE(h.tap("cmdEmpezarFase1"));
    h.advance(1.0);
}

Emergentes& popups(EngineHarness& h) {
    return *h.engine().findComponent<Emergentes>();
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LiveContrast,
    testing::Values(LiveScreen{"Menu", pastTheChoice},
                    LiveScreen{"Etapas",
                               [](EngineHarness& h) {
                                   GameManager::instance().nombreKeyfase = "Fase1";
                                   h.engine().loadSceneNow("Etapas");
                               }},
                    LiveScreen{"Coleccionables",
                               [](EngineHarness& h) {
                                   h.engine().loadSceneNow("Coleccionables");
                                   h.frame();
                                   if (eng::Node* tuto = h.find("EmerTutoColec"))
                                       h.engine().destroy(*tuto);
                               }},
                    LiveScreen{"EmerTienda",
                               [](EngineHarness& h) {
                                   pastTheChoice(h);
                                   popups(h).EmerTienda();
                               }},
                    LiveScreen{"EmergenteMas",
                               [](EngineHarness& h) {
                                   pastTheChoice(h);
                                   popups(h).EmerMas();
                               }}),
    [](const testing::TestParamInfo<LiveScreen>& info) { return std::string(info.param.name); });

}  // namespace
