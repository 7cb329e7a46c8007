#pragma once
#include <cstdint>
#include <string_view>

namespace sv {

// A stable 64-bit hash of a document's bytes: the same on every run and machine, so that what
// is kept on disk under it (rasters) is found again by the next start. FNV-1a's steps from an
// offset basis of its own (not FNV's published one): rasters that earlier versions kept are
// named by it, so it stays as it is.
inline uint64_t ContentHash(std::string_view bytes) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace sv
