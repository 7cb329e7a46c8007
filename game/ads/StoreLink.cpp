/*
 * Builds a store link from a prefix, used as it stands, and a percent-encoded identifier.
 */
#include "game/ads/StoreLink.h"

namespace sv {

std::string StoreLink::UrlEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        // Where char is signed, a byte of 0x80 or more is negative, and its shifted value would
        // index kHex below zero.
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            out += ch;
        } else {
            out += '%';
            // High four bits first: a space, 0x20, becomes %20.
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string StoreLink::RatingUrl(std::string_view prefix, std::string_view packageId) {
    if (packageId.empty()) return {};
    return std::string(prefix) + UrlEncode(packageId);
}

}  // namespace sv
