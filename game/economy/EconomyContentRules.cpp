// What the coin and lock components expect of the scene data beyond their fields' types, for
// the content check: one entry per lock in each of the lock owner's lists, lock buttons that
// answer to their own entry and have names of their own (their store keys), video buttons that
// sit on a prop with a box collider and that the lockout knows, pickups that can be pressed.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/ContentJson.h"
#include "engine/assets/ContentRules.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "game/core/SceneNames.h"

namespace sv {

namespace {

using Rules = ContentRules;
using Found = ContentRules::Found;

constexpr int kFlyingCoins = 8;

size_t Entries(const PreparedComponent& c, std::string_view field) {
    const PreparedValue* v = Rules::FieldValue(c, field);
    return v && v->isList ? v->list.size() : 0;
}

const PreparedObject* At(const PreparedScene& s, int i) {
    return i >= 0 && i < static_cast<int>(s.objects.size()) ? &s.objects[static_cast<size_t>(i)] : nullptr;
}

bool Has(const PreparedObject& o, auto isA) {
    for (const PreparedComponent& c : o.components)
        if (isA(c)) return true;
    return false;
}

// The objects that the scene's interaction lockouts switch through `list`.
std::vector<int> LockedOut(const PreparedScene& s, std::string_view list) {
    std::vector<int> out;
    for (const Found& f : Rules::All(s, "EnableDisableItems")) {
        const std::vector<int> t = Rules::Targets(*f.component, list);
        out.insert(out.end(), t.begin(), t.end());
    }
    return out;
}

bool Contains(const std::vector<int>& list, int i) {
    return std::find(list.begin(), list.end(), i) != list.end();
}

void LocksFit(const PreparedScene& s, ProblemList& out) {
    // While a pop-up (or the wallet's "- N" after a payment) holds the lockout, a lock or an
    // offer that it does not switch could open a second lockout, which ends nothing it
    // switched off; the first one's end then switches everything on, coin-locked props too.
    const bool lockout = !Rules::All(s, "EnableDisableItems").empty();
    const std::vector<int> tapsOff = LockedOut(s, "tapObject"), buttonsOff = LockedOut(s, "buttons");
    std::map<std::string, int> keys;  // store keys of the lock and video buttons
    auto claimKey = [&](const Found& f, const PreparedObject& button, std::string_view field, int i) {
        if (++keys[button.name] == 2)
            Rules::Report(out, f,
                          "the button's name \"" + button.name +
                              "\" is its store key and another lock or offer of the scene has it too",
                          field, i);
    };
    for (const Found& f : Rules::All(s, "ItemUnlockingScript")) {
        const size_t locks = Entries(*f.component, "lockButton");
        for (std::string_view list : {"toUnlockItem", "amountRequiredToUnlock", "unlockingText"})
            if (Entries(*f.component, list) != locks)
                Rules::Report(out, f,
                              "has " + std::to_string(Entries(*f.component, list)) + " entries for " +
                                  std::to_string(locks) + " lock buttons (one per lock in each list)",
                              list);
        if (const PreparedValue* prices = Rules::FieldValue(*f.component, "amountRequiredToUnlock"))
            for (size_t i = 0; i < prices->list.size(); ++i)
                if (const int* price = prices->list[i].value.tryAs<int>(); price && *price < 0)
                    Rules::Report(out, f, "a price is a number of coins, 0 or more", "amountRequiredToUnlock",
                                  static_cast<int>(i));
        const std::vector<int> buttons = Rules::Targets(*f.component, "lockButton");
        for (size_t i = 0; i < buttons.size(); ++i) {
            const PreparedObject* button = At(s, buttons[i]);
            if (!button) {
                Rules::Report(out, f, "every lock needs its lock button", "lockButton", static_cast<int>(i));
                continue;
            }
            claimKey(f, *button, "lockButton", static_cast<int>(i));
            if (lockout && !Contains(tapsOff, buttons[i]) && !Contains(buttonsOff, buttons[i]))
                Rules::Report(out, f,
                              "the interaction lockout does not switch the lock button \"" + button->name +
                                  "\": list it in the lockout's tapObject (or buttons, for a UI button)",
                              "lockButton", static_cast<int>(i));
            const PreparedComponent* lock = Rules::Find(*button, "LockScript");
            if (!lock) continue;  // a UI button opened by other means
            if (!Rules::Find(*button, "SortOrderScript"))
                Rules::Report(
                    out, f,
                    "a lock button needs a SortOrderScript: the drag controller taps only what it sorts",
                    "lockButton", static_cast<int>(i));
            const PreparedValue* index = Rules::FieldValue(*lock, "index");
            const int* n = index ? index->value.tryAs<int>() : nullptr;
            if ((n ? *n : 0) != static_cast<int>(i))
                Rules::Report(out, f,
                              "the lock button's LockScript index is " + std::to_string(n ? *n : 0) +
                                  ", not its entry " + std::to_string(i) + ": a tap would open another lock",
                              "lockButton", static_cast<int>(i));
        }
        for (const int item : Rules::Targets(*f.component, "toUnlockItem"))
            if (item < 0) Rules::Report(out, f, "every lock needs its item", "toUnlockItem");
    }
    for (const Found& f : Rules::All(s, "RewardedVideoScript")) {
        const std::vector<int> buttons = Rules::Targets(*f.component, "videoAdButton");
        for (size_t i = 0; i < buttons.size(); ++i) {
            const PreparedObject* button = At(s, buttons[i]);
            if (!button) {
                Rules::Report(out, f, "every offer needs its video button", "videoAdButton",
                              static_cast<int>(i));
                continue;
            }
            claimKey(f, *button, "videoAdButton", static_cast<int>(i));
            if (lockout && !Contains(buttonsOff, buttons[i]))
                Rules::Report(out, f,
                              "the interaction lockout does not switch the video button \"" + button->name +
                                  "\": list it in the lockout's buttons",
                              "videoAdButton", static_cast<int>(i));
            const PreparedObject* prop = At(s, button->parent);
            if (!prop || !Has(*prop, [](const PreparedComponent& c) { return Rules::IsA<BoxCollider>(c); }))
                Rules::Report(out, f,
                              "a video button sits on the prop it opens: its parent needs a box collider",
                              "videoAdButton", static_cast<int>(i));
            if (button->tag != SceneNames::Tag::kVideoAdButton &&
                button->name != SceneNames::Object::kRewardedVideoButton)
                Rules::Report(
                    out, f,
                    "a video button must be tagged \"videoAdButton\", or the lockout does not hide it",
                    "videoAdButton", static_cast<int>(i));
        }
    }
    for (const Found& f : Rules::All(s, "CoinGetScript"))
        if (!Has(*f.object, [](const PreparedComponent& c) { return Rules::IsA<Collider>(c); }))
            Rules::Report(out, f, "a coin pickup needs a 2D collider on its object to be pressed");
    for (const Found& f : Rules::All(s, "CoinCollectionSystem"))
        if (Entries(*f.component, "rewardCoins") < kFlyingCoins)
            Rules::Report(out, f, "the reward fly-in needs at least eight coins", "rewardCoins");
}

const bool kRegistered [[maybe_unused]] = ContentRules::Add(LocksFit);

}  // namespace

}  // namespace sv
