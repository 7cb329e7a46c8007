#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/store/SettingsStore.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiText.h"
#include "game/ads/MobAdsNetwork.h"
#include "game/core/Interactable.h"
#include "game/core/ItemMover.h"
#include "game/core/StoreKeys.h"
#include "game/economy/CoinCollectionSystem.h"
#include "sdk/MobileAdsSdk.h"
#include "sdk/SimulatedAdNetwork.h"
#include "sdk/SimulatedMobileAds.h"

namespace sv::economy_test {

namespace {

// The real Lobby at the app's window size over a store in a folder (a run of the app), with
// the simulated ad network and its service started as the main menu starts it once a parent
// has accepted the consent prompt.
struct LobbyRun {
    explicit LobbyRun(const std::filesystem::path& dir) : mobile(network) {
        MobileAdsSdk::SetCurrent(&mobile);
        store = SettingsStore::Open(dir);
        SettingsStore::SetCurrent(store.get());
        store->SetInt(StoreKeys::Consent, 1);
        w = std::make_unique<HeadlessWorld>();
        SettingsStore::SetCurrent(store.get());
        w->SetScreenSize(1280, 720);
        w->engine().BeginBatch();
        w->Create("Ads Service").AddComponent<MobAdsNetwork>().PackageName = "com.sirenville.firestation";
        w->engine().EndBatch();
        w->Advance(2.0);  // the network is ready and its first video loaded
        EXPECT_EQ(w->runtime().scenes().LoadSceneNow("Lobby Scene"), std::vector<std::string>{});
        w->Step();
    }
    ~LobbyRun() {
        w.reset();
        SettingsStore::SetCurrent(nullptr);
        MobileAdsSdk::SetCurrent(nullptr);
    }
    SceneObject& Obj(const std::string& name) {
        for (SceneObject* o : w->engine().AllObjects())
            if (o->name() == name && !o->destroyPending()) return *o;
        throw std::runtime_error("no object " + name);
    }
    Vec2 At(const std::string& name) { return Obj(name).transform().position().xy(); }
    bool Click(const std::string& name) { return w->engine().module<UiEventSystem>()->ClickByName(name); }
    int Coins() { return store->GetInt(StoreKeys::CurrentCoinAmount); }

    SimulatedAdNetwork network;
    SimulatedMobileAds mobile;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<HeadlessWorld> w;
};

}  // namespace

// A child's few minutes in the Lobby: two coins found, the green book paid for and carried
// away, a video watched to open the orange book; then the app starts again on the same data
// and everything is as it was left.
TEST(LobbyEconomy, CoinsLocksAndAVideoLastAcrossARestart) {
    const std::filesystem::path dir =
        std::filesystem::path(testing::TempDir()) / ("economy-lobby-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    {
        LobbyRun run(dir);
        EXPECT_EQ(run.Coins(), 100) << "the starter coins";
        run.w->Tap(run.At("Lobby Coin Bin"));
        run.w->Tap(run.At("Lobby Coin Shelf"));
        run.w->Advance(1.2);
        EXPECT_EQ(run.Coins(), 120);
        EXPECT_EQ(run.Obj("Coin Count").GetComponent<UiText>()->text, "120");

        run.w->Tap(run.At("Lobby Book Lock"));
        ASSERT_TRUE(run.Obj("Unlock Pop-up").activeInHierarchy());
        EXPECT_EQ(run.Obj("Unlock Pop-up").FindByPath("Card/Price")->GetComponent<UiText>()->text, "60");
        ASSERT_TRUE(run.Click("Pay"));
        run.w->Advance(1.5);
        EXPECT_EQ(run.Coins(), 60);
        EXPECT_EQ(run.store->GetInt("Lobby Book Lock"), 1);
        EXPECT_FALSE(run.Obj("Lobby Book Lock").activeInHierarchy());
        const Vec2 book = run.At("Green Book");
        run.w->DragFinger(0, book + Vec2{0.f, 0.5f}, {-8.f, -3.f}, 8);
        run.w->Advance(1.0);
        EXPECT_GT(Vec2::Distance(run.At("Green Book"), book), 2.f) << "the freed book was carried";
        EXPECT_FALSE(ItemMover::selectedItem);

        EXPECT_FALSE(run.Obj("Orange Book").GetComponent<Collider>()->enabled());
        ASSERT_TRUE(run.Obj("Lobby Book Video").GetComponent<UiButton>()->Click());
        ASSERT_TRUE(run.Click("Yes"));
        run.w->Advance(5.2);  // the simulated video runs to its end
        ASSERT_TRUE(run.Click("Close Ad"));
        run.w->Step(3);
        EXPECT_EQ(run.store->GetInt("Lobby Book Video"), 1);
        EXPECT_TRUE(run.Obj("Orange Book").GetComponent<Collider>()->enabled());
        EXPECT_FALSE(run.Obj("Lobby Book Video").activeInHierarchy());
        EXPECT_EQ(StoreKeys::Unknown(*run.store, run.w->engine()), std::vector<std::string>{});
    }
    LobbyRun again(dir);
    again.w->Advance(1.0);
    EXPECT_EQ(again.Coins(), 60);
    EXPECT_EQ(again.Obj("Coin Count").GetComponent<UiText>()->text, "60");
    EXPECT_FALSE(again.Obj("Lobby Book Lock").activeInHierarchy());
    EXPECT_TRUE(again.Obj("Green Book").GetComponent<Interactable>()->isAllowToDrag);
    EXPECT_TRUE(again.Obj("Lobby Balloon Lock").activeInHierarchy());
    EXPECT_FALSE(again.Obj("Yellow Balloon").GetComponent<Interactable>()->isAllowToDrag);
    EXPECT_TRUE(again.Obj("Orange Book").GetComponent<Collider>()->enabled());
    EXPECT_FALSE(again.Obj("Lobby Book Video").activeInHierarchy());
    EXPECT_TRUE(again.Obj("Lobby Coin Bin").activeInHierarchy()) << "the pickups are back";
    std::filesystem::remove_all(dir);
}

}  // namespace sv::economy_test
