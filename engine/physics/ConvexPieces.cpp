/*
 * Cuts an outline into convex index lists, choosing among three routes in Split. A simple convex
 * outline within the corner limit is kept whole, other simple outlines go through ear clipping,
 * and the rest, including those where clipping gets stuck, become a fan from corner 0. The helpers
 * work on the signs of cross products, so outlines of either winding are handled. On each route
 * Split appends the closing total last.
 */
#include "engine/physics/ConvexPieces.h"

#include <cmath>

namespace sv {

namespace {

constexpr int kMaxCorners = 8;  // the simulation's limit per convex piece

// Positive when o, a, b turn left, negative when they turn right, 0 when they lie on a line.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float SignedArea2(std::span<const Vec2> p) {
    float a = 0.f;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += p[j].x * p[i].y - p[i].x * p[j].y;
    return a;
}

bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const float d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
    // Segments that merely touch or lie on one line give a zero and do not count as crossing.
    return ((d1 > 0.f) != (d2 > 0.f)) && ((d3 > 0.f) != (d4 > 0.f)) && d1 != 0.f && d2 != 0.f && d3 != 0.f &&
           d4 != 0.f;
}

bool SelfCrossing(std::span<const Vec2> p) {
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    return false;
}

// True when p lies inside or on the triangle abc, whose orientation is `sign`.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c, float sign) {
    return Cross(a, b, p) * sign >= 0.f && Cross(b, c, p) * sign >= 0.f && Cross(c, a, p) * sign >= 0.f;
}

}  // namespace

// Holds only after SelfCrossing has said no, as a five-pointed star drawn in one stroke also turns
// one way throughout. Straight corners are skipped.
bool ConvexPieces::IsConvex(std::span<const Vec2> p) {
    float sign = 0.f;
    for (size_t i = 0; i < p.size(); ++i) {
        const float c = Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]);
        if (c == 0.f) continue;
        if (sign == 0.f) sign = c;
        if ((c > 0.f) != (sign > 0.f)) return false;
    }
    return sign != 0.f;
}

void ConvexPieces::Fan(size_t count, std::vector<int>& indices, std::vector<int>& starts) {
    for (size_t i = 1; i + 1 < count; ++i) {
        starts.push_back(static_cast<int>(indices.size()));
        indices.insert(indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    }
}

// Cuts off one corner per pass until three remain. The L shape (0,0), (2,0), (2,1), (1,1), (1,2),
// (0,2) yields {0,1,2}, {0,2,3}, {5,0,3}, {3,4,5}.
bool ConvexPieces::EarClip(std::span<const Vec2> p, std::vector<int>& indices, std::vector<int>& starts) {
    const float sign = SignedArea2(p) > 0.f ? 1.f : -1.f;
    std::vector<int> ring(p.size());
    for (size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<int>(i);
    while (ring.size() > 3) {
        bool clipped = false;
        const size_t m = ring.size();
        for (size_t i = 0; i < m && !clipped; ++i) {
            const int ia = ring[(i + m - 1) % m], ib = ring[i], ic = ring[(i + 1) % m];
            const float turn = Cross(p[ia], p[ib], p[ic]) * sign;
            if (turn < 0.f) continue;  // reflex corner
            if (turn > 0.f) {
                bool empty = true;
                // A corner on the border blocks the ear as well: in that L, (1,1) lies on the edge
                // from (0,2) to (2,0), so corner 0 is not cut first.
                for (int k : ring)
                    if (k != ia && k != ib && k != ic && InTriangle(p[k], p[ia], p[ib], p[ic], sign)) {
                        empty = false;
                        break;
                    }
                if (!empty) continue;
                starts.push_back(static_cast<int>(indices.size()));
                indices.insert(indices.end(), {ia, ib, ic});
            }
            // A straight corner (turn 0) adds no area: drop it without a triangle.
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) return false;
    }
    if (Cross(p[ring[0]], p[ring[1]], p[ring[2]]) != 0.f) {
        starts.push_back(static_cast<int>(indices.size()));
        indices.insert(indices.end(), {ring[0], ring[1], ring[2]});
    }
    return true;
}

bool ConvexPieces::Split(std::span<const Vec2> outline, std::vector<int>& indices, std::vector<int>& starts) {
    indices.clear();
    starts.clear();
    bool ok = outline.size() >= 3 && std::fabs(SignedArea2(outline)) > 0.f && !SelfCrossing(outline);
    if (ok && IsConvex(outline) && outline.size() <= kMaxCorners) {
        starts.push_back(0);
        for (size_t i = 0; i < outline.size(); ++i) indices.push_back(static_cast<int>(i));
    } else if (ok) {
        ok = EarClip(outline, indices, starts);
        // Clipping may have stored some triangles before it got stuck; they must go before the fan
        // is written.
        if (!ok) indices.clear(), starts.clear();
    }
    if (!ok) Fan(outline.size(), indices, starts);
    starts.push_back(static_cast<int>(indices.size()));
    return ok;
}

}  // namespace sv
