/*
 * Reads the stored consent value on each call; no settings store means no.
 */
#include "game/ads/AdConsent.h"

#include "engine/store/SettingsStore.h"
#include "game/core/StoreKeys.h"

namespace sv {

bool AdConsent::Given() {
    const SettingsStore* store = SettingsStore::current();
    return store && store->GetInt(StoreKeys::Consent) == 1;
}

}  // namespace sv
