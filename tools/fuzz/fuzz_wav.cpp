// WAV files, decoded to samples as the audio clip loader decodes them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/WavDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int rate = 0, channels = 0;
    std::vector<float> samples;
    std::string problem;
    sv::WavDecoder::Decode(std::string_view(reinterpret_cast<const char*>(data), size), rate, channels,
                           samples, problem);
    return 0;
}
