#pragma once

#include <string>

namespace eng {
class AdNetwork;
}

// The script command "ad ...", which answers the scripted ad network: "fill FORMAT",
// "fail FORMAT", "empty FORMAT" (FORMAT: interstitial, rewarded, appopen), "fail banner",
// "watch", "close", "failshow". False, with `error` set, on a bad command or another backend.
bool runAdCommand(eng::AdNetwork* network, const std::string& args, std::string& error);
