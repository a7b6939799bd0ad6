#pragma once

#include <map>
#include <string>
#include <vector>

#include "checks/DataFault.h"

namespace eng {
class ResourceStore;
}

// Checks the collectible catalogues of the three languages: the line format the game reads,
// codes and kinds, lengths that fit the popups, texts that state the target, the catalogues
// parallel across languages, every challenge key present, the special kinds, targets a
// player can reach with the levels the game holds, and a picture for every key.
class CatalogueCheck {
  public:
    explicit CatalogueCheck(eng::ResourceStore& store) : store_(store) {}

    std::vector<DataFault> faults();

  private:
    struct Entry {
        int line = 0;  // in its file
        std::string code, key, name, challenge, info, kind;
        int target = 0;
    };
    struct Levels {
        int total = 0;
        std::map<std::string, int> perPhase, perDifficulty;
        int points = 0;  // to finish every level
    };

    std::vector<Entry> read(const std::string& lang);
    void checkTexts(const std::string& lang, const std::string& file, const Entry& e);
    void checkParallel(const std::string& lang, const std::vector<Entry>& these,
                       const std::vector<Entry>& spanish);
    void checkSet(const std::vector<Entry>& spanish);
    void checkTargets(const std::vector<Entry>& spanish);
    void checkPrices(const std::vector<Entry>& spanish);
    void checkPictures(const std::vector<Entry>& spanish);
    Levels levels();
    std::string file(const std::string& lang) const;
    void fault(std::string file, int line, std::string message);

    eng::ResourceStore& store_;
    std::vector<DataFault> faults_;
};
