#include "app/AdScriptCommand.h"

#include <sstream>

#include "platform/ads/ScriptedAdNetwork.h"

bool runAdCommand(eng::AdNetwork* network, const std::string& args, std::string& error) {
    auto* ads = dynamic_cast<eng::ScriptedAdNetwork*>(network);
    if (!ads) {
        error = "ad commands need the scripted ad network (--ads scripted)";
        return false;
    }
    std::istringstream in(args);
    std::string what, format, extra;
    in >> what >> format >> extra;
    if (!extra.empty()) {
        error = "ad: too many words";
        return false;
    }
    if (format.empty()) {
        bool done = what == "watch"      ? ads->watch()
                    : what == "close"    ? ads->close()
                    : what == "failshow" ? ads->failShow()
                                         : (error = "ad: unknown command " + what, false);
        if (!done && error.empty()) error = "ad " + what + ": no ad on screen";
        return done;
    }
    if (what == "fail" && format == "banner") {
        if (!ads->failBanner()) error = "ad fail banner: no banner";
        return error.empty();
    }
    auto f = eng::parseAdFormat(format);
    if (!f || *f == eng::AdFormat::Banner) {
        error = "ad: unknown format " + format + " (interstitial, rewarded, appopen)";
        return false;
    }
    if (what == "fill") {
        ads->fill(*f);
    } else if (what == "fail") {
        ads->fail(*f);
    } else if (what == "empty") {
        ads->answerEmpty(*f);
    } else {
        error = "ad: unknown command " + what;
        return false;
    }
    return true;
}
