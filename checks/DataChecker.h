#pragma once

#include <string>
#include <vector>

#include "checks/DataFault.h"

namespace eng {
class ResourceStore;
}

// Checks the whole resource store the way the game reads it: the level constructor tables,
// every phase's question banks in every language, the translation tables, the collectible
// catalogues and every scene and template file. Content authors run it (--check-data); so do the
// data tests and CI.
class DataChecker {
  public:
    explicit DataChecker(eng::ResourceStore& store) : store_(store) {}

    std::vector<DataFault> checkAll();

    std::vector<DataFault> checkPhaseBanks(const std::string& phase);
    std::vector<DataFault> checkConstructorTables();
    std::vector<DataFault> checkTranslationTables();
    std::vector<DataFault> checkCollectibleCatalogues();
    std::vector<DataFault> checkScenesAndTemplates();

  private:
    eng::ResourceStore& store_;
};
