#pragma once
#include <cstddef>

namespace sv {

// Where components live: slabs of one size class each, handed out in order and reused last
// freed first. Components made one after another (a scene's, a prefab's) lie side by side, so
// the engine's passes over them read memory in order instead of all over the heap.
// Not for the sanitizer builds: there every component is its own heap block, so that a use
// after destruction is still caught.
class ComponentSlabs {
public:
    static void* Allocate(size_t size);
    static void Free(void* p, size_t size);
    // False in the sanitizer builds, where every block comes from the heap.
    static bool pooled();
    // Sizes above this come from the heap as they are.
    static constexpr size_t kLargest = 512;
};

}  // namespace sv
