#pragma once
#include <string>
#include <string_view>

namespace sv {

// Links to the app's own store pages, built from the platform's package identifier.
class StoreLink {
public:
    // `prefix` followed by the URL-encoded `packageId`; "" when the identifier is empty.
    static std::string RatingUrl(std::string_view prefix, std::string_view packageId);
    // `text` with every byte but letters, digits and "-._~" written as %XX.
    static std::string UrlEncode(std::string_view text);
};

}  // namespace sv
