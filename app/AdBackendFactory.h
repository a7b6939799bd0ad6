#pragma once

#include <memory>
#include <string>

namespace eng {
class AdNetwork;
struct Settings;
}  // namespace eng

// The ad network named by --ads or the settings: "house" (offline house ads, the default),
// "scripted" (answered by --script commands) or "none". An unknown name or a malformed ad
// unit identifier is logged once and gives the house backend.
std::unique_ptr<eng::AdNetwork> makeAdNetwork(const std::string& flag, const eng::Settings& s);
