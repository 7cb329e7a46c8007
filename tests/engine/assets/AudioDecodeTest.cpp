/*
 * Builds WAV files byte by byte in memory, takes OGG data from fixtures, passes both to
 * AudioClipLoader::FromBytes and compares the clip or the problem list that comes back. The byte
 * writers feed Wav, which puts headers around samples encoded by Raw or Int24. Good input must
 * give the expected samples and frame count; broken input must give a null clip and exactly one
 * message. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "TempAssets.h"
#include "engine/assets/AudioClipLoader.h"

namespace sv {
namespace {

// Low byte first, as WAV stores its numbers: 0x1234 becomes 34 12. Bits above the lowest 16 are
// dropped.
void Put16(std::string& s, uint32_t v) {
    s.push_back(char(v & 0xFF)), s.push_back(char((v >> 8) & 0xFF));
}
void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xFFFF), Put16(s, v >> 16);
}

// A WAV file around `data` (already encoded); `extensible` writes the long format chunk.
std::string Wav(uint16_t format, int channels, int rate, int bits, const std::string& data,
                bool extensible = false, int64_t claimedDataSize = -1) {
    std::string fmt;
    Put16(fmt, extensible ? 0xFFFE : format);
    Put16(fmt, uint32_t(channels));
    Put32(fmt, uint32_t(rate));
    // Bytes per second, then bytes per frame: 44100 Hz stereo at 16 bits gives 176400 and 4.
    Put32(fmt, uint32_t(rate * channels * bits / 8));
    Put16(fmt, uint32_t(channels * bits / 8));
    Put16(fmt, uint32_t(bits));
    if (extensible) {
        // Size of the extension that follows: 2 + 4 + 2 + 14 = 22 bytes, which makes the format
        // chunk 40 bytes long instead of 16.
        Put16(fmt, 22);
        Put16(fmt, uint32_t(bits));
        Put32(fmt, 0);
        Put16(fmt, format);  // the sub-format GUID starts with the format code
        // The explicit length is needed because the literal starts with a zero byte and would
        // otherwise count as empty.
        fmt.append("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    }
    std::string body = "WAVE";
    body += "fmt ";
    Put32(body, uint32_t(fmt.size()));
    body += fmt;
    body += "LIST";  // a chunk to skip, of odd size (padded)
    // The pad byte is not part of the size, so 4 bytes follow a size of 3. A reader that forgets
    // this looks for "data" one byte too early.
    Put32(body, 3);
    body += std::string("abc\0", 4);
    body += "data";
    // A claimed size of 0 or more replaces the true one, so a test can promise 400 bytes and
    // supply 4.
    Put32(body, uint32_t(claimedDataSize >= 0 ? claimedDataSize : int64_t(data.size())));
    body += data;
    std::string file = "RIFF";
    // The RIFF size counts "WAVE" and the chunks but not its own 8-byte header, so the body has to
    // be complete first.
    Put32(file, uint32_t(body.size()));
    return file + body;
}

// The callers name T, as in Raw<int16_t>, because it sets the width of the encoded sample.
template <class T>
std::string Raw(std::initializer_list<T> values) {
    std::string s;
    for (T v : values) s.append(reinterpret_cast<const char*>(&v), sizeof v);  // little-endian host
    return s;
}

// Keeps the low three bytes, lowest first: -8388608 becomes 00 00 80 and -1 becomes FF FF FF.
std::string Int24(std::initializer_list<int32_t> values) {
    std::string s;
    for (int32_t v : values)
        for (int k = 0; k < 3; ++k) s.push_back(char((uint32_t(v) >> (8 * k)) & 0xFF));
    return s;
}

TEST(AudioDecode, WavEncodingsDecodeToFloat) {
    struct Case {
        const char* name;
        std::string file;
        int channels;
        std::vector<float> samples;
    };
    // Integer samples are scaled by half their range: 16384 / 32768 = 0.5. The 8-bit ones are
    // unsigned around 128, so 255 gives (255 - 128) / 128 = 127/128.
    const std::vector<Case> cases = {
        {"8-bit", Wav(1, 1, 8000, 8, Raw<uint8_t>({0, 128, 255, 192})), 1, {-1.f, 0.f, 127 / 128.f, 0.5f}},
        {"16-bit stereo",
         Wav(1, 2, 44100, 16, Raw<int16_t>({-32768, 0, 16384, -16384})),
         2,
         {-1.f, 0.f, 0.5f, -0.5f}},
        {"24-bit", Wav(1, 1, 48000, 24, Int24({-8388608, 4194304, -1})), 1, {-1.f, 0.5f, -1 / 8388608.f}},
        {"32-bit int", Wav(1, 1, 48000, 32, Raw<int32_t>({INT32_MIN, 1 << 30})), 1, {-1.f, 0.5f}},
        {"32-bit float", Wav(3, 1, 22050, 32, Raw<float>({0.25f, -0.75f})), 1, {0.25f, -0.75f}},
        {"64-bit float", Wav(3, 1, 22050, 64, Raw<double>({0.125, -1.0})), 1, {0.125f, -1.f}},
        {"extensible 16-bit", Wav(1, 1, 22050, 16, Raw<int16_t>({8192}), true), 1, {0.25f}},
        {"extensible float", Wav(3, 2, 22050, 32, Raw<float>({0.5f, -0.5f}), true), 2, {0.5f, -0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> problems;
        auto clip = AudioClipLoader::FromBytes("audio/x.wav", c.file, problems);
        ASSERT_NE(clip, nullptr) << (problems.empty() ? "" : problems[0]);
        EXPECT_EQ(clip->channels(), c.channels);
        // Exact comparison works because a float holds these expected values without rounding.
        EXPECT_EQ(clip->samples(), c.samples);
        EXPECT_EQ(clip->frameCount(), c.samples.size() / size_t(c.channels));
    }
    std::vector<std::string> problems;
    // 16000 zero bytes are 8000 frames of 16-bit mono, one second at 8000 Hz.
    auto clip = AudioClipLoader::FromBytes("a.wav", Wav(1, 1, 8000, 16, std::string(16000, '\0')), problems);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->sampleRate(), 8000);
    EXPECT_DOUBLE_EQ(clip->length(), 1.0);
}

TEST(AudioDecode, BrokenFilesAreContentErrors) {
    const std::string ogg = TempAssets::Fixture("audio/tone.ogg");
    std::string flipped = ogg;
    flipped[flipped.size() / 2] ^= 0x55;
    const std::string wav16 = Wav(1, 1, 8000, 16, Raw<int16_t>({1, 2, 3, 4}));
    struct Case {
        const char* name;
        std::string bytes;
        std::string problem;
    };
    // Byte 8 ends the RIFF header, before "WAVE"; byte 40 falls right after the LIST tag. Cutting
    // at the last "OggS" leaves whole pages, so the missing end-of-stream page is what gives the
    // cut away.
    const std::vector<Case> cases = {
        {"wav data cut short", Wav(1, 1, 8000, 16, Raw<int16_t>({1, 2}), false, 400),
         "truncated WAV file (data chunk holds 400 bytes, the file 4)"},
        {"wav header only", wav16.substr(0, 8), "truncated WAV file"},
        {"wav without data", wav16.substr(0, 40), "truncated WAV file (no data chunk)"},
        {"wav of another encoding", Wav(2, 1, 8000, 4, "ab"), "unsupported WAV encoding (format 2, 4 bits)"},
        {"ogg cut in half", ogg.substr(0, ogg.size() / 2), "truncated OGG file"},
        {"ogg cut by a byte", ogg.substr(0, ogg.size() - 1), "truncated OGG file"},
        {"ogg cut at a page boundary", ogg.substr(0, ogg.rfind("OggS")),
         "truncated OGG file (no end-of-stream page)"},
        {"ogg with a damaged byte", flipped, "damaged OGG file (checksum of page 2)"},
        // Found by the fuzzer: pages whose checksums hold around a damaged setup header.
        // The decoder once left part of its setup allocated (LeakSanitizer reports it).
        {"ogg with a damaged setup header", TempAssets::Fixture("audio/damaged_setup.ogg"),
         "not an Ogg Vorbis stream (decoder error 20)"},
        {"neither", "ID3\x03 not audio", "not a WAV or OGG file"},
        {"empty", "", "empty file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> problems;
        // The name has no extension, so the format has to be recognised from the bytes.
        EXPECT_EQ(AudioClipLoader::FromBytes("audio/x", c.bytes, problems), nullptr);
        EXPECT_EQ(problems, std::vector<std::string>{c.problem});
    }
}

TEST(AudioDecode, OggDecodesToTheRecordedTone) {
    // tests/fixtures/audio/tone.ogg: 0.25 s of a 440 Hz sine at half volume, mono, 22050 Hz
    // (sox -n -r 22050 -c 1 -C 0 tone.ogg synth 0.25 sine 440 vol 0.5).
    std::vector<std::string> problems;
    auto clip = AudioClipLoader::FromBytes("audio/tone.ogg", TempAssets::Fixture("audio/tone.ogg"), problems);
    ASSERT_NE(clip, nullptr) << (problems.empty() ? "" : problems[0]);
    EXPECT_EQ(clip->sampleRate(), 22050);
    EXPECT_EQ(clip->channels(), 1);
    // 22050 * 0.25 = 5512.5, and the half frame is dropped.
    EXPECT_EQ(clip->frameCount(), 5512u);
    float peak = 0.f;
    int crossings = 0;
    const auto& s = clip->samples();
    for (size_t i = 0; i < s.size(); ++i) {
        peak = std::max(peak, std::fabs(s[i]));
        // Zero counts as positive, so a sample of exactly 0 between two signs gives one crossing,
        // not two.
        if (i > 0 && (s[i - 1] < 0.f) != (s[i] < 0.f)) ++crossings;
    }
    EXPECT_NEAR(peak, 0.5f, 0.05f);
    // 110 periods with two crossings each make 220; the tolerance allows for lossy encoding.
    EXPECT_NEAR(crossings, 2 * 440 * 0.25, 4);
}

}  // namespace
}  // namespace sv
