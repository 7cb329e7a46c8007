#pragma once
#include <cstdint>

namespace sv {

// Four floats worked on together, one operation for all four (the compiler's own vector type,
// so that it needs no instruction set named here and falls back to plain code where there is
// none). Arithmetic with a float applies the float to every lane; a comparison gives an Int4
// of -1 (true) or 0 in each lane; `v[k]` reads lane k.
using Float4 = float __attribute__((vector_size(16)));
using Int4 = int32_t __attribute__((vector_size(16)));

// True when any lane of a comparison is true.
inline bool AnyLane(Int4 m) {
    return (m[0] | m[1] | m[2] | m[3]) != 0;
}

}  // namespace sv
