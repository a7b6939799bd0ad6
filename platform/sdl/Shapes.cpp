#include "platform/sdl/Shapes.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr float kPi = 3.14159265f;

float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// Signed distance from the centre-relative point `p` to a rounded box of half size `half`.
float roundedBoxDistance(Vec2 p, Vec2 half, float radius) {
    float qx = std::fabs(p.x) - (half.x - radius);
    float qy = std::fabs(p.y) - (half.y - radius);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

}  // namespace

int Shapes::cornerSegments(float pixelRadius) {
    if (pixelRadius <= 0.5f) return 1;
    return std::clamp(static_cast<int>(std::ceil(std::sqrt(pixelRadius) * 1.6f)), 2, 32);
}

void Shapes::roundedRect(const Rect& r, float radius, int segments, std::vector<Vec2>& out) {
    out.clear();
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) / 2);
    if (radius <= 0) {
        out.push_back({r.x, r.y});
        out.push_back({r.x + r.w, r.y});
        out.push_back({r.x + r.w, r.y + r.h});
        out.push_back({r.x, r.y + r.h});
        return;
    }
    segments = std::max(segments, 1);
    // Corner centres, clockwise from the top-left; each arc turns a quarter.
    const Vec2 centres[4] = {{r.x + radius, r.y + radius},
                             {r.x + r.w - radius, r.y + radius},
                             {r.x + r.w - radius, r.y + r.h - radius},
                             {r.x + radius, r.y + r.h - radius}};
    for (int corner = 0; corner < 4; ++corner) {
        float start = kPi + corner * kPi / 2;  // the top-left arc starts pointing left
        for (int i = 0; i <= segments; ++i) {
            float a = start + (kPi / 2) * static_cast<float>(i) / static_cast<float>(segments);
            out.push_back({centres[corner].x + std::cos(a) * radius,
                           centres[corner].y + std::sin(a) * radius});
        }
    }
}

void Shapes::clipHalfPlane(std::vector<Vec2>& poly, Vec2 normal, float limit,
                           std::vector<Vec2>& scratch) {
    scratch.clear();
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 a = poly[i];
        Vec2 b = poly[(i + 1) % n];
        float da = dot(a, normal) - limit;
        float db = dot(b, normal) - limit;
        if (da <= 0) scratch.push_back(a);
        if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
            float t = da / (da - db);
            scratch.push_back(a + (b - a) * t);
        }
    }
    poly.swap(scratch);
}

void Shapes::radialFan(const Rect& r, float radius, float amount, bool clockwise,
                       std::vector<Vec2>& out) {
    out.clear();
    amount = std::clamp(amount, 0.0f, 1.0f);
    Vec2 c = r.center();
    Vec2 half{r.w / 2, r.h / 2};
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    out.push_back(c);
    if (amount <= 0 || half.x <= 0 || half.y <= 0) return;
    const float end = amount * 2 * kPi;

    auto edgePoint = [&](float theta) {
        Vec2 dir{std::sin(theta) * (clockwise ? 1.0f : -1.0f), -std::cos(theta)};
        // Where the ray leaves the square-cornered box...
        float t = 1e30f;
        if (std::fabs(dir.x) > 1e-6f) t = std::min(t, half.x / std::fabs(dir.x));
        if (std::fabs(dir.y) > 1e-6f) t = std::min(t, half.y / std::fabs(dir.y));
        if (radius > 0) {
            // ...then back in to the rounded edge.
            float lo = 0, hi = t;
            for (int i = 0; i < 24; ++i) {
                float mid = (lo + hi) / 2;
                (roundedBoxDistance(dir * mid, half, radius) > 0 ? hi : lo) = mid;
            }
            t = lo;
        }
        return c + dir * t;
    };

    // Straight edges need only the corners; rounded ones are sampled every few degrees.
    const float corner = std::atan2(half.x, half.y);
    const float corners[4] = {corner, kPi - corner, kPi + corner, 2 * kPi - corner};
    const float step = radius > 0 ? kPi / 60 : 2 * kPi;
    float theta = 0;
    int nextCorner = 0;
    out.push_back(edgePoint(0));
    while (theta < end) {
        float next = std::min(theta + step, end);
        while (nextCorner < 4 && corners[nextCorner] <= theta) ++nextCorner;
        if (nextCorner < 4 && corners[nextCorner] < next) next = corners[nextCorner];
        out.push_back(edgePoint(next));
        theta = next;
    }
}

}  // namespace eng
