/*
 * Collects the frame's convex polygons as triangles in shared vertex and index arrays, split into
 * runs by page and clip. AddPolygon rejects what cannot show, cuts polygons reaching past kFar to
 * their clip rectangle, and passes the rest on unchanged; Emit then appends the corners and
 * extends or opens a run. Clear has to come before each new frame, since everything else only
 * appends.
 */
#include "frontend/sdl/GlSpriteBatch.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/render/SoftImage.h"

namespace sv {

namespace {

// Twice the signed area of the polygon.
double Area2(const GlSpriteBatch::Vertex* v, int n) {
    // Shoelace sum: the unit square gives 2 or -2 depending on its winding, so callers take the
    // absolute value and accept both directions. Doubles keep the products of large float
    // coordinates from losing the small difference.
    double a = 0.0;
    for (int i = 0; i < n; ++i) {
        const GlSpriteBatch::Vertex& p = v[i];
        const GlSpriteBatch::Vertex& q = v[(i + 1) % n];
        a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return a;
}

// Linear blend at t from 0 (a) to 1 (b). The tints are already premultiplied, so their four bytes
// can be mixed independently, and within that range of t each rounded result stays in 0..255.
GlSpriteBatch::Vertex Between(const GlSpriteBatch::Vertex& a, const GlSpriteBatch::Vertex& b, double t) {
    auto mix = [t](float p, float q) { return static_cast<float>(p + (static_cast<double>(q) - p) * t); };
    GlSpriteBatch::Vertex v;
    v.x = mix(a.x, b.x), v.y = mix(a.y, b.y), v.u = mix(a.u, b.u), v.v = mix(a.v, b.v);
    for (int i = 0; i < 4; ++i)
        v.rgba[i] =
            static_cast<uint8_t>(std::lround(a.rgba[i] + (static_cast<double>(b.rgba[i]) - a.rgba[i]) * t));
    return v;
}

}  // namespace

void GlSpriteBatch::Clear() {
    vertices_.clear();
    indices_.clear();
    runs_.clear();
}

void GlSpriteBatch::Premultiplied(uint32_t straight, uint8_t rgba[4]) {
    const uint32_t p = SoftImage::Premultiply(straight);
    // Shifts rather than a memory copy give the order r, g, b, a on machines of either byte order.
    rgba[0] = static_cast<uint8_t>(p >> 16), rgba[1] = static_cast<uint8_t>(p >> 8);
    rgba[2] = static_cast<uint8_t>(p), rgba[3] = static_cast<uint8_t>(p >> 24);
}

bool GlSpriteBatch::AddPolygon(int page, const Vertex* corners, int count, const PixelBox& clip) {
    assert(count >= 3 && count <= 8);
    if (clip.empty()) return false;
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (int i = 0; i < count; ++i) {
        const Vertex& c = corners[i];
        // Must come before the tests below: comparisons with NaN are false, so such a corner could
        // slip past the bounds check.
        if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.u) || !std::isfinite(c.v))
            return false;
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    // No pixel centre of the clip can be inside a polygon whose bounds miss the clip.
    if (x1 <= static_cast<float>(clip.x0) || x0 >= static_cast<float>(clip.x1) ||
        y1 <= static_cast<float>(clip.y0) || y0 >= static_cast<float>(clip.y1))
        return false;
    if (!(std::fabs(Area2(corners, count)) > 1e-6)) return false;
    const bool far = std::max({std::fabs(x0), std::fabs(x1), std::fabs(y0), std::fabs(y1)}) > kFar;
    if (!far) {
        Emit(page, corners, count, clip);
        return true;
    }
    // Cut to the clip rectangle edge by edge (the polygon stays convex), the texture
    // coordinates and tints carried along.
    cut_[0].assign(corners, corners + count);
    const double edges[4] = {static_cast<double>(clip.x0), static_cast<double>(clip.x1),
                             static_cast<double>(clip.y0), static_cast<double>(clip.y1)};
    for (int e = 0; e < 4; ++e) {
        std::vector<Vertex>& in = cut_[e % 2];
        std::vector<Vertex>& out = cut_[(e + 1) % 2];
        out.clear();
        // Signed distance inside the edge.
        auto inside = [&](const Vertex& v) {
            const double c = e < 2 ? v.x : v.y;
            return (e % 2 == 0) ? c - edges[e] : edges[e] - c;
        };
        for (size_t i = 0; i < in.size(); ++i) {
            const Vertex& a = in[i];
            const Vertex& b = in[(i + 1) % in.size()];
            const double da = inside(a), db = inside(b);
            if (da >= 0.0) out.push_back(a);
            // The edge crosses the border here, so da and db differ and the division is sound.
            // With the border at 0, a at -10 and b at 30, t is -10 / -40 = 0.25, which lands on 0.
            if ((da >= 0.0) != (db >= 0.0)) out.push_back(Between(a, b, da / (da - db)));
        }
        if (out.size() < 3) return false;
    }
    const std::vector<Vertex>& poly = cut_[0];
    if (!(std::fabs(Area2(poly.data(), static_cast<int>(poly.size()))) > 1e-6)) return false;
    Emit(page, poly.data(), static_cast<int>(poly.size()), clip);
    return true;
}

void GlSpriteBatch::Emit(int page, const Vertex* corners, int count, const PixelBox& clip) {
    // Only the last run may grow; joining an earlier one would change the drawing order.
    if (runs_.empty() || runs_.back().page != page || !(runs_.back().clip == clip))
        runs_.push_back({page, clip, static_cast<uint32_t>(indices_.size()), 0});
    const auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), corners, corners + count);
    // A fan from the first corner.
    for (int i = 1; i + 1 < count; ++i) indices_.insert(indices_.end(), {base, base + i, base + i + 1});
    runs_.back().indexCount = static_cast<uint32_t>(indices_.size()) - runs_.back().firstIndex;
}

}  // namespace sv
