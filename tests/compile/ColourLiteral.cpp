// Compiled by ctest only: with COLOUR_TYPO the build must fail.
#include "platform/base/Color.h"

#ifdef COLOUR_TYPO
constexpr eng::Color kShown = eng::Color::literal("#FFBB4G");
#else
constexpr eng::Color kShown = eng::Color::literal("#FFBB44");
#endif

int main() {
    return kShown.a == 1 ? 0 : 1;
}
