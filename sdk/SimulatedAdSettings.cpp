/*
 * Reads the simulated ads' settings from JSON and takes them over whole or not at all. Parse fills
 * a copy of the current values, gathers every problem instead of stopping at the first, and
 * assigns the copy back only if none was added. Settings that the document leaves out keep their
 * present values.
 */
#include "sdk/SimulatedAdSettings.h"

#include <nlohmann/json.hpp>

#include "engine/assets/FileReader.h"

namespace sv {

bool SimulatedAdSettings::Parse(const std::string& text, const std::string& label,
                                std::vector<std::string>& problems) {
    // The list may already hold problems from elsewhere; comparing with this count judges only
    // this document.
    const size_t before = problems.size();
    // With exceptions switched off, malformed text comes back as a discarded value, tested next.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        problems.push_back(label + ": not a JSON object");
        return false;
    }
    SimulatedAdSettings read = *this;
    struct Number {
        const char* name;
        double* field;
        double min, max;
    };
    // The pointers lead into the copy, and both bounds are allowed values. The minimum for
    // rewardedSeconds also keeps a parsed length above zero, which the panel's truck movement
    // divides by.
    const Number numbers[] = {
        {"initializationDelay", &read.initializationDelay, 0.0, 60.0},
        {"loadDelay", &read.loadDelay, 0.0, 60.0},
        {"fillRate", &read.fillRate, 0.0, 1.0},
        {"secondFillRate", &read.secondFillRate, 0.0, 1.0},
        {"interstitialCloseDelay", &read.interstitialCloseDelay, 0.0, 60.0},
        {"rewardedSeconds", &read.rewardedSeconds, 0.5, 120.0},
        {"appOpenCloseDelay", &read.appOpenCloseDelay, 0.0, 60.0},
    };
    for (const auto& [key, value] : doc.items()) {
        bool known = key == "format" || key == "dropRewardedMidVideo";
        for (const Number& n : numbers) {
            if (key != n.name) continue;
            known = true;
            if (!value.is_number())
                problems.push_back(label + ": " + key + ": must be a number");
            else if (value.get<double>() < n.min || value.get<double>() > n.max)
                problems.push_back(label + ": " + key + ": must be between " + std::to_string(n.min) +
                                   " and " + std::to_string(n.max));
            else
                *n.field = value.get<double>();
        }
        if (key == "dropRewardedMidVideo") {
            if (value.is_boolean())
                read.dropRewardedMidVideo = value.get<bool>();
            else
                problems.push_back(label + ": dropRewardedMidVideo: must be true or false");
        }
        // Checked only when present; a document without a format is accepted.
        if (key == "format" && value != 1) problems.push_back(label + ": format: must be 1");
        if (!known) problems.push_back(label + ": " + key + ": unknown setting");
    }
    // One bad value rejects the rest too: a fillRate of 1.5 also keeps a valid loadDelay from
    // taking effect.
    if (problems.size() != before) return false;
    *this = read;
    return true;
}

bool SimulatedAdSettings::LoadFile(const std::string& fullPath, const std::string& label,
                                   std::vector<std::string>& problems) {
    std::string text;
    if (!FileReader::ReadAll(fullPath, text)) {
        problems.push_back(label + ": cannot be read");
        return false;
    }
    return Parse(text, label, problems);
}

}  // namespace sv
