#include "GameProcess.h"

#include <sys/wait.h>

#include <cstdio>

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
