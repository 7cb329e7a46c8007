#pragma once
#include <string>

#include "sdk/AdRequest.h"

namespace sv {

class MobileAdsSdk;

// The kinds of ad the primary SDK serves.
enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen, Native };
// What the game asks of an ad object; the SDK's implementation carries it out.
enum class AdOp { Load, Show, Hide, Destroy };

// "Banner", "Interstitial", ...
const char* AdFormatName(AdFormat format);
// "Load", "Show", "Hide", "Destroy".
const char* AdOpName(AdOp op);

// One ad of the primary SDK as the game holds it: its format, its ad unit and whether it is
// loaded. The game calls the format's operations (load, show...), which the SDK's
// implementation receives through MobileAdsSdk::Perform; the implementation answers later
// through the format's Report functions, which raise the events the game subscribed to. A
// destroyed ad asks nothing more of the SDK and reports nothing more to the game. The SDK
// must outlive its ads.
class AdObject {
public:
    AdObject(MobileAdsSdk& sdk, AdFormat format, std::string unitId, int serial);
    virtual ~AdObject();
    AdObject(const AdObject&) = delete;
    AdObject& operator=(const AdObject&) = delete;

    AdFormat format() const { return format_; }
    const std::string& unitId() const { return unitId_; }
    // Numbers the SDK's ads in the order they were made, from 1.
    int serial() const { return serial_; }
    // "Interstitial#3": the format and the serial.
    std::string label() const;
    // Loaded, not yet shown and not destroyed.
    bool IsLoaded() const { return loaded_ && !destroyed_; }
    bool destroyed() const { return destroyed_; }
    // True from Show until the ad closes (full-screen formats) or hides (banners).
    bool showing() const { return showing_ && !destroyed_; }

    // ---- SDK side
    // The implementation marks the ad loaded (or spent) and showing.
    void SetLoaded(bool loaded) { loaded_ = loaded; }
    void SetShowing(bool showing) { showing_ = showing; }

protected:
    // Hands `op` to the SDK's implementation, unless the ad is destroyed.
    void Perform(AdOp op, const AdRequest* request = nullptr);
    // Destroys the ad: the implementation hears it once; nothing is reported afterwards.
    void DestroyAd();
    // Tells the SDK that a load made through a callback was answered.
    void Settled();
    // True while the ad may still report to the game.
    bool reporting() const { return !destroyed_; }

private:
    MobileAdsSdk* sdk_;
    AdFormat format_;
    std::string unitId_;
    int serial_;
    bool loaded_ = false;
    bool showing_ = false;
    bool destroyed_ = false;
};

}  // namespace sv
