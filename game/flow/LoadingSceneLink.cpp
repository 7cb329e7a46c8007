#include "game/flow/LoadingSceneLink.h"

#include "game/flow/LoadingScene.h"
#include "game/flow/ScreenFader.h"

namespace sv {

namespace {
// Installed by a static initialiser: the flow room is linked into every program, so core's
// more-games button and the scene doors find it from the first frame on.
const bool installedAtStart [[maybe_unused]] = (SceneFlowLink::Install(&LoadingSceneLink::installed()), true);
}  // namespace

LoadingSceneLink& LoadingSceneLink::installed() {
    static LoadingSceneLink link;
    return link;
}

bool LoadingSceneLink::CoverScreen() {
    ScreenFader* fader = ScreenFader::instance.get();
    if (!fader) return false;
    fader->FadingDirection = 1;
    return true;
}

float LoadingSceneLink::FadingSpeed() const {
    const ScreenFader* fader = ScreenFader::instance.get();
    return fader ? fader->FadingSpeed : ScreenFader::kDefaultFadingSpeed;
}

void LoadingSceneLink::LoadScene(int number) {
    LoadingScene::LoadScene(number);
}

}  // namespace sv
