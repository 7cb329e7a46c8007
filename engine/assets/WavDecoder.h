#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace sv {

// Decodes RIFF WAVE files: integer PCM of 8, 16, 24 or 32 bits and IEEE float of 32 or 64
// bits (plain or extensible format), to interleaved float samples in [-1, 1].
class WavDecoder {
public:
    // Decodes `bytes`; false with `problem` set for a file that is not WAV, uses another
    // encoding, or is cut short.
    static bool Decode(std::string_view bytes, int& sampleRate, int& channels, std::vector<float>& samples,
                       std::string& problem);
};

}  // namespace sv
