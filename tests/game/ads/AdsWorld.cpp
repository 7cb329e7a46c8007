/*
 * Makes the scripted SDKs the current ones and assembles ad services and scene changes for the
 * tests. Objects are built inside engine batches, so their fields are set before any hook runs.
 * The world built last is the one whose SDKs the components reach.
 */
#include "AdsWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/core/StoreKeys.h"

namespace sv::ads_test {

AdsWorld::AdsWorld(bool consent) {
    MobileAdsSdk::SetCurrent(&mobile);
    KelvoSdk::SetCurrent(&kelvo);
    if (consent) w.store().SetInt(StoreKeys::Consent, 1);
}

// This body runs before the members are destroyed, so the components in w go down with no SDK
// current.
AdsWorld::~AdsWorld() {
    Time::SetTimeScale(1.f);
    MobileAdsSdk::SetCurrent(nullptr);
    KelvoSdk::SetCurrent(nullptr);
}

MobAdsNetwork& AdsWorld::AddService(const std::function<void(MobAdsNetwork&)>& setUp) {
    w.engine().BeginBatch();
    SceneObject& o = w.Create("Ads Service");
    MobAdsNetwork& ads = o.AddComponent<MobAdsNetwork>();
    ads.InterstitialIds = {"A", "B", "C"};
    ads.PackageName = "com.sirenville.firestation";
    // Runs after the defaults above, so a test can replace them.
    if (setUp) setUp(ads);
    w.engine().EndBatch();
    return ads;
}

KelvoAdsManager& AdsWorld::AddKelvo(const std::function<void(KelvoAdsManager&)>& setUp) {
    w.engine().BeginBatch();
    SceneObject& o = w.Create("Kelvo Ads");
    KelvoAdsManager& k = o.AddComponent<KelvoAdsManager>();
    if (setUp) setUp(k);
    w.engine().EndBatch();
    return k;
}

void AdsWorld::ChangeScene(const std::string& name, const std::function<void()>& build) {
    Engine& e = w.engine();
    // The callback runs during the Step below, so build may capture the caller's locals by
    // reference.
    e.RequestSceneChange(name, [&e, name, build] {
        e.DestroyAllExceptKept();
        e.SetActiveSceneName(name);
        e.BeginBatch();
        if (build) build();
        e.EndBatch();
    });
    w.Step();
}

void AdsWorld::SetOnline(bool online) {
    w.platform().SetReachability(online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                        : NetworkReachability::NotReachable);
}

std::string AdsWorld::Calls() const {
    std::string out;
    for (const std::string& c : mobile.calls()) out += c + "\n";
    for (const std::string& c : kelvo.calls()) out += "kelvo: " + c + "\n";
    return out;
}

}  // namespace sv::ads_test
