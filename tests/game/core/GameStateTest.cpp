/*
 * Pins down the static state of GameManager and the way SoundManager shares out its three audio
 * sources. Most tests load the "pick" scene into a fresh CoreWorld and then drive the two
 * singletons directly. The statics outlive scene objects, so a test that builds its own
 * HeadlessWorld calls ResetGameStatics around its work. The ad tests depend on the reachability
 * set on the platform before ShowAdsOnScene is called.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "CoreWorld.h"
#include "engine/audio/AudioSystem.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"

namespace sv::core_test {
namespace {

TEST(GameManager, ShowAdsOnSceneAsksForAnAdWhileOnlineAndClearsItOffline) {
    struct Case {
        NetworkReachability network;
        bool showAds;
    };
    const Case cases[] = {{NetworkReachability::ReachableViaLocalAreaNetwork, true},
                          {NetworkReachability::ReachableViaCarrierDataNetwork, true},
                          {NetworkReachability::NotReachable, false}};
    for (const Case& c : cases) {
        CoreWorld cw;
        cw.Load("pick");
        cw.w.platform().SetReachability(c.network);
        // Starts the flag at the opposite of the expected value, so the first pass succeeds only
        // if ShowAdsOnScene really wrote it.
        GameManager::showAds = !c.showAds;
        for (int i = 0; i < 2; ++i) {  // two scene changes in a row both decide
            GameManager::instance->ShowAdsOnScene();
            EXPECT_EQ(GameManager::showAds, c.showAds) << NetworkReachabilityName(c.network) << " " << i;
            EXPECT_EQ(GameManager::sceneCounter, 0);
        }
    }
}

TEST(GameManager, WithAThresholdOnlyEveryOtherCallDecides) {
    CoreWorld cw;
    cw.Load("pick");
    // With a threshold of 1 the first call just raises the counter from 0 to 1 and leaves the ad
    // flag alone. The second call finds the threshold reached, sets the flag and puts the counter
    // back to 0.
    GameManager::maxSceneCounter = 1;
    GameManager::instance->ShowAdsOnScene();  // counts
    EXPECT_FALSE(GameManager::showAds);
    EXPECT_EQ(GameManager::sceneCounter, 1);
    GameManager::instance->ShowAdsOnScene();  // decides
    EXPECT_TRUE(GameManager::showAds);
    EXPECT_EQ(GameManager::sceneCounter, 0);
}

TEST(GameManager, InitializeSceneArrayMarksExactlyFourOfSixOnce) {
    // Which of the six places are marked may differ with the seed, but four marks must come out
    // for any of these seeds.
    for (uint64_t seed : {1u, 2u, 3u, 99u}) {
        ResetGameStatics();
        HeadlessWorld w(1.f / 60.f, seed);
        GameManager& gm = w.Create("GM").AddComponent<GameManager>();
        gm.InitializeSceneArray();
        ASSERT_EQ(GameManager::sceneArray.size(), 6u);
        EXPECT_EQ(std::count(GameManager::sceneArray.begin(), GameManager::sceneArray.end(), true), 4)
            << seed;
        // The first call logs one "True" or "False" per element, in array order. The total of six
        // checked below shows that the repeated call logs nothing.
        std::vector<std::string> logged(w.LogLines().end() - 6, w.LogLines().end());
        for (size_t i = 0; i < 6; ++i) EXPECT_EQ(logged[i], GameManager::sceneArray[i] ? "True" : "False");
        const auto marks = GameManager::sceneArray;
        gm.InitializeSceneArray();  // a second call changes nothing
        EXPECT_EQ(GameManager::sceneArray, marks);
        EXPECT_EQ(w.LogLines().size(), 6u);
    }
    ResetGameStatics();
}

TEST(GameManager, ThePauseFlagBelongsToTheScene) {
    CoreWorld cw;
    cw.Load("pick");
    GameManager::instance->gamePaused = true;
    GameManager::musicState = false;
    // Destroys the old GameManager, so the second Load brings a new instance with its own pause
    // flag.
    cw.w.engine().DestroyAllExceptKept();
    cw.Load("pick");
    EXPECT_FALSE(GameManager::instance->gamePaused);
    EXPECT_FALSE(GameManager::musicState);  // the statics survive
}

TEST(SoundManager, EffectsOverlapTheLoopIsReplacedAndVolumeSkipsButtons) {
    CoreWorld cw;
    cw.Load("pick");
    cw.w.Step();
    SoundManager& sound = *SoundManager::instance;
    auto clip = [](const char* path) {
        // 8000 mono samples at 8000 Hz make one second of silence.
        return std::make_shared<AudioClip>(path, 8000, 1, std::vector<float>(8000, 0.f));
    };
    const auto a = clip("audio/a.wav"), b = clip("audio/b.wav");
    AudioSystem& audio = *AudioSystem::current();

    sound.PlayEffect(a);
    sound.PlayEffect(b);
    EXPECT_EQ(audio.VoicesOf(*sound.effectSource).size(), 2u);

    sound.PlayLoop(a);
    sound.PlayLoop(b);
    // Both clips went to the same source, yet one voice is left, and it carries the later clip.
    const auto loops = audio.VoicesOf(*sound.loopSource);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_EQ(loops[0]->clip, b);
    sound.StopLoop();
    sound.StopLoop();  // nothing loops: nothing happens
    EXPECT_EQ(sound.loopSource->clip, nullptr);
    EXPECT_TRUE(audio.VoicesOf(*sound.loopSource).empty());

    sound.ButtonTap(a);
    EXPECT_EQ(audio.VoicesOf(*sound.buttonSource).size(), 1u);
    sound.ChangeVolume(0.3f);
    EXPECT_FLOAT_EQ(sound.effectSource->volume, 0.3f);
    EXPECT_FLOAT_EQ(sound.loopSource->volume, 0.3f);
    EXPECT_FLOAT_EQ(sound.buttonSource->volume, 1.f);
}

}  // namespace
}  // namespace sv::core_test
