#pragma once

namespace sv {

// The sine and cosine of pi * t for t in 0..1 (up to half a turn), without a call: what a
// short effect's curve asks for every frame. Series about the quarter turn, where they are
// within 3e-7 of the library's over the whole range (the next terms are below 1e-8). `F` is
// float, or Float4 for four at once (the same operations in the same order, so the same
// results lane by lane).
template <class F>
struct HalfTurn {
    F sin, cos;

    static HalfTurn Of(F t) {
        const F u = t * 3.14159265f - 1.57079633f;  // -pi/2..pi/2
        // cos u and sin u, to the u^12 and u^11 terms, summed in pairs of terms (the even
        // powers of u worked out first) rather than nested one in the next: a chain of
        // dependent operations half as long.
        const F u2 = u * u, u4 = u2 * u2, u8 = u4 * u4;
        const F cu = (1.f - u2 * (1.f / 2.f)) + u4 * ((1.f / 24.f) - u2 * (1.f / 720.f)) +
                     u8 * (((1.f / 40320.f) - u2 * (1.f / 3628800.f)) + u4 * (1.f / 479001600.f));
        const F su = (1.f - u2 * (1.f / 6.f)) + u4 * ((1.f / 120.f) - u2 * (1.f / 5040.f)) +
                     u8 * ((1.f / 362880.f) - u2 * (1.f / 39916800.f));
        return {cu, -su * u};
    }
};

}  // namespace sv
