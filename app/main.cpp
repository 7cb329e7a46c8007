// The game's entry point. Until the desktop frontend lands this is the headless runner:
// it steps the runtime at a fixed 1/60 s for the asked number of frames or seconds.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentCheck.h"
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
        "  --check [FILES]   check the project and its scenes (or the given scene and prefab\n"
        "                    files), print every problem; exit status 1 when there is any\n"
        "  --assets DIR      the assets folder (default: $SIRENVILLE_ASSETS, ./assets or the\n"
        "                    source tree's)\n"
        "  --help            show this help\n"
        "  --version         show the version");
}

bool ParseNumber(std::string_view text, double& out) {
    char* end = nullptr;
    const std::string s(text);
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0';
}

int RunCheck(const std::string& assetsRoot, const std::vector<std::string>& files) {
    sv::ContentCheck check(assetsRoot);
    const std::vector<std::string> problems = check.Run(files);
    for (const std::string& p : problems) std::printf("%s\n", p.c_str());
    std::fprintf(stderr, "sirenville: checked project.json and %zu file(s): %zu problem(s)\n",
                 check.checked().size(), problems.size());
    return problems.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    double frames = 60, seconds = -1, seed = 1;
    bool check = false;
    std::vector<std::string> checkFiles;
    std::string assetsRoot;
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
        } else if (a == "--check") {
            check = true;
            while (i + 1 < argc && std::string_view(argv[i + 1]).substr(0, 2) != "--")
                checkFiles.push_back(argv[++i]);
        } else if (a == "--assets") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "sirenville: option --assets needs a folder\n");
                return 2;
            }
            assetsRoot = argv[++i];
            // The runtime's asset database reads the same folder.
            setenv("SIRENVILLE_ASSETS", assetsRoot.c_str(), 1);
        } else {
            std::fprintf(stderr, "sirenville: unknown option %s (see --help)\n", argv[i]);
            return 2;
        }
    }
    if (check)
        return RunCheck(assetsRoot.empty() ? sv::AssetDatabase::DefaultRoot() : assetsRoot, checkFiles);
    constexpr float kDt = 1.f / 60.f;
    const long total = seconds >= 0 ? static_cast<long>(seconds / kDt + 0.5) : static_cast<long>(frames);
    sv::Random::Seed(static_cast<uint64_t>(seed));
    sv::Runtime runtime;
    for (long f = 0; f < total; ++f) runtime.engine().Step(kDt);
    std::printf("sirenville: ran %ld frames (%.2f s of game time) headless\n", total, runtime.engine().time().time);
    return 0;
}
