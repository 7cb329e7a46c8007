#include "engine/assets/OggDecoder.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

// Debian ships the whole decoder as this header; this is the one file that compiles it.
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_NO_INTEGER_CONVERSION
#include <stb/stb_vorbis.h>

namespace sv {

namespace {

// The Ogg page checksum: CRC-32, polynomial 0x04C11DB7, not reflected, starting at 0.
const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : (r << 1);
            t[i] = r;
        }
        return t;
    }();
    return table;
}

uint32_t PageCrc(const unsigned char* page, size_t length) {
    const auto& t = CrcTable();
    uint32_t crc = 0;
    for (size_t i = 0; i < length; ++i) {
        // The checksum field itself (bytes 22..25) counts as zero.
        const unsigned char b = (i >= 22 && i < 26) ? 0 : page[i];
        crc = (crc << 8) ^ t[((crc >> 24) & 0xFFu) ^ b];
    }
    return crc;
}

bool CheckPages(const unsigned char* data, size_t size, std::string& problem) {
    if (size < 4 || std::memcmp(data, "OggS", 4) != 0)
        return problem = "not an OGG file (no OggS page)", false;
    size_t at = 0;
    int pages = 0;
    bool lastEndsStream = false;
    while (at < size) {
        if (size - at < 27) return problem = "truncated OGG file", false;
        const unsigned char* page = data + at;
        if (std::memcmp(page, "OggS", 4) != 0)
            return problem = "damaged OGG file (page " + std::to_string(pages + 1) + " has no OggS mark)",
                   false;
        const size_t segments = page[26];
        if (size - at < 27 + segments) return problem = "truncated OGG file", false;
        size_t body = 0;
        for (size_t s = 0; s < segments; ++s) body += page[27 + s];
        const size_t length = 27 + segments + body;
        if (size - at < length) return problem = "truncated OGG file", false;
        const uint32_t stored = page[22] | (page[23] << 8) | (page[24] << 16) | (uint32_t(page[25]) << 24);
        if (PageCrc(page, length) != stored)
            return problem = "damaged OGG file (checksum of page " + std::to_string(pages + 1) + ")", false;
        lastEndsStream = (page[5] & 0x04) != 0;
        at += length;
        ++pages;
    }
    if (!lastEndsStream) return problem = "truncated OGG file (no end-of-stream page)", false;
    return true;
}

}  // namespace

bool OggDecoder::Decode(std::string_view bytes, int& sampleRate, int& channels, std::vector<float>& samples,
                        std::string& problem) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (!CheckPages(data, bytes.size(), problem)) return false;
    // The decoder works in memory we hand it: some of its paths that reject a damaged setup
    // header return without freeing what they had allocated, and from our own buffer nothing
    // can leak. A stream whose setup needs more gets a larger buffer.
    std::vector<char> arena;
    int error = 0;
    stb_vorbis* v = nullptr;
    for (size_t size = size_t{256} << 10; size <= (size_t{32} << 20); size *= 2) {
        arena.assign(size, 0);
        stb_vorbis_alloc alloc{arena.data(), static_cast<int>(arena.size())};
        v = stb_vorbis_open_memory(data, static_cast<int>(bytes.size()), &error, &alloc);
        if (v || error != VORBIS_outofmem) break;
    }
    if (!v) return problem = "not an Ogg Vorbis stream (decoder error " + std::to_string(error) + ")", false;
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    if (info.channels <= 0 || info.sample_rate == 0) {
        stb_vorbis_close(v);
        return problem = "Ogg Vorbis stream has no channels or rate", false;
    }
    samples.clear();
    samples.reserve(static_cast<size_t>(stb_vorbis_stream_length_in_samples(v)) * info.channels);
    for (;;) {
        float** out = nullptr;
        int ch = 0;
        const int n = stb_vorbis_get_frame_float(v, &ch, &out);
        if (n <= 0) break;
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < ch; ++c) samples.push_back(out[c][i]);
    }
    stb_vorbis_close(v);
    sampleRate = static_cast<int>(info.sample_rate);
    channels = info.channels;
    return true;
}

}  // namespace sv
