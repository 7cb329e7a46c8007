#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/assets/SpriteAsset.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "game/core/ItemLockLink.h"

namespace sv {

class ParticleSystem;
class TypeBuilder;

// The coin locks of a play scene (one owner, on the main camera): parallel lists, one entry
// per lock, of lock buttons (whose object names are the locks' store keys), locked items,
// prices and messages, and the unlock and not-enough-coins pop-ups. A lock opened once stays
// open in every later scene load and run. While a pop-up is open the game stands still
// (time scale 0) and interaction is locked out; every way out of it puts both back.
class ItemUnlockingScript : public ItemLockLink {
public:
    static constexpr Color kOpenColor{1.f, 1.f, 1.f, 1.f};
    static constexpr Color kLockedCharacterColor{0.5f, 0.5f, 0.5f, 0.8f};
    static constexpr Color kLockedGrey{0.78431374f, 0.78431374f, 0.78431374f, 1.f};
    static constexpr Color kWaitingButtonColor{0.78431374f, 0.78431374f, 0.78431374f, 0.5019608f};

    std::vector<Handle<SceneObject>> lockButton;      // each lock's button; its name is the key
    std::vector<Handle<SceneObject>> toUnlockItem;    // each lock's item
    std::vector<int> amountRequiredToUnlock;          // each lock's price in coins
    std::vector<std::string> unlockingText;           // each lock's message in the pop-up
    std::shared_ptr<const SpriteAsset> unlockSprite;  // the opened lock, put on a paid button
    // Child 1 holds the message text (its child 0), the buttons (1 to 3: pay, close, leave for
    // the minigame) and, when it has one, a text named "Price" that shows the price.
    Handle<SceneObject> unlockPopUp;
    Handle<SceneObject> notEnoughCoinPopUp;
    std::shared_ptr<const AudioClip> unlockSound;
    Handle<ParticleSystem> unlockPS;  // burst at the lock button on a paid unlock
    int buttonIndex = 0;              // the lock whose pop-up is open

    // Opens the unlock pop-up for lock `index` (ignored while a pop-up is open or the game
    // is paused, and for an index with no lock).
    void DisplayUnlockPopUp(int index);
    // Pays for the lock of the open pop-up, or shows the not-enough-coins pop-up.
    void UnlockButtonPressed();
    // Closes the not-enough-coins pop-up: the item keeps its locked look.
    void OkButtonPressed();
    // Closes the unlock pop-up without paying.
    void CrossButton();
    // Leaves for the minigame (scene 6) through the loading scene, to earn coins there.
    void MinigameButtonPressed();
    // Opens, for this scene only, the first lock whose item is named `tempName`.
    void SimplyUnlockItem(std::string tempName);
    // Deactivates the lock button of `buttonIndex` (0.25 s after a payment).
    void DisableButton();

    // True while lock `index` is closed (in the store and in this scene).
    bool IsLockClosed(int index) const;
    // True when `item` is the item of a closed lock.
    bool IsLockedItem(const SceneObject& item) const override;

    static void Reflect(TypeBuilder& t);

protected:
    void AtCreation() override;
    void BeforeFirstFrame() override;
    void AtDestruction() override;

private:
    bool PopUpOpen() const;
    void SetPopUpButtonsInteractable(bool interactable);
    std::string KeyOf(int index) const;
    int Price(int index) const;
    Sequence LeaveForMinigame();

    std::vector<bool> openedHere_;  // opened by name in this scene (not stored)
    bool leaving_ = false;
    bool frozen_ = false;  // a pop-up of this owner stands the scene still
};

}  // namespace sv
