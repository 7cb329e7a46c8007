#pragma once
// Counts every heap allocation of a benchmark program, to show that a steady frame allocates
// nothing. Include it in exactly one source file of the program: it replaces the global
// operator new and delete.
#include <atomic>
#include <cstdlib>
#include <new>

namespace sv_bench {
inline std::atomic<long> allocations{0};
// Allocations since the program started.
inline long Allocations() {
    return allocations.load(std::memory_order_relaxed);
}
}  // namespace sv_bench

void* operator new(std::size_t n) {
    sv_bench::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
