/*
 * Walks the offers that open a prop for a watched video, with the test playing the ad SDK's part:
 * it reports opening, reward, closing or failure on the latest ad by hand. A press on an offer
 * opens the question pop-up and locks interaction out, Yes shows the ad, and the report decides
 * whether the prop opens, the question stays or a notice appears. Interaction returns when the
 * prop opens or the last pop-up is closed. Offers and coin locks share this lockout, so some tests
 * mix the two.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EconomyWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UiButton.h"
#include "game/core/GameManager.h"
#include "game/economy/ItemUnlockingScript.h"
#include "game/economy/RewardedVideoScript.h"
#include "sdk/RewardedAd.h"

namespace sv::economy_test {

namespace {

// A prop counts as open when its collider is on, that is, when it can be touched.
bool PropOpen(EconomyWorld& e, const std::string& prop) {
    return e.Get<BoxCollider>(prop).enabled();
}

void PressTrumpetOffer(EconomyWorld& e) {
    ASSERT_TRUE(e.Get<UiButton>("TrumpetVideo").Click());
    ASSERT_TRUE(e.Shown("VideoPopUp"));
}

}  // namespace

TEST(RewardedOffer, EachWayThroughTheOfferEndsAsItShould) {
    struct Case {
        const char* name;
        bool online;
        std::function<void(EconomyWorld&)> play;  // after Yes
        const char* popUpLeft;                    // the pop-up up at the end (none when opened)
        bool opened;
    };
    const std::vector<Case> cases = {
        {"a watched video", true,
         [](EconomyWorld& e) {
             // The most recent ad is the one that Yes has just shown. The reward alone is enough
             // to open the prop; no closing is reported here.
             RewardedAd& v = *e.mobile.Last<RewardedAd>();
             v.ReportOpening();
             v.ReportEarnedReward({});
         },
         nullptr, true},
        {"a skipped video: nothing comes back, the question stays", true,
         [](EconomyWorld& e) {
             // Closed with no reward reported in between, which is what makes it a skipped video.
             RewardedAd& v = *e.mobile.Last<RewardedAd>();
             v.ReportOpening();
             v.ReportClosed();
         },
         "VideoPopUp", false},
        {"no video to show", true,
         [](EconomyWorld& e) { e.mobile.Last<RewardedAd>()->ReportFailedToShow("no fill"); }, "NoVideoPopUp",
         false},
        {"offline", false, [](EconomyWorld&) {}, "OfflinePopUp", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EconomyWorld e;
        e.Load();
        const bool watched = c.opened;
        // The video is loaded before the connection is cut, so the offline case is turned down for
        // the missing connection and not for want of a video.
        e.LoadedVideo();
        e.SetOnline(c.online);
        PressTrumpetOffer(e);
        EXPECT_FALSE(e.Get<UiButton>("BellVideo").interactable) << "the offer locks interaction out";
        EXPECT_FALSE(e.Shown("BellVideo")) << "and hides the other offer, named as it likes";
        e.Click("VideoPopUp", "Yes");
        EXPECT_EQ(e.w.Logged("Rewarded Video Shown"), c.online);
        c.play(e);
        // Gives the scripts two frames to act on the report before the results are read.
        e.w.Step(2);
        EXPECT_EQ(e.Stored("TrumpetVideo"), watched ? 1 : 0);
        EXPECT_EQ(PropOpen(e, "Trumpet"), watched);
        // Only the offer that was pressed may open its prop.
        EXPECT_FALSE(PropOpen(e, "Bell"));
        if (watched) {
            EXPECT_TRUE(e.w.Logged("Rewarded Video Successfull"));
            EXPECT_FALSE(e.Shown("TrumpetVideo"))
                << "ending the lockout does not bring the opened offer back";
            EXPECT_TRUE(e.Shown("BellVideo"));
            EXPECT_TRUE(e.Get<UiButton>("BellVideo").interactable);
            // A later pop-up and its end leave the opened offer gone.
            e.locks().DisplayUnlockPopUp(0);
            // Closing the coin pop-up ends a second lockout, which again brings back what it had
            // hidden, and must pass over the opened offer.
            e.locks().CrossButton();
            EXPECT_FALSE(e.Shown("TrumpetVideo"));
            EXPECT_TRUE(e.Shown("BellVideo"));
            // Also keeps the null popUpLeft of the opened case away from the string conversion
            // below.
            continue;
        }
        ASSERT_TRUE(e.Shown(c.popUpLeft));
        EXPECT_FALSE(e.Get<UiButton>("BellVideo").interactable)
            << "interaction stays locked out under the pop-up";
        // The question is closed with No, the two notices with Ok.
        if (std::string(c.popUpLeft) == "VideoPopUp")
            e.Click("VideoPopUp", "No");
        else
            e.Click(c.popUpLeft, "Ok");
        EXPECT_FALSE(e.Shown(c.popUpLeft));
        EXPECT_TRUE(e.Shown("TrumpetVideo"));
        EXPECT_TRUE(e.Get<UiButton>("BellVideo").interactable) << "interaction is back";
        EXPECT_TRUE(e.Shown("BellVideo"));
    }
}

// Uses the bell where the tests around it use the trumpet, so both offers are seen to open their
// own prop and leave the other shut.
TEST(RewardedOffer, AWatchedOfferStaysOpenAfterAReloadAndTheOthersAreStillOffered) {
    EconomyWorld e;
    e.Load();
    e.LoadedVideo();
    ASSERT_TRUE(e.Get<UiButton>("BellVideo").Click());
    e.Click("VideoPopUp", "Yes");
    e.mobile.Last<RewardedAd>()->ReportOpening();
    e.mobile.Last<RewardedAd>()->ReportEarnedReward({});
    e.w.Step(2);
    e.Load();
    EXPECT_TRUE(PropOpen(e, "Bell"));
    EXPECT_FALSE(e.Shown("BellVideo"));
    EXPECT_FALSE(PropOpen(e, "Trumpet"));
    EXPECT_TRUE(e.Shown("TrumpetVideo"));
}

// The scene is reloaded between the opening and the reward. The late report must neither write the
// store nor touch the newly loaded scene, where the offer is shown again.
TEST(RewardedOffer, ARewardThatArrivesAfterTheSceneChangedOpensNothing) {
    EconomyWorld e;
    e.Load();
    e.LoadedVideo();
    PressTrumpetOffer(e);
    e.Click("VideoPopUp", "Yes");
    e.mobile.Last<RewardedAd>()->ReportOpening();
    e.Load();
    e.mobile.Last<RewardedAd>()->ReportEarnedReward({});
    e.w.Step(2);
    EXPECT_EQ(e.Stored("TrumpetVideo"), 0);
    EXPECT_FALSE(PropOpen(e, "Trumpet"));
    EXPECT_TRUE(e.Shown("TrumpetVideo"));
}

TEST(RewardedOffer, PressesWhilePausedOrUnderAnotherPopUpAreIgnored) {
    EconomyWorld e;
    e.Load();
    // A coin lock's pop-up is up first, so the offer must not open its own on top of it.
    e.locks().DisplayUnlockPopUp(0);
    e.offers().VideoAdButtonPressed(0);
    EXPECT_FALSE(e.Shown("VideoPopUp"));
    e.locks().CrossButton();
    // The pause is set directly on the manager, without a pop-up, to test this condition by
    // itself.
    e.Get<GameManager>("Main").gamePaused = true;
    e.offers().VideoAdButtonPressed(1);
    EXPECT_FALSE(e.Shown("VideoPopUp"));
    e.Get<GameManager>("Main").gamePaused = false;
    e.offers().VideoAdButtonPressed(1);
    EXPECT_TRUE(e.Shown("VideoPopUp"));
    e.offers().VideoAdButtonPressed(0);
    // The index still names the offer the question was opened for; if the ignored press changed
    // it, a reward would open the wrong prop.
    EXPECT_EQ(e.offers().buttonIndex, 1);
}

// This variant is called directly instead of through buttons. Online, a press only logs; offline,
// it raises the notice.
TEST(RewardedOfferForMinigame, LogsAndShowsOnlyItsNotices) {
    EconomyWorld e;
    e.Load();
    e.w.engine().BeginBatch();
    SceneObject& o = e.w.Create("Minigame Offer");
    RewardedVideoScriptForMinigame& offer = o.AddComponent<RewardedVideoScriptForMinigame>();
    // Borrows the notices of the economy scene. Both handles are set before the batch ends.
    offer.NoInternetPopUp = e.Obj("OfflinePopUp").handle();
    offer.RewardedVideoNotAvailablePopUp = e.Obj("NoVideoPopUp").handle();
    e.w.engine().EndBatch();
    // Counted beforehand, so the check compares with this number and does not assume that it is
    // zero.
    const int shows = e.mobile.Count("Show Rewarded");
    offer.VideoAdButtonPressed();
    EXPECT_TRUE(e.w.Logged("Rewarded Video Shown"));
    EXPECT_EQ(e.mobile.Count("Show Rewarded"), shows) << "no video is asked for";
    e.SetOnline(false);
    offer.VideoAdButtonPressed();
    EXPECT_TRUE(e.Shown("OfflinePopUp"));
    offer.OKButtonPressedForNoInternet();
    EXPECT_FALSE(e.Shown("OfflinePopUp"));
    // Called by hand, because this script asks for no video that could fail.
    offer.RewardFailed();
    EXPECT_TRUE(e.Shown("NoVideoPopUp"));
    EXPECT_TRUE(e.w.Logged("Rewarded Video Failed"));
    offer.OkButtonPressedForRewardedVideoNotAvailable();
    EXPECT_FALSE(e.Shown("NoVideoPopUp"));
}

}  // namespace sv::economy_test
