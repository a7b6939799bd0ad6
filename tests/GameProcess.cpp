#include "GameProcess.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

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

namespace {

struct Box {
    double x0, y0, x1, y1;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    Box clip(const Box& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
};

Box boxOf(const nlohmann::json& node) {
    const auto& r = node["rect"];
    double x = r[0], y = r[1], w = r[2], h = r[3];
    return {x, y, x + w, y + h};
}

bool has(const nlohmann::json& node, const char* type) {
    for (const auto& c : node["components"]) {
        if (c["type"] == type && c.value("enabled", true)) return true;
    }
    return false;
}

struct Control {
    std::string name;
    Box box;
    int popup;  // the number of the innermost popup it is in; -1 for none
};

// Every active button of the tree, clipped to the masks above it; popups numbered in order.
void collect(const nlohmann::json& node, Box clip, int popup, const nlohmann::json* skip,
             int& popups, std::vector<Control>& out) {
    if (&node == skip || !node.value("active", true)) return;
    if (has(node, "DentroEmergente")) popup = popups++;
    Box box = boxOf(node).clip(clip);
    if (has(node, "Button") && !box.empty()) out.push_back({node["name"], box, popup});
    if (has(node, "RectMask")) clip = box;
    if (!node.contains("children")) return;
    for (const auto& c : node["children"]) collect(c, clip, popup, skip, popups, out);
}

}  // namespace

std::vector<std::string> GameProcess::controlsUnder(const nlohmann::json& tree,
                                                    const std::string& name) {
    std::vector<std::string> covered;
    const nlohmann::json* cover = nodeIn(tree, name);
    if (!cover) return {"(no " + name + ")"};
    std::vector<Control> controls;
    int popups = 0;
    for (const char* part : {"roots", "kept"}) {
        for (const auto& root : tree[part]) {
            if (has(root, "Canvas")) collect(root, boxOf(root), -1, cover, popups, controls);
        }
    }
    int topmost = -1;
    for (const auto& c : controls) topmost = std::max(topmost, c.popup);
    Box area = boxOf(*cover);
    for (const auto& c : controls) {
        if (topmost >= 0 && c.popup != topmost) continue;
        if (!c.box.clip(area).empty()) covered.push_back(c.name);
    }
    return covered;
}
