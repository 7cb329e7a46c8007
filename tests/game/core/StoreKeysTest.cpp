/*
 * Checks the table of store keys from two sides: a lookup by key text and value kind, which must
 * give the right row or none, and a scan of a filled store, which must list just the keys that no
 * row covers. The lookup gets its object and scene names from two predicates, so it needs no
 * world; the scan is handed a running engine, so the object behind a key has to exist there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/HeadlessWorld.h"
#include "game/core/StoreKeys.h"

namespace sv {
namespace {

TEST(StoreKeys, EachStoredKeyIsFoundByItsFormAndKind) {
    const auto isObject = [](std::string_view n) { return n == "Lamp" || n == "Kid"; };
    const auto isScene = [](std::string_view n) { return n == "Lobby Scene"; };
    struct Case {
        const char* key;
        SettingsKind kind;
        const char* owner;  // null: no row
    };
    // The kind is part of the match: Lamp finds the FillGlassScript row as a Float and nothing as
    // a String. KidDressIndex matches because Kid passes isObject; GhostDressIndex has the same
    // ending but no such object.
    const Case cases[] = {
        {"isAcOn", SettingsKind::Int, "tappables: ACScript"},
        {"isACOn", SettingsKind::Int, nullptr},  // misspelt
        {"isAcOn", SettingsKind::Float, nullptr},
        {"CurrentCoinAmount", SettingsKind::Int, "economy: CoinCollectionSystem"},
        {"IsWeRated", SettingsKind::Int, "flow: rating prompt"},
        {"Lamp", SettingsKind::Int, nullptr},  // an object's state: the first object-name row
        {"Lamp", SettingsKind::Float, "characters: FillGlassScript"},
        {"Lamp", SettingsKind::String, nullptr},
        {"Ghost", SettingsKind::Int, nullptr},  // no such object
        {"KidDressIndex", SettingsKind::Int, "characters: CharacterManager"},
        {"GhostDressIndex", SettingsKind::Int, nullptr},
        {"DressIndex", SettingsKind::Int, nullptr},
        {"Lobby Scene", SettingsKind::Int, "tappables: the scene-state gate"},
    };
    for (const Case& c : cases) {
        const StoreKeys::Key* row = StoreKeys::Find(c.key, c.kind, isObject, isScene);
        // Here the null owner does not mean "no row": the row exists and is checked by its form,
        // and the continue keeps it from the null check below.
        if (std::string(c.key) == "Lamp" && c.kind == SettingsKind::Int) {
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->form, StoreKeys::Form::ObjectName);
            continue;
        }
        if (!c.owner) {
            EXPECT_EQ(row, nullptr) << c.key;
            continue;
        }
        ASSERT_NE(row, nullptr) << c.key;
        EXPECT_EQ(row->owner, c.owner) << c.key;
    }
    EXPECT_EQ(StoreKeys::DressChanged("Kid"), "KidDressChanged");
}

TEST(StoreKeys, UnknownNamesEveryStoredKeyOutsideTheTable) {
    HeadlessWorld w;
    w.Create("Lamp");
    w.store().SetInt(StoreKeys::isAcOn, 1);
    w.store().SetInt("Lamp", 1);
    w.store().SetInt(StoreKeys::DressIndex("Lamp"), 2);
    w.store().SetInt("isACOn", 1);
    w.store().SetString("Consent", "yes");
    // Consent is stored last but expected first, so the list does not follow the order of writing.
    EXPECT_EQ(StoreKeys::Unknown(w.store(), w.engine()),
              (std::vector<std::string>{"\"Consent\" (string)", "\"isACOn\" (int)"}));
}

}  // namespace
}  // namespace sv
