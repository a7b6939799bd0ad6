#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "platform/ResourceStore.h"

namespace {

TEST(ResourceStore, FoldersMatchWithoutRegardToCaseAndKindsPickExtensions) {
    TempDir dir;
    dir.write("imgPr&Op/lab 12.svg", "<svg viewBox=\"0 0 256 128\"></svg>");
    dir.write("TxtIdiomas/TxtSpanish.txt", "Ver;Ver\n");
    dir.write("Emergentes/EmerA.json", "{}");
    eng::ResourceStore store(dir.path());
    EXPECT_TRUE(store.exists("ImgPr&Op/lab 12", eng::ResourceStore::Kind::Sprite));
    EXPECT_TRUE(store.exists("imgpr&op/lab 12", eng::ResourceStore::Kind::Sprite));
    EXPECT_FALSE(store.exists("imgPr&Op/lab 12", eng::ResourceStore::Kind::Text));
    ASSERT_NE(store.text("txtidiomas/TxtSpanish"), nullptr);
    EXPECT_EQ(*store.text("TxtIdiomas/TxtSpanish"), "Ver;Ver\n");
    EXPECT_TRUE(store.exists("Emergentes/EmerA", eng::ResourceStore::Kind::Template));
    EXPECT_EQ(store.text("TxtIdiomas/TxtNinguno"), nullptr);
}

TEST(ResourceStore, RefusesPathsThatLeaveTheStore) {
    TempDir dir;
    dir.write("data/TxtIdiomas/TxtSpanish.txt", "x");
    dir.write("secret.txt", "do not read");
    eng::ResourceStore store(dir.path() / "data");
    const std::string refused[] = {"../secret",         "TxtIdiomas/../../secret", "/etc/passwd",
                                   std::string("TxtIdiomas/TxtSpanish\0x", 23),
                                   "TxtIdiomas\\..\\..\\secret", "",
                                   "TxtIdiomas/./TxtSpanish"};
    for (const auto& path : refused) {
        EXPECT_FALSE(eng::ResourceStore::isSafePath(path)) << path;
        EXPECT_EQ(store.text(path), nullptr) << path;
    }
    EXPECT_NE(store.text("TxtIdiomas/TxtSpanish"), nullptr);
}

TEST(ResourceStore, TextsInFolderListsOnlyThatFolder) {
    TempDir dir;
    dir.write("TxtPreguntas/TxtPreguntasSpanish/F1_Nivel2.txt", "b");
    dir.write("TxtPreguntas/TxtPreguntasSpanish/F1_Nivel1.txt", "a");
    dir.write("TxtPreguntas/TxtPreguntasSpanish/deeper/X.txt", "no");
    dir.write("TxtPreguntas/TxtPreguntasEnglish/F1_Nivel1.txt", "no");
    eng::ResourceStore store(dir.path());
    auto texts = store.textsInFolder("txtpreguntas/TxtPreguntasSpanish");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], (std::pair<std::string, std::string>{"F1_Nivel1", "a"}));
    EXPECT_EQ(texts[1].first, "F1_Nivel2");
}

}  // namespace
