#pragma once
// The world the ad tests run in: both scripted SDKs (current for the world's life, and made
// before it so that they outlive every ad the components hold), a headless runtime whose
// fake platform is online, "Consent" = 1 unless a test says otherwise, and helpers that put
// the ad services and scene changes together in code.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/ads/KelvoAdsManager.h"
#include "game/ads/MobAdsNetwork.h"
#include "sdk/ScriptedKelvoAds.h"
#include "sdk/ScriptedMobileAds.h"

namespace sv::ads_test {

struct AdsWorld {
    explicit AdsWorld(bool consent = true);
    ~AdsWorld();

    // A root object carrying a MobAdsNetwork with three interstitial units "A", "B", "C"
    // and every format on unless `setUp` changes it (before any hook runs).
    MobAdsNetwork& AddService(const std::function<void(MobAdsNetwork&)>& setUp = nullptr);
    // A root object carrying the second network.
    KelvoAdsManager& AddKelvo(const std::function<void(KelvoAdsManager&)>& setUp = nullptr);
    // Replaces the scene (everything not kept goes) with one named `name` that `build` fills,
    // as the scene loader does at the end of a frame; steps that frame.
    void ChangeScene(const std::string& name, const std::function<void()>& build);
    void SetOnline(bool online);
    // The fake's calls since the last ClearCalls, for failure messages.
    std::string Calls() const;

    ScriptedMobileAds mobile;
    ScriptedKelvoAds kelvo;
    HeadlessWorld w;
};

}  // namespace sv::ads_test
