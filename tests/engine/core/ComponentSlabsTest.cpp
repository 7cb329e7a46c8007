#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentSlabs.h"

namespace sv {
namespace {

struct Small : Component {
    float a = 1.f, b = 2.f;
};
struct alignas(16) Aligned : Component {
    float v[4] = {};
};
struct Large : Component {
    char bytes[2000] = {};
};

// Components made one after another lie side by side (the passes over them read memory in
// order); a destroyed one's block goes to the next of its size, and a large one still works.
TEST(ComponentSlabs, KeepsComponentsOfOneSizeSideBySideAndReusesTheirBlocks) {
    if (!ComponentSlabs::pooled()) GTEST_SKIP() << "every component is its own heap block here";
    std::vector<std::unique_ptr<Component>> made;
    for (int i = 0; i < 64; ++i) made.push_back(std::make_unique<Small>());
    int adjacent = 0;
    for (size_t i = 1; i < made.size(); ++i)
        adjacent +=
            reinterpret_cast<uintptr_t>(made[i].get()) - reinterpret_cast<uintptr_t>(made[i - 1].get()) ==
            ((sizeof(Small) + 7) / 8) * 8;
    EXPECT_GE(adjacent, 62);  // at most one slab boundary among them
    for (const auto& c : made) EXPECT_EQ(reinterpret_cast<uintptr_t>(c.get()) % alignof(Small), 0u);
    // A type aligned to 16 still gets 16-byte aligned blocks, one after another.
    std::vector<std::unique_ptr<Aligned>> aligned;
    for (int i = 0; i < 64; ++i) aligned.push_back(std::make_unique<Aligned>());
    for (const auto& c : aligned) EXPECT_EQ(reinterpret_cast<uintptr_t>(c.get()) % 16, 0u);

    Component* freed = made[10].get();
    made[10].reset();
    auto again = std::make_unique<Small>();
    EXPECT_EQ(again.get(), freed);
    EXPECT_EQ(static_cast<Small*>(again.get())->b, 2.f);

    auto large = std::make_unique<Large>();
    large->bytes[1999] = 7;
    EXPECT_EQ(large->bytes[1999], 7);
}

}  // namespace
}  // namespace sv
