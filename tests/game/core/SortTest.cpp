#include <gtest/gtest.h>

#include "CoreWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Interactable.h"
#include "game/core/PlacingObjectData.h"
#include "game/core/SortOrderManager.h"

namespace sv::core_test {
namespace {

// The sorting orders of an object's sprites, itself first, inactive ones included.
std::vector<int> Orders(SceneObject& o) {
    std::vector<int> out;
    for (SpriteRenderer* r : o.GetComponentsInChildren<SpriteRenderer>(true)) out.push_back(r->sortingOrder);
    return out;
}

class Sorting : public ::testing::Test {
protected:
    void SetUp() override {
        cw.Load("sort");
        cw.w.Step();
    }
    void OnGround(std::initializer_list<const char*> names) {
        for (const char* n : names) cw.Get<Interactable>(n).isOnGround = true;
    }
    CoreWorld cw;
};

TEST_F(Sorting, ByPlaceShiftsTheWholeItemKeepingItsPartsInOrder) {
    Interactable& stack = cw.Get<Interactable>("Stack");
    EXPECT_EQ(stack.GetLowesetSortingOrder(), 3);
    EXPECT_EQ(stack.GetHighestSortingOrder(), 7);  // the inactive part counts
    stack.ChangeMySortingOrderAccordingToPlace(20, "Default");
    EXPECT_EQ(Orders(stack.object()), (std::vector<int>{20, 22, 24}));
    for (SpriteRenderer* r : stack.object().GetComponentsInChildren<SpriteRenderer>(true))
        EXPECT_EQ(r->sortingLayerName(), "Default");
}

TEST_F(Sorting, ByHeightGivesLowerItemsLargerOrdersOnTheScreensPixelHeight) {
    // A 1080-pixel-high screen: |540 - int(y * 10)|.
    cw.Get<Interactable>("Height1").ChangeMySortingOrderAccordingToWorld();
    cw.Get<Interactable>("Height2").ChangeMySortingOrderAccordingToWorld();
    EXPECT_EQ(cw.Get<SpriteRenderer>("Height1").sortingOrder, 550);
    EXPECT_EQ(cw.Get<SpriteRenderer>("Height2").sortingOrder, 560);
    EXPECT_EQ(cw.Get<SpriteRenderer>("Height2").sortingLayerName(), "Default_Layer");
}

TEST_F(Sorting, TheGroundPassNumbersFromTheHighestItemDown) {
    OnGround({"Top", "Mid", "Bottom"});
    SortOrderManager::OnMainCamera()->SortItems();
    EXPECT_EQ(Orders(cw.Obj("Top")), (std::vector<int>{30, 40}));
    EXPECT_EQ(Orders(cw.Obj("Mid")), (std::vector<int>{41, 42}));
    EXPECT_EQ(Orders(cw.Obj("Bottom")), (std::vector<int>{43, 44}));
    // Listed but not on the ground, or not on the ground at all: untouched.
    EXPECT_EQ(Orders(cw.Obj("Aloft")), (std::vector<int>{7, 8}));
    EXPECT_EQ(Orders(cw.Obj("TwinA")), (std::vector<int>{1}));
}

TEST_F(Sorting, EqualHeightsKeepTheirListOrderEvenWhenAHigherItemFollows) {
    // List order: TwinA, TwinB (both at -1), then Top (at 0). A swap loop would put TwinB
    // before TwinA; the stated rule keeps them in list order.
    OnGround({"TwinA", "TwinB", "Top"});
    SortOrderManager::OnMainCamera()->SortItems();
    EXPECT_EQ(Orders(cw.Obj("TwinA")), (std::vector<int>{41}));
    EXPECT_EQ(Orders(cw.Obj("TwinB")), (std::vector<int>{42}));
}

TEST_F(Sorting, APassWithoutGroundItemsChangesNothing) {
    SortOrderManager::OnMainCamera()->SortItems();
    EXPECT_EQ(Orders(cw.Obj("Top")), (std::vector<int>{30, 40}));
    EXPECT_EQ(Orders(cw.Obj("Mid")), (std::vector<int>{1, 2}));
    EXPECT_EQ(Orders(cw.Obj("Bottom")), (std::vector<int>{3, 4}));
}

TEST_F(Sorting, AnAreaSortsItsItemsByHeightAboveItsReferenceSprite) {
    PlacingObjectData& shelf = cw.Get<PlacingObjectData>("SortShelf");
    EXPECT_EQ(shelf.getSortingOrderToPlace(), 10);
    shelf.SortItemsAccordingToPlacingObject();
    EXPECT_EQ(cw.Get<SpriteRenderer>("High10").sortingOrder, 99);
    EXPECT_EQ(cw.Get<SpriteRenderer>("Mid05").sortingOrder, 11);
    EXPECT_EQ(cw.Get<SpriteRenderer>("Low02").sortingOrder, 12);
    // The reference is read again each time, unless the area is in manual mode.
    cw.Get<SpriteRenderer>("ShelfBack").sortingOrder = 19;
    EXPECT_EQ(shelf.getSortingOrderToPlace(), 20);
    shelf.isManualMode = true;
    cw.Get<SpriteRenderer>("ShelfBack").sortingOrder = 0;
    EXPECT_EQ(shelf.getSortingOrderToPlace(), 20);
}

}  // namespace
}  // namespace sv::core_test
