#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "game/core/EnableDisableItems.h"
#include "game/core/ItemMover.h"
#include "game/core/TapKindCheck.h"
#include "tests/game/core/CoreWorld.h"

namespace sv {

// A tappable kind built in a test: it derives from Tappable, registers under its own name
// and answers to a kind of the tap table; neither the drag controller nor the engine knows it.
class CoreTestClockStandIn : public Tappable {
public:
    void StartActivity() override { core_test::Calls().push_back(object().name() + ":clock:Start"); }
    void StopActivity() override { core_test::Calls().push_back(object().name() + ":clock:Stop"); }
    std::string_view TapKindName() const override { return "ClockScript"; }
};
SV_REGISTER_COMPONENT(CoreTestClockStandIn);

namespace {

// Kinds of the tables whose subsystems are still to be built. Take a kind out when its type
// exists: the test below fails while a built kind is still listed here.
constexpr std::string_view kExpectedLater[] = {
    "ClosetTapScript",
    "MaleClothesChangingScript",
    "FemaleClothesChangingScript",
};

// The game's own tappable types (the tests' stand-ins are named CoreTest...).
std::vector<TapKindCheck::TypeKind> GameTypes() {
    std::vector<TapKindCheck::TypeKind> types = TapKindCheck::RegisteredKinds();
    std::erase_if(types, [](const TapKindCheck::TypeKind& t) { return t.type.starts_with("CoreTest"); });
    return types;
}

TEST(TapKinds, EveryKindOfTheTablesIsAnsweredOrExpectedAndEveryTappableIsInTheTable) {
    const std::vector<TapKindCheck::TypeKind> types = GameTypes();
    EXPECT_EQ(TapKindCheck::Problems(types, kExpectedLater), std::vector<std::string>{});
    for (const TapKindCheck::TypeKind& t : types)
        EXPECT_EQ(std::count(std::begin(kExpectedLater), std::end(kExpectedLater), t.kind), 0)
            << t.kind << " is built (" << t.type << "): take it out of the expected-later list";
    // The lockout's locker kind is a kind of the table.
    EXPECT_TRUE(
        std::any_of(ItemMover::kTapOrder.begin(), ItemMover::kTapOrder.end(),
                    [](const ItemMover::TapKind& k) { return k.name == EnableDisableItems::kLockerKind; }));
}

TEST(TapKinds, AMisspeltKindAndAnUnansweredRowAreReported) {
    // The bell's type misspelt: its row is left unanswered.
    std::vector<TapKindCheck::TypeKind> types = GameTypes();
    std::erase_if(types, [](const TapKindCheck::TypeKind& t) { return t.kind == "DoorBell"; });
    types.push_back({"DoorBellScript", "DoorBel"});
    const std::vector<std::string> problems = TapKindCheck::Problems(types, {});
    auto has = [&](const std::string& line) {
        return std::find(problems.begin(), problems.end(), line) != problems.end();
    };
    EXPECT_TRUE(
        has("tappable type DoorBellScript answers to \"DoorBel\", which the tap table does not name: its "
            "object would be dragged"));
    EXPECT_TRUE(has("tap table: no tappable type answers to \"DoorBell\""));
    // The stand-in answers to a kind of the table, so it is no problem of its own.
    std::vector<TapKindCheck::TypeKind> withStandIn = GameTypes();
    withStandIn.push_back({"CoreTestClockStandIn", "ClockScript"});
    EXPECT_TRUE(TapKindCheck::Problems(withStandIn, kExpectedLater).empty());
}

TEST(TapKinds, ANewKindIsTappedThroughTheTableWithoutChangesToTheController) {
    core_test::CoreWorld cw;
    cw.Load("pick");
    // "Unknown" answers to no kind of the table and is dragged; with the stand-in it is a clock.
    SceneObject& o = cw.Obj("Unknown");
    o.AddComponent<CoreTestClockStandIn>();
    cw.w.PressFinger(0, {-6.f, 2.f});
    cw.w.Step();
    EXPECT_EQ(core_test::Calls(), std::vector<std::string>{"Unknown:clock:Start"});
    EXPECT_FALSE(ItemMover::selectedItem);
    cw.w.LiftFinger(0);
    cw.w.Step();
    EXPECT_EQ(core_test::Calls(), (std::vector<std::string>{"Unknown:clock:Start", "Unknown:clock:Stop"}));
}

}  // namespace
}  // namespace sv
