#include "platform/core/ExecutionOrder.h"

#include <utility>

namespace eng {

int executionOrderOf(std::string_view typeName) {
    // The language check loads the profile and picks the language that the level catalogue
    // reads its tables in; the catalogue must exist before the collectibles evaluate it.
    static constexpr std::pair<std::string_view, int> table[] = {
        {"Traducir", -300},
        {"Menu", -200},
        {"Coleccionables", -100},
    };
    for (const auto& [name, order] : table) {
        if (name == typeName) return order;
    }
    return 0;
}

}  // namespace eng
