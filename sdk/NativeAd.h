#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/TextureAsset.h"
#include "engine/core/Handle.h"

namespace sv {

class SceneObject;

// The parts of a native ad the game lays out in its own panel.
enum class NativeAdAsset { Icon, AdChoicesLogo, Headline, CallToAction, Advertiser };

// A native ad: its pictures and texts for the game's own panel. The game registers the scene
// objects that show each part so that the SDK can count impressions and taps on them; a tap
// on the ad asks the link-out gate before the SDK opens the advertiser's page.
class NativeAd {
public:
    struct Content {
        std::shared_ptr<const TextureAsset> icon;
        std::shared_ptr<const TextureAsset> adChoicesLogo;
        std::string headline;
        std::string callToAction;
        std::string advertiser;
        std::string clickUrl;  // where a tap leads
    };
    explicit NativeAd(Content content);

    std::shared_ptr<const TextureAsset> GetIconTexture() const { return content_.icon; }
    std::shared_ptr<const TextureAsset> GetAdChoicesLogoTexture() const { return content_.adChoicesLogo; }
    const std::string& GetHeadlineText() const { return content_.headline; }
    const std::string& GetCallToActionText() const { return content_.callToAction; }
    const std::string& GetAdvertiserText() const { return content_.advertiser; }
    const std::string& clickUrl() const { return content_.clickUrl; }

    // Registers the object that shows `asset`; false when it is empty.
    bool Register(NativeAdAsset asset, Handle<SceneObject> object);
    // The registrations so far, in order.
    const std::vector<std::pair<NativeAdAsset, Handle<SceneObject>>>& registered() const {
        return registered_;
    }

    // ---- SDK side
    // Told of each registration (the SDK listens to taps on the object).
    std::function<void(NativeAdAsset, Handle<SceneObject>)> onRegistered;
    // Opens the advertiser's page once the gate let the tap through.
    std::function<void(const std::string& url)> openLink;
    // The child tapped a registered object: asks the link-out gate, then opens the link.
    void ReportClicked();

private:
    Content content_;
    std::vector<std::pair<NativeAdAsset, Handle<SceneObject>>> registered_;
};

}  // namespace sv
