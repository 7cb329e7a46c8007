#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/InputScript.h"
#include "engine/store/SettingsStore.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/UiText.h"
#include "game/ads/MobAdsNetwork.h"
#include "game/core/Interactable.h"
#include "game/core/StoreKeys.h"
#include "sdk/MobileAdsSdk.h"
#include "sdk/SimulatedAdNetwork.h"
#include "sdk/SimulatedMobileAds.h"

namespace sv::economy_test {

namespace {

using nlohmann::json;

// A run of the app on a store in a folder, at the window's size, with the simulated ad
// network started as the main menu starts it once a parent has accepted consent; it opens
// `scene`.
struct AppRun {
    AppRun(const std::filesystem::path& dir, const std::string& scene) : mobile(network) {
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
        EXPECT_EQ(w->runtime().scenes().LoadSceneNow(scene), std::vector<std::string>{});
        w->Step();
    }
    ~AppRun() {
        w.reset();
        SettingsStore::SetCurrent(nullptr);
        MobileAdsSdk::SetCurrent(nullptr);
    }
    SceneObject& Obj(const std::string& name) {
        for (SceneObject* o : w->engine().AllObjects())
            if (o->name() == name && !o->destroyPending()) return *o;
        throw std::runtime_error("no object " + name);
    }
    int Coins() { return store->GetInt(StoreKeys::CurrentCoinAmount); }

    SimulatedAdNetwork network;
    SimulatedMobileAds mobile;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<HeadlessWorld> w;
};

json Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return json::parse(in, nullptr, false);
}

json ObjectIn(const json& dump, const std::string& name) {
    for (const auto& o : dump["objects"])
        if (o["name"] == name) return o;
    ADD_FAILURE() << "no " << name << " in the dump";
    return {};
}

}  // namespace

// A child's coins over two rooms, played from an input script on the shipped scenes: two
// coins in the Lobby, its door to the Living Room, three more there (one behind the curtain),
// the purple balloon paid for and carried to the sofa, a video watched to open the sandwich.
// The app then starts again on the same data and the Living Room is as it was left.
TEST(TwoRoomsEconomy, CoinsLocksAndAVideoOverTwoScenesLastAcrossARestart) {
    const std::filesystem::path dir =
        std::filesystem::path(testing::TempDir()) / ("economy-two-rooms-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "dumps");
    {
        AppRun run(dir / "data", "Lobby Scene");
        EXPECT_EQ(run.Coins(), 100) << "the starter coins";
        std::ifstream in(std::string(SV_TEST_DIR) + "/game/economy/two_rooms_coins.txt");
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string placed = std::regex_replace(text, std::regex(R"(dump  (\S+))"),
                                                      "dump  " + (dir / "dumps").string() + "/$1");
        std::string error;
        auto script = InputScript::Parse(placed, "two_rooms_coins.txt", error);
        ASSERT_TRUE(script) << error;
        EXPECT_EQ(run.w->PlayScript(std::move(*script)).status, 0);

        const json arrived = Read(dir / "dumps" / "arrived.json");
        EXPECT_EQ(arrived["scene"], "Living Room Scene");
        const json left = Read(dir / "dumps" / "left.json");
        EXPECT_EQ(left["scene"], "Living Room Scene");
        // The starter coins came once, in the Lobby; the Living Room's wallet adds none.
        EXPECT_EQ(run.Coins(), 100 + 20 + 30 - 50);
        EXPECT_EQ(run.store->GetInt("Living Room Balloon Lock"), 1);
        EXPECT_EQ(run.store->GetInt("Living Room Trumpet Lock"), 0);
        EXPECT_EQ(run.store->GetInt("Living Room Sandwich Video"), 1);
        const auto balloon = ObjectIn(left, "Purple Balloon")["position"];
        EXPECT_GT(balloon[0].get<double>(), 2.0) << "the freed balloon was carried towards the sofa";
        EXPECT_TRUE(run.Obj("Sandwich").GetComponent<Collider>()->enabled());
    }
    AppRun again(dir / "data", "Living Room Scene");
    again.w->Advance(1.0);
    EXPECT_EQ(again.Coins(), 100);
    EXPECT_EQ(again.Obj("Coin Count").GetComponent<UiText>()->text, "100");
    EXPECT_FALSE(again.Obj("Living Room Balloon Lock").activeInHierarchy());
    EXPECT_TRUE(again.Obj("Purple Balloon").GetComponent<Interactable>()->isAllowToDrag);
    EXPECT_TRUE(again.Obj("Living Room Trumpet Lock").activeInHierarchy());
    EXPECT_FALSE(again.Obj("Trumpet").GetComponent<Interactable>()->isAllowToDrag);
    EXPECT_TRUE(again.Obj("Sandwich").GetComponent<Collider>()->enabled());
    EXPECT_FALSE(again.Obj("Living Room Sandwich Video").activeInHierarchy());
    EXPECT_TRUE(again.Obj("Living Room Coin Floor").activeInHierarchy()) << "the pickups are back";
    std::filesystem::remove_all(dir);
}

}  // namespace sv::economy_test
