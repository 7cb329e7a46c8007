#pragma once
#include "game/core/SceneFlowLink.h"

namespace sv {

// The scene flow as the world interaction reaches it: the scene's screen fader and the
// loading scene. One of these is installed from the start of the program (see the source),
// so the rooms below leave a scene through the fader and the loading scene.
class LoadingSceneLink final : public SceneFlowLink {
public:
    // Sets the scene's fader to cover; false when the scene has none.
    bool CoverScreen() override;
    // The scene's fader's FadingSpeed (real seconds of the wait), or the default without one.
    float FadingSpeed() const override;
    // LoadingScene::LoadScene(number).
    void LoadScene(int number) override;

    // The link installed at start.
    static LoadingSceneLink& installed();
};

}  // namespace sv
