#pragma once

#include <map>
#include <string>

// Checks a whole profile (every preference key) before it may replace the player's: the
// "Datos" text, every record of its save image, the types and the ranges of the values, and
// the missed questions, the practice and the settings when present.
class ProfileValidator {
  public:
    // What is wrong with the profile, or an empty string when it can be used.
    static std::string problem(const std::map<std::string, std::string>& keys);
};
