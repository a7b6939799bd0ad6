#pragma once

#include <string>
#include <string_view>

// Text compared the way a reader compares it: without case, accents or punctuation.
class TextFold {
  public:
    // Lower case, accents dropped, every run of punctuation and white space one space, with one
    // space at each end, so that a phrase is found by whole words.
    static std::string words(std::string_view text);
    // Whether `phrase` (two or more words) stands in `text`, word for word.
    static bool containsPhrase(std::string_view text, std::string_view phrase);
    // The length a reader counts: characters, not bytes.
    static std::size_t length(std::string_view text);
};
