#pragma once
#include <string>
#include <vector>

#include "sdk/AdAudience.h"

namespace sv {

// What one ad load asks the network for: keywords (the game sends none) and the audience.
struct AdRequest {
    std::vector<std::string> keywords;
    AdAudience audience = AdAudience::ChildDirected();
};

}  // namespace sv
