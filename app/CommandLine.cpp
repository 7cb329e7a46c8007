/*
 * Turns the program's arguments into one CommandLine value: an action, the run options and, on
 * failure, a message. Parse walks argv once from left to right; an option sets its field and,
 * where it takes a value, moves the loop index past what it consumed. Values that are numbers or
 * sizes go through strict helpers that accept a text only when the whole of it converts. The first
 * bad option ends the walk, and so do --help and --version. Nothing is printed or opened here; the
 * caller acts on the result.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace sv {

namespace {

// Converts with strtod, which needs a terminated string, hence the copy of the view. The result
// counts only if strtod stopped at the terminator, so "10s" is refused although 10 was read. The
// out value may be overwritten even when this returns false.
bool Number(std::string_view text, double& out) {
    const std::string s(text);
    if (s.empty()) return false;
    char* end = nullptr;
    // strtod leaves errno alone on success, so an old error has to be cleared or it would make a
    // good number look out of range.
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    // The finite check is needed because strtod also accepts words such as "inf" and "nan" without
    // reporting an error.
    return end && *end == '\0' && errno == 0 && std::isfinite(out);
}

bool WholeNumber(std::string_view text, unsigned long long& out) {
    const std::string s(text);
    // strtoull accepts a minus sign and wraps the value, so "-1" would otherwise become the
    // largest unsigned number.
    if (s.empty() || s[0] == '-' || s[0] == '+') return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoull(s.c_str(), &end, 10);
    return end && *end == '\0' && errno == 0;
}

// Splits at the first x of either case: "1280x720" has it at index 4, giving "1280" and "720". A
// missing side is an empty text, which WholeNumber refuses, and "1x2x3" fails because "2x3" is not
// a number.
bool Size(std::string_view text, int& w, int& h) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    unsigned long long a = 0, b = 0;
    if (!WholeNumber(text.substr(0, x), a) || !WholeNumber(text.substr(x + 1), b)) return false;
    // Both sides must lie in 1 to 16384, which also makes the casts to int lossless. Since w and h
    // are written only after this test, a refused size leaves the caller's values as they were.
    if (a < 1 || b < 1 || a > 16384 || b > 16384) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

}  // namespace

// The defaults named in this text are written out by hand, so a default changed elsewhere has to
// be changed here too.
const char* CommandLine::Usage() {
    return "Usage: sirenville [options]\n"
           "\n"
           "What to play:\n"
           "  --scene NAME        start in the scene NAME of the project's scene table\n"
           "  --scene-file PATH   start in any scene file (an assets path or a path on disk)\n"
           "                      (without either: the game's first scene)\n"
           "\n"
           "How to run:\n"
           "  --headless          no window and no sound device: frames of 1/60 s as fast as they go\n"
           "  --frames N          stop after N frames\n"
           "  --seconds S         stop after S seconds of game-loop time\n"
           "                      (a headless run with neither plays its input script out, or 10 s)\n"
           "  --seed N            seed every random draw with N (default 1)\n"
           "  --input FILE        replay an input script (see the README)\n"
           "  --dump-state FILE   at the end, write the game's state as JSON\n"
           "  --screenshot FILE   at the end, write a PNG of what the window shows\n"
           "  --window WxH        window (or headless picture) size in pixels (default 1280x720)\n"
           "  --fullscreen        start in desktop fullscreen (F11 or Alt+Enter switch)\n"
           "  --mute              play no sound\n"
           "  --gpu               draw the window on the graphics card (without one, or headless:\n"
           "                      the software renderer, as by default)\n"
           "  --verbose           also print the game's log lines to stderr as they are written\n"
           "  --ads off|simulated the ads: none at all, or the simulated network (default; our own\n"
           "                      panels, nothing leaves the machine)\n"
           "  --offline           the game sees no network\n"
           "  --online            the game sees a network\n"
           "  --data-dir DIR      keep the settings store and caches in DIR\n"
           "  --assets DIR        the assets folder (default: $SIRENVILLE_ASSETS, ./assets or the\n"
           "                      source tree's)\n"
           "\n"
           "Content:\n"
           "  --check [FILES]     check the project and its scenes (or the given scene and prefab\n"
           "                      files), print every problem; exit status 1 when there is any\n"
           "\n"
           "  --help              show this help\n"
           "  --version           show the version\n"
           "\n"
           "Exit status: 0 done, 1 the run failed (no window, a missing scene, an output that cannot\n"
           "be written), 2 a bad option or input script.\n";
}

CommandLine CommandLine::Parse(int argc, const char* const* argv) {
    CommandLine cl;
    // Returns a copy of cl, so a caller can write "return fail(...)" in one step. Options read
    // before the bad one stay set in that copy; the Error action is what tells the caller not to
    // use them.
    auto fail = [&](std::string message) {
        cl.action_ = Action::Error;
        cl.error_ = std::move(message);
        return cl;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        const bool hasValue = i + 1 < argc;
        // An empty value is refused: an empty path or name would otherwise read as "not
        // given" and the run would quietly do less than asked.
        auto text = [&](std::string& out) {
            // On refusal neither the index nor the target changes. On success the index moves onto
            // the value, and the loop's own increment then steps past it.
            if (!hasValue || argv[i + 1][0] == '\0') return false;
            out = argv[++i];
            return true;
        };
        RunOptions& r = cl.run_;
        if (a == "--help" || a == "-h") {
            // Returning at once leaves later arguments unread: "--help --bogus" shows the help,
            // while "--bogus --help" is an error.
            cl.action_ = Action::Help;
            return cl;
        } else if (a == "--version") {
            cl.action_ = Action::Version;
            return cl;
        } else if (a == "--headless") {
            r.headless = true;
        } else if (a == "--fullscreen") {
            r.fullscreen = true;
        } else if (a == "--mute") {
            r.mute = true;
        } else if (a == "--gpu") {
            r.gpu = true;
        } else if (a == "--verbose") {
            r.verbose = true;
        } else if (a == "--ads") {
            // With no argument left the view is empty, matches neither word and ends in the same
            // error as a wrong word.
            const std::string_view v = hasValue ? std::string_view(argv[i + 1]) : std::string_view();
            if (v == "off")
                cl.ads_ = AdNetwork::Off;
            else if (v == "simulated")
                cl.ads_ = AdNetwork::Simulated;
            else
                return fail("option --ads needs off or simulated");
            ++i;
        } else if (a == "--offline") {
            // The field starts out unset when neither option is given, which leaves reachability
            // unforced; with both, the later one wins.
            r.online = false;
        } else if (a == "--online") {
            r.online = true;
        } else if (a == "--scene") {
            if (!text(r.scene)) return fail("option --scene needs a scene name (not empty)");
        } else if (a == "--scene-file") {
            if (!text(r.sceneFile)) return fail("option --scene-file needs a file (not empty)");
        } else if (a == "--input") {
            if (!text(r.inputFile)) return fail("option --input needs a file (not empty)");
        } else if (a == "--dump-state") {
            if (!text(r.dumpState)) return fail("option --dump-state needs a file (not empty)");
        } else if (a == "--screenshot") {
            if (!text(r.screenshot)) return fail("option --screenshot needs a file (not empty)");
        } else if (a == "--data-dir") {
            if (!text(r.dataDir)) return fail("option --data-dir needs a folder (not empty)");
        } else if (a == "--assets") {
            if (!text(cl.assetsRoot_)) return fail("option --assets needs a folder (not empty)");
        } else if (a == "--frames") {
            unsigned long long n = 0;
            // The limit of 1000000000 keeps the cast below within range even where long has 32
            // bits. Zero is accepted.
            if (!hasValue || !WholeNumber(argv[i + 1], n) || n > 1000000000ull)
                return fail("option --frames needs a whole number of frames");
            r.frames = static_cast<long>(n);
            ++i;
        } else if (a == "--seconds") {
            double s = 0;
            if (!hasValue || !Number(argv[i + 1], s) || s < 0)
                return fail("option --seconds needs a number >= 0");
            r.seconds = s;
            ++i;
        } else if (a == "--seed") {
            unsigned long long n = 0;
            if (!hasValue || !WholeNumber(argv[i + 1], n)) return fail("option --seed needs a whole number");
            r.seed = n;
            ++i;
        } else if (a == "--window") {
            // Size writes straight into the run options, which works because it touches them only
            // when the whole value is valid.
            if (!hasValue || !Size(argv[i + 1], r.width, r.height))
                return fail("option --window needs a size WxH, e.g. 1280x720");
            ++i;
        } else if (a == "--check") {
            // Parsing goes on after the file list, so options such as --assets may follow it, and
            // a later bad option still replaces this action with Error.
            cl.action_ = Action::Check;
            // Takes arguments up to the next one starting with "--": in "--check a.json b.json
            // --assets dir" the list gets two files and --assets is parsed as usual. With no files
            // the list stays empty.
            while (i + 1 < argc && std::string_view(argv[i + 1]).substr(0, 2) != "--")
                cl.checkFiles_.push_back(argv[++i]);
        } else {
            return fail("unknown option " + std::string(a) + " (see --help)");
        }
    }
    // Checked after the loop so that the order of the two options does not matter.
    if (!cl.run_.scene.empty() && !cl.run_.sceneFile.empty())
        return fail("options --scene and --scene-file cannot be used together");
    return cl;
}

}  // namespace sv
