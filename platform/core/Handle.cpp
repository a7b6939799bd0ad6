#include "platform/core/Handle.h"

#include <cstdio>
#include <cstdlib>

namespace eng {

void failEmptyHandle() {
    std::fputs("probeta: an empty handle was dereferenced (check it before use)\n", stderr);
    std::abort();
}

}  // namespace eng
