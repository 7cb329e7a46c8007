#include "engine/render/SoftRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "engine/render/SoftImage.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define SV_SOFT_AVX2 1
#endif

namespace sv {

namespace {

struct Point {
    double x, y;
};

bool Finite(Vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// x * y / 255, rounded, for 8-bit x and y.
inline uint32_t Mul255(uint32_t x, uint32_t y) {
    const uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// (p * (256 - w) + q * w) / 256 on all four channels at once, two to a 16-bit lane.
inline uint32_t Lerp(uint32_t p, uint32_t q, uint32_t w) {
    const uint32_t iw = 256 - w;
    const uint32_t rb = (((p & 0x00ff00ffu) * iw + (q & 0x00ff00ffu) * w) >> 8) & 0x00ff00ffu;
    const uint32_t ag = (((p >> 8) & 0x00ff00ffu) * iw + ((q >> 8) & 0x00ff00ffu) * w) & 0xff00ff00u;
    return rb | ag;
}

// Multiplies premultiplied `s` by the premultiplied tint `t`, channel by channel.
inline uint32_t Tint(uint32_t s, uint32_t t) {
    return (Mul255(s >> 24, t >> 24) << 24) | (Mul255((s >> 16) & 255, (t >> 16) & 255) << 16) |
           (Mul255((s >> 8) & 255, (t >> 8) & 255) << 8) | Mul255(s & 255, t & 255);
}

// The image at texel coordinates (u, v), between the four nearest texel centres; past the
// outer texel centres the edge texels hold, so a stretched image keeps its full colour to
// its edge.
inline uint32_t Bilinear(const SoftImage& img, float u, float v) {
    const float w = static_cast<float>(img.width() - 1), h = static_cast<float>(img.height() - 1);
    float su = u - 0.5f, sv = v - 0.5f;
    // Written so that NaN lands on a side as well.
    su = su > 0.f ? su : 0.f;
    su = su < w ? su : w;
    sv = sv > 0.f ? sv : 0.f;
    sv = sv < h ? sv : h;
    const int fx = static_cast<int>(su * 256.f), fy = static_cast<int>(sv * 256.f);
    const int ix = fx >> 8, iy = fy >> 8;
    const uint32_t wx = static_cast<uint32_t>(fx & 255), wy = static_cast<uint32_t>(fy & 255);
    // On the last column or row the weight of the next one is 0: it may be the same texel.
    const int nx = ix + 1 < img.width() ? 1 : 0;
    const uint32_t* r0 = img.row(iy) + ix;
    const uint32_t* r1 = iy + 1 < img.height() ? r0 + img.width() : r0;
    return Lerp(Lerp(r0[0], r0[nx], wx), Lerp(r1[0], r1[nx], wx), wy);
}

#ifdef SV_SOFT_AVX2
// Eight pixels at a time, with the very integer steps of Lerp, Tint and SoftRaster::Over on
// 16-bit lanes, so that the picture is the same to the bit.
#define SV_AVX2 __attribute__((target("avx2")))

SV_AVX2 inline __m256i Div255(__m256i x) {
    x = _mm256_add_epi16(x, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

SV_AVX2 inline __m256i Tint8(__m256i s, __m256i tRb, __m256i tAg) {
    const __m256i m = _mm256_set1_epi32(0x00ff00ff);
    const __m256i rb = Div255(_mm256_mullo_epi16(_mm256_and_si256(s, m), tRb));
    const __m256i ag = Div255(_mm256_mullo_epi16(_mm256_srli_epi16(s, 8), tAg));
    return _mm256_or_si256(rb, _mm256_slli_epi16(ag, 8));
}

SV_AVX2 inline __m256i Over8(__m256i s, __m256i d) {
    const __m256i m = _mm256_set1_epi32(0x00ff00ff);
    const __m256i ia = _mm256_sub_epi32(_mm256_set1_epi32(255), _mm256_srli_epi32(s, 24));
    const __m256i ia16 = _mm256_or_si256(ia, _mm256_slli_epi32(ia, 16));
    const __m256i rb = Div255(_mm256_mullo_epi16(_mm256_and_si256(d, m), ia16));
    const __m256i ag = Div255(_mm256_mullo_epi16(_mm256_srli_epi16(d, 8), ia16));
    return _mm256_add_epi32(s, _mm256_or_si256(rb, _mm256_slli_epi16(ag, 8)));
}

// The even and the odd 32-bit lanes of l and h, in the order l0 l2 h0 h2 l4 l6 h4 h6 (and odd).
SV_AVX2 inline __m256i Even(__m256i l, __m256i h) {
    return _mm256_castps_si256(_mm256_shuffle_ps(_mm256_castsi256_ps(l), _mm256_castsi256_ps(h), 0x88));
}

SV_AVX2 inline __m256i Odd(__m256i l, __m256i h) {
    return _mm256_castps_si256(_mm256_shuffle_ps(_mm256_castsi256_ps(l), _mm256_castsi256_ps(h), 0xdd));
}

// (p * (256 - w) + q * w) / 256 on 16-bit lanes that each hold one 8-bit channel.
SV_AVX2 inline __m256i Mix16(__m256i p, __m256i q, __m256i w16, __m256i iw16) {
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(p, iw16), _mm256_mullo_epi16(q, w16)), 8);
}

// Bilinear samples over dst for the pixels from `x` to `xe`, eight at a time; returns `xe`.
// The channels stay apart, two to a 32-bit lane (red and blue, alpha
// and green), from the texels to the blend: the steps of Lerp, Tint and SoftRaster::Over
// without packing and unpacking between them. A run of eight that samples nothing but empty
// texels leaves dst as it is, as the plain path does pixel by pixel.
SV_AVX2 int SpanAvx2(const SoftImage& img, uint32_t* row, int x, int xe, float du, float dv, float uRow,
                     float vRow, uint32_t tint) {
    const int W = img.width(), H = img.height();
    const uint32_t* texels = img.row(0);
    const __m256 half = _mm256_set1_ps(0.5f), zero = _mm256_setzero_ps(), k256 = _mm256_set1_ps(256.f);
    const __m256 wMax = _mm256_set1_ps(static_cast<float>(W - 1)),
                 hMax = _mm256_set1_ps(static_cast<float>(H - 1));
    const __m256 vdu = _mm256_set1_ps(du), vdv = _mm256_set1_ps(dv);
    const __m256 vu = _mm256_set1_ps(uRow), vv = _mm256_set1_ps(vRow);
    const __m256i vW = _mm256_set1_epi32(W), vH = _mm256_set1_epi32(H), one = _mm256_set1_epi32(1);
    const __m256i vW1 = _mm256_set1_epi32(W - 1), k256i = _mm256_set1_epi32(256);
    const __m256i low = _mm256_set1_epi32(255), m = _mm256_set1_epi32(0x00ff00ff);
    const __m256i k256w = _mm256_set1_epi16(256), k255d = _mm256_set1_epi32(255);
    const __m256i alphaMask = _mm256_set1_epi32(0x00ff0000);
    const bool tinted = tint != 0xffffffffu;
    const __m256i tRb = _mm256_set1_epi32(static_cast<int>(tint & 0x00ff00ffu));
    const __m256i tAg = _mm256_set1_epi32(static_cast<int>((tint >> 8) & 0x00ff00ffu));
    // Pixel centres, stepped by whole pixels: exact, so the same as x + 0.5 worked out anew.
    __m256 px = _mm256_add_ps(_mm256_set1_ps(static_cast<float>(x)),
                              _mm256_setr_ps(0.5f, 1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.5f, 7.5f));
    const __m256 eight = _mm256_set1_ps(8.f);
    for (; x < xe; x += 8, px = _mm256_add_ps(px, eight)) {
        // The last, shorter run takes only its own pixels (the others are worked out, on
        // texels clamped into the image, and not written).
        const bool full = x + 8 <= xe;
        __m256 su = _mm256_sub_ps(_mm256_add_ps(_mm256_mul_ps(vdu, px), vu), half);
        __m256 sv = _mm256_sub_ps(_mm256_add_ps(_mm256_mul_ps(vdv, px), vv), half);
        su = _mm256_min_ps(_mm256_max_ps(su, zero), wMax);
        sv = _mm256_min_ps(_mm256_max_ps(sv, zero), hMax);
        const __m256i fx = _mm256_cvttps_epi32(_mm256_mul_ps(su, k256));
        const __m256i fy = _mm256_cvttps_epi32(_mm256_mul_ps(sv, k256));
        const __m256i ix = _mm256_srai_epi32(fx, 8), iy = _mm256_srai_epi32(fy, 8);
        const __m256i wx = _mm256_and_si256(fx, low), wy = _mm256_and_si256(fy, low);
        // Each texel and its right neighbour in one 64-bit load. On the last column the pair
        // starts one texel earlier and takes all of its second texel: the same value.
        const __m256i last = _mm256_cmpeq_epi32(ix, vW1);
        const __m256i px0 = _mm256_sub_epi32(ix, _mm256_and_si256(last, one));
        const __m256i wxp = _mm256_blendv_epi8(wx, k256i, last);
        const __m256i ny = _mm256_and_si256(_mm256_cmpgt_epi32(vH, _mm256_add_epi32(iy, one)), vW);
        const __m256i i00 = _mm256_add_epi32(_mm256_mullo_epi32(iy, vW), px0);
        const __m256i i01 = _mm256_add_epi32(i00, ny);
        // Sixteen plain loads: a gather instruction costs more than them on the processors
        // we measured on.
        alignas(32) int at0[8], at1[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(at0), i00);
        _mm256_store_si256(reinterpret_cast<__m256i*>(at1), i01);
        auto pair = [texels](int i) {
            long long v;
            std::memcpy(&v, texels + i, sizeof v);
            return v;
        };
        const __m256i top0 = _mm256_set_epi64x(pair(at0[3]), pair(at0[2]), pair(at0[1]), pair(at0[0]));
        const __m256i top1 = _mm256_set_epi64x(pair(at0[7]), pair(at0[6]), pair(at0[5]), pair(at0[4]));
        const __m256i bot0 = _mm256_set_epi64x(pair(at1[3]), pair(at1[2]), pair(at1[1]), pair(at1[0]));
        const __m256i bot1 = _mm256_set_epi64x(pair(at1[7]), pair(at1[6]), pair(at1[5]), pair(at1[4]));
        // Left texels from the even lanes, right ones from the odd: pixels in the order
        // 0 1 4 5 2 3 6 7, put right at the store.
        const __m256i wxo = _mm256_permute4x64_epi64(wxp, 0xd8), wyo = _mm256_permute4x64_epi64(wy, 0xd8);
        const __m256i t00 = Even(top0, top1), t10 = Odd(top0, top1);
        const __m256i t01 = Even(bot0, bot1), t11 = Odd(bot0, bot1);
        const __m256i wx16 = _mm256_or_si256(wxo, _mm256_slli_epi32(wxo, 16));
        const __m256i iwx16 = _mm256_sub_epi16(k256w, wx16);
        const __m256i wy16 = _mm256_or_si256(wyo, _mm256_slli_epi32(wyo, 16));
        const __m256i iwy16 = _mm256_sub_epi16(k256w, wy16);
        const __m256i rb0 = Mix16(_mm256_and_si256(t00, m), _mm256_and_si256(t10, m), wx16, iwx16);
        const __m256i ag0 = Mix16(_mm256_srli_epi16(t00, 8), _mm256_srli_epi16(t10, 8), wx16, iwx16);
        const __m256i rb1 = Mix16(_mm256_and_si256(t01, m), _mm256_and_si256(t11, m), wx16, iwx16);
        const __m256i ag1 = Mix16(_mm256_srli_epi16(t01, 8), _mm256_srli_epi16(t11, 8), wx16, iwx16);
        __m256i rb = Mix16(rb0, rb1, wy16, iwy16), ag = Mix16(ag0, ag1, wy16, iwy16);
        if (tinted) {
            rb = Div255(_mm256_mullo_epi16(rb, tRb));
            ag = Div255(_mm256_mullo_epi16(ag, tAg));
        }
        if (_mm256_testz_si256(ag, alphaMask)) continue;
        const __m256i ia = _mm256_sub_epi32(k255d, _mm256_srli_epi32(ag, 16));
        const __m256i ia16 = _mm256_or_si256(ia, _mm256_slli_epi32(ia, 16));
        // The short run goes through a copy of its pixels (a masked store costs more here).
        alignas(32) uint32_t part[8] = {};
        if (!full) std::memcpy(part, row + x, static_cast<size_t>(xe - x) * sizeof(uint32_t));
        auto* d = reinterpret_cast<__m256i*>(full ? row + x : part);
        const __m256i dst = _mm256_permute4x64_epi64(_mm256_loadu_si256(d), 0xd8);
        const __m256i drb = Div255(_mm256_mullo_epi16(_mm256_and_si256(dst, m), ia16));
        const __m256i dag = Div255(_mm256_mullo_epi16(_mm256_srli_epi16(dst, 8), ia16));
        const __m256i out = _mm256_add_epi32(_mm256_or_si256(rb, _mm256_slli_epi16(ag, 8)),
                                             _mm256_or_si256(drb, _mm256_slli_epi16(dag, 8)));
        _mm256_storeu_si256(d, _mm256_permute4x64_epi64(out, 0xd8));
        if (!full) std::memcpy(row + x, part, static_cast<size_t>(xe - x) * sizeof(uint32_t));
    }
    return xe;
}

// Texels over dst for the pixels from `x` on, eight at a time, tinted unless `tint` is white;
// returns where the last, shorter run begins.
SV_AVX2 int RowAvx2(uint32_t* row, const uint32_t* src, int x, int xe, uint32_t tint) {
    const bool tinted = tint != 0xffffffffu;
    const __m256i tRb = _mm256_set1_epi32(static_cast<int>(tint & 0x00ff00ffu));
    const __m256i tAg = _mm256_set1_epi32(static_cast<int>((tint >> 8) & 0x00ff00ffu));
    for (; x + 8 <= xe; x += 8) {
        __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x));
        if (tinted) s = Tint8(s, tRb, tAg);
        auto* d = reinterpret_cast<__m256i*>(row + x);
        _mm256_storeu_si256(d, Over8(s, _mm256_loadu_si256(d)));
    }
    return x;
}

bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

// A turned image is read along a slant, which the processor does not foresee: the texels a
// row a few rows on will sample are asked for ahead, a cache line at a time, while this row is
// drawn. Only a hint; the picture does not depend on it.
constexpr int kPrefetchRows = 3;

inline void Prefetch(const SoftImage& img, const SoftPrimitive& p, int y, int xs, int xe) {
    const float py = static_cast<float>(y) + 0.5f;
    const float uRow = p.u[1] * py + p.u[2], vRow = p.v[1] * py + p.v[2];
    const float W1 = static_cast<float>(img.width() - 1), H1 = static_cast<float>(img.height() - 1);
    // About one line of 16 texels per step.
    const float len = std::max(std::fabs(p.u[0]), std::fabs(p.v[0]));
    const int step = len > 0.f ? std::max(1, static_cast<int>(8.f / len)) : xe - xs + 1;
    for (int x = xs; x < xe + step; x += step) {
        const float px = static_cast<float>(std::min(x, xe)) + 0.5f;
        const float u = p.u[0] * px + uRow - 0.5f, v = p.v[0] * px + vRow - 0.5f;
        // Written so that NaN lands on a side.
        const int iu = static_cast<int>(u > 0.f ? (u < W1 ? u : W1) : 0.f);
        const int iv = static_cast<int>(v > 0.f ? (v < H1 ? v : H1) : 0.f);
        __builtin_prefetch(img.row(iv) + iu);
        if (iv + 1 < img.height()) __builtin_prefetch(img.row(iv + 1) + iu);
    }
}

inline void Put(uint32_t& d, uint32_t s, bool copyOpaque) {
    const uint32_t a = s >> 24;
    if (a == 0) return;
    d = (a == 255 && copyOpaque) ? s : SoftRaster::Over(s, d);
}

// The pixel range, for `clip`, bounds included, that a primitive has on the row at centre `py`.
bool Span(const SoftPrimitive& p, double py, const PixelBox& box, int& xs, int& xe) {
    double lo = box.x0, hi = box.x1;
    // The edges around the content have room to spare: a product does for them, and where
    // it rounds to does not show.
    for (int i = p.ownEdges; i < p.edges; ++i) {
        const double a = p.ea[i], r = p.eb[i] * py + p.ec[i];
        if (a > 0.0)
            lo = std::max(lo, -r * p.inv[i]);
        else if (a < 0.0)
            hi = std::min(hi, -r * p.inv[i]);
        else if (r < 0.0)
            return false;
    }
    for (int i = 0; i < p.ownEdges; ++i) {
        const double a = p.ea[i], r = p.eb[i] * py + p.ec[i];
        if (a > 0.0) {
            lo = std::max(lo, -r / a);  // centres at or right of it
        } else if (a < 0.0) {
            hi = std::min(hi, -r / a);  // centres left of it
        } else if (!(r > 0.0 || (r == 0.0 && p.eb[i] > 0.0))) {
            return false;
        }
    }
    if (!(lo < hi)) return false;
    // Centre x + 0.5 >= lo and < hi, decided by those very comparisons.
    xs = static_cast<int>(std::ceil(lo - 0.5));
    while (xs + 0.5 < lo) ++xs;
    while (xs - 0.5 >= lo) --xs;
    xe = static_cast<int>(std::ceil(hi - 0.5));
    while (xe + 0.5 < hi) ++xe;
    while (xe - 0.5 >= hi) --xe;
    xs = std::max(xs, box.x0);
    xe = std::min(xe, box.x1);
    return xs < xe;
}

// Edges of the convex polygon `pts`, each the exact negation of the same edge walked the other
// way, so that two primitives sharing it split its pixels between them.
bool Edges(const Point* pts, int n, SoftPrimitive& out) {
    double area = 0.0;
    for (int i = 0; i < n; ++i) {
        const Point& a = pts[i];
        const Point& b = pts[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    if (!(area != 0.0) || !std::isfinite(area)) return false;
    const double sign = area > 0.0 ? -1.0 : 1.0;
    out.edges = out.ownEdges = n;
    for (int i = 0; i < n; ++i) {
        const Point& a = pts[i];
        const Point& b = pts[(i + 1) % n];
        out.ea[i] = sign * (b.y - a.y);
        out.eb[i] = sign * (a.x - b.x);
        out.ec[i] = sign * (a.y * b.x - a.x * b.y);
    }
    return true;
}

// f = A x + B y + C through three points; false when they are in a line.
bool Plane(const Point* pts, const double* f, float out[3]) {
    const double dx1 = pts[1].x - pts[0].x, dy1 = pts[1].y - pts[0].y;
    const double dx2 = pts[2].x - pts[0].x, dy2 = pts[2].y - pts[0].y;
    const double det = dx1 * dy2 - dx2 * dy1;
    if (det == 0.0) return false;
    const double A = ((f[1] - f[0]) * dy2 - (f[2] - f[0]) * dy1) / det;
    const double B = ((f[2] - f[0]) * dx1 - (f[1] - f[0]) * dx2) / det;
    const double C = f[0] - A * pts[0].x - B * pts[0].y;
    out[0] = static_cast<float>(A), out[1] = static_cast<float>(B), out[2] = static_cast<float>(C);
    return std::isfinite(out[0]) && std::isfinite(out[1]) && std::isfinite(out[2]);
}

bool Bounds(const Point* pts, int n, const PixelBox& clip, PixelBox& out) {
    double x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, pts[i].x), x1 = std::max(x1, pts[i].x);
        y0 = std::min(y0, pts[i].y), y1 = std::max(y1, pts[i].y);
    }
    auto clampTo = [](double v, int lo, int hi) {
        return static_cast<int>(std::clamp(v, static_cast<double>(lo), static_cast<double>(hi)));
    };
    out = PixelBox{clampTo(std::floor(x0), clip.x0, clip.x1), clampTo(std::floor(y0), clip.y0, clip.y1),
                   clampTo(std::ceil(x1), clip.x0, clip.x1), clampTo(std::ceil(y1), clip.y0, clip.y1)};
    return !out.empty();
}

void Texels(SoftPrimitive& out, const Point* pts, const double* us, const double* vs) {
    Plane(pts, us, out.u);
    Plane(pts, vs, out.v);
    // A texel exactly on every pixel: upright, unscaled, on whole pixels.
    const float cu = out.u[2], cv = out.v[2];
    out.aligned = out.u[0] == 1.f && out.u[1] == 0.f && out.v[0] == 0.f && out.v[1] == 1.f &&
                  std::floor(cu) == cu && std::floor(cv) == cv && std::fabs(cu) < 1e8f &&
                  std::fabs(cv) < 1e8f;
    if (out.aligned) out.du = static_cast<int>(cu), out.dv = static_cast<int>(cv);
}

// Readies a primitive for the edges around its image's content (added by
// SoftRaster::ClipToContent when it is drawn). `texels`: the texel coordinates at the
// primitive's corners. False when the image is all 0: nothing to draw.
bool PrepareContentClip(SoftPrimitive& out, const Vec2* texels, int n) {
    const SoftImage& img = *out.image;
    if (img.extents().empty) return false;
    // Texel for pixel, each row is cut to its content as it is drawn: the edges would only
    // make every row's span dearer.
    if (out.aligned) return true;
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(out.u[i]) || !std::isfinite(out.v[i])) return true;
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    bool inside = true;
    for (int i = 0; i < n; ++i)
        inside = inside && texels[i].x >= 0.f && texels[i].x <= w && texels[i].y >= 0.f && texels[i].y <= h;
    out.texelsInside = inside;
    out.contentPending = true;
    return true;
}

}  // namespace

// Adds edges that leave out the pixels whose samples take only texels that are 0: such a
// pixel would stay exactly as it is (0 over anything is the same), so the picture does not
// change, and the empty corners of a turned sprite cost nothing.
void SoftRaster::ClipToContent(SoftPrimitive& out) {
    if (!out.contentPending) return;
    out.contentPending = false;
    const SoftImage& img = *out.image;
    const SoftImage::Extents& ext = img.extents();
    // A pixel inside samples around its texel point less half a texel; clamped to the image,
    // and its taps reach one texel on. Within the image that is at most 1.5 texels along an
    // axis; the margins leave twice that for the rounding of the planes.
    const bool inside = out.texelsInside;
    static constexpr double kDir[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    const double W1 = img.width() - 1, H1 = img.height() - 1;
    // Where each direction's index runs over the whole image.
    const double whole[4][2] = {{0, W1}, {0, H1}, {0, W1 + H1}, {-H1, W1}};
    for (int k = 0; k < 4; ++k) {
        const double a = kDir[k][0], b = kDir[k][1];
        const bool diagonal = k >= 2;
        // Clamping to the image moves a point along a diagonal, so those edges hold only for
        // texel points within the image.
        if (diagonal && !inside) continue;
        const double margin = diagonal ? 6.0 : 3.0;
        const double lo = ext.lo[k] - margin, hi = ext.hi[k] + margin;
        // The index a*(u - 0.5) + b*(v - 0.5) as a function of the pixel centre.
        const double A = a * out.u[0] + b * out.v[0], B = a * out.u[1] + b * out.v[1];
        const double C = a * out.u[2] + b * out.v[2] - 0.5 * (a + b);
        if (lo > whole[k][0] && out.edges < SoftPrimitive::kMaxEdges) {
            out.ea[out.edges] = A, out.eb[out.edges] = B, out.ec[out.edges] = C - lo;
            out.inv[out.edges] = A != 0.0 ? 1.0 / A : 0.0;
            ++out.edges;
        }
        if (hi < whole[k][1] && out.edges < SoftPrimitive::kMaxEdges) {
            out.ea[out.edges] = -A, out.eb[out.edges] = -B, out.ec[out.edges] = hi - C;
            out.inv[out.edges] = A != 0.0 ? -1.0 / A : 0.0;
            ++out.edges;
        }
    }
}

namespace {

uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * 0xff51afd7ed558ccdull;
}

template <class T>
uint64_t Bits(T v) {
    uint64_t b = 0;
    static_assert(sizeof(T) <= sizeof(b));
    std::memcpy(&b, &v, sizeof(T));
    return b;
}

// `p` as a new primitive, but for the edge arrays: no more edges than `edges` are ever read,
// and those are written when the edges are found.
void Reset(SoftPrimitive& p) {
    p.image = nullptr;
    p.edges = p.ownEdges = 0;
    std::fill(std::begin(p.u), std::end(p.u), 0.f);
    std::fill(std::begin(p.v), std::end(p.v), 0.f);
    p.gradient = false;
    for (auto& plane : p.planes) std::fill(std::begin(plane), std::end(plane), 0.f);
    p.color = 0;
    p.aligned = false;
    p.du = p.dv = 0;
    p.bounds = PixelBox{};
    p.hash = 0;
    p.contentPending = p.texelsInside = false;
}

// Everything the picture of the primitive depends on. The edges around an image's content
// are left out: they follow from the image and its texel planes, and leave the picture as it is.
void Seal(SoftPrimitive& p) {
    uint64_t h = Mix(0, p.image ? p.image->serial() : 0);
    for (int i = 0; i < p.ownEdges; ++i) h = Mix(Mix(Mix(h, Bits(p.ea[i])), Bits(p.eb[i])), Bits(p.ec[i]));
    for (int i = 0; i < 3; ++i) h = Mix(Mix(h, Bits(p.u[i])), Bits(p.v[i]));
    if (p.gradient)
        for (const auto& plane : p.planes)
            for (float f : plane) h = Mix(h, Bits(f));
    h = Mix(h, p.color);
    h = Mix(h, Bits(p.bounds.x0) | (Bits(p.bounds.y0) << 32));
    h = Mix(h, Bits(p.bounds.x1) | (Bits(p.bounds.y1) << 32));
    p.hash = h;
}

}  // namespace

PixelBox PixelBox::Intersect(const PixelBox& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

uint32_t SoftRaster::Over(uint32_t s, uint32_t d) {
    const uint32_t ia = 255 - (s >> 24);
    uint32_t rb = (d & 0x00ff00ffu) * ia + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    uint32_t ag = ((d >> 8) & 0x00ff00ffu) * ia + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
    return s + (rb | ag);
}

bool SoftRaster::Quad(const SoftImage* image, Vec2 p0, Vec2 p1, Vec2 p3, Vec2 t0, Vec2 t1, Vec2 t3,
                      uint32_t color, const PixelBox& clip, SoftPrimitive& out, bool clipToContent) {
    if (!Finite(p0) || !Finite(p1) || !Finite(p3) || !Finite(t0) || !Finite(t1) || !Finite(t3)) return false;
    Reset(out);
    out.image = image;
    out.color = SoftImage::Premultiply(color);
    if ((out.color >> 24) == 0) return false;
    const Point pts[4] = {{p0.x, p0.y},
                          {p1.x, p1.y},
                          {static_cast<double>(p1.x) + p3.x - p0.x, static_cast<double>(p1.y) + p3.y - p0.y},
                          {p3.x, p3.y}};
    if (!Bounds(pts, 4, clip, out.bounds) || !Edges(pts, 4, out)) return false;
    if (image) {
        const Point tri[3] = {pts[0], pts[1], pts[3]};
        const double us[3] = {t0.x, t1.x, t3.x}, vs[3] = {t0.y, t1.y, t3.y};
        Texels(out, tri, us, vs);
        const Vec2 corners[4] = {t0, t1, t1 + t3 - t0, t3};
        if (clipToContent && !PrepareContentClip(out, corners, 4)) return false;
    }
    Seal(out);
    return true;
}

bool SoftRaster::Triangle(const SoftImage* image, const SoftVertex& a, const SoftVertex& b,
                          const SoftVertex& c, const PixelBox& clip, SoftPrimitive& out, bool clipToContent) {
    if (!Finite(a.position) || !Finite(b.position) || !Finite(c.position) || !Finite(a.texel) ||
        !Finite(b.texel) || !Finite(c.texel))
        return false;
    Reset(out);
    out.image = image;
    const Point pts[3] = {
        {a.position.x, a.position.y}, {b.position.x, b.position.y}, {c.position.x, c.position.y}};
    if (!Bounds(pts, 3, clip, out.bounds) || !Edges(pts, 3, out)) return false;
    if (image) {
        const double us[3] = {a.texel.x, b.texel.x, c.texel.x}, vs[3] = {a.texel.y, b.texel.y, c.texel.y};
        Texels(out, pts, us, vs);
        const Vec2 corners[3] = {a.texel, b.texel, c.texel};
        if (clipToContent && !PrepareContentClip(out, corners, 3)) return false;
    }
    const uint32_t k[3] = {SoftImage::Premultiply(a.color), SoftImage::Premultiply(b.color),
                           SoftImage::Premultiply(c.color)};
    if (k[0] == k[1] && k[1] == k[2]) {
        out.color = k[0];
        if ((out.color >> 24) == 0) return false;
    } else {
        out.gradient = true;
        for (int ch = 0; ch < 4; ++ch) {
            const int shift = 24 - 8 * ch;
            const double f[3] = {static_cast<double>((k[0] >> shift) & 255),
                                 static_cast<double>((k[1] >> shift) & 255),
                                 static_cast<double>((k[2] >> shift) & 255)};
            Plane(pts, f, out.planes[ch]);
        }
    }
    Seal(out);
    return true;
}

bool SoftRaster::Covers(const SoftPrimitive& p, const PixelBox& box) {
    if (!p.image || !p.aligned || p.gradient || p.color != 0xffffffffu || box.empty()) return false;
    if (box.Intersect(p.bounds) != box) return false;
    if (box.y0 + p.dv < 0 || box.y1 + p.dv > p.image->height()) return false;
    // Opaque texels on every pixel of it.
    for (int y = box.y0; y < box.y1; ++y)
        if (box.x0 + p.du < p.image->opaqueBegin(y + p.dv) || box.x1 + p.du > p.image->opaqueEnd(y + p.dv))
            return false;
    // The primitive is convex: with the centres of the box's corner pixels inside, all of the
    // box is.
    for (const int y : {box.y0, box.y1 - 1}) {
        int xs = 0, xe = 0;
        if (!Span(p, y + 0.5, box, xs, xe) || xs != box.x0 || xe != box.x1) return false;
    }
    return true;
}

void SoftRaster::Clear(uint32_t* target, int stride, const PixelBox& box, uint32_t color) {
    for (int y = box.y0; y < box.y1; ++y)
        std::fill_n(target + static_cast<size_t>(y) * stride + box.x0, box.x1 - box.x0, color);
}

void SoftRaster::Fill(const SoftPrimitive& p, uint32_t* target, int stride, const PixelBox& clip,
                      bool copyOpaque, bool vectorized) {
#ifdef SV_SOFT_AVX2
    vectorized = vectorized && HasAvx2();
#else
    vectorized = false;
#endif
    const PixelBox box = p.bounds.Intersect(clip);
    if (box.empty()) return;
    const SoftImage* img = p.image;
    const bool tinted = p.color != 0xffffffffu;
    for (int y = box.y0; y < box.y1; ++y) {
        const double pyd = y + 0.5;
        int xs = 0, xe = 0;
        if (!Span(p, pyd, box, xs, xe)) continue;
        uint32_t* row = target + static_cast<size_t>(y) * stride;
        const float py = static_cast<float>(pyd);
        if (p.gradient) {
            float base[4];
            for (int ch = 0; ch < 4; ++ch) base[ch] = p.planes[ch][1] * py + p.planes[ch][2];
            const float uRow = p.u[1] * py + p.u[2], vRow = p.v[1] * py + p.v[2];
            for (int x = xs; x < xe; ++x) {
                const float px = static_cast<float>(x) + 0.5f;
                uint32_t ch[4];
                for (int i = 0; i < 4; ++i) {
                    const float f = p.planes[i][0] * px + base[i];
                    ch[i] = static_cast<uint32_t>(std::lround(f > 0.f ? (f < 255.f ? f : 255.f) : 0.f));
                }
                for (int i = 1; i < 4; ++i) ch[i] = std::min(ch[i], ch[0]);
                uint32_t s = (ch[0] << 24) | (ch[1] << 16) | (ch[2] << 8) | ch[3];
                if (img) s = Tint(Bilinear(*img, p.u[0] * px + uRow, p.v[0] * px + vRow), s);
                Put(row[x], s, copyOpaque);
            }
        } else if (!img) {
            if ((p.color >> 24) == 255 && copyOpaque)
                std::fill(row + xs, row + xe, p.color);
            else
                for (int x = xs; x < xe; ++x) row[x] = Over(p.color, row[x]);
        } else if (p.aligned) {
            const int ty = y + p.dv;
            if (ty < 0 || ty >= img->height()) continue;
            // Clear texels change no pixel: only the row's content is drawn.
            xs = std::max(xs, img->contentBegin(ty) - p.du);
            xe = std::min(xe, img->contentEnd(ty) - p.du);
            if (xs >= xe) continue;
            const uint32_t* src = img->row(ty) + p.du;
            auto blend = [&](int from, int to) {
#ifdef SV_SOFT_AVX2
                if (vectorized) from = RowAvx2(row, src, from, to, p.color);
#endif
                if (!tinted)
                    for (int x = from; x < to; ++x) Put(row[x], src[x], copyOpaque);
                else
                    for (int x = from; x < to; ++x) Put(row[x], Tint(src[x], p.color), copyOpaque);
            };
            if (tinted || !copyOpaque) {
                blend(xs, xe);
                continue;
            }
            // The row's opaque run is copied; what lies either side of it is blended.
            const int cs = std::clamp(img->opaqueBegin(ty) - p.du, xs, xe);
            const int ce = std::clamp(img->opaqueEnd(ty) - p.du, cs, xe);
            blend(xs, cs);
            std::memcpy(row + cs, src + cs, static_cast<size_t>(ce - cs) * sizeof(uint32_t));
            blend(ce, xe);
        } else {
            const float uRow = p.u[1] * py + p.u[2], vRow = p.v[1] * py + p.v[2];
            const float du = p.u[0], dv = p.v[0];
            Prefetch(*img, p, y + kPrefetchRows, xs, xe);
#ifdef SV_SOFT_AVX2
            if (vectorized && img->width() >= 2)
                xs = SpanAvx2(*img, row, xs, xe, du, dv, uRow, vRow, p.color);
#endif
            if (!tinted) {
                for (int x = xs; x < xe; ++x) {
                    const float px = static_cast<float>(x) + 0.5f;
                    Put(row[x], Bilinear(*img, du * px + uRow, dv * px + vRow), copyOpaque);
                }
            } else {
                for (int x = xs; x < xe; ++x) {
                    const float px = static_cast<float>(x) + 0.5f;
                    Put(row[x], Tint(Bilinear(*img, du * px + uRow, dv * px + vRow), p.color), copyOpaque);
                }
            }
        }
    }
}

}  // namespace sv
