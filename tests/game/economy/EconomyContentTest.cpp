// The content check's rules of the economy room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/ContentCheck.h"

namespace sv::economy_test {

TEST(EconomyContentRules, TheFixtureSceneMeetsEveryRuleAndTheFaultsAreReportedByField) {
    ContentCheck check(std::string(SV_TEST_DIR) + "/game/economy/fixtures");
    EXPECT_EQ(check.Run({"scenes/shop.json"}), std::vector<std::string>{});
    const std::string owner = "scenes/bad.json: objects[0].components[";
    EXPECT_EQ(
        check.Run({"scenes/bad.json"}),
        (std::vector<std::string>{
            owner + "0].fields.toUnlockItem: has 1 entries for 2 lock buttons (one per lock in each list)",
            owner + "0].fields.amountRequiredToUnlock[1]: a price is a number of coins, 0 or more",
            owner + "0].fields.lockButton[0]: a lock button needs a SortOrderScript: the drag controller "
                    "taps only "
                    "what it sorts",
            owner + "0].fields.lockButton[1]: the button's name \"Same Name\" is its store key and another "
                    "lock or "
                    "offer of the scene has it too",
            owner + "0].fields.lockButton[1]: a lock button needs a SortOrderScript: the drag controller "
                    "taps only "
                    "what it sorts",
            owner + "0].fields.lockButton[1]: the lock button's LockScript index is 0, not its entry 1: a "
                    "tap would "
                    "open another lock",
            owner + "1].fields.videoAdButton[0]: a video button sits on the prop it opens: its parent needs "
                    "a box "
                    "collider",
            owner +
                "1].fields.videoAdButton[0]: a video button must be tagged \"videoAdButton\", or the lockout "
                "does not hide it",
            "scenes/bad.json: objects[4].components[0]: a coin pickup needs a 2D collider on its object to "
            "be "
            "pressed",
            "scenes/bad.json: objects[5].components[0].fields.rewardCoins: the reward fly-in needs at least "
            "eight "
            "coins",
        }));
}

}  // namespace sv::economy_test
