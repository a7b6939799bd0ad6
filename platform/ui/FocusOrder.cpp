#include "platform/ui/FocusOrder.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace eng {

std::vector<int> FocusOrder::readingOrder(const std::vector<Rect>& rects) {
    std::vector<int> order(rects.size());
    std::iota(order.begin(), order.end(), 0);
    auto cy = [&](int i) { return rects[static_cast<std::size_t>(i)].center().y; };
    auto cx = [&](int i) { return rects[static_cast<std::size_t>(i)].center().x; };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return cy(a) < cy(b); });
    // Rows are cut top down; each row then reads left to right.
    auto rowStart = order.begin();
    while (rowStart != order.end()) {
        const Rect& first = rects[static_cast<std::size_t>(*rowStart)];
        auto rowEnd = std::find_if(rowStart, order.end(), [&](int i) {
            float h = std::min(first.h, rects[static_cast<std::size_t>(i)].h);
            return cy(i) - first.center().y >= h / 2;
        });
        std::stable_sort(rowStart, rowEnd, [&](int a, int b) { return cx(a) < cx(b); });
        rowStart = rowEnd;
    }
    return order;
}

int FocusOrder::nearest(const Rect& from, const std::vector<Rect>& rects, Vec2 direction) {
    constexpr float kSideWeight = 2;  // a step aside costs more than a step ahead
    int best = -1;
    float bestScore = 0;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        Vec2 d = rects[i].center() - from.center();
        float ahead = d.x * direction.x + d.y * direction.y;
        if (ahead <= 0.5f) continue;
        float aside = std::abs(d.x * direction.y - d.y * direction.x);
        float score = ahead + kSideWeight * aside;
        if (best < 0 || score < bestScore) {
            best = static_cast<int>(i);
            bestScore = score;
        }
    }
    return best;
}

}  // namespace eng
