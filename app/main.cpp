// The game's entry point. Until the desktop frontend lands this is the headless runner:
// it steps the runtime at a fixed 1/60 s for the asked number of frames or seconds.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/Runtime.h"

namespace {

void PrintHelp() {
    std::puts(
        "Usage: sirenville [options]\n"
        "  --headless        run without a window (the only mode for now)\n"
        "  --frames N        stop after N frames\n"
        "  --seconds S       stop after S seconds of game loop time\n"
        "  --seed N          seed every random draw with N (default 1)\n"
        "  --help            show this help\n"
        "  --version         show the version");
}

bool ParseNumber(std::string_view text, double& out) {
    char* end = nullptr;
    const std::string s(text);
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
    double frames = 60, seconds = -1, seed = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        auto value = [&](double& out) {
            if (i + 1 >= argc || !ParseNumber(argv[i + 1], out) || out < 0) {
                std::fprintf(stderr, "sirenville: option %s needs a non-negative number\n", argv[i]);
                std::exit(2);
            }
            ++i;
        };
        if (a == "--help") {
            PrintHelp();
            return 0;
        } else if (a == "--version") {
            std::printf("sirenville %s\n", SV_VERSION);
            return 0;
        } else if (a == "--headless") {
        } else if (a == "--frames") {
            value(frames);
        } else if (a == "--seconds") {
            value(seconds);
        } else if (a == "--seed") {
            value(seed);
        } else {
            std::fprintf(stderr, "sirenville: unknown option %s (see --help)\n", argv[i]);
            return 2;
        }
    }
    constexpr float kDt = 1.f / 60.f;
    const long total = seconds >= 0 ? static_cast<long>(seconds / kDt + 0.5) : static_cast<long>(frames);
    sv::Random::Seed(static_cast<uint64_t>(seed));
    sv::Runtime runtime;
    for (long f = 0; f < total; ++f) runtime.engine().Step(kDt);
    std::printf("sirenville: ran %ld frames (%.2f s of game time) headless\n", total, runtime.engine().time().time);
    return 0;
}
