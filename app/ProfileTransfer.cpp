#include "app/ProfileTransfer.h"

#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "Scripts/Ajustes.h"
#include "Scripts/Practica.h"
#include "Scripts/RegistroFallos.h"
#include "Scripts/Save.h"
#include "checks/ProfileValidator.h"
#include "platform/services/FilePreferenceStore.h"
#include "platform/services/JsonText.h"
#include "platform/services/WholeFile.h"

namespace {

using Values = std::map<std::string, std::string>;

std::string toJson(const Values& values) {
    eng::Json doc = eng::Json::object();
    for (const auto& [key, value] : values) doc[key] = value;
    return doc.dump(2, ' ', false, eng::Json::error_handler_t::replace) + "\n";
}

// The keys of a profile file, or nothing with `problem` set.
std::optional<Values> readProfile(const std::filesystem::path& file, std::string& problem) {
    const auto read = eng::WholeFile::load(file, eng::WholeFile::kTextLimit);
    if (read.outcome != eng::WholeFile::Outcome::Read) {
        problem = read.outcome == eng::WholeFile::Outcome::Missing ? "there is no such file"
                                                                   : read.problem;
        return std::nullopt;
    }
    const eng::Json doc = eng::JsonText::parse(read.bytes);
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

// Keys the game does not keep are dropped, not refused: a profile from a later version may
// hold some, and what is dropped is never read anyway.
void dropUnknownKeys(Values& values) {
    static const std::set<std::string> known{Save::kKey, RegistroFallos::kKey, Practica::kKey,
                                             Ajustes::kKey};
    const std::size_t before = values.size();
    std::erase_if(values, [](const auto& entry) { return known.count(entry.first) == 0; });
    if (values.size() == before) return;
    std::cerr << "probeta: left out of the import: " << before - values.size()
              << " keys the game does not keep\n";
}

// A profile folder that cannot hold the profile (a file, say) is refused with its reason.
bool folderUsable(const eng::FilePreferenceStore& store) {
    if (store.folderProblem().empty()) return true;
    std::cerr << "probeta: cannot use the profile folder: " << store.folderProblem() << "\n";
    return false;
}

}  // namespace

int ProfileTransfer::exportTo(const std::filesystem::path& prefsFile,
                              const std::filesystem::path& file) {
    eng::FilePreferenceStore store(prefsFile);
    if (!folderUsable(store)) return 2;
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
    if (problem.empty()) dropUnknownKeys(*values);
    if (!problem.empty()) {
        std::cerr << "probeta: " << file.string() << " refused: " << problem
                  << "; the profile is unchanged\n";
        return 2;
    }
    eng::FilePreferenceStore store(prefsFile);
    if (!folderUsable(store)) return 2;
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
