#pragma once

#include <string_view>

namespace eng {

// The one table of component types that must wake, start and update before others
// (lower first). Every other type keeps hierarchy order.
int executionOrderOf(std::string_view typeName);

}  // namespace eng
