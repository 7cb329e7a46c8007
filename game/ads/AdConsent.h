#pragma once

namespace sv {

// Whether a parent has accepted the privacy policy ("Consent" = 1 in the settings store).
// Until then no ad SDK is started and no ad is asked for.
class AdConsent {
public:
    // True once "Consent" reads 1.
    static bool Given();
};

}  // namespace sv
