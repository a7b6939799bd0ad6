#pragma once

#include <string>
#include <vector>

// One question line of a bank as the checks see it.
struct BankQuestion {
    int line = 0;  // in its file
    std::string type;
    std::string text;
    std::vector<std::string> pictures;  // question picture (T2) or option pictures (T3)
    std::vector<std::string> options;   // correct first
};
