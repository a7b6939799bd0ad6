#include <sys/stat.h>

#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "platform/services/ResourceStore.h"
#include "platform/services/WholeFile.h"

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
    const std::string refused[] = {"../secret",
                                   "TxtIdiomas/../../secret",
                                   "/etc/passwd",
                                   std::string("TxtIdiomas/TxtSpanish\0x", 23),
                                   "TxtIdiomas\\..\\..\\secret",
                                   "",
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

#include "platform/services/ImageFileSize.h"
#include "platform/services/Log.h"

namespace {

// Bytes exactly as stored (NULs, no line-end translation), only from a regular file within
// the limit: anything else is refused at once with its reason, a missing file quietly.
TEST(WholeFile, ReadsEveryByteOnlyOfARegularFileWithinTheLimit) {
    using Outcome = eng::WholeFile::Outcome;
    TempDir dir;
    const std::string binary("a\0b\r\n\xff", 6);
    dir.write("bin.dat", binary);
    dir.write("empty.txt", "");
    dir.write("folder/inside.txt", "x");
    dir.write("big.txt", std::string(1001, 'b'));
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir.path() / "zero");
    struct Case {
        const char* file;
        Outcome outcome;
        std::string bytesOrReason;
    } cases[] = {
        {"bin.dat", Outcome::Read, binary},
        {"empty.txt", Outcome::Read, ""},
        {"missing.txt", Outcome::Missing, ""},
        {"folder", Outcome::Refused, "it is a folder, not a regular file"},
        {"fifo", Outcome::Refused, "it is a FIFO, not a regular file"},
        {"zero", Outcome::Refused, "it is a device, not a regular file"},
        {"big.txt", Outcome::Refused, "it is larger than the limit of 1000 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        eng::LogCapture log;
        const auto r = eng::WholeFile::load(dir.path() / c.file, 1000);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(c.outcome == Outcome::Read ? r.bytes : r.problem, c.bytesOrReason);
        const auto read = eng::WholeFile::read(dir.path() / c.file, 1000);
        EXPECT_EQ(read.has_value(), c.outcome == Outcome::Read);
        EXPECT_EQ(log.count(c.bytesOrReason), c.outcome == Outcome::Refused ? 1 : 0);
    }
}

TEST(ImageFileSize, ReadsSvgAttributesViewBoxAndPngHeader) {
    TempDir dir;
    struct Case {
        const char* file;
        std::string content;
        std::optional<eng::Vec2> size;
    } cases[] = {
        {"a.svg",
         R"(<?xml version="1.0"?><svg xmlns="x" width="420" height="300" viewBox="0 0 10 10">)",
         eng::Vec2{420, 300}},
        {"b.svg", R"(<svg stroke-width="6" viewBox="0, 0, 512 160"><rect/></svg>)",
         eng::Vec2{512, 160}},
        {"c.svg", "<html>no picture</html>", std::nullopt},
        {"d.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\x00\0\0\0\x40", 24),
         eng::Vec2{256, 64}},
    };
    for (const auto& c : cases) {
        auto size = eng::readImageFileSize(dir.write(c.file, c.content));
        EXPECT_EQ(size.has_value(), c.size.has_value()) << c.file;
        if (size && c.size) {
            EXPECT_EQ(*size, *c.size) << c.file;
        }
    }
}

}  // namespace
