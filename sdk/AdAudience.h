#pragma once
#include <string>

namespace sv {

// The audience settings that go with the SDK's initialization and with every ad request.
// The game is made for young children, so the only configuration it ever builds is
// ChildDirected(); the networks record what they were given so that tests can check it.
struct AdAudience {
    // Treat the user as a child (child-directed treatment).
    bool childDirected = true;
    // The highest content rating an ad may have: "G" is for general audiences.
    std::string maxContentRating = "G";
    // Ads chosen without any profile of the user.
    bool nonPersonalized = true;

    // The game's one configuration: child-directed, rated G, not personalised.
    static AdAudience ChildDirected() { return AdAudience{}; }
    // True when every setting is the child-directed one.
    bool IsChildDirected() const { return childDirected && maxContentRating == "G" && nonPersonalized; }
    bool operator==(const AdAudience&) const = default;
};

}  // namespace sv
