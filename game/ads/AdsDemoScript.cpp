/*
 * Passes button presses in the demo scene on to the shared ad network and tallies how rewarded
 * requests end. Each press looks the network up again and does nothing when there is none. A
 * rewarded request's callbacks raise one of the two counters and then refresh the log and the
 * label through ShowCounts.
 */
#include "game/ads/AdsDemoScript.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiText.h"
#include "game/ads/MobAdsNetwork.h"

namespace sv {

SV_REGISTER_COMPONENT(AdsDemoScript);

void AdsDemoScript::Reflect(TypeBuilder& t) {
    t.Field("rewardsText", &AdsDemoScript::rewardsText)
        .Field("rewardsReceived", &AdsDemoScript::rewardsReceived)
        .Field("rewardFailures", &AdsDemoScript::rewardFailures);
    t.Method("AskBanner", &AdsDemoScript::AskBanner)
        .Method("AskInterstitial", &AdsDemoScript::AskInterstitial)
        .Method("AskRewarded", &AdsDemoScript::AskRewarded);
}

void AdsDemoScript::AskBanner() {
    if (MobAdsNetwork* ads = MobAdsNetwork::instance.get()) ads->ShowBanner();
}

void AdsDemoScript::AskInterstitial() {
    if (MobAdsNetwork* ads = MobAdsNetwork::instance.get()) ads->ShowInterstitial();
}

void AdsDemoScript::AskRewarded() {
    MobAdsNetwork* ads = MobAdsNetwork::instance.get();
    if (!ads) return;
    // The callbacks run later, so they hold a handle rather than this pointer and skip the count
    // when it yields null.
    Handle<AdsDemoScript> self(this);
    ads->ShowRewardedAd(
        [self] {
            if (AdsDemoScript* me = self.get()) ++me->rewardsReceived, me->ShowCounts();
        },
        [self] {
            if (AdsDemoScript* me = self.get()) ++me->rewardFailures, me->ShowCounts();
        },
        Handle<Component>(this));
}

void AdsDemoScript::ShowCounts() {
    Log::Write("Ads demo: rewards " + std::to_string(rewardsReceived) + ", failures " +
               std::to_string(rewardFailures));
    // The label is optional, so the log line above is written even without one.
    if (UiText* t = rewardsText.get())
        t->text = "Rewards: " + std::to_string(rewardsReceived) +
                  "   Not available: " + std::to_string(rewardFailures);
}

}  // namespace sv
