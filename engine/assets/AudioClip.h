#pragma once
#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace sv {

// A decoded sound: interleaved float PCM in [-1, 1]. The mix model reads the samples; the
// frontend plays them.
class AudioClip : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::AudioClip;
    AssetKind kind() const override { return kKind; }

    AudioClip(std::string path, int sampleRate, int channels, std::vector<float> samples)
        : Asset(std::move(path)),
          sampleRate_(sampleRate),
          channels_(channels),
          samples_(std::move(samples)) {}

    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // Frames (one sample per channel each).
    size_t frameCount() const { return channels_ > 0 ? samples_.size() / static_cast<size_t>(channels_) : 0; }
    // Length in seconds.
    double length() const { return sampleRate_ > 0 ? static_cast<double>(frameCount()) / sampleRate_ : 0.0; }
    // Interleaved samples, channels_ per frame.
    const std::vector<float>& samples() const { return samples_; }

private:
    int sampleRate_;
    int channels_;
    std::vector<float> samples_;
};

}  // namespace sv
