#pragma once
// The world the economy tests run in: a headless runtime over the fixture scene of
// tests/game/economy/fixtures (a wallet, pickups, three coin locks, two video offers and
// their pop-ups), the scripted primary ad SDK current with a started ad service that lives
// across scene loads, and a settings store that the test may keep across worlds (a restart).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/store/SettingsStore.h"
#include "engine/testing/HeadlessWorld.h"
#include "sdk/ScriptedMobileAds.h"

namespace sv {
class MobAdsNetwork;
class CoinCollectionSystem;
class ItemUnlockingScript;
class RewardedVideoScript;
class RewardedAd;
}  // namespace sv

namespace sv::economy_test {

class EconomyWorld {
public:
    // `dataDir` non-empty: the store lives in that folder (kept across worlds); else in memory.
    explicit EconomyWorld(const std::filesystem::path& dataDir = {});
    ~EconomyWorld();

    // Loads the fixture scene (replacing the one shown; the ad service stays); a problem
    // fails the test. Steps one frame so that every "before the first frame" has run.
    void Load();
    // The object named `name` (active or not); a missing one throws.
    SceneObject& Obj(const std::string& name);
    template <class T>
    T& Get(const std::string& name) {
        T* t = Obj(name).GetComponent<T>();
        if (!t) throw std::runtime_error(name + " has no such component");
        return *t;
    }
    CoinCollectionSystem& wallet();
    ItemUnlockingScript& locks();
    RewardedVideoScript& offers();
    // Taps the centre of the object named `name` (a frame down, a frame up).
    void TapObj(const std::string& name);
    // Clicks the UI button named `name` inside the object named `parent`.
    void Click(const std::string& parent, const std::string& name);
    // Advances `seconds` of real time (game time at time scale 1).
    void Wait(double seconds) { w.Advance(seconds); }
    // True when the object named `name` is active in the hierarchy.
    bool Shown(const std::string& name);
    // The stored integer under `key`.
    int Stored(const std::string& key);
    // The newest rewarded video the ad service made, loaded.
    RewardedAd& LoadedVideo();
    void SetOnline(bool online);

    ScriptedMobileAds mobile;  // before the world: it outlives every ad the components hold
    HeadlessWorld w;
    ProjectSettings project;
    AssetDatabase assets;
    SceneLoader loader;
    std::unique_ptr<SettingsStore> fileStore;
    MobAdsNetwork* ads = nullptr;
};

}  // namespace sv::economy_test
