#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "EngineHarness.h"
#include "Scripts/Emergentes.h"
#include "Scripts/FPS.h"
#include "Scripts/cmdOpcion.h"
#include "platform/core/Node.h"
#include "platform/core/SceneLoader.h"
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

// Titles of 64 and more may have 3:1, every other text 4.5:1.
double required(const eng::Text& text) {
    return text.fontSize >= 64 ? 3.0 : 4.5;
}

TEST(Contrast, RatiosOfKnownColours) {
    auto c = [](const char* hex) { return *eng::Color::parse(hex); };
    EXPECT_NEAR(contrast(c("#FFFFFF"), c("#000000")), 21.0, 1e-6);
    EXPECT_NEAR(contrast(c("#FFFFFF"), c("#00CD9A")), 2.06, 0.01);
    EXPECT_NEAR(contrast(c("#FFBB44"), c("#FFFFFF")), 1.69, 0.01);
}

// What has been drawn so far, in drawing order: flat panels with their colours (both ends of a
// shaded one) and pictures, whose colours are not known.
struct Painted {
    eng::Rect area;
    std::vector<eng::Color> colours;  // empty: a picture
};

// Walks a tree in drawing order, each node placed by its anchors in its parent (or over the
// whole box of the layout group that places it: close enough for where a label sits), and checks
// each text against the topmost opaque thing drawn under its centre. A see-through layer is looked
// through; a picture leaves the text unchecked.
class ContrastWalk {
  public:
    ContrastWalk(std::string file, std::vector<std::string>& faults)
        : file_(std::move(file)), faults_(faults) {}
    int checked = 0;

    void walk(const eng::Node& node, eng::Rect parent, bool placedByGroup = false) {
        eng::Rect local = node.rect.computeLocal(parent.size());
        eng::Rect area{parent.x + local.x, parent.y + local.y, local.w, local.h};
        // A layout group sets its children somewhere in its own box; a fitted box grows to
        // its content.
        if (placedByGroup || node.getComponent<eng::ContentSizeFitter>()) area = parent;
        if (auto* image = node.getComponent<eng::Image>();
            image && image->enabled() && image->fill == eng::Image::Fill::None) {
            if (!image->sprite.empty()) {
                painted_.push_back({area, {}});
            } else if (image->color.a >= 0.99f) {
                painted_.push_back({area, {image->color}});
                if (image->verticalGradient) painted_.back().colours.push_back(image->bottomColor);
            }
        }
        if (auto* text = node.getComponent<eng::Text>()) check(node.name, *text, area.center());
        bool group = node.getComponent<eng::LayoutGroup>() != nullptr;
        for (const auto& child : node.children()) walk(*child, area, group);
    }

  private:
    void check(const std::string& name, const eng::Text& text, eng::Vec2 at) {
        for (auto it = painted_.rbegin(); it != painted_.rend(); ++it) {
            if (!it->area.contains(at)) continue;
            for (const eng::Color& bg : it->colours) {
                ++checked;
                double ratio = contrast(text.color, bg);
                if (ratio < required(text)) {
                    faults_.push_back(file_ + " " + name + ": " + text.color.toHex() + " on " +
                                      bg.toHex() + " is " + std::to_string(ratio));
                }
            }
            return;
        }
    }

    std::string file_;
    std::vector<std::string>& faults_;
    std::vector<Painted> painted_;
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

std::string joined(const std::vector<std::string>& faults) {
    std::string all;
    for (const auto& f : faults) all += "\n  " + f;
    return all;
}

// Every text of every shipped scene and template against the panel it sits on.
TEST(Contrast, EveryTextOnAKnownPanelIsReadable) {
    int checked = 0;
    std::vector<std::string> faults;
    forEachShippedTree([&](const std::string& rel, const auto& roots) {
        ContrastWalk walk(rel, faults);
        for (const auto& root : roots) walk.walk(*root, {0, 0, 1080, 1920});
        checked += walk.checked;
    });
    EXPECT_GT(checked, 50);
    EXPECT_TRUE(faults.empty()) << faults.size() << " texts below the ratio:" << joined(faults);
}

// No interface text is drawn below 36 units (12 px on a phone 360 wide), not even when it
// shrinks to fit its box.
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
    EXPECT_EQ(walk.checked, 5);  // title, information, challenge heading, challenge and Close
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

}  // namespace
