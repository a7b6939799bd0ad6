#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace eng {
class AdNetwork;
struct Settings;
}  // namespace eng

// The profile's language name, for the house ads' texts.
using AdLanguage = std::function<std::string()>;

// The ad network named by --ads or the settings: "house" (offline house ads, the default),
// "scripted" (answered by --script commands) or "none". An unknown name or a malformed ad
// unit identifier is logged once and gives the house backend.
std::unique_ptr<eng::AdNetwork> makeAdNetwork(const std::string& flag, const eng::Settings& s,
                                              std::uint64_t seed, const AdLanguage& language);
