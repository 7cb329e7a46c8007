#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AudioClipLoader.h"

// The shipped sounds as the game decodes them: every music file loops without a click, is at
// least 30 s long and peaks below -1 dBFS, and every sound, effect or music, is within 2 dB of
// the common loudness. The loudness is the measure tools/sound-measure.py levels the files by:
// the channels averaged, weighted like the ear (two-pole high-pass at 200 Hz and low-pass at
// 10 kHz), the mean square over the active part (the 10 ms blocks within 20 dB of the loudest).

namespace sv {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTargetDb = -19.0;      // the common loudness, dBFS
constexpr double kLoudnessSpread = 2.0;  // dB either way
constexpr double kMusicPeakDb = -1.0;
constexpr double kMusicSeconds = 30.0;
constexpr double kSilentDb = -70.0;  // windows quieter than this count as silence

// A two-pole filter of the audio cookbook, Q 0.707 (Butterworth), as sox's highpass/lowpass.
struct Biquad {
    double b0, b1, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    static Biquad Make(bool high, double hz, int rate) {
        const double w = 2 * kPi * hz / rate, alpha = std::sin(w) / (2 * 0.7071067811865476), c = std::cos(w);
        const double a0 = 1 + alpha;
        const double b0 = (high ? (1 + c) : (1 - c)) / 2;
        const double b1 = high ? -(1 + c) : (1 - c);
        return {b0 / a0, b1 / a0, b0 / a0, -2 * c / a0, (1 - alpha) / a0};
    }
    double Run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

double Db(double power) {
    return 10 * std::log10(std::max(power, 1e-14));
}

// Loudness in dBFS (a full-scale sine reads -3).
double Loudness(const AudioClip& clip) {
    const int ch = clip.channels(), rate = clip.sampleRate();
    const size_t n = clip.frameCount(), block = static_cast<size_t>(rate / 100);
    Biquad hp = Biquad::Make(true, 200, rate), lp = Biquad::Make(false, 10000, rate);
    std::vector<double> blocks;
    double sum = 0;
    size_t inBlock = 0;
    for (size_t i = 0; i < n; ++i) {
        double x = 0;
        for (int c = 0; c < ch; ++c)
            x += clip.samples()[i * static_cast<size_t>(ch) + static_cast<size_t>(c)];
        const double y = lp.Run(hp.Run(x / ch));
        sum += y * y;
        if (++inBlock == block) blocks.push_back(sum / static_cast<double>(block)), sum = 0, inBlock = 0;
    }
    if (blocks.empty() && inBlock > 0) blocks.push_back(sum / static_cast<double>(inBlock));
    if (blocks.empty()) return Db(0);
    const double floor = *std::max_element(blocks.begin(), blocks.end()) / 100.0;  // 20 dB down
    double active = 0;
    int count = 0;
    for (double b : blocks)
        if (b >= floor) active += b, ++count;
    return Db(active / count);
}

double PeakDb(const AudioClip& clip) {
    float peak = 0;
    for (float s : clip.samples()) peak = std::max(peak, std::fabs(s));
    return 20 * std::log10(std::max<double>(peak, 1e-7));
}

// What is wrong with the joint from the clip's last frame to its first, or "" when it joins
// without a click: on every channel, the step across the joint is no larger than the steps
// within the 10 ms on either side of it (with a little slack), and the mean square of the
// last 10 ms matches that of the first 10 ms within 3 dB.
std::string SeamFault(const AudioClip& clip) {
    const int ch = clip.channels();
    const size_t n = clip.frameCount(), w = static_cast<size_t>(clip.sampleRate() / 100);
    if (n < 2 * w + 1) return "shorter than 20 ms";
    const auto at = [&](size_t frame, int c) {
        return static_cast<double>(clip.samples()[frame * static_cast<size_t>(ch) + static_cast<size_t>(c)]);
    };
    for (int c = 0; c < ch; ++c) {
        double step = 0, first = 0, last = 0;
        for (size_t i = 1; i < w; ++i) {
            step = std::max(
                {step, std::fabs(at(i, c) - at(i - 1, c)), std::fabs(at(n - i, c) - at(n - i - 1, c))});
        }
        for (size_t i = 0; i < w; ++i)
            first += at(i, c) * at(i, c), last += at(n - 1 - i, c) * at(n - 1 - i, c);
        const double jump = std::fabs(at(0, c) - at(n - 1, c));
        const std::string where = " on channel " + std::to_string(c);
        if (jump > 1.5 * step + 1e-3)
            return "jumps by " + std::to_string(jump) + " across the loop point, steps nearby are at most " +
                   std::to_string(step) + where;
        const double dbFirst = std::max(Db(first / w), kSilentDb), dbLast = std::max(Db(last / w), kSilentDb);
        if (std::fabs(dbFirst - dbLast) > 3.0)
            return "the first 10 ms are at " + std::to_string(dbFirst) + " dB, the last 10 ms at " +
                   std::to_string(dbLast) + " dB" + where;
    }
    return "";
}

std::shared_ptr<const AudioClip> Clip(std::vector<float> samples, int channels = 1) {
    return std::make_shared<AudioClip>("made.wav", 44100, channels, std::move(samples));
}

std::vector<float> Sine(double hz, double amplitude, double seconds, double phase = 0) {
    std::vector<float> s(static_cast<size_t>(seconds * 44100));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] =
            static_cast<float>(amplitude * std::sin(phase + 2 * kPi * hz * static_cast<double>(i) / 44100));
    return s;
}

std::vector<float> Then(std::vector<float> a, const std::vector<float>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::string AudioDir() {
    return std::string(SV_TEST_DIR) + "/../assets/audio";
}

struct Shipped {
    std::string name;
    std::shared_ptr<const AudioClip> clip;
};

// Every .ogg of assets/audio, decoded once for all the tests, by name.
const std::vector<Shipped>& ShippedSounds() {
    static const std::vector<Shipped> sounds = [] {
        std::vector<Shipped> all;
        for (const auto& entry : std::filesystem::directory_iterator(AudioDir())) {
            if (entry.path().extension() != ".ogg") continue;
            std::vector<std::string> problems;
            const std::string name = entry.path().stem().string();
            auto asset = AudioClipLoader::Load(name, entry.path().string(), problems);
            EXPECT_TRUE(asset) << name << ": " << (problems.empty() ? "" : problems.front());
            if (asset) all.push_back({name, std::static_pointer_cast<const AudioClip>(asset)});
        }
        std::sort(all.begin(), all.end(), [](const Shipped& a, const Shipped& b) { return a.name < b.name; });
        return all;
    }();
    return sounds;
}

bool IsMusic(const std::string& name) {
    return name.rfind("music_", 0) == 0 || name == "radio_loop";
}

// The measures on sounds made here, so that a fault in them cannot hide a fault in the files.
TEST(ShippedAudio, TheMeasuresReadMadeSoundsRight) {
    // A full-scale 1 kHz sine reads -3 dBFS; silence around it does not pull it down; the
    // weighting counts a 50 Hz hum far less than the same sine at 1 kHz.
    EXPECT_NEAR(Loudness(*Clip(Sine(1000, 1.0, 0.5))), -3.0, 0.1);
    EXPECT_NEAR(Loudness(*Clip(
                    Then(Then(std::vector<float>(22050), Sine(1000, 0.1, 0.2)), std::vector<float>(44100)))),
                -23.0, 0.2);
    EXPECT_LT(Loudness(*Clip(Sine(50, 1.0, 0.5))), -25.0);
    // Stereo is measured on the channels' average: a sine on one channel only reads 6 dB down.
    std::vector<float> left = Sine(1000, 1.0, 0.5), stereo;
    for (float s : left) stereo.push_back(s), stereo.push_back(0.f);
    EXPECT_NEAR(Loudness(*Clip(stereo, 2)), -9.0, 0.1);
    EXPECT_NEAR(PeakDb(*Clip(Sine(1000, 0.5, 0.1))), -6.02, 0.01);

    struct Case {
        const char* what;
        std::vector<float> samples;
        bool seamless;
    };
    const Case cases[] = {
        {"whole periods of a sine", Sine(441, 0.5, 1.0), true},
        {"a sine cut a quarter period short", Sine(441, 0.5, 1.0 - 0.25 / 441), false},
        {"a sine that starts at a crest", Sine(441, 0.5, 1.0, kPi / 2), true},
        {"silence, then a soft note at the end that stops dead",
         Then(std::vector<float>(44100), Sine(440, 0.3, 0.1)), false},
        {"a note starting on the loop point after silence",
         Then(Sine(440, 0.3, 0.1), std::vector<float>(44100)), false},
        {"silence all round", std::vector<float>(44100), true},
    };
    for (const Case& c : cases) EXPECT_EQ(SeamFault(*Clip(c.samples)).empty(), c.seamless) << c.what;
}

TEST(ShippedAudio, EveryMusicFileLoopsWithoutAClickAndPeaksBelowMinusOneDb) {
    const std::vector<Shipped>& all = ShippedSounds();
    for (const char* name : {"radio_loop", "music_menu", "music_lobby", "music_living_room", "music_minigame",
                             "music_guitar", "music_drum", "music_trumpet", "music_xylophone"}) {
        EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const Shipped& s) { return s.name == name; }))
            << name << ".ogg is missing";
    }
    for (const Shipped& s : all) {
        if (!IsMusic(s.name)) continue;
        EXPECT_GE(s.clip->length(), kMusicSeconds) << s.name;
        EXPECT_LT(PeakDb(*s.clip), kMusicPeakDb) << s.name;
        EXPECT_EQ(SeamFault(*s.clip), "") << s.name;
    }
    // The effects that loop join as cleanly.
    for (const Shipped& s : all) {
        if (s.name == "shaker_loop" || s.name == "clock_tick") {
            EXPECT_EQ(SeamFault(*s.clip), "") << s.name;
        }
    }
}

TEST(ShippedAudio, EverySoundIsNearTheCommonLoudness) {
    const std::vector<Shipped>& all = ShippedSounds();
    ASSERT_FALSE(all.empty());
    for (const Shipped& s : all) EXPECT_NEAR(Loudness(*s.clip), kTargetDb, kLoudnessSpread) << s.name;
}

}  // namespace
}  // namespace sv
