/*
 * Holds a table of settings keys and matches stored entries against it. Find walks the rows in
 * order, testing the kind first and then the form. Unknown gathers the engine's object names and
 * the active scene's name, hands them to Find as two predicates and lists the entries that no row
 * claims. The key builders use the same suffix constants as the table rows, so writing and
 * matching stay in step.
 */
#include "game/core/StoreKeys.h"

#include <set>

#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace sv {

namespace {

using F = StoreKeys::Form;
using K = SettingsKind;

// Row order matters where rows overlap, because Find returns the first match: an Int key that is
// an object's name resolves to the first ObjectName row of kind Int, and the later rows of that
// form and kind serve to document further owners.
constexpr StoreKeys::Key kTable[] = {
    {F::Fixed, StoreKeys::isAcOn, K::Int, "tappables: ACScript", "the air conditioner is on"},
    {F::ObjectName, "", K::Int,
     "tappables: pull-cord lamp, curtains and curtain buttons, shutters, sliding doors, exhaust, looping "
     "animations, shower; characters: glass",
     "the object's remembered state (on/off, open/closed, full/empty)"},
    {F::SceneName, "", K::Int, "tappables: the scene-state gate",
     "whether tappables restore their remembered states; never written, so it reads 0"},
    {F::ObjectName, "", K::Float, "characters: FillGlassScript",
     "the fill height of a glass's liquid object"},
    {F::ObjectNameWithSuffix, StoreKeys::DressChangedSuffix, K::Int, "characters: CharacterManager",
     "the character's dress was changed"},
    {F::ObjectNameWithSuffix, StoreKeys::DressIndexSuffix, K::Int, "characters: CharacterManager",
     "the dress the character wears"},
    {F::Fixed, StoreKeys::CurrentCoinAmount, K::Int, "economy: CoinCollectionSystem", "coins in the wallet"},
    {F::Fixed, StoreKeys::StarterCoinGiven, K::Int, "economy: CoinCollectionSystem",
     "the starter coins have been granted"},
    {F::ObjectName, "", K::Int, "economy: ItemUnlockingScript, LockScript",
     "the item behind the lock button of that name is unlocked"},
    {F::ObjectName, "", K::Int, "economy: RewardedVideoScript",
     "the item was unlocked by the rewarded video of the video button of that name"},
    {F::Fixed, StoreKeys::Consent, K::Int, "ads: consent", "1 once the player accepted the consent prompt"},
    {F::Fixed, StoreKeys::ConsentSet, K::Int, "ads: consent",
     "written when the main menu starts the ad service while online; not read back"},
    {F::Fixed, StoreKeys::IsWeRated, K::Int, "flow: rating prompt", "the player chose to rate the app"},
};

}  // namespace

// A character object named Chef gives the key ChefDressChanged.
std::string StoreKeys::DressChanged(std::string_view characterName) {
    return std::string(characterName) + std::string(DressChangedSuffix);
}
std::string StoreKeys::DressIndex(std::string_view characterName) {
    return std::string(characterName) + std::string(DressIndexSuffix);
}

// The span views a static array, so it and the row pointers from Find stay valid for the whole
// run.
std::span<const StoreKeys::Key> StoreKeys::All() {
    return kTable;
}

const StoreKeys::Key* StoreKeys::Find(std::string_view key, SettingsKind kind,
                                      const std::function<bool(std::string_view)>& isObjectName,
                                      const std::function<bool(std::string_view)>& isSceneName) {
    for (const Key& row : kTable) {
        // The name alone is not enough: isAcOn stored as a Float fails the fixed row, and counts
        // as known only if an object bears that name.
        if (row.kind != kind) continue;
        bool match = false;
        switch (row.form) {
            case Form::Fixed:
                match = key == row.text;
                break;
            case Form::ObjectName:
                match = isObjectName(key);
                break;
            case Form::SceneName:
                match = isSceneName(key);
                break;
            case Form::ObjectNameWithSuffix:
                // The strict size test demands a name in front of the suffix: DressIndex alone
                // fails this row, while ChefDressIndex passes Chef on to isObjectName.
                match = key.size() > row.text.size() && key.ends_with(row.text) &&
                        isObjectName(key.substr(0, key.size() - row.text.size()));
                break;
        }
        if (match) return &row;
    }
    return nullptr;
}

std::vector<std::string> StoreKeys::Unknown(const SettingsStore& store, const Engine& engine) {
    // The transparent comparator lets find take a string_view without building a string for each
    // lookup.
    std::set<std::string, std::less<>> names;
    for (const SceneObject* o : engine.AllObjects()) names.insert(o->name());
    std::string scene;
    if (const SceneManager* scenes = engine.module<SceneManager>()) scene = scenes->activeSceneName();
    const auto isObjectName = [&](std::string_view n) { return names.find(n) != names.end(); };
    // Without the empty test, an empty key would equal the empty scene string when no scene is
    // active, and would count as known.
    const auto isSceneName = [&](std::string_view n) { return !scene.empty() && n == scene; };
    // Indexed by the numeric value of SettingsKind, so the order here has to follow that enum.
    static constexpr const char* kKindNames[] = {"int", "float", "string"};
    std::vector<std::string> unknown;
    for (const SettingsEntry& e : store.Entries())
        if (!Find(e.key, e.kind, isObjectName, isSceneName))
            unknown.push_back("\"" + e.key + "\" (" + kKindNames[static_cast<int>(e.kind)] + ")");
    return unknown;
}

}  // namespace sv
