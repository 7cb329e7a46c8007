/*
 * Steps a wardrobe rack through its child garments, hiding one and showing another. At start each
 * component adds its racks' garment counts and shown indices to the lists its kind supplies
 * through KindLists. Stepping and returns then work on entry 0 of those lists and on the
 * component's own first rack. Taps come in through StartActivity, while ShowNextCloth steps
 * forward without a tap; both end in Step.
 */
#include "game/characters/ClothesChangingScript.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/CameraController.h"
#include "game/core/SoundManager.h"

namespace sv {

void ClothesChangingScript::Reflect(TypeBuilder& t) {
    t.Field("clothesParentList", &ClothesChangingScript::clothesParentList)
        .Field("direction", &ClothesChangingScript::direction)
        .Field("tapSound", &ClothesChangingScript::tapSound);
    t.Method("StartActivity", &ClothesChangingScript::StartActivity)
        .Method("StopActivity", &ClothesChangingScript::StopActivity)
        .Method("ShowNextCloth", &ClothesChangingScript::ShowNextCloth);
}

void ClothesChangingScript::BeforeFirstFrame() {
    Lists& lists = KindLists();
    // The lists outlive the scene; an index reached in an earlier visit would make a rack
    // step past what it shows now (and past its end in a smaller wardrobe). Within one
    // scene every component of the kind shares them.
    std::erase_if(lists.contributors, [](const Handle<Component>& h) { return !h.get(); });
    // Dead handles are dropped before this test and this component is added after it. Added first,
    // it would keep the list from ever being empty, and old indices would survive.
    if (lists.contributors.empty()) {
        lists.startingPointOfEachList.clear();
        lists.maxCountOfEachList.clear();
    }
    lists.contributors.emplace_back(this);
    for (const Handle<SceneObject>& h : clothesParentList) {
        const SceneObject* rack = h.get();
        if (!rack) continue;
        const Transform& tf = rack->transform();
        lists.maxCountOfEachList.push_back(tf.childCount());
        for (int i = 0; i < tf.childCount(); ++i)
            if (tf.child(i)->activeSelf()) {
                lists.startingPointOfEachList.push_back(i);
                break;
            }
    }
}

void ClothesChangingScript::StartActivity() {
    if (!enabled()) return;
    // The camera is held and the sound played even when direction is neither 0 nor 1; then no
    // garment changes.
    CameraController::stop = true;
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayEffect(tapSound);
    if (direction == 1)
        Next();
    else if (direction == 0)
        Previous();
}

void ClothesChangingScript::StopActivity() {
    CameraController::stop = false;
}

void ClothesChangingScript::ShowNextCloth() {
    Next();
}

void ClothesChangingScript::Next() {
    Step(1);
}

void ClothesChangingScript::Previous() {
    Step(-1);
}

void ClothesChangingScript::Step(int by) {
    Lists& lists = KindLists();
    if (lists.startingPointOfEachList.empty() || clothesParentList.empty()) return;
    SceneObject* rack = clothesParentList[0].get();
    if (!rack) return;
    // The garments are counted now: one resting on a shelf has left the rack, one that came
    // back has rejoined it.
    Transform& tf = rack->transform();
    const int n = tf.childCount();
    if (!lists.maxCountOfEachList.empty()) lists.maxCountOfEachList[0] = n;
    if (n == 0) return;
    // Garments may have left since the index was stored: with 3 on the rack, a stored 4 becomes 2,
    // so child() gets a valid index.
    const int c = std::clamp(lists.startingPointOfEachList[0], 0, n - 1);
    tf.child(c)->SetActive(false);
    // Adding n keeps the sum from going negative: with 3 garments, a step back from 0 gives (0 - 1
    // + 3) % 3 = 2. With a single garment next equals c, and it is simply shown again.
    const int next = (c + by + n) % n;
    lists.startingPointOfEachList[0] = next;
    tf.child(next)->SetActive(true);
}

void ClothesChangingScript::GarmentReturned(SceneObject& garment) {
    Lists& lists = KindLists();
    if (clothesParentList.empty()) return;
    SceneObject* rack = clothesParentList[0].get();
    // The garment must already be a child of the first rack, otherwise the call changes nothing.
    if (!rack || garment.transform().parent() != rack) return;
    Transform& tf = rack->transform();
    int index = 0;
    for (int i = 0; i < tf.childCount(); ++i) {
        SceneObject* g = tf.child(i);
        if (g == &garment)
            index = i;
        else
            g->SetActive(false);
    }
    garment.SetActive(true);
    if (lists.startingPointOfEachList.empty())
        lists.startingPointOfEachList.push_back(index);
    else
        lists.startingPointOfEachList[0] = index;
}

}  // namespace sv
