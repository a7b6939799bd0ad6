#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/base/LocalDateTime.h"
#include "platform/services/JsonRecord.h"

namespace {

using namespace std::string_literals;

struct Sample {
    std::string name = "start";
    int count = 7;
    float seconds = 59;
    bool flag = false;
    std::vector<std::string> labels;
    std::vector<int> indices;

    static constexpr auto jsonFields() {
        return std::make_tuple(
            eng::jsonField("name", &Sample::name), eng::jsonField("count", &Sample::count),
            eng::jsonField("seconds", &Sample::seconds), eng::jsonField("flag", &Sample::flag),
            eng::jsonField("labels", &Sample::labels), eng::jsonField("indices", &Sample::indices));
    }
};

TEST(JsonRecord, WritesFieldsInDeclarationOrderWithoutWhiteSpace) {
    Sample s;
    s.name = "Ñandú \"q\" \\ /";
    s.labels = {"H", "He"};
    s.indices = {3, 1};
    EXPECT_EQ(eng::writeRecord(s),
              R"({"name":"Ñandú \"q\" \\ /","count":7,"seconds":59.0,"flag":false,)"
              R"("labels":["H","He"],"indices":[3,1]})");
}

TEST(JsonRecord, ReadOverwritesPresentKeysIgnoresUnknownAndKeepsAbsent) {
    Sample s;
    s.count = 3;
    ASSERT_TRUE(eng::readRecord(R"({"name":"x","unknown":[1,2],"indices":[4]})", s));
    EXPECT_EQ(s.name, "x");
    EXPECT_EQ(s.count, 3);
    EXPECT_EQ(s.indices, std::vector<int>{4});
    EXPECT_FALSE(eng::readRecord("not json", s));
    EXPECT_FALSE(eng::readRecord("[1]", s));
    EXPECT_EQ(s.name, "x");
    // A mistyped value keeps the field as it was.
    ASSERT_TRUE(eng::readRecord(R"({"count":"many","flag":true})", s));
    EXPECT_EQ(s.count, 3);
    EXPECT_TRUE(s.flag);
}

TEST(JsonRecord, FloatsReadBackExactly) {
    const float values[] = {59.0f,
                            0.1f,
                            1.0f / 3.0f,
                            58.983334f,
                            1e-7f,
                            123456.789f,
                            std::numeric_limits<float>::denorm_min(),
                            -0.0f};
    for (float v : values) {
        Sample s;
        s.seconds = v;
        Sample back;
        ASSERT_TRUE(eng::readRecord(eng::writeRecord(s), back));
        EXPECT_EQ(std::memcmp(&back.seconds, &v, sizeof v), 0) << v;
    }
}

// The direct writer must give the bytes the library's tree gives, whatever the text holds:
// stored profiles written by either must read the same.
TEST(JsonRecord, DirectWriterMatchesTheLibraryByteForByte) {
    const std::string texts[] = {
        "",
        "plain",
        "\"quoted\" and \\ back\\slash /",
        "controls \b\f\n\r\t \x01\x1f\x7f and a NUL \0 inside"s,
        "acentos: ñandú, ação, ü, €, 😀",
        "\xC3",                     // cut short at the end
        "bad \xFF byte",            // never valid
        "overlong \xC0\xAF slash",  // overlong form
        "surrogate \xED\xA0\x80",
        "above \xF4\x90\x80\x80",
        "mixed \xE2\x82 \"q\" ñ",
        "{\"inner\":\"record \\\"text\\\"\",\"n\":[1,2]}",
        // Read eight bytes at a time: what must be escaped on either side of a word's end.
        "01234567\"89abcdef\\",
        "0123456\x01"
        "89abcdefghijklm\n",
        "0123456789abcde\xC3\xB1 and ok",
        "01234567abcdefgh\xFF after two plain words",
    };
    for (const auto& text : texts) {
        Sample s;
        s.name = text;
        s.labels = {text, "He", text + text};
        s.seconds = 0.1f;
        s.count = -2147483647 - 1;
        s.indices = {0, -5, 2147483647};
        std::string library =
            eng::recordToJson(s).dump(-1, ' ', false, eng::Json::error_handler_t::replace);
        EXPECT_EQ(eng::writeRecord(s), library) << text;
        // Nested the way the profile nests its records.
        Sample outer;
        outer.name = library;
        outer.labels = {library, library};
        EXPECT_EQ(eng::writeRecord(outer), eng::recordToJson(outer).dump(
                                               -1, ' ', false, eng::Json::error_handler_t::replace))
            << text;
    }
}

TEST(LocalDateTime, TextRoundTripsAndRejectsNonsense) {
    eng::LocalDateTime t{2026, 2, 28, 23, 59, 30};
    EXPECT_EQ(t.toText(), "2026-02-28 23:59:30");
    EXPECT_EQ(eng::LocalDateTime::parse(t.toText()), t);
    EXPECT_EQ(t.plusSeconds(45).toText(), "2026-03-01 00:00:15");
    EXPECT_EQ((eng::LocalDateTime{2028, 2, 28, 23, 59, 30}.plusSeconds(45).toText()),
              "2028-02-29 00:00:15");
    EXPECT_EQ(t.plusSeconds(45).toSeconds() - t.toSeconds(), 45);
    for (const char* bad : {"", "2026-02-30 10:00:00", "2026-13-01 10:00:00", "26-1-1 1:1:1",
                            "2026-02-28T23:59:30", "2026-02-28 24:00:00", "yesterday"}) {
        EXPECT_FALSE(eng::LocalDateTime::parse(bad).has_value()) << bad;
    }
}

}  // namespace
