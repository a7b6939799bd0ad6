#pragma once

#include <string>
#include <vector>

#include "checks/BankQuestion.h"
#include "checks/DataFault.h"

namespace eng {
class ResourceStore;
}

// Checks the explanation tables of one level against its question banks: one explanation per
// question, not empty, short enough for the result card, not a copy of the question or an option,
// and the same numbers in every language.
class ExplanationCheck {
  public:
    static constexpr std::size_t kMaxLength = 220;

    ExplanationCheck(eng::ResourceStore& store, std::string level);

    // `banks` holds the level's questions in each language of `languages`, in that order; the
    // first language is the reference for the numbers.
    std::vector<DataFault> faults(const std::vector<std::string>& languages,
                                  const std::vector<std::vector<BankQuestion>>& banks);

  private:
    std::vector<std::string> checkTable(const std::string& language,
                                        const std::vector<BankQuestion>& questions);
    void checkLine(const std::string& file, int line, const std::string& text,
                   const BankQuestion& question);
    void checkNumbers(const std::string& file, const std::vector<std::string>& reference,
                      const std::vector<std::string>& these);

    eng::ResourceStore& store_;
    std::string level_;
    std::vector<DataFault> faults_;
};
