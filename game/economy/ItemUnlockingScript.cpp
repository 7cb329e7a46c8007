/*
 * Runs the coin locks from scene start to payment. BeforeFirstFrame shows each lock as stored;
 * DisplayUnlockPopUp then stops time, starts the lockout and keeps the tapped lock in buttonIndex,
 * which the pop-up's handlers and the delayed DisableButton read back. The four lock lists are
 * parallel, so one index means the same lock in each, and a list that is too short counts as
 * having no entry. A lock is open once its key holds a non-zero number or openedHere_ has its
 * flag. frozen_ is true while a pop-up of this owner holds the time scale at 0.
 */
#include "game/economy/ItemUnlockingScript.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/EnableDisableItems.h"
#include "game/core/GameManager.h"
#include "game/core/MainScript.h"
#include "game/core/SceneFlowLink.h"
#include "game/core/SoundManager.h"
#include "game/economy/CoinCollectionSystem.h"
#include "game/economy/LockLooks.h"
#include "game/economy/PopUpSteps.h"

namespace sv {

SV_REGISTER_COMPONENT(ItemUnlockingScript);

namespace {

constexpr int kMinigameScene = 6;
// Looked up by object name under the pop-up's card; a card without such a child shows no number.
constexpr std::string_view kPriceText = "Price";

}  // namespace

void ItemUnlockingScript::Reflect(TypeBuilder& t) {
    t.Field("lockButton", &ItemUnlockingScript::lockButton)
        .Field("toUnlockItem", &ItemUnlockingScript::toUnlockItem)
        .Field("amountRequiredToUnlock", &ItemUnlockingScript::amountRequiredToUnlock)
        .Field("unlockingText", &ItemUnlockingScript::unlockingText)
        .Field("unlockSprite", &ItemUnlockingScript::unlockSprite)
        .Field("unlockPopUp", &ItemUnlockingScript::unlockPopUp)
        .Field("notEnoughCoinPopUp", &ItemUnlockingScript::notEnoughCoinPopUp)
        .Field("unlockSound", &ItemUnlockingScript::unlockSound)
        .Field("unlockPS", &ItemUnlockingScript::unlockPS)
        .Field("buttonIndex", &ItemUnlockingScript::buttonIndex);
    t.Method("DisplayUnlockPopUp", &ItemUnlockingScript::DisplayUnlockPopUp)
        .Method("UnlockButtonPressed", &ItemUnlockingScript::UnlockButtonPressed)
        .Method("OkButtonPressed", &ItemUnlockingScript::OkButtonPressed)
        .Method("CrossButton", &ItemUnlockingScript::CrossButton)
        .Method("MinigameButtonPressed", &ItemUnlockingScript::MinigameButtonPressed)
        .Method("SimplyUnlockItem", &ItemUnlockingScript::SimplyUnlockItem)
        .Method("DisableButton", &ItemUnlockingScript::DisableButton);
}

// The owner created last takes over the shared link, even from one that still exists.
void ItemUnlockingScript::AtCreation() {
    current = this;
}

void ItemUnlockingScript::AtDestruction() {
    // Leaving the scene is a way out of a pop-up too: the next scene must not start frozen.
    if (frozen_) Time::SetTimeScale(1.f);
    // Cleared only while it still points here: if another owner has registered since, its link
    // must survive the end of this one.
    if (current.get() == this) current.reset();
}

// An index out of range and an entry with no button both give an empty key, which callers must not
// use with the store.
std::string ItemUnlockingScript::KeyOf(int index) const {
    const SceneObject* button =
        index >= 0 && index < static_cast<int>(lockButton.size()) ? lockButton[index].get() : nullptr;
    return button ? button->name() : std::string();
}

// A lock without a price entry costs 0: with prices {5, 10}, index 2 gives 0.
int ItemUnlockingScript::Price(int index) const {
    return index >= 0 && index < static_cast<int>(amountRequiredToUnlock.size())
               ? amountRequiredToUnlock[index]
               : 0;
}

// An index with no lock counts as not closed, so DisplayUnlockPopUp ignores it. The flag of this
// scene is asked before the store, since a lock opened by name has no stored record. A lock
// without a key is closed until that flag is set.
bool ItemUnlockingScript::IsLockClosed(int index) const {
    if (index < 0 || index >= static_cast<int>(lockButton.size())) return false;
    if (index < static_cast<int>(openedHere_.size()) && openedHere_[index]) return false;
    const std::string key = KeyOf(index);
    return key.empty() || SettingsStore::current()->GetInt(key) == 0;
}

// One item may stand in several entries; a single closed lock among them is enough to make it
// locked.
bool ItemUnlockingScript::IsLockedItem(const SceneObject& item) const {
    for (size_t i = 0; i < toUnlockItem.size(); ++i)
        if (toUnlockItem[i].get() == &item && IsLockClosed(static_cast<int>(i))) return true;
    return false;
}

void ItemUnlockingScript::BeforeFirstFrame() {
    // Sized to the buttons before anything else, because later writes to openedHere_ are skipped
    // for an index beyond its size.
    openedHere_.assign(lockButton.size(), false);
    for (size_t i = 0; i < lockButton.size(); ++i) {
        SceneObject* item = i < toUnlockItem.size() ? toUnlockItem[i].get() : nullptr;
        // An open lock loses its button and has its item opened again on each load, as only the
        // key is stored and not the look. Of the closed ones, only characters are changed here;
        // other items keep the state the scene gave them.
        if (!IsLockClosed(static_cast<int>(i))) {
            PopUpSteps::SetActive(lockButton[i], false);
            if (item) LockLooks::Open(*item);
        } else if (item && LockLooks::IsCharacter(*item)) {
            LockLooks::LockCharacter(*item);
        }
    }
}

bool ItemUnlockingScript::PopUpOpen() const {
    return PopUpSteps::IsActive(unlockPopUp) || PopUpSteps::IsActive(notEnoughCoinPopUp);
}

// The card is the pop-up's child 1. Its child 0 is the message, so the loop starts at 1 and stops
// at 3 or at the last child: a card with three children has its children 1 and 2 switched.
void ItemUnlockingScript::SetPopUpButtonsInteractable(bool interactable) {
    SceneObject* popUp = unlockPopUp.get();
    SceneObject* card = popUp && popUp->transform().childCount() > 1 ? popUp->transform().child(1) : nullptr;
    if (!card) return;
    for (int i = 1; i <= 3 && i < card->transform().childCount(); ++i)
        if (UiButton* b = card->transform().child(i)->GetComponent<UiButton>())
            b->interactable = interactable;
}

void ItemUnlockingScript::DisplayUnlockPopUp(int index) {
    // One pop-up at a time: a lock tapped under another pop-up, or while the game is paused
    // or being left, would start a second lockout that ends nothing.
    if (PopUpOpen() || leaving_) return;
    if (const GameManager* game = GameManager::instance.get(); game && game->gamePaused) return;
    if (!IsLockClosed(index)) return;
    // Each way out of the pop-up has to set the scale back to 1 and clear frozen_; AtDestruction
    // does it when the scene ends first.
    Time::SetTimeScale(0.f);
    frozen_ = true;
    // Undoes the switching off that MinigameButtonPressed does to the same buttons.
    SetPopUpButtonsInteractable(true);
    // From here on the pay, close and OK handlers work on this lock, so it must not change while a
    // pop-up is open.
    buttonIndex = index;
    Log::Write(std::to_string(index));
    PopUpSteps::Lockout(true);
    PopUpSteps::SetActive(unlockPopUp, true);
    SceneObject* popUp = unlockPopUp.get();
    SceneObject* card = popUp && popUp->transform().childCount() > 1 ? popUp->transform().child(1) : nullptr;
    SceneObject* message = card && card->transform().childCount() > 0 ? card->transform().child(0) : nullptr;
    // A lock without a message gets an empty text, as the pop-up is shared and would otherwise
    // still show the text of the lock opened before.
    if (UiText* text = message ? message->GetComponent<UiText>() : nullptr)
        text->text = index < static_cast<int>(unlockingText.size()) ? unlockingText[index] : std::string();
    // The price as a number beside the coin picture, for a child who cannot read the message.
    if (SceneObject* price = card ? card->FindChild(kPriceText) : nullptr)
        if (UiText* text = price->GetComponent<UiText>()) text->text = std::to_string(Price(index));
}

void ItemUnlockingScript::UnlockButtonPressed() {
    // A second press of a quick double tap finds the pop-up gone and pays nothing.
    if (!PopUpSteps::IsActive(unlockPopUp)) return;
    CoinCollectionSystem* wallet = CoinCollectionSystem::instance.get();
    const int price = Price(buttonIndex);
    // No wallet counts as too few coins, so below this check the wallet pointer is not null.
    const bool enough = wallet && wallet->CheckAmount(price);
    PopUpSteps::SetActive(unlockPopUp, false);
    // The second pop-up takes the place of the first with time still at 0 and the lockout still
    // on; OkButtonPressed ends both.
    if (!enough) {
        PopUpSteps::SetActive(notEnoughCoinPopUp, true);
        return;
    }
    Time::SetTimeScale(1.f);
    frozen_ = false;
    SceneObject* button =
        buttonIndex < static_cast<int>(lockButton.size()) ? lockButton[buttonIndex].get() : nullptr;
    // The button stays in view with the opened sprite until DisableButton hides it, so it must
    // stop taking presses now: a UI button through its interactable flag, a sprite button through
    // its collider.
    if (button) {
        if (UiButton* ui = button->GetComponent<UiButton>()) {
            ui->interactable = false;
            if (UiImage* image = button->GetComponent<UiImage>()) image->sprite = unlockSprite;
        } else if (SpriteRenderer* r = button->GetComponent<SpriteRenderer>()) {
            if (Collider* c = button->GetComponent<Collider>()) c->SetEnabled(false);
            r->sprite = unlockSprite;
        }
    }
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayEffect(unlockSound);
    if (ParticleSystem* burst = unlockPS.get()) {
        if (button) burst->object().transform().SetPosition(button->transform().position());
        burst->Play();
    }
    // The price leaves the balance and the store now; the wallet's "- N" fade-out ends the
    // lockout about 1.25 s later.
    wallet->ShowOnDisplay(price, false);
    // DisableButton reads buttonIndex when it runs and not now, so the index has to name the paid
    // lock until then.
    CallLater("DisableButton", 0.25f);
    if (SceneObject* item =
            buttonIndex < static_cast<int>(toUnlockItem.size()) ? toUnlockItem[buttonIndex].get() : nullptr)
        LockLooks::Open(*item);
    // The non-zero value is what IsLockClosed looks for in later loads. The flag in openedHere_
    // also keeps a lock open that has no key, though only until the scene is loaded again.
    const std::string key = KeyOf(buttonIndex);
    if (!key.empty()) SettingsStore::current()->SetInt(key, 1);
    if (buttonIndex < static_cast<int>(openedHere_.size())) openedHere_[buttonIndex] = true;
}

void ItemUnlockingScript::DisableButton() {
    if (buttonIndex < static_cast<int>(lockButton.size()))
        PopUpSteps::SetActive(lockButton[buttonIndex], false);
}

// No payment was made, so no wallet fade-out will end the lockout and it is ended here. Relock
// comes after that, so the item's locked state is the last one applied.
void ItemUnlockingScript::OkButtonPressed() {
    if (!PopUpSteps::IsActive(notEnoughCoinPopUp)) return;
    Time::SetTimeScale(1.f);
    frozen_ = false;
    PopUpSteps::SetActive(notEnoughCoinPopUp, false);
    if (buttonIndex < static_cast<int>(lockButton.size()))
        PopUpSteps::SetActive(lockButton[buttonIndex], true);
    PopUpSteps::Lockout(false);
    if (SceneObject* item =
            buttonIndex < static_cast<int>(toUnlockItem.size()) ? toUnlockItem[buttonIndex].get() : nullptr)
        LockLooks::Relock(*item);
}

// Nothing was paid or refused, so the item and its lock button are left as they are.
void ItemUnlockingScript::CrossButton() {
    if (!PopUpSteps::IsActive(unlockPopUp)) return;
    Time::SetTimeScale(1.f);
    frozen_ = false;
    PopUpSteps::SetActive(unlockPopUp, false);
    PopUpSteps::Lockout(false);
}

void ItemUnlockingScript::MinigameButtonPressed() {
    if (leaving_) return;
    // Set before the wait in LeaveForMinigame, so that neither a second press nor a newly tapped
    // lock can start anything while the scene is being left.
    leaving_ = true;
    Time::SetTimeScale(1.f);
    // Time already runs again, so AtDestruction has nothing to restore when the scene goes.
    frozen_ = false;
    SetPopUpButtonsInteractable(false);
    // The play scene to come back to is this one, by its number in the scene table.
    if (const MainScript* dispatcher = MainScript::instance.get())
        GameManager::mainSceneToReturnTo = dispatcher->SceneNumber;
    // The unlock pop-up's lockout is on already; a second one would record everything as off.
    if (!PopUpSteps::IsActive(unlockPopUp)) PopUpSteps::Lockout(true);
    GameManager::cameFromSelectionScene = false;
    StartSequence(LeaveForMinigame());
}

Sequence ItemUnlockingScript::LeaveForMinigame() {
    co_await Wait(0.8);
    SceneFlowLink* flow = SceneFlowLink::current();
    if (!flow) {
        Log::Write("ItemUnlockingScript: no scene flow to leave the scene through");
        co_return;
    }
    // The wait for the fade is in real time and happens only when CoverScreen() returns true; the
    // scene is loaded in either case.
    if (flow->CoverScreen()) co_await WaitReal(flow->FadingSpeed());
    flow->LoadScene(kMinigameScene);
}

// Stops at the first item with that name, so a second one with the same name stays locked. No key
// is written: the lock is closed again at the next load unless it was paid for.
void ItemUnlockingScript::SimplyUnlockItem(std::string tempName) {
    for (size_t i = 0; i < toUnlockItem.size(); ++i) {
        SceneObject* item = toUnlockItem[i].get();
        if (!item || item->name() != tempName) continue;
        LockLooks::Open(*item);
        if (i < openedHere_.size()) openedHere_[i] = true;
        if (i < lockButton.size()) PopUpSteps::SetActive(lockButton[i], false);
        return;
    }
}

}  // namespace sv
