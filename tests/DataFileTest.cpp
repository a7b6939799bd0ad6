#include <gtest/gtest.h>

#include <filesystem>

#include "EngineHarness.h"
#include "TestComponents.h"
#include "platform/core/SceneLoader.h"
#include "platform/services/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

namespace {

struct BadFile {
    const char* what;
    const char* json;
    const char* expected;  // fragment of "file: node path: property: message"
};

class DataFiles : public testing::TestWithParam<BadFile> {
  protected:
    void SetUp() override { registerTestTypes(); }
    TempDir dir;
};

TEST_P(DataFiles, RefusedWithFileNodePathAndProperty) {
    EngineHarness h(dir.path());
    eng::LogCapture log;
    eng::SceneLoader loader(h.engine());
    auto tree = loader.templateFromText("Varios/Bad.json", GetParam().json);
    EXPECT_EQ(tree, nullptr);
    EXPECT_NE(loader.error().find(GetParam().expected), std::string::npos) << loader.error();
    EXPECT_TRUE(log.contains("Varios/Bad.json"));
}

INSTANTIATE_TEST_SUITE_P(
    Errors, DataFiles,
    testing::Values(BadFile{"syntax", R"({"name": "P", )", "Varios/Bad.json: (file): json:"},
                    BadFile{"number too large",
                            R"({"name": "P", "components": [{"type": "Text", "fontSize": 1e400}]})",
                            "Varios/Bad.json: (file): json:"},
                    BadFile{"beyond a float",
                            R"({"name": "P", "components": [{"type": "Text", "fontSize": 1e300}]})",
                            "P: Text.fontSize: expected a number within the float range"},
                    BadFile{"colour", R"({"name": "P", "children": [{"name": "Panel",
                 "components": [{"type": "Image", "color": "#12345G"}]}]})",
                            "Varios/Bad.json: P/Panel: Image.color: not a colour"},
                    BadFile{"unknown type", R"({"name": "P", "components": [{"type": "Nope"}]})",
                            "Varios/Bad.json: P: Nope: unknown component type"},
                    BadFile{"unknown property",
                            R"({"name": "P", "components": [{"type": "Text", "txt": "x"}]})",
                            "Varios/Bad.json: P: Text.txt: unknown property"},
                    BadFile{"wrong type",
                            R"({"name": "P", "components": [{"type": "Text", "fontSize": "big"}]})",
                            "P: Text.fontSize: expected a number"},
                    BadFile{"dangling path", R"({"name": "P", "components": [{"type": "ScrollView",
                 "content": "Viewport/Content"}]})",
                            "P: ScrollView.content: no node at path"},
                    BadFile{"unknown method", R"({"name": "P", "components": [{"type": "Button",
                 "onTap": [{"component": "Probe", "method": "Pong"}]}]})",
                            "P: Button.onTap: Probe has no method Pong"},
                    BadFile{"rect typo", R"({"name": "P", "rect": {"sise": [1, 2]}})",
                            "P: rect.sise: unknown rect field"},
                    BadFile{"no name", R"({"name": "P", "children": [{"tag": "x"}]})", "P: name:"},
                    BadFile{"mistyped transition",
                            R"({"name": "P", "components": [{"type": "Animator",
                 "transitions": [{"from": 1, "to": "Open"}]}]})",
                            "P: Animator.transitions: transition to Open: from: expected a string"},
                    BadFile{"mistyped transition value", R"({"name": "P", "components": [{"type":
                 "Animator", "transitions": [{"to": "Open", "flag": "abrir", "value": "yes"}]}]})",
                            "P: Animator.transitions: transition to Open: value: expected true"}),
    [](const testing::TestParamInfo<BadFile>& info) {
        std::string n = info.param.what;
        for (char& c : n) {
            if (c == ' ') c = '_';
        }
        return n;
    });

TEST(DataFilesGood, TemplatesResolvePathsEmbedTemplatesAndBindButtons) {
    registerTestTypes();
    TempDir dir;
    dir.write("Varios/Card.json", R"({"name": "Card", "rect": {"size": [300, 200]},
        "components": [{"type": "Image", "color": "#FFFFFF", "cornerRadius": 40}]})");
    dir.write("Varios/List.json", R"({"name": "List",
        "components": [{"type": "ScrollView", "content": "Viewport/Content"}],
        "children": [{"name": "Viewport", "components": [{"type": "RectMask"}],
            "children": [{"name": "Content", "children": [
                {"template": "Varios/Card", "name": "First", "rect": {"position": [0, 10]}},
                {"name": "Go", "components": [{"type": "Probe"}, {"type": "Button",
                    "onTap": [{"component": "Probe", "method": "PingWith", "arg": 3}]}]}]}]}]})");
    EngineHarness h(dir.path());
    eng::Node* list = h.engine().instantiate("Varios/List", nullptr);
    ASSERT_NE(list, nullptr);
    auto* scroll = list->getComponent<eng::ScrollView>();
    EXPECT_EQ(scroll->content.get(), list->find("Viewport/Content"));
    eng::Node* first = list->find("Viewport/Content/First");
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->getComponent<eng::Image>()->cornerRadius, 40);
    EXPECT_EQ(first->rect.sizeDelta, (eng::Vec2{300, 200}));
    EXPECT_EQ(first->rect.anchoredPosition, (eng::Vec2{0, 10}));
    journal().clear();
    list->find("Viewport/Content/Go")->getComponent<eng::Button>()->tap();
    EXPECT_EQ(journal().back(), "Go:ping 3");
}

// A template whose root is itself a template: the loader reads the outer node's fields and
// the inner components' properties after embedding more documents.
TEST(DataFilesGood, TemplateRootedInATemplateKeepsItsOverridesAndProperties) {
    registerTestTypes();
    TempDir dir;
    dir.write("T/Leaf.json",
              R"({"name": "Leaf", "components": [{"type": "Probe", "label": "leaf"}]})");
    dir.write("T/Inner.json", R"({"template": "T/Leaf", "name": "Inner", "tag": "inner",
        "components": [{"type": "Text", "text": "inner text"}]})");
    dir.write("T/Outer.json", R"({"template": "T/Inner", "name": "Outer", "tag": "outer",
        "rect": {"size": [30, 40]}})");
    EngineHarness h(dir.path());
    eng::Node* outer = h.engine().instantiate("T/Outer", nullptr);
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->name, "Outer");
    EXPECT_EQ(outer->tag, "outer");
    EXPECT_EQ(outer->rect.sizeDelta, (eng::Vec2{30, 40}));
    ASSERT_NE(outer->getComponent<eng::Text>(), nullptr);
    EXPECT_EQ(outer->getComponent<eng::Text>()->text, "inner text");
    ASSERT_NE(outer->getComponent<Probe>(), nullptr);
    EXPECT_EQ(outer->getComponent<Probe>()->label, "leaf");
}

// Every scene and template the game ships loads.
TEST(DataFilesGood, EveryShippedSceneAndTemplateLoads) {
    EngineHarness h;
    eng::SceneLoader loader(h.engine());
    namespace fs = std::filesystem;
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(PROBETA_DATA_DIR)) {
        if (entry.path().extension() != ".json" || entry.path().filename() == "settings.json") {
            continue;
        }
        std::string rel =
            fs::relative(entry.path(), PROBETA_DATA_DIR).replace_extension().generic_string();
        SCOPED_TRACE(rel);
        if (rel.rfind("scenes/", 0) == 0) {
            std::vector<std::unique_ptr<eng::Node>> roots;
            EXPECT_TRUE(loader.buildScene(rel.substr(7), roots)) << loader.error();
        } else {
            EXPECT_NE(loader.buildTemplate(rel), nullptr) << loader.error();
        }
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
