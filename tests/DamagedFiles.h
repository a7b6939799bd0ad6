#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "checks/DataChecker.h"

// Every fault found, one per line, for a failure message.
inline std::string listed(const std::vector<DataFault>& faults) {
    std::string out;
    for (const auto& f : faults) out += "\n  " + f.text();
    return out;
}

// A small data folder kept in memory that passes the checks: each damage, applied alone,
// must bring a fault whose text holds the expected words.
class DamagedFiles : public testing::Test {
  protected:
    struct Damage {
        const char* damage;
        std::function<void()> apply;
        std::string fault;
    };

    // The faults the checks find in files_ as they stand.
    virtual std::vector<DataFault> found() = 0;

    void expectEachFound(const std::vector<Damage>& damages) {
        for (const auto& d : damages) {
            SCOPED_TRACE(d.damage);
            auto saved = files_;
            d.apply();
            auto faults = found();
            EXPECT_TRUE(std::any_of(
                faults.begin(), faults.end(),
                [&](const DataFault& f) { return f.text().find(d.fault) != std::string::npos; }))
                << "wanted: " << d.fault << listed(faults);
            files_ = saved;
        }
    }

    std::string& file(const std::string& path) { return files_.at(path); }

    std::map<std::string, std::string> files_;
};
