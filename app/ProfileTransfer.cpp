#include "app/ProfileTransfer.h"

#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "checks/ProfileValidator.h"
#include "platform/services/FilePreferenceStore.h"
#include "platform/services/WholeFile.h"

namespace {

using Values = std::map<std::string, std::string>;

std::string toJson(const Values& values) {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values) doc[key] = value;
    return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// The keys of a profile file, or nothing with `problem` set.
std::optional<Values> readProfile(const std::filesystem::path& file, std::string& problem) {
    auto text = eng::WholeFile::read(file);
    if (!text) {
        problem = "cannot read the file";
        return std::nullopt;
    }
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) {
        problem = "not JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        problem = "not a JSON object of preference keys";
        return std::nullopt;
    }
    Values values;
    for (const auto& [key, value] : doc.items()) {
        if (!value.is_string()) {
            problem = "the value of \"" + key + "\" is not a string";
            return std::nullopt;
        }
        values[key] = value.get<std::string>();
    }
    return values;
}

}  // namespace

int ProfileTransfer::exportTo(const std::filesystem::path& prefsFile,
                              const std::filesystem::path& file) {
    eng::FilePreferenceStore store(prefsFile);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << toJson(store.values());
    out.close();
    if (!out) {
        std::cerr << "probeta: cannot write " << file.string() << "\n";
        return 1;
    }
    std::cout << "probeta: profile written to " << file.string() << "\n";
    return 0;
}

int ProfileTransfer::importFrom(const std::filesystem::path& prefsFile,
                                const std::filesystem::path& file) {
    std::string problem;
    auto values = readProfile(file, problem);
    if (values) problem = ProfileValidator::problem(*values);
    if (!problem.empty()) {
        std::cerr << "probeta: " << file.string() << " refused: " << problem
                  << "; the profile is unchanged\n";
        return 2;
    }
    eng::FilePreferenceStore store(prefsFile);
    store.replaceAll(*values);
    store.flush();
    // The store writes through a temporary file and a rename: the old file is whole, and
    // now the backup, unless the new one arrived whole.
    std::string unread;
    auto written = readProfile(prefsFile, unread);
    if (!written || *written != *values) {
        std::cerr << "probeta: could not write the profile to " << prefsFile.string() << "\n";
        return 1;
    }
    std::cout << "probeta: profile imported; the previous one is kept in "
              << store.backupPath().string() << "\n";
    return 0;
}
