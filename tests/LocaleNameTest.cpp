#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "LocaleEnvironment.h"
#include "platform/services/LocaleName.h"

namespace {

using eng::LocaleName;

TEST(LocaleName, TakesTheLanguagePartOfEveryFormAndRefusesWhatIsNoLocale) {
    const std::map<std::string, std::optional<std::string>> cases = {
        {"pt", "pt"},
        {"PT", "pt"},
        {"pt-BR", "pt"},
        {"pt_BR.UTF-8", "pt"},
        {"en_US", "en"},
        {"en_US@euro", "en"},
        {"zh-Hant-TW", "zh"},
        {"fil", "fil"},
        {"C", ""},
        {"POSIX", ""},
        {"C.UTF-8", ""},
        {"Spanish", std::nullopt},
        {"e", std::nullopt},
        {"", std::nullopt},
        {"p1", std::nullopt},
        {"pt BR", std::nullopt},
        {"en_US;rm", std::nullopt},
    };
    for (const auto& [locale, expected] : cases) {
        EXPECT_EQ(LocaleName::language(locale), expected) << "\"" << locale << "\"";
    }
}

TEST(LocaleName, TheEnvironmentFollowsTheLocaleThenTheLanguageList) {
    struct Case {
        std::map<std::string, std::string> set;
        std::string expected;
    } cases[] = {
        {{}, ""},
        {{{"LANG", "C"}}, ""},
        {{{"LANG", "C"}, {"LANGUAGE", "pt"}}, ""},
        {{{"LANG", "pt_BR.UTF-8"}}, "pt"},
        {{{"LANG", "es_ES.UTF-8"}, {"LC_ALL", "en_US.UTF-8"}}, "en"},
        {{{"LANG", "es_ES.UTF-8"}, {"LC_MESSAGES", "POSIX"}}, ""},
        {{{"LANG", "es_ES.UTF-8"}, {"LANGUAGE", "pt_BR:en"}}, "pt"},
        {{{"LANG", "en_US"}, {"LANGUAGE", ":"}}, "en"},
        {{{"LANG", "Klingon"}}, ""},
    };
    for (const auto& c : cases) {
        LocaleEnvironment env;
        std::string shown;
        for (const auto& [name, value] : c.set) {
            ::setenv(name.c_str(), value.c_str(), 1);
            shown += name + "=" + value + " ";
        }
        EXPECT_EQ(LocaleName::fromEnvironment(), c.expected) << shown;
    }
}

}  // namespace
