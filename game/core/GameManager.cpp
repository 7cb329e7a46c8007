/*
 * Keeps the program-wide game state in static fields, so that a new scene's component finds the
 * values the last one left. ShowAdsOnScene counts its calls in that state to time the ad decision,
 * and InitializeSceneArray draws the random scene marks once, guarded by isInitialized.
 * ResetStatics makes both start afresh, and ReadStatics copies the same fields out by name.
 */
#include "game/core/GameManager.h"

#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Platform.h"

namespace sv {

SV_REGISTER_COMPONENT(GameManager);
SV_REGISTER_PROGRAM_STATE(GameManager);

void GameManager::Reflect(TypeBuilder& t) {
    // Only the per-scene flag is a reflected field; the statics go out through ReadStatics
    // instead.
    t.Field("gamePaused", &GameManager::gamePaused);
    t.Method("ShowAdsOnScene", &GameManager::ShowAdsOnScene)
        .Method("InitializeSceneArray", &GameManager::InitializeSceneArray);
}

ProgramState::Fields GameManager::ReadStatics() {
    Value::List marks;
    for (bool b : sceneArray) marks.emplace_back(b);
    return {{"instance", Value(Handle<Component>(instance))},
            {"gameSpeed", gameSpeed},
            {"showAds", showAds},
            {"showAdsOnHome", showAdsOnHome},
            {"sceneCounter", sceneCounter},
            {"maxSceneCounter", maxSceneCounter},
            {"mobAdsInitialized", mobAdsInitialized},
            {"isBannerHide", isBannerHide},
            {"showPopUp", showPopUp},
            {"enableTouchCondition", enableTouchCondition},
            {"musicState", musicState},
            {"soundState", soundState},
            {"musicValue", musicValue},
            {"soundValue", soundValue},
            {"disableVibration", disableVibration},
            {"buttonIndex", buttonIndex},
            {"mainSceneToReturnTo", mainSceneToReturnTo},
            {"cameFromMainMenuScene", cameFromMainMenuScene},
            {"cameFromSelectionScene", cameFromSelectionScene},
            {"rateUsActive", rateUsActive},
            {"numberOfScenes", numberOfScenes},
            {"isInitialized", isInitialized},
            {"sceneArray", Value(std::move(marks))}};
}

// These values repeat the initialisers in the header, so a changed default must be changed in both
// places. A new static also needs a line here, or its value leaks into the next world.
void GameManager::ResetStatics() {
    instance.reset();
    gameSpeed = 0.5f;
    showAds = false;
    showAdsOnHome = false;
    sceneCounter = 0;
    maxSceneCounter = 0;
    mobAdsInitialized = false;
    isBannerHide = false;
    showPopUp = true;
    enableTouchCondition = true;
    musicState = true;
    soundState = true;
    musicValue = 1.f;
    soundValue = 1.f;
    disableVibration = false;
    buttonIndex = 0;
    mainSceneToReturnTo = 0;
    cameFromMainMenuScene = false;
    cameFromSelectionScene = false;
    rateUsActive = false;
    numberOfScenes = 6;
    // Cleared together with sceneArray, so the next InitializeSceneArray draws new marks.
    isInitialized = false;
    sceneArray.clear();
}

void GameManager::AtCreation() {
    instance = this;
}

void GameManager::ShowAdsOnScene() {
    // With maxSceneCounter 2 the count goes 0, 1, 2: two calls only count and leave showAds as it
    // was, and the third decides and starts over. With 0, each call decides. The test is for
    // equality, so the maximum must not be set below the current count.
    if (sceneCounter == maxSceneCounter) {
        // Carrier data and a local network both count as online.
        showAds = Platform::current()->internetReachability() != NetworkReachability::NotReachable;
        sceneCounter = 0;
    } else {
        ++sceneCounter;
    }
}

void GameManager::InitializeSceneArray() {
    if (isInitialized) return;
    isInitialized = true;
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size.
    // A numberOfScenes changed after this has no effect until ResetStatics.
    sceneArray.assign(static_cast<size_t>(numberOfScenes < 0 ? 0 : numberOfScenes), false);
    const int n = static_cast<int>(sceneArray.size());
    // Four different indices cannot be drawn from fewer entries; drawing would never end.
    assert(n >= 4 && "numberOfScenes must be at least 4");
    // Where assert is compiled out, a shorter array skips the draw and keeps its marks all false.
    if (n >= 4) {
        int accepted = 0;
        std::vector<bool> drawn(sceneArray.size(), false);
        // Only a new index counts towards the four, so repeats cost extra turns: with 6 entries
        // and 3 drawn, 3 of the 6 indices are still accepted.
        while (accepted < 4) {
            const int v = Random::Below(n);
            if (drawn[static_cast<size_t>(v)]) continue;  // already drawn: draw again
            drawn[static_cast<size_t>(v)] = true;
            sceneArray[static_cast<size_t>(v)] = true;
            ++accepted;
        }
    }
    for (bool mark : sceneArray) Log::Write(mark ? "True" : "False");
}

}  // namespace sv
