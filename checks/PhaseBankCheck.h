#pragma once

#include <map>
#include <string>
#include <vector>

#include "checks/BankQuestion.h"
#include "checks/DataFault.h"

namespace eng {
class ResourceStore;
}

// Checks the question banks of one phase in every language against every content rule:
// the line format the quiz reads, sizes, pictures and their language variants, lengths,
// lines parallel across languages, no question repeated from an earlier level or phase, and
// a right answer that is not given away by being the longest option or by another question of
// its level, and an explanation for every question.
class PhaseBankCheck {
  public:
    PhaseBankCheck(eng::ResourceStore& store, std::string phase);

    std::vector<DataFault> faults();

    // A text resource's file as it lies in the data folder, or the name it should have.
    static std::string fileName(const eng::ResourceStore& store, const std::string& path);

  private:
    using Question = BankQuestion;
    struct Level {
        std::string key;
        int limit = 0;
        int line = 0;
    };

    std::vector<Level> readLevels();
    void indexEarlierQuestions();
    std::vector<Question> checkBank(const std::string& lang, const Level& level);
    void checkQuestion(const std::string& file, const Question& q);
    void checkGiveAways(const std::string& file, const std::vector<Question>& questions);
    void checkParallel(const Level& level);
    void checkLongestAnswers(const std::string& lang, const std::vector<Question>& questions);

    const std::string* table(const std::string& lang, const std::string& phase);
    const std::string* bank(const std::string& lang, const std::string& key);
    std::string tableFile(const std::string& lang) const;
    std::string bankFile(const std::string& lang, const std::string& key) const;
    static std::vector<Level> levelsOf(const std::string& table);
    static std::vector<Question> questionsOf(const std::string& bank,
                                             std::vector<DataFault>* faults,
                                             const std::string& file);
    void fault(std::string file, int line, std::string message);

    eng::ResourceStore& store_;
    std::string phase_;
    std::vector<DataFault> faults_;
    // language -> question -> the level that holds it first
    std::map<std::string, std::map<std::string, std::string>> seen_;
    // level -> its questions in each language
    std::map<std::string, std::vector<std::vector<Question>>> banks_;
};
