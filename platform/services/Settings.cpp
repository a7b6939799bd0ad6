#include "platform/services/Settings.h"

#include <fstream>
#include <sstream>

namespace eng {

bool Settings::applyFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    if (!readRecord(ss.str(), *this, "settings " + file.string())) {
        Log::error("settings file is not a JSON object, ignored: " + file.string());
        return false;
    }
    return true;
}

}  // namespace eng
