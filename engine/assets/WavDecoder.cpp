/*
 * Walks the chunks of a RIFF WAVE file held in memory and converts its first data chunk to float
 * samples. The format chunk has to come before the data, because its encoding, bit depth and
 * channel count decide how the data is cut into samples; other chunks are stepped over by their
 * size. The sample rate, channel count and samples are written only after every check has passed,
 * so a failed Decode changes nothing but `problem`.
 */
#include "engine/assets/WavDecoder.h"

#include <cstdint>
#include <cstring>

namespace sv {

namespace {

// Builds the value byte by byte, so neither the host's byte order nor the pointer's alignment
// matters.
uint32_t U32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t U16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

constexpr uint16_t kPcm = 1;
constexpr uint16_t kFloat = 3;
constexpr uint16_t kExtensible = 0xFFFE;

// Relies on Decode having checked the format and bit depth: any float that is not 32 bits is read
// as 64, and any integer size without a case is read as 32.
float Sample(const unsigned char* p, uint16_t format, int bits) {
    if (format == kFloat) {
        if (bits == 32) {
            float f;
            uint32_t u = U32(p);
            // Copying the bits reinterprets them as a float without breaking the aliasing rules.
            std::memcpy(&f, &u, 4);
            return f;
        }
        uint64_t u = U32(p) | (uint64_t(U32(p + 4)) << 32);
        double d;
        std::memcpy(&d, &u, 8);
        return static_cast<float>(d);
    }
    switch (bits) {
        case 8:
            return (static_cast<int>(p[0]) - 128) / 128.f;  // 8-bit WAV is unsigned
        case 16:
            return static_cast<int16_t>(U16(p)) / 32768.f;
        case 24: {
            // Sign-extend through the top byte of a 32-bit word.
            const int32_t v = static_cast<int32_t>((uint32_t(p[0]) << 8) | (uint32_t(p[1]) << 16) |
                                                   (uint32_t(p[2]) << 24)) /
                              256;
            return v / 8388608.f;
        }
        default:
            return static_cast<float>(static_cast<int32_t>(U32(p)) / 2147483648.0);
    }
}

}  // namespace

bool WavDecoder::Decode(std::string_view bytes, int& sampleRate, int& channels, std::vector<float>& samples,
                        std::string& problem) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        if (size >= 4 && std::memcmp(data, "RIFF", 4) == 0 && size < 12)
            return problem = "truncated WAV file", false;
        return problem = "not a WAV file (no RIFF/WAVE header)", false;
    }
    bool haveFormat = false;
    uint16_t format = 0, numChannels = 0, bits = 0, blockAlign = 0;
    uint32_t rate = 0;
    size_t at = 12;
    // Guarantees a whole chunk header, so `left` below cannot wrap around. Fewer than 8 trailing
    // bytes end the walk.
    while (at + 8 <= size) {
        const unsigned char* chunk = data + at;
        const uint32_t chunkSize = U32(chunk + 4);
        const size_t body = at + 8;
        const size_t left = size - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // Both the declared size and the bytes really present must cover the 16 bytes read
            // below.
            if (chunkSize < 16 || left < 16)
                return problem = "truncated WAV file (short format chunk)", false;
            const unsigned char* f = data + body;
            format = U16(f);
            numChannels = U16(f + 2);
            rate = U32(f + 4);
            blockAlign = U16(f + 12);
            bits = U16(f + 14);
            if (format == kExtensible) {
                // The real format is the first two bytes of the sub-format GUID.
                if (chunkSize < 26 || left < 26)
                    return problem = "truncated WAV file (short format chunk)", false;
                // From here on an extensible file goes through the same encoding checks as a plain
                // one.
                format = U16(f + 24);
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return problem = "WAV data comes before its format chunk", false;
            const bool intOk = format == kPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            const bool floatOk = format == kFloat && (bits == 32 || bits == 64);
            if (!intOk && !floatOk)
                return problem = "unsupported WAV encoding (format " + std::to_string(format) + ", " +
                                 std::to_string(bits) + " bits)",
                       false;
            // Together with the bit depth check above, this keeps `frameBytes` from being zero in
            // the division below.
            if (numChannels == 0 || rate == 0)
                return problem = "WAV format chunk has no channels or rate", false;
            const size_t frameBytes = size_t(bits / 8) * numChannels;
            // Samples are read bits / 8 bytes apart, so they must be tightly packed. 16-bit stereo
            // needs a block of 4; 24-bit samples stored in 4 bytes each are refused.
            if (blockAlign != frameBytes) return problem = "WAV block size does not match its format", false;
            if (chunkSize > left)
                return problem = "truncated WAV file (data chunk holds " + std::to_string(chunkSize) +
                                 " bytes, the file " + std::to_string(left) + ")",
                       false;
            // Rounds down, so a partial frame at the end is dropped: 10 bytes at 4 per frame give
            // 2 frames.
            const size_t frames = chunkSize / frameBytes;
            samples.resize(frames * numChannels);
            const unsigned char* p = data + body;
            const int step = bits / 8;
            for (size_t s = 0; s < samples.size(); ++s, p += step) samples[s] = Sample(p, format, bits);
            sampleRate = static_cast<int>(rate);
            channels = numChannels;
            return true;
        }
        // Chunks are padded to an even size.
        at = body + chunkSize + (chunkSize & 1u);
    }
    return problem =
               haveFormat ? "truncated WAV file (no data chunk)" : "truncated WAV file (no format chunk)",
           false;
}

}  // namespace sv
