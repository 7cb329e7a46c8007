#include "engine/core/ComponentSlabs.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define SV_COMPONENT_SLABS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SV_COMPONENT_SLABS 0
#endif
#endif
#ifndef SV_COMPONENT_SLABS
#define SV_COMPONENT_SLABS 1
#endif

namespace sv {

namespace {

// The size classes' step. A block lies at a multiple of its class's size from the slab's
// cache-line start, so it is aligned to that size's largest power-of-two factor (up to 64);
// a type's size is a multiple of its alignment, so a type aligned to 16 has a class of a
// multiple of 16 and gets 16-byte aligned blocks, and a component of 56 bytes takes 56, not 64.
constexpr size_t kGrain = 8;
constexpr size_t kClasses = ComponentSlabs::kLargest / kGrain;
constexpr size_t kSlabBytes = 64 * 1024;
constexpr size_t kLine = 64;

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free = nullptr;  // freed blocks, the last freed first
    char* next = nullptr;       // the untouched rest of the newest slab
    char* end = nullptr;
};

// Components are made and destroyed on the game's thread; the lock only keeps a stray other
// thread (a test's, a tool's) from corrupting the lists. Slabs are never given back: their
// blocks are reused by later components of the same size.
struct Slabs {
    std::mutex lock;
    SizeClass classes[kClasses];
    std::vector<std::unique_ptr<char[]>> slabs;
};

Slabs& TheSlabs() {
    static Slabs* slabs = new Slabs;  // outlives every static that may still own components
    return *slabs;
}

}  // namespace

bool ComponentSlabs::pooled() {
    return SV_COMPONENT_SLABS != 0;
}

void* ComponentSlabs::Allocate(size_t size) {
    if (!SV_COMPONENT_SLABS || size == 0 || size > kLargest) return ::operator new(size);
    const size_t index = (size - 1) / kGrain, bytes = (index + 1) * kGrain;
    Slabs& s = TheSlabs();
    std::lock_guard<std::mutex> hold(s.lock);
    SizeClass& c = s.classes[index];
    if (FreeBlock* b = c.free) {
        c.free = b->next;
        return b;
    }
    if (c.next == nullptr || static_cast<size_t>(c.end - c.next) < bytes) {
        // A slab begins on a cache line, so that a block of 64 bytes is one line.
        s.slabs.emplace_back(new char[kSlabBytes + kLine]);
        const uintptr_t at = reinterpret_cast<uintptr_t>(s.slabs.back().get());
        c.next = s.slabs.back().get() + ((kLine - at % kLine) % kLine);
        c.end = c.next + (kSlabBytes / bytes) * bytes;
    }
    void* p = c.next;
    c.next += bytes;
    return p;
}

void ComponentSlabs::Free(void* p, size_t size) {
    if (!p) return;
    if (!SV_COMPONENT_SLABS || size == 0 || size > kLargest) {
        ::operator delete(p);
        return;
    }
    Slabs& s = TheSlabs();
    std::lock_guard<std::mutex> hold(s.lock);
    SizeClass& c = s.classes[(size - 1) / kGrain];
    FreeBlock* b = static_cast<FreeBlock*>(p);
    b->next = c.free;
    c.free = b;
}

}  // namespace sv
