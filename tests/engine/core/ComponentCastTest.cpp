#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"

namespace sv {
namespace {

struct Shape : Component {};
struct Round : Shape {};
struct Ball final : Round {};
struct Other : Component {};
struct Named {  // an interface beside Component
    virtual ~Named() = default;
};
struct Label : Component, Named {};
template <int N>
struct Many : Component {};

template <class T>
bool SameAsDynamicCast(Component* c) {
    return ComponentCast<T>(c) == dynamic_cast<T*>(c) &&
           ComponentCast<T>(static_cast<const Component*>(c)) == dynamic_cast<const T*>(c);
}

template <int... N>
void AddMany(std::vector<std::unique_ptr<Component>>& out, std::integer_sequence<int, N...>) {
    (out.push_back(std::make_unique<Many<N>>()), ...);
}

// The remembered answers are dynamic_cast's for every pair of type and component, asked
// again and again, with more dynamic types than the memo has slots (so that slots are shared
// and overwritten), through interfaces, and for null.
TEST(ComponentCast, AnswersAsDynamicCastForEveryTypeAndComponentWhateverWasAskedBefore) {
    std::vector<std::unique_ptr<Component>> all;
    all.push_back(std::make_unique<Shape>());
    all.push_back(std::make_unique<Round>());
    all.push_back(std::make_unique<Ball>());
    all.push_back(std::make_unique<Other>());
    all.push_back(std::make_unique<Label>());
    AddMany(all, std::make_integer_sequence<int, 150>{});
    for (int round = 0; round < 3; ++round)
        for (const auto& owned : all) {
            Component* c = owned.get();
            EXPECT_TRUE(SameAsDynamicCast<Shape>(c));
            EXPECT_TRUE(SameAsDynamicCast<Round>(c));
            EXPECT_TRUE(SameAsDynamicCast<Ball>(c));
            EXPECT_TRUE(SameAsDynamicCast<Other>(c));
            EXPECT_TRUE(SameAsDynamicCast<Label>(c));
            EXPECT_TRUE(SameAsDynamicCast<Named>(c));
            EXPECT_TRUE(SameAsDynamicCast<Many<7>>(c));
            EXPECT_TRUE(SameAsDynamicCast<Many<149>>(c));
        }
    EXPECT_EQ(ComponentCast<Round>(all[2].get()), static_cast<Round*>(static_cast<Ball*>(all[2].get())));
    EXPECT_NE(ComponentCast<Named>(all[4].get()), nullptr);
    EXPECT_EQ(ComponentCast<Shape>(static_cast<Component*>(nullptr)), nullptr);
}

}  // namespace
}  // namespace sv
