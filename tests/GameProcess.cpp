#include "GameProcess.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>

GameProcess::Result GameProcess::run(const std::string& args, const std::string& shellPrefix) {
    std::string cmd = shellPrefix + "'" + PROBETA_BINARY_PATH + "' " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    int status = pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

const nlohmann::json* GameProcess::findNode(const nlohmann::json& node, const std::string& name) {
    if (node.value("name", "") == name) return &node;
    if (!node.contains("children")) return nullptr;
    for (const auto& c : node["children"]) {
        if (auto* f = findNode(c, name)) return f;
    }
    return nullptr;
}

const nlohmann::json* GameProcess::nodeIn(const nlohmann::json& tree, const std::string& name) {
    for (const char* part : {"roots", "kept"}) {
        if (!tree.contains(part)) continue;
        for (const auto& root : tree[part]) {
            if (auto* n = findNode(root, name)) return n;
        }
    }
    return nullptr;
}

std::string GameProcess::textOf(const nlohmann::json& tree, const std::string& name) {
    const nlohmann::json* n = nodeIn(tree, name);
    if (!n) return "(missing)";
    for (const auto& c : (*n)["components"]) {
        if (c["type"] == "Text") return c["text"];
    }
    return "(no text)";
}

nlohmann::json GameProcess::loadDump(const std::string& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}
