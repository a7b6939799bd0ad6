#include "platform/ads/AdNetwork.h"

#include <algorithm>

namespace eng {

int AdNetwork::addAppStateListener(AppStateListener listener) {
    listeners_.push_back({nextId_, std::move(listener)});
    return nextId_++;
}

void AdNetwork::removeAppStateListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void AdNetwork::notifyAppState(AppState state) {
    // A listener may remove itself (or another) while being called.
    std::vector<Listener> copy = listeners_;
    for (const auto& l : copy) {
        bool still = std::any_of(listeners_.begin(), listeners_.end(),
                                 [&](const Listener& x) { return x.id == l.id; });
        if (still) l.call(state);
    }
}

}  // namespace eng
