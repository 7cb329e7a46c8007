#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/SettingsStore.h"

namespace sv {

class Engine;

// Every key the game keeps in the settings store, with the room and component that own it.
// Code writes keys through these names and builders, never through a literal of its own.
// Keys built from scene object names are shared by every scene with an object of that name.
class StoreKeys {
public:
    // How a key is made.
    enum class Form {
        Fixed,                 // the text itself
        ObjectName,            // a scene object's name
        SceneName,             // the active scene's name
        ObjectNameWithSuffix,  // a scene object's name followed by the text
    };
    struct Key {
        Form form;
        std::string_view text;  // the key (Fixed) or the suffix; empty otherwise
        SettingsKind kind;      // what the value is
        std::string_view owner;
        std::string_view meaning;
    };

    // ---- the fixed keys
    static constexpr std::string_view isAcOn = "isAcOn";
    static constexpr std::string_view CurrentCoinAmount = "CurrentCoinAmount";
    static constexpr std::string_view StarterCoinGiven = "StarterCoinGiven";
    static constexpr std::string_view Consent = "Consent";
    static constexpr std::string_view ConsentSet = "ConsentSet";
    static constexpr std::string_view IsWeRated = "IsWeRated";
    // ---- the suffixes of keys built from a character's object name
    static constexpr std::string_view DressChangedSuffix = "DressChanged";
    static constexpr std::string_view DressIndexSuffix = "DressIndex";

    // The character's dress was changed / the dress it wears.
    static std::string DressChanged(std::string_view characterName);
    static std::string DressIndex(std::string_view characterName);

    // The whole table.
    static std::span<const Key> All();
    // The row that a stored key of `kind` belongs to, or null: `isObjectName` and
    // `isSceneName` tell which texts are names of scene objects and of the active scene.
    static const Key* Find(std::string_view key, SettingsKind kind,
                           const std::function<bool(std::string_view)>& isObjectName,
                           const std::function<bool(std::string_view)>& isSceneName);
    // The keys of `store` that belong to no row, for the objects of `engine` and its active
    // scene; each line names the key and its kind.
    static std::vector<std::string> Unknown(const SettingsStore& store, const Engine& engine);
};

}  // namespace sv
