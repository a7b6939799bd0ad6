#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "EngineHarness.h"
#include "GameProcess.h"

namespace {

using nlohmann::json;

// The texts of every node of that name: announcements pile up while they fade.
void textsOf(const json& node, const std::string& name, std::vector<std::string>& out) {
    if (node.value("name", "") == name) {
        for (const auto& c : node["components"]) {
            if (c["type"] == "Text") out.push_back(c["text"]);
        }
    }
    if (node.contains("children")) {
        for (const auto& child : node["children"]) textsOf(child, name, out);
    }
}

// The picture of a collectible button (its child 0) and whether it wears the unread badge.
std::string picture(const json& tree, const std::string& key) {
    const json* n = GameProcess::nodeIn(tree, key);
    if (!n) return "(missing)";
    for (const auto& c : (*n)["children"][0]["components"]) {
        if (c["type"] == "Image") return c["sprite"];
    }
    return "(no image)";
}

bool badged(const json& tree, const std::string& key) {
    const json* n = GameProcess::nodeIn(tree, key);
    return n && n->contains("children") && (*n)["children"].size() > 2;
}

// From a fresh profile: the first level played to the end brings a collectible and its
// announcement; the collectibles screen shows it with its badge, reading it removes the
// badge, and a collectible is bought with the coins the level gave. A second run finds it
// all as it was left.
TEST(CollectionScenario, AFirstCollectionIsKeptAcrossARestart) {
    TempDir dir;
    auto out = [&](const char* name) { return (dir.path() / name).string(); };
    std::ostringstream s;
    s << "frames 30\ntap cmdEmpezarFase1\nframes 30\ntap Fase1\nframes 30\ntap F1_Nivel1\nframes "
         "90\n";
    for (int i = 0; i < 5; ++i) {
        if (i > 0) s << "tap cmdSiguiente\nwait 1.9\n";
        s << "tap OpcionCorrecta\nwait 1.7\n";
    }
    s << "frames 20\ndump " << out("announce.json") << "\n"
      << "wait 3\ntap cmdEtapas\nframes 30\nback\nframes 30\n"
      << "tap cmdPremios\nframes 30\ntap cmdEntendido\nframes 30\ndump " << out("screen.json")
      << "\n"
      << "tap KITASATO\nframes 30\ndump " << out("info.json") << "\ntap cmdCerrar\nframes 10\n"
      << "tap ERLENMEYER\nframes 30\ntap cmdEspecial\nframes 20\ndump " << out("bought.json")
      << "\nquit\n";
    auto first = dir.write("first.txt", s.str());
    std::string common =
        "--headless --ads none --language es --seed 3 --profile-dir '" + out("p") + "' --script ";
    ASSERT_EQ(GameProcess::run(common + "'" + first.string() + "'").exitCode, 0);

    json announce = GameProcess::loadDump(out("announce.json"));
    EXPECT_EQ(announce["scene"], "Juego");
    std::vector<std::string> names;
    for (const auto& root : announce["roots"]) textsOf(root, "txtNombre", names);
    EXPECT_NE(std::find(names.begin(), names.end(), "Kitasato"), names.end());

    json screen = GameProcess::loadDump(out("screen.json"));
    EXPECT_EQ(screen["scene"], "Coleccionables");
    EXPECT_EQ(picture(screen, "KITASATO"), "imgColeccionables/KITASATO");
    EXPECT_TRUE(badged(screen, "KITASATO"));
    EXPECT_EQ(picture(screen, "ERLENMEYER"), "img/imgColecBloqueado");

    json info = GameProcess::loadDump(out("info.json"));
    EXPECT_EQ(GameProcess::textOf(info, "txtTitulo"), "Kitasato");
    EXPECT_EQ(GameProcess::textOf(info, "txtInfoDesafio"), "Completa un nivel.");
    EXPECT_FALSE(badged(info, "KITASATO"));

    json bought = GameProcess::loadDump(out("bought.json"));
    EXPECT_EQ(GameProcess::nodeIn(bought, "EmerColecBloqueado"), nullptr);
    EXPECT_EQ(picture(bought, "ERLENMEYER"), "imgColeccionables/ERLENMEYER");
    const std::string coins = GameProcess::textOf(bought, "txtMonedaHud");

    auto second = dir.write("second.txt", "frames 30\ntap cmdPremios\nframes 30\ndump " +
                                              out("again.json") + "\nquit\n");
    ASSERT_EQ(GameProcess::run(common + "'" + second.string() + "'").exitCode, 0);
    json again = GameProcess::loadDump(out("again.json"));
    EXPECT_EQ(again["scene"], "Coleccionables");
    EXPECT_EQ(GameProcess::nodeIn(again, "EmerTutoColec"), nullptr);
    EXPECT_EQ(picture(again, "KITASATO"), "imgColeccionables/KITASATO");
    EXPECT_FALSE(badged(again, "KITASATO"));
    EXPECT_EQ(picture(again, "ERLENMEYER"), "imgColeccionables/ERLENMEYER");
    EXPECT_TRUE(badged(again, "ERLENMEYER"));  // bought, not read yet
    EXPECT_EQ(GameProcess::textOf(again, "txtMonedaHud"), coins);
}

}  // namespace
