#pragma once
#include <string>

namespace sv {

// What a rewarded ad grants: a kind and an amount, as the ad unit is set up at the network.
struct AdReward {
    std::string type = "coins";
    double amount = 1.0;
};

// What an ad earned, for the paid event: micro-units of a currency.
struct AdValue {
    std::string currencyCode = "USD";
    long long valueMicros = 0;
};

}  // namespace sv
