#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "EngineHarness.h"
#include "platform/core/Node.h"
#include "platform/core/TypeBuilder.h"

namespace {

using eng::Json;

enum class Shade { Light, Dark };

struct Base : eng::Component {
    int count = 0;
    void setCount(int v) { count = v; }
};

struct Sample : Base {
    std::string label;
    bool on = false;
    float ratio = 0;
    eng::Vec2 offset;
    eng::Color tint;
    std::vector<std::string> tags;
    eng::Handle<eng::Node> target;
    std::vector<eng::Handle<eng::Node>> targets;
    Shade shade = Shade::Light;
    void setRatio(float v) { ratio = v; }
    float twice() const { return ratio * 2; }
};

// A registry of its own, so the global one keeps only the game's types.
class TypeBuilderTest : public testing::Test {
  protected:
    void SetUp() override {
        registry.add<Sample>("Sample")
            .property("label", &Sample::label)
            .property("on", &Sample::on)
            .property("count", &Sample::count)
            .property("ratio", &Sample::ratio)
            .property("offset", &Sample::offset)
            .property("tint", &Sample::tint)
            .property("tags", &Sample::tags)
            .property("target", &Sample::target)
            .enumProperty<Shade>("shade", &Sample::shade,
                                 {{"light", Shade::Light}, {"dark", Shade::Dark}})
            .readable("targets", &Sample::targets)
            .readable("twice", &Sample::twice)
            .method("SetCount", &Sample::setCount)
            .method("SetRatio", &Sample::setRatio);
        info = registry.find("Sample");
        ASSERT_NE(info, nullptr);
        resolve = [this](const std::string& path) { return path == "Other" ? &other : nullptr; };
    }

    std::optional<std::string> read(const char* name, const Json& value) {
        return info->findProperty(name)->read(sample, value, resolve);
    }
    Json write(const char* name) const {
        Json out;
        info->findProperty(name)->write(sample, out);
        return out;
    }

    TempDir dir;
    EngineHarness h{dir.path()};
    eng::TypeRegistry registry;
    const eng::TypeInfo* info = nullptr;
    Sample sample;
    eng::Node other{h.engine(), "Other"};
    eng::NodeResolver resolve;
};

// Every kind of value reads from its data-file form and writes back the same tree.
TEST_F(TypeBuilderTest, PropertiesWriteBackWhatTheyRead) {
    const std::vector<std::pair<const char*, Json>> cases = {
        {"label", "Tapa"},
        {"on", true},
        {"count", 7},
        {"ratio", 0.5},
        {"offset", Json::array({1.5, -2.0})},
        {"tint", "#336699FF"},
        {"tags", Json::array({"a", "b"})},
        {"target", "Other"},
        {"shade", "dark"},
    };
    for (const auto& [name, value] : cases) {
        EXPECT_EQ(read(name, value), std::nullopt) << name;
        EXPECT_EQ(write(name), value) << name;
    }
    EXPECT_EQ(sample.target.get(), &other);
    EXPECT_EQ(sample.shade, Shade::Dark);
}

TEST_F(TypeBuilderTest, BadValuesAreRefusedAndLeaveTheField) {
    const std::vector<std::pair<const char*, Json>> cases = {
        {"count", "7"}, {"target", "Nowhere"}, {"shade", "grey"}, {"tint", 3}, {"twice", 1.0}};
    for (const auto& [name, value] : cases) EXPECT_NE(read(name, value), std::nullopt) << name;
    EXPECT_EQ(sample.count, 0);
    EXPECT_TRUE(sample.target.empty());
    EXPECT_EQ(sample.shade, Shade::Light);
}

// Dumps write a getter's value and name each referenced node, null once it is gone.
TEST_F(TypeBuilderTest, ReadablesWriteGettersAndNodeLists) {
    sample.ratio = 1.25f;
    EXPECT_EQ(write("twice"), 2.5);
    auto gone = std::make_unique<eng::Node>(h.engine(), "Gone");
    sample.targets = {other.handle(), gone->handle()};
    EXPECT_EQ(write("targets"), Json::array({"Other", "Gone"}));
    gone.reset();
    EXPECT_EQ(write("targets"), Json::array({"Other", nullptr}));
}

// Number arguments reach the method only when the whole text is a number of its type.
TEST_F(TypeBuilderTest, NumberMethodsParseTheirArgument) {
    struct Case {
        const char* method;
        const char* argument;
        int count;
        float ratio;
    };
    const std::vector<Case> cases = {
        {"SetCount", "42", 42, 0},  {"SetCount", "-3", -3, 0}, {"SetCount", "4.5", 0, 0},
        {"SetCount", "", 0, 0},     {"SetCount", "9x", 0, 0},  {"SetRatio", "0.25", 0, 0.25f},
        {"SetRatio", "3", 0, 3.0f}, {"SetRatio", "abc", 0, 0},
    };
    for (const auto& c : cases) {
        sample.count = 0;
        sample.ratio = 0;
        info->findMethod(c.method)->call(sample, c.argument);
        EXPECT_EQ(sample.count, c.count) << c.method << " " << c.argument;
        EXPECT_FLOAT_EQ(sample.ratio, c.ratio) << c.method << " " << c.argument;
    }
}

}  // namespace
