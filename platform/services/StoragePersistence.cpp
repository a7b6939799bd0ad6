#include "platform/services/StoragePersistence.h"

#include <atomic>

namespace eng {
namespace {

std::atomic<StoragePersistence::State> current{StoragePersistence::State::Local};

}  // namespace

StoragePersistence::State StoragePersistence::state() {
    return current.load();
}

void StoragePersistence::set(State state) {
    current.store(state);
}

}  // namespace eng
