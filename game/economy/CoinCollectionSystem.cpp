/*
 * Keeps the balance in two forms: currentCoin changes and is stored at once, while shownCoin_
 * catches up when the text for that change has risen. A change runs from ApplyChange to
 * ShowAppliedChange, directly for a spend and after the FlyInStep chain for a reward, then through
 * a delayed call by name to a fade-out. pendingShows_ counts the applied changes not yet shown, so
 * each successful ApplyChange needs one ShowAppliedChange. Tween callbacks hold a handle, not a
 * raw pointer, and stop if the wallet is gone.
 */
#include "game/economy/CoinCollectionSystem.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/store/SettingsStore.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTweens.h"
#include "game/core/EnableDisableItems.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/core/StoreKeys.h"

namespace sv {

SV_REGISTER_COMPONENT(CoinCollectionSystem);
SV_REGISTER_PROGRAM_STATE(CoinCollectionSystem);

namespace {

constexpr int kFlyingCoins = 8;
constexpr float kRise = 50.f;
// Alpha is 0 in both colors, so the text starts invisible and the fade to 1 brings it in.
constexpr Color kAddColor{0.13333334f, 0.6901961f, 0.07450981f, 0.f};
constexpr Color kSubtractColor{0.5686275f, 0.007843138f, 0.007843138f, 0.f};

UiText* TextOf(const Handle<SceneObject>& h) {
    SceneObject* o = h.get();
    return o ? o->GetComponent<UiText>() : nullptr;
}

void PlayEffect(const std::shared_ptr<const AudioClip>& clip) {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayEffect(clip);
}

}  // namespace

void CoinCollectionSystem::Reflect(TypeBuilder& t) {
    t.Field("coinGivenToUseAtStart", &CoinCollectionSystem::coinGivenToUseAtStart)
        .Field("coinTextObject", &CoinCollectionSystem::coinTextObject)
        .Field("amountAddOrSubractText", &CoinCollectionSystem::amountAddOrSubractText)
        .Field("rewardCoins", &CoinCollectionSystem::rewardCoins)
        .Field("rewardedCoinParent", &CoinCollectionSystem::rewardedCoinParent)
        .Field("coinAnimationSpeed", &CoinCollectionSystem::coinAnimationSpeed)
        .Field("coinRewardedSound", &CoinCollectionSystem::coinRewardedSound)
        .Field("coinSound", &CoinCollectionSystem::coinSound)
        .Field("previousPosition", &CoinCollectionSystem::previousPosition)
        .Field("coinPositions", &CoinCollectionSystem::coinPositions)
        .Field("currentCoin", &CoinCollectionSystem::currentCoin)
        .Field("isAdding", &CoinCollectionSystem::isAdding);
    // FadeOutText and NewFadeOutText must keep exactly these names, because ShowAppliedChange
    // schedules them by string.
    t.Method("AddCoins", &CoinCollectionSystem::AddCoins)
        .Method("SubtractCoins", &CoinCollectionSystem::SubtractCoins)
        .Method("RewardCoins", &CoinCollectionSystem::RewardCoins)
        .Method("FadeOutText", &CoinCollectionSystem::FadeOutText)
        .Method("NewFadeOutText", &CoinCollectionSystem::NewFadeOutText);
}

ProgramState::Fields CoinCollectionSystem::ReadStatics() {
    return {{"instance", Value(Handle<Component>(instance))},
            {"storeUnwritable", Value(storeUnwritable_)},
            {"runBalance", Value(static_cast<int>(runBalance_))}};
}

void CoinCollectionSystem::ResetStatics() {
    instance.reset();
    storeUnwritable_ = false;
    runBalance_ = 0;
}

void CoinCollectionSystem::AtCreation() {
    instance = this;
}

void CoinCollectionSystem::BeforeFirstFrame() {
    SettingsStore& store = *SettingsStore::current();
    // Checked first because after a failed write the store no longer reflects this run: reading it
    // could grant the starter coins again or bring back an old balance.
    if (storeUnwritable_) {
        currentCoin = runBalance_;
    } else if (store.GetInt(StoreKeys::StarterCoinGiven) == 0) {
        currentCoin = std::max(0, coinGivenToUseAtStart);
        const bool stored = store.SetInt(StoreKeys::StarterCoinGiven, 1);
        Store();
        // A store that takes no writes reads nothing back: the run plays on with the
        // starter coins it has (Store said so in the log).
        if (stored && !storeUnwritable_) currentCoin = store.GetInt(StoreKeys::CurrentCoinAmount);
    } else {
        currentCoin = store.GetInt(StoreKeys::CurrentCoinAmount);
    }
    // The correction is made in memory; the store is written again with the next applied change.
    if (currentCoin < 0) {
        Log::Write("CoinCollectionSystem: stored balance " + std::to_string(currentCoin) +
                   " is negative; using 0");
        currentCoin = 0;
    }
    shownCoin_ = currentCoin;
    ShowBalance(shownCoin_);
    // Resting positions are recorded before any animation of this wallet moves the objects, since
    // later steps put the text and the coins back to them.
    if (SceneObject* text = amountAddOrSubractText.get())
        previousPosition = text->transform().localPosition();
    coinPositions.clear();
    // A dead handle still gets an entry, so an index means the same coin in both vectors.
    for (const Handle<SceneObject>& coin : rewardCoins)
        coinPositions.push_back(coin.get() ? coin.get()->transform().localPosition() : Vec3{});
}

void CoinCollectionSystem::AtDestruction() {
    // A newer wallet may already have taken the slot, and its handle must survive the end of this
    // one.
    if (instance.get() == this) instance.reset();
}

void CoinCollectionSystem::AddCoins(int amount) {
    if (amount < 0) {
        // The smallest int has no positive counterpart, so negating it would overflow; it is
        // capped to the largest int instead.
        SubtractCoins(amount == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -amount);
        return;
    }
    // Working out the free room first avoids an overflow in the sum. With a balance of 2147483600
    // and an amount of 100 the room is 47, so 47 coins are added and 53 are logged as not added.
    const int32_t room = std::numeric_limits<int32_t>::max() - currentCoin;
    if (amount > room)
        Log::Write("CoinCollectionSystem: the balance is full; " + std::to_string(amount - room) +
                   " coins not added");
    currentCoin += std::min(amount, room);
}

void CoinCollectionSystem::SubtractCoins(int amount) {
    // The sign flips once and the result is positive, so this and AddCoins cannot keep calling
    // each other.
    if (amount < 0) {
        AddCoins(amount == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -amount);
        return;
    }
    if (amount > currentCoin) {
        Log::Write("CoinCollectionSystem: refused to take " + std::to_string(amount) +
                   " coins from a balance of " + std::to_string(currentCoin));
        return;
    }
    currentCoin -= amount;
}

// With 100 coins and a spend of 30 still rising, 100 is shown and 70 is stored, so 70 passes and
// 80 fails. With a reward of 50 on its way instead, the shown 100 is the limit until its text has
// risen.
bool CoinCollectionSystem::CheckAmount(int amount) {
    // The shown balance keeps the visible timing (a pickup counts once its text has risen);
    // the stored one guards a spend still rising, so that nothing is paid twice.
    return std::min(shownCoin_, currentCoin) >= amount;
}

bool CoinCollectionSystem::ApplyChange(int amount, bool add) {
    const int32_t before = currentCoin;
    if (add)
        AddCoins(amount);
    else
        SubtractCoins(amount);
    // A refusal is recognized by an unchanged balance. Adding to a full balance therefore counts
    // as refused too, while an amount of 0 passes and is shown like any other change.
    if (currentCoin == before && amount != 0) return false;
    ++pendingShows_;
    Store();
    return true;
}

// The first failed write switches the rest of the run to memory: later calls skip the store, and
// the log gets one line, not one per change.
void CoinCollectionSystem::Store() {
    if (storeUnwritable_) {
        runBalance_ = currentCoin;
        return;
    }
    if (!SettingsStore::current()->SetInt(StoreKeys::CurrentCoinAmount, currentCoin)) {
        Log::Write("CoinCollectionSystem: the balance cannot be stored; this run keeps its " +
                   std::to_string(currentCoin) + " coins in memory");
        storeUnwritable_ = true;
        runBalance_ = currentCoin;
    }
}

void CoinCollectionSystem::ShowBalance(int32_t balance) {
    if (UiText* text = TextOf(coinTextObject)) text->text = std::to_string(balance);
}

void CoinCollectionSystem::JustAddOrSubractCoin(int amount, bool choice, bool singleCoin) {
    if (!ApplyChange(amount, choice)) return;
    ShowAppliedChange(amount, choice, singleCoin);
}

void CoinCollectionSystem::ShowAppliedChange(int amount, bool add, bool singleCoin) {
    PlayEffect(coinRewardedSound);
    SceneObject* floating = amountAddOrSubractText.get();
    UiText* text = floating ? floating->GetComponent<UiText>() : nullptr;
    const Handle<CoinCollectionSystem> self(this);
    const int32_t delta = add ? amount : -amount;
    // Two overlapping changes on a balance of 100, +50 and then -30, leave currentCoin at 120 with
    // two pending. When the +50 has risen the display shows 150; when the -30 has risen none is
    // pending and the display takes 120. The sum is widened to 64 bits so that it cannot overflow
    // before the clamp.
    auto risen = [self, delta, singleCoin] {
        CoinCollectionSystem* wallet = self.get();
        if (!wallet) return;
        wallet->pendingShows_ = std::max(0, wallet->pendingShows_ - 1);
        // Each change moves the display by its own amount; once none is rising the display
        // is the balance itself (a refused or clipped change cannot leave it apart).
        wallet->shownCoin_ = wallet->pendingShows_ == 0
                                 ? wallet->currentCoin
                                 : std::clamp<int64_t>(int64_t{wallet->shownCoin_} + delta, 0,
                                                       std::numeric_limits<int32_t>::max());
        wallet->ShowBalance(wallet->shownCoin_);
        wallet->CallLater(singleCoin ? "NewFadeOutText" : "FadeOutText", 0.25f);
    };
    // With nothing to animate the callback runs at once, so the pending count still drops, the
    // display still updates and the fade-out that ends the lockout is still scheduled.
    if (!text) {
        risen();
        return;
    }
    // Without this reset, a text left part way up by an earlier change would begin there and rise
    // another 50 units from that height.
    floating->transform().SetLocalPosition(previousPosition);
    text->text = (add ? "+ " : "- ") + std::to_string(amount);
    text->color = add ? kAddColor : kSubtractColor;
    const Vec3 p = floating->transform().localPosition();
    UiTweens::Fade(text, 1.f, GameManager::gameSpeed);
    // Only the move carries the callback, not the fade beside it, so the change is counted off
    // once.
    TweenSystem::LocalMove(floating, {p.x, p.y + kRise, 0.f}, GameManager::gameSpeed).OnComplete(risen);
}

void CoinCollectionSystem::FadeOutText() {
    FadeText(true);
}

void CoinCollectionSystem::NewFadeOutText() {
    FadeText(false);
}

bool CoinCollectionSystem::changing() const {
    // Covers the rise, the 0.25 s wait for either fade-out and the fade itself. A reward's fly-in
    // counts as well, because ApplyChange raises pendingShows_ before the first coin moves.
    return pendingShows_ > 0 || fading_ > 0 || IsCallLaterPending("FadeOutText") || IsCallLaterPending("NewFadeOutText");
}

void CoinCollectionSystem::FadeText(bool endLockout) {
    const Handle<CoinCollectionSystem> self(this);
    // Counted before the text is looked up, because the callback takes one off on both paths, with
    // or without a text to fade.
    ++fading_;
    auto faded = [self, endLockout] {
        CoinCollectionSystem* wallet = self.get();
        if (!wallet) return;
        --wallet->fading_;
        if (SceneObject* floating = wallet->amountAddOrSubractText.get())
            floating->transform().SetLocalPosition(wallet->previousPosition);
        if (endLockout)
            if (EnableDisableItems* lockout = EnableDisableItems::instance.get())
                lockout->EnableInteractiveItems();
    };
    UiText* text = TextOf(amountAddOrSubractText);
    if (!text) {
        faded();
        return;
    }
    UiTweens::Fade(text, 0.f, GameManager::gameSpeed).OnComplete(faded);
}

void CoinCollectionSystem::ShowOnDisplay(int amount, bool isAdded) {
    isAdding = isAdded;
    if (!isAdded) {
        JustAddOrSubractCoin(amount, false, false);
        return;
    }
    // A reward refused by a full balance starts no fly-in, so the chain ends in ShowAppliedChange
    // just for changes that were applied.
    if (!ApplyChange(amount, true)) return;
    FlyInStep(0, amount);
}

// The reward fly-in, one step per completed tween: the group grows to 0.7, settles to 0.6,
// then the first eight coins fly one after another into the display, each landing with a
// coin sound; then the group hides, the coins go home and the "+ N" text shows.
void CoinCollectionSystem::FlyInStep(int step, int amount) {
    const Handle<CoinCollectionSystem> self(this);
    auto next = [self, step, amount] {
        if (CoinCollectionSystem* wallet = self.get()) wallet->FlyInStep(step + 1, amount);
    };
    SceneObject* group = rewardedCoinParent.get();
    // Steps 0 and 1 scale the group, steps 2 to 9 send coins 0 to 7, and step 10 tidies up and
    // shows the text.
    if (step == 0 || step == 1) {
        // A missing object skips its tween but not the rest of the chain; stopping here would
        // leave the change pending and the display behind.
        if (!group) return next();
        TweenSystem::Scale(group, step == 0 ? 0.7f : 0.6f, GameManager::gameSpeed).OnComplete(next);
        return;
    }
    // The sound for a landing belongs to the step after the flight: step 3 plays it for coin 0 and
    // step 10 for coin 7. Step 2 follows the group's scaling, so it stays silent.
    if (step > 2) PlayEffect(coinSound);
    const int coin = step - 2;
    if (coin < kFlyingCoins) {
        // A list shorter than eight gives null here, and the remaining steps pass straight
        // through.
        SceneObject* o = coin < static_cast<int>(rewardCoins.size()) ? rewardCoins[coin].get() : nullptr;
        SceneObject* target = coinTextObject.get();
        if (!o || !target) return next();
        // Both tweens last equally long, but only the move calls next; a callback on each would
        // advance the chain twice per coin.
        TweenSystem::Scale(o, 0.f, coinAnimationSpeed);
        TweenSystem::Move(o, target->transform().position(), coinAnimationSpeed).OnComplete(next);
        return;
    }
    // Zero scale hides the group while its coins go back to full size at rest, ready for the next
    // reward, whose step 0 grows the group again.
    if (group) group->transform().SetLocalScale({0.f, 0.f, 0.f});
    for (size_t i = 0; i < rewardCoins.size() && i < coinPositions.size(); ++i)
        if (SceneObject* o = rewardCoins[i].get()) {
            o->transform().SetLocalPosition(coinPositions[i]);
            o->transform().SetLocalScale({1.f, 1.f, 1.f});
        }
    // Passing false for singleCoin selects FadeOutText, so a reward ends the interaction lockout
    // just as a spend does.
    ShowAppliedChange(amount, true, false);
}

}  // namespace sv
