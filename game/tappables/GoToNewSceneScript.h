#pragma once
#include <memory>

#include "engine/assets/AudioClip.h"
#include "engine/core/Sequence.h"
#include "game/core/Tappable.h"

namespace sv {

class TypeBuilder;

// A scene door: a tap flashes it, locks the scene, clicks, counts the scene change for the
// full-screen ads and, 0.8 s later, plays the scene-change sound, covers the screen, waits
// the fader's time in real seconds and leaves for scene `sceneNumber` through the loading
// scene (reached through SceneFlowLink). After the tap the door is inert. A door whose target
// scene has no file yet hides itself before the first frame (a log line names it).
class GoToNewSceneScript : public Tappable {
public:
    int sceneNumber = 0;                                // the target in the scene table
    std::shared_ptr<const AudioClip> sceneChangeSound;  // when the screen starts to cover
    std::shared_ptr<const AudioClip> buttonClickSound;  // at the tap

    // Each half of the flash lasts GameManager::gameSpeed minus this (seconds).
    static constexpr float kFlashShorterBy = 0.35f;  // seconds
    // Seconds of game time from the tap to covering the screen.
    static constexpr double kWaitBeforeCover = 0.8;

    // Starts the way out (a second tap, however it arrives, is ignored).
    void StartActivity() override;

    static void Reflect(TypeBuilder& t);

protected:
    void BeforeFirstFrame() override;

private:
    // Waits, covers the screen, waits the fader's time and loads the target scene.
    Sequence NextScene();

    bool leaving_ = false;
};

}  // namespace sv
