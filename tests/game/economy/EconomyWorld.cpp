/*
 * Builds the world of the economy tests by making its own project settings, ad SDK and, if asked,
 * file store the current ones of the process, then starting the ad service; the destructor undoes
 * this. The constructor creates only the service's object, so Load has to run before the wallet,
 * locks or offers can be fetched. From there tests act through taps, clicks and ad reports, and
 * read results from the current store or the objects' visibility.
 */
#include "EconomyWorld.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/ProgramState.h"
#include "engine/core/Time.h"
#include "engine/ui/UiButton.h"
#include "game/ads/MobAdsNetwork.h"
#include "game/core/StoreKeys.h"
#include "game/economy/CoinCollectionSystem.h"
#include "game/economy/ItemUnlockingScript.h"
#include "game/economy/RewardedVideoScript.h"
#include "sdk/MobileAdsSdk.h"

namespace sv::economy_test {

namespace {
std::string FixtureRoot() {
    return std::string(SV_TEST_DIR) + "/game/economy/fixtures";
}
ProjectSettings FixtureProject() {
    ProjectSettings p;
    std::vector<std::string> problems;
    p.LoadFile(FixtureRoot() + "/project.json", "project.json", problems);
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_EQ(problems, std::vector<std::string>{});
    return p;
}
}  // namespace

EconomyWorld::EconomyWorld(const std::filesystem::path& dataDir)
    : project(FixtureProject()), assets(FixtureRoot()), loader(assets, project) {
    ProgramState::ResetAll();
    ProjectSettings::SetCurrent(&project);
    // Without a folder, the store that is already current stays in use.
    if (!dataDir.empty()) {
        fileStore = SettingsStore::Open(dataDir);
        SettingsStore::SetCurrent(fileStore.get());
    }
    // The SDK and the consent value are both in place before the ad service is created.
    MobileAdsSdk::SetCurrent(&mobile);
    // A parent accepted the consent prompt: the ad service starts.
    SettingsStore::current()->SetInt(StoreKeys::Consent, 1);
    w.engine().BeginBatch();
    SceneObject& o = w.Create("Ads Service");
    ads = &o.AddComponent<MobAdsNetwork>();
    ads->PackageName = "com.sirenville.firestation";
    w.engine().EndBatch();
    w.Step();
    EXPECT_TRUE(mobile.CompleteInitialization());
}

// The body runs before any member is destroyed. Members then go in reverse order, fileStore before
// w, so the world's own store is made current first; otherwise the current pointer would dangle
// while the world is torn down.
EconomyWorld::~EconomyWorld() {
    // A test may end with a pop-up still holding the time scale at 0, which would carry over into
    // the next world.
    Time::SetTimeScale(1.f);
    if (fileStore) SettingsStore::SetCurrent(&w.store());
    MobileAdsSdk::SetCurrent(nullptr);
    ProjectSettings::SetCurrent(nullptr);
    ProgramState::ResetAll();
}

void EconomyWorld::Load() {
    Engine& e = w.engine();
    e.DestroyAllExceptKept();
    w.Step();
    e.SetActiveSceneName("Shop Scene");
    const auto problems = loader.LoadFile("scenes/shop.json", e);
    // A failure here leaves only Load; the calling test carries on.
    ASSERT_EQ(problems, std::vector<std::string>{});
    w.Step();
}

SceneObject& EconomyWorld::Obj(const std::string& name) {
    for (SceneObject* o : w.engine().AllObjects())
        if (o->name() == name && !o->destroyPending()) return *o;
    throw std::runtime_error("no object " + name);
}

CoinCollectionSystem& EconomyWorld::wallet() {
    return Get<CoinCollectionSystem>("Wallet");
}
ItemUnlockingScript& EconomyWorld::locks() {
    return Get<ItemUnlockingScript>("Main Camera");
}
RewardedVideoScript& EconomyWorld::offers() {
    return Get<RewardedVideoScript>("Main Camera");
}

void EconomyWorld::TapObj(const std::string& name) {
    w.Tap(Obj(name).transform().position().xy());
}

void EconomyWorld::Click(const std::string& parent, const std::string& name) {
    // Buttons are looked up under the pop-up's Card child: Pay is searched for as Card/Pay.
    SceneObject* o = Obj(parent).FindByPath("Card/" + name);
    if (!o) throw std::runtime_error("no button " + parent + "/" + name);
    UiButton* b = o->GetComponent<UiButton>();
    if (!b) throw std::runtime_error(name + " is no button");
    b->Click();
}

bool EconomyWorld::Shown(const std::string& name) {
    return Obj(name).activeInHierarchy();
}

int EconomyWorld::Stored(const std::string& key) {
    return SettingsStore::current()->GetInt(key);
}

RewardedAd& EconomyWorld::LoadedVideo() {
    auto video = mobile.Last<RewardedAd>();
    if (!video) throw std::runtime_error("no rewarded video made");
    video->ReportLoaded();
    return *video;
}

void EconomyWorld::SetOnline(bool online) {
    w.platform().SetReachability(online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                        : NetworkReachability::NotReachable);
}

}  // namespace sv::economy_test
