#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng {

// The language part of a locale name as a desktop or a person writes it: "pt", "PT", "pt-BR",
// "pt_BR.UTF-8", "en_US@euro".
class LocaleName {
  public:
    // The ISO 639 code in lower case; an empty string for a locale without a language ("C",
    // "POSIX", "C.UTF-8"); nothing when the text is no locale name ("Spanish", "1x").
    static std::optional<std::string> language(std::string_view locale);
    // The language of the environment: the locale of LC_ALL, LC_MESSAGES or LANG (the first
    // one set), or the first entry of the LANGUAGE list when that locale has a language. An
    // empty string when there is none (unset, "C").
    static std::string fromEnvironment();
};

}  // namespace eng
