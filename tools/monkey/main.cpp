// sirenville_monkey: random touches over every shipped scene, checking after each burst that
// everything came to rest where it belongs. Exit status 0 when no invariant broke, 1 when one
// did, 2 for a bad option.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/core/Log.h"
#include "tools/monkey/Monkey.h"

namespace {

// Runs when a fatal signal arrives during the run: the current stream has to be written first,
// because the process does not survive the raise at the end.
void OnFatalSignal(int sig) {
    sv::monkey::Monkey::WriteCurrentStream();
    // The default action must be back before the raise, or the signal would lead into this handler
    // again. Dying by the signal itself also keeps a crash apart from the exit statuses 0, 1 and
    // 2.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// Returns the bad-option status, so a parse error in main can end with "return Usage(...)"; a null
// `why` prints the usage text alone.
int Usage(const char* why) {
    if (why) std::cerr << "sirenville_monkey: " << why << "\n";
    std::cerr
        << "usage: sirenville_monkey [--seed N] [--touches N | --streams N] [--scene NAME]...\n"
           "                         [--max-gestures N] [--trace]\n"
           "  --seed N          seeds every stream (default 1)\n"
           "  --touches N       finger presses over all scenes, shared out evenly (default 10000)\n"
           "  --streams N       exactly N streams per scene instead (to replay a reported stream)\n"
           "  --scene NAME      only this scene of the table (repeatable; default every shipped scene)\n"
           "  --max-gestures N  gestures per stream, at most (default 8)\n"
           "  --trace           print each stream's gestures before playing it\n";
    return 2;
}

// Accepts the text only if strtol consumed all of it: "12" gives 12, while "12x", "" and "-3" are
// refused. `out` is written only on success.
bool ParseCount(const char* text, long& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!*text || *end || v < 0) return false;
    out = v;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    sv::monkey::MonkeyOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Steps `i` onto the value, so the loop does not read it again as an option; null when the
        // option is the last argument.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        long n = 0;
        // The comma drops the 2 that Usage returns, so asking for help exits with 0.
        if (a == "--help") return Usage(nullptr), 0;
        if (a == "--trace") {
            options.trace = true;
        } else if (a == "--scene") {
            const char* v = value();
            if (!v || !*v) return Usage("--scene needs a scene name");
            options.scenes.push_back(v);
        } else if (a == "--seed" || a == "--touches" || a == "--streams" || a == "--max-gestures") {
            const char* v = value();
            if (!v || !ParseCount(v, n)) return Usage((a + " needs a whole number >= 0").c_str());
            if (a == "--seed") options.seed = static_cast<uint64_t>(n);
            if (a == "--touches") options.touches = n;
            if (a == "--streams") options.streams = n;
            // Zero passes ParseCount but is raised to 1 here, as a stream has at least one
            // gesture.
            if (a == "--max-gestures") options.maxGestures = static_cast<int>(n < 1 ? 1 : n);
        } else {
            return Usage(("unknown option " + a).c_str());
        }
    }
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(sig, OnFatalSignal);
    sv::Log::SetEcho(false);

    const sv::monkey::MonkeyReport r = sv::monkey::Monkey(options).Run(std::cout);
    std::cout << "monkey: " << r.scenes << " scene(s), " << r.streams << " streams, " << r.touches
              << " touches, " << r.frames << " frames, seed " << options.seed << ": " << r.problems.size()
              << " broken invariant(s)\n";
    for (const std::string& p : r.problems) std::cout << "  " << p << "\n";
    return r.problems.empty() ? 0 : 1;
}
