// The content check's rules of the economy room.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/ContentCheck.h"

namespace sv::economy_test {

// The sound scene runs first through the same checker, so a rule that fires without cause shows up
// there and not among the expected faults.
TEST(EconomyContentRules, TheFixtureSceneMeetsEveryRuleAndTheFaultsAreReportedByField) {
    ContentCheck check(std::string(SV_TEST_DIR) + "/game/economy/fixtures");
    EXPECT_EQ(check.Run({"scenes/shop.json"}), std::vector<std::string>{});
    // The prefix stops at the open bracket, so each line adds the component's index: 0 for the
    // lock lists, 1 for the video offers.
    const std::string owner = "scenes/bad.json: objects[0].components[";
    // The whole list is compared, so wording, order and number all count: a new rule that fires on
    // this scene needs its line added here, in its place.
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

// The shop with its lockout forgetting one lock and one offer: a tap on either while a pop-up
// is open would start a second lockout, and the first one's end would then switch on the
// scene's coin-locked props for free.
TEST(EconomyContentRules, EveryLockAndOfferIsSwitchedByTheLockout) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side out of each other's copy; the copy
    // is edited so that the shared fixtures stay as they are.
    const fs::path root = fs::path(testing::TempDir()) / ("economy-rules-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::copy(fs::path(SV_TEST_DIR) / "game/economy/fixtures", root, fs::copy_options::recursive);
    nlohmann::json shop = nlohmann::json::parse(std::ifstream(root / "scenes/shop.json"));
    // Counts the erased entries, to prove below that the edit really took place.
    int removed = 0;
    for (auto& object : shop["objects"])
        for (auto& component : object["components"])
            if (component["type"] == "EnableDisableItems")
                for (const auto& [list, name] :
                     {std::pair{"tapObject", "shelflock"}, {"buttons", "bellvideo"}}) {
                    // A missing list becomes null here and the loop runs zero times, so a renamed
                    // field shows only in the count.
                    auto& entries = component["fields"][list];
                    // erase returns the iterator to the following entry, so just the kept entries
                    // advance by one; end() is read anew on each pass because erasing invalidates
                    // the old one.
                    for (auto it = entries.begin(); it != entries.end();)
                        it = (*it)["object"] == name ? (++removed, entries.erase(it)) : it + 1;
                }
    // One entry from tapObject and one from buttons. If the fixture's names change, the test stops
    // here instead of checking a scene that still has its full lockout.
    ASSERT_EQ(removed, 2);
    // The temporary stream closes at the end of this statement, so the file is fully written
    // before the checker opens it.
    std::ofstream(root / "scenes/shop.json") << shop.dump();

    const auto problems = ContentCheck(root.string()).Run({"scenes/shop.json"});
    // Deleted ahead of the assertions, since a failing ASSERT returns at once and would leave the
    // folder behind.
    fs::remove_all(root);
    // Exactly two: it guards the indexing below and shows that the edit broke no other rule.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(
        problems[0].find("fields.lockButton[1]: the interaction lockout does not switch the lock button"),
        std::string::npos)
        << problems[0];
    EXPECT_NE(
        problems[1].find("fields.videoAdButton[1]: the interaction lockout does not switch the video button"),
        std::string::npos)
        << problems[1];
}

}  // namespace sv::economy_test
