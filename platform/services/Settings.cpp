#include "platform/services/Settings.h"

#include "platform/services/Log.h"
#include "platform/services/WholeFile.h"

namespace eng {

bool Settings::applyFile(const std::filesystem::path& file) {
    auto text = WholeFile::read(file, WholeFile::kTextLimit);
    if (!text) return false;
    if (!readRecord(*text, *this, "settings " + file.string())) {
        Log::error("settings file is not a JSON object, ignored: " + file.string());
        return false;
    }
    return true;
}

}  // namespace eng
