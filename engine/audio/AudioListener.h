#pragma once

namespace sv {

// The global sound settings of the running engine: one volume over every voice and one
// pause over every voice (the settings panel mutes and pauses the game's sound). Without an
// audio system the volume reads 1, the pause reads false and setting them does nothing.
class AudioListener {
public:
    // Global volume 0..1 (clamped), multiplying every voice's gain.
    static float volume();
    static void SetVolume(float volume);
    // While paused no voice advances and the mixer renders silence; sources keep their state.
    static bool paused();
    static void SetPaused(bool paused);
};

}  // namespace sv
