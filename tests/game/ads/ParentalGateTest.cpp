/*
 * Puts a simulated game world behind a parental gate and checks that a link reaches the platform
 * only after the right answer. The tests ask for links through the ad service, the ads script or a
 * native ad, then press the gate's buttons by name through the UI event system. Results are read
 * in two places: the gate's own state, and the platform's record of OpenURL calls. A scene without
 * a gate opens no link at all, which the last test covers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AdsWorld.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiText.h"
#include "game/ads/AdsScript.h"
#include "game/ads/ParentalGate.h"
#include "sdk/LinkOutGate.h"

namespace sv::ads_test {
namespace {

// The gate's standard panel in a world with the ad service started.
struct Gated {
    AdsWorld a;
    MobAdsNetwork* ads = nullptr;
    ParentalGate* gate = nullptr;
    AdsScript* script = nullptr;
    Gated() {
        a.w.platform().SetPackageId("com.sirenville.firestation");
        ads = &a.AddService();
        gate = &a.w.Create("Gate").AddComponent<ParentalGate>();
        script = &a.w.Create("Ads").AddComponent<AdsScript>();
        a.w.Step();
        a.mobile.CompleteInitialization();
    }
    // If the wanted number were missing from the shown ones, the result would be their count (4),
    // and Click would then look for a button named "Answer 5".
    int RightButton() const {
        auto it = std::find(gate->shownNumbers.begin(), gate->shownNumbers.end(), gate->wantedNumber);
        return static_cast<int>(it - gate->shownNumbers.begin());
    }
    // Clicks answer button `index` (0-based) as a tap would, through the UI.
    bool Click(int index) {
        // Button names count from 1, so index 0 presses "Answer 1".
        return a.w.engine().module<UiEventSystem>()->ClickByName("Answer " + std::to_string(index + 1));
    }
};

TEST(ParentalGate, EveryLinkOutOfTheGameOpensOnlyAfterAGrownUpAnswers) {
    struct Case {
        const char* name;
        std::function<void(Gated&)> follow;
        std::string url;
    };
    const std::vector<Case> cases = {
        {"rate us", [](Gated& g) { g.ads->RateUs(); }, "market://details?id=com.sirenville.firestation"},
        {"privacy policy", [](Gated& g) { g.script->OpenPrivacyPolicy(); },
         "https://sirenville.example/privacy"},
        {"a native ad's call to action",
         [](Gated& g) {
             auto native = std::make_shared<NativeAd>(NativeAd::Content{
                 nullptr, nullptr, "Garage", "Play", "Sirenville", "https://ads.example/garage"});
             // This opener calls the platform directly, so unless the gate steps in, the click
             // raises the OpenURL count at once and the check for 0 below fails.
             native->openLink = [](const std::string& url) { Platform::current()->OpenURL(url); };
             g.a.mobile.Last<NativeAdLoader>()->ReportLoaded(native);
             g.a.w.Step();
             native->ReportClicked();
         },
         "https://ads.example/garage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Gated g;
        c.follow(g);
        EXPECT_TRUE(g.gate->asking);
        EXPECT_EQ(g.a.w.platform().Count("OpenURL"), 0);
        EXPECT_TRUE(g.Click(g.RightButton()));
        EXPECT_FALSE(g.gate->asking);
        // Comparing the whole list proves that there was exactly one call and that the address
        // came through the gate unchanged.
        EXPECT_EQ(g.a.w.platform().ArgumentsOf("OpenURL"), std::vector<std::string>{c.url});
    }
}

TEST(ParentalGate, TheQuestionIsWrittenInWordsAndTheAnswersInDigits) {
    Gated g;
    g.ads->RateUs();
    const std::string question = g.gate->questionText->text;
    EXPECT_EQ(question, "Tap the number " + ParentalGate::NumberInWords(g.gate->wantedNumber));
    EXPECT_TRUE(std::none_of(question.begin(), question.end(), ::isdigit)) << question;
    ASSERT_EQ(g.gate->shownNumbers.size(), 4u);
    std::vector<int> sorted = g.gate->shownNumbers;
    std::sort(sorted.begin(), sorted.end());
    // adjacent_find compares neighbours only, hence the sort: 42, 13, 42, 70 becomes 13, 42, 42,
    // 70 and the pair is found.
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "four different answers";
    for (size_t i = 0; i < 4; ++i) {
        UiButton* b = g.gate->answerButtons[i].get();
        EXPECT_EQ(b->object().GetComponentInChildren<UiText>()->text,
                  std::to_string(g.gate->shownNumbers[i]));
    }
    struct Word {
        int n;
        const char* words;
    };
    // One sample for each form: a single digit, a teen, tens with a hyphenated unit, and round
    // tens.
    for (const Word w : {Word{9, "nine"}, Word{13, "thirteen"}, Word{42, "forty-two"}, Word{70, "seventy"}})
        EXPECT_EQ(ParentalGate::NumberInWords(w.n), w.words);
}

TEST(ParentalGate, ThreeWrongAnswersOrTheCloseButtonDropTheLink) {
    for (bool byClose : {false, true}) {
        SCOPED_TRACE(byClose ? "closed" : "three wrong answers");
        Gated g;
        g.ads->RateUs();
        // The next button along, wrapping round: if button 3 is right, (3 + 1) % 4 gives 0. As the
        // four numbers differ, this one is wrong.
        const int wrong = (g.RightButton() + 1) % 4;
        if (byClose) {
            EXPECT_TRUE(g.a.w.engine().module<UiEventSystem>()->ClickByName("Close Gate"));
        } else {
            g.Click(wrong);
            g.Click(wrong);
            EXPECT_TRUE(g.gate->asking) << "two wrong answers keep asking";
            g.Click(wrong);
            EXPECT_TRUE(g.a.w.Logged("Parental gate closed after 3 wrong answers"));
        }
        EXPECT_FALSE(g.gate->asking);
        EXPECT_FALSE(g.gate->panel->activeSelf());
        // The right answer goes straight to the gate, since its panel is now inactive. It must not
        // bring the dropped link back.
        g.gate->AnswerPressed(g.RightButton());
        EXPECT_EQ(g.a.w.platform().Count("OpenURL"), 0);
        // A new link asks a new question.
        g.ads->RateUs();
        EXPECT_TRUE(g.gate->asking);
        EXPECT_EQ(g.gate->wrongAnswers, 0);
    }
}

TEST(ParentalGate, ASceneWithoutAGateOpensNoLink) {
    AdsWorld a;
    a.w.platform().SetPackageId("com.sirenville.firestation");
    MobAdsNetwork& ads = a.AddService();
    a.w.Step();
    ads.RateUs();
    EXPECT_EQ(a.w.platform().Count("OpenURL"), 0);
    EXPECT_TRUE(
        a.w.Logged("No parental gate in this scene; link not opened: "
                   "market://details?id=com.sirenville.firestation"));
}

}  // namespace
}  // namespace sv::ads_test
