#pragma once

namespace sv {

// What the world interaction needs of the scene flow (the screen fader and the loading
// scene), which the flow room implements and installs at start. With nothing installed, a
// play scene cannot leave through the loading scene.
class SceneFlowLink {
public:
    virtual ~SceneFlowLink() = default;
    // Sets the screen fader to cover; false when the scene has no fader.
    virtual bool CoverScreen() = 0;
    // Seconds of real time the fader takes to cover.
    virtual float FadingSpeed() const = 0;
    // Leaves for the scene of `number` of the scene table through the loading scene.
    virtual void LoadScene(int number) = 0;

    // The installed link, or null.
    static SceneFlowLink* current() { return current_; }
    // Installs `link` (null removes it); the caller keeps it alive while installed.
    static void Install(SceneFlowLink* link) { current_ = link; }

private:
    static inline SceneFlowLink* current_ = nullptr;
};

}  // namespace sv
