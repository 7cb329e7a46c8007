#pragma once
#include "engine/core/Component.h"

namespace sv {

class TypeBuilder;

// Drives the app-open loader from a scene: loads an ad at start, shows it on request.
class OpenAppDemoScript : public Component {
public:
    // Shows the loader's ad if one is available (bound to a control of the scene).
    void ShowOpenAppAd();

    static void Reflect(TypeBuilder& t);

protected:
    void BeforeFirstFrame() override;
};

}  // namespace sv
