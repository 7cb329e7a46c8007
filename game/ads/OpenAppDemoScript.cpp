/*
 * Requests an app-open ad before the first frame, so that one may be loaded by the time
 * ShowOpenAppAd, which a scene can bind by name, asks for it.
 */
#include "game/ads/OpenAppDemoScript.h"

#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "game/ads/AppOpenAdManager.h"

namespace sv {

SV_REGISTER_COMPONENT(OpenAppDemoScript);

void OpenAppDemoScript::Reflect(TypeBuilder& t) {
    t.Method("ShowOpenAppAd", &OpenAppDemoScript::ShowOpenAppAd);
}

void OpenAppDemoScript::BeforeFirstFrame() {
    AppOpenAdManager::Instance().LoadAd();
}

void OpenAppDemoScript::ShowOpenAppAd() {
    AppOpenAdManager::Instance().ShowAdIfAvailable();
}

}  // namespace sv
