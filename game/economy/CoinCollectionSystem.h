#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ProgramState.h"
#include "engine/core/Vec3.h"

namespace sv {

class TypeBuilder;

// The coin wallet of a play scene: the balance, kept in the settings store between runs and
// scenes, shown in a UI text, each change animated with a floating "+ N" / "- N" text that
// rises for half a second before the display changes, and for rewards an eight-coin fly-in
// into the display. Every change reaches the balance and the store the moment it begins, so
// no animation cut short by a scene change or a kill loses or makes a coin; the display and
// CheckAmount follow the animation's visible timing. The balance never goes below 0 or past
// the largest 32-bit count.
class CoinCollectionSystem : public Component {
public:
    static inline Handle<CoinCollectionSystem> instance;

    int coinGivenToUseAtStart = 0;                       // starter coins of the very first run
    Handle<SceneObject> coinTextObject;                  // the balance's UI text; reward coins fly to it
    Handle<SceneObject> amountAddOrSubractText;          // the floating change text (a UI text)
    std::vector<Handle<SceneObject>> rewardCoins;        // the fly-in's coin images (eight fly)
    Handle<SceneObject> rewardedCoinParent;              // their parent: its scale shows the group
    float coinAnimationSpeed = 0.25f;                    // seconds of one reward coin's flight
    std::shared_ptr<const AudioClip> coinRewardedSound;  // as the floating text shows
    std::shared_ptr<const AudioClip> coinSound;          // as each reward coin lands

    Vec3 previousPosition{};          // resting local position of the floating text
    std::vector<Vec3> coinPositions;  // resting local positions of the reward coins
    int32_t currentCoin = 0;          // the balance (as stored)
    bool isAdding = false;            // direction of the fly-in in progress

    // Adds `amount` coins to the balance (no display, no store write); a result past the
    // largest count stops there, a negative amount is taken off as SubtractCoins does.
    void AddCoins(int amount);
    // Takes `amount` coins off the balance (no display, no store write); more than the
    // balance is refused whole and logged.
    void SubtractCoins(int amount);
    // True when the balance as shown (and as stored) holds at least `amount` coins.
    bool CheckAmount(int amount);
    // The animated change: a reward (`isAdded`) flies eight coins in, then shows "+ N"; a
    // spend shows "- N" at once, and its fade-out ends the interaction lockout.
    void ShowOnDisplay(int amount, bool isAdded);
    // ShowOnDisplay(amount, true), callable by name (a reward's button or animation event).
    void RewardCoins(int amount) { ShowOnDisplay(amount, true); }
    // Applies and stores the change now and shows its floating text; the display follows
    // when the text has risen. `choice`: add; `singleCoin`: the quiet fade-out.
    void JustAddOrSubractCoin(int amount, bool choice, bool singleCoin);

    // Applies and stores a change now, without showing it; false when it was refused (a
    // spend of more than the balance). Each applied change is shown once, later, with
    // ShowAppliedChange.
    bool ApplyChange(int amount, bool add);
    // Shows a change that ApplyChange has already applied: floating text, then the display.
    void ShowAppliedChange(int amount, bool add, bool singleCoin);

    // Fade the floating text out (by name, 0.25 s after it has risen); FadeOutText then
    // ends the interaction lockout.
    void FadeOutText();
    void NewFadeOutText();

    // True while a change is still showing: its text rising or fading (a spend's fade-out
    // ends the lockout only then).
    bool changing() const;
    // The balance the display shows now.
    int32_t shownCoin() const { return shownCoin_; }

    // Forgets `instance` and the run's balance kept without a store (each new world does).
    static void ResetStatics();
    // The statics by name, for the state dump.
    static ProgramState::Fields ReadStatics();

    static void Reflect(TypeBuilder& t);

protected:
    void AtCreation() override;
    void BeforeFirstFrame() override;
    void AtDestruction() override;

private:
    void Store();
    void ShowBalance(int32_t balance);
    void FlyInStep(int step, int amount);
    void FadeText(bool endLockout);

    int32_t shownCoin_ = 0;
    int pendingShows_ = 0;  // changes applied whose display has not caught up yet
    int fading_ = 0;        // fade-outs running

    // When the store cannot be written (damaged, read-only), the balance of this run lives
    // here, so that later scenes of the run still see it.
    static inline bool storeUnwritable_ = false;
    static inline int32_t runBalance_ = 0;
};

}  // namespace sv
