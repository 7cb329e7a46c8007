#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace sv {

// Decodes Ogg Vorbis files to interleaved float samples. The page structure is checked
// first (every page whole, checksums right, the last page ends the stream) so that a file
// cut short is reported instead of playing a truncated sound.
class OggDecoder {
public:
    // Decodes `bytes`; false with `problem` set for a file that is not Ogg Vorbis, is
    // damaged or is cut short.
    static bool Decode(std::string_view bytes, int& sampleRate, int& channels, std::vector<float>& samples,
                       std::string& problem);
};

}  // namespace sv
