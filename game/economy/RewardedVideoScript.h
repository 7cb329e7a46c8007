#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace sv {

class TypeBuilder;

// The rewarded-video offers of a play scene (one owner): a video button sits on each offered
// prop (its child; its object name is the offer's store key, and it is tagged "videoAdButton"
// so that the lockout hides it without a shared name). Pressing it asks, through a yes/no
// pop-up, whether to watch a video; a completed video opens the prop for good (enables its
// box collider and removes the button). Offline the no-internet notice shows instead, and a
// video that cannot be shown brings the not-available notice.
class RewardedVideoScript : public Component {
public:
    std::vector<Handle<SceneObject>> videoAdButton;  // the video buttons, children of their props
    Handle<SceneObject> videoAdPopUp;                // the question: watch a video?
    Handle<SceneObject> NoInternetPopUp;
    Handle<SceneObject> RewardedVideoNotAvailablePopUp;
    int buttonIndex = 0;  // the offer in progress

    // Video button `index` was pressed (ignored while paused or while an offer is open).
    void VideoAdButtonPressed(int index);
    // The answers of the question pop-up.
    void YesPressed();
    void NoPressed();
    // Asks the ad service for a video (offline: the no-internet notice).
    void ShowRewardedAd();
    // The outcomes the ad service calls back with.
    void RewardSuccessfull();
    void RewardFailed();
    // Close the two notices; the offer stays.
    void OkButtonPressedForRewardedVideoNotAvailable();
    void OKButtonPressedForNoInternet();

    static void Reflect(TypeBuilder& t);

protected:
    void BeforeFirstFrame() override;

private:
    bool Asking() const;
    void EndNotice(const Handle<SceneObject>& notice);
    void ShowButton(bool shown);

    bool requesting_ = false;  // a video has been asked for and has not answered
};

// The same pop-ups without an offer to open: the minigames' video button.
class RewardedVideoScriptForMinigame : public Component {
public:
    Handle<SceneObject> NoInternetPopUp;
    Handle<SceneObject> RewardedVideoNotAvailablePopUp;

    // The video button was pressed.
    void VideoAdButtonPressed();
    // Online: logs that a video is shown (none is asked for); offline: the no-internet notice.
    void ShowRewardedAd();
    // The outcomes: a log line; a failure also shows the not-available notice.
    void RewardSuccessfull();
    void RewardFailed();
    // Close the two notices.
    void OkButtonPressedForRewardedVideoNotAvailable();
    void OKButtonPressedForNoInternet();

    static void Reflect(TypeBuilder& t);
};

}  // namespace sv
