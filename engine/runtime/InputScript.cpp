/*
 * Turns the text of an input script into a list of events in time order and hands them out as time
 * passes. Load reads a file and passes its text to Parse, which cuts it into lines, has Split
 * break each into words and builds one event from them. The first bad line rejects the whole
 * script. CheckOutputFolders can then test the output paths. TakeDue walks the list with next_, so
 * it changes the script and gives out each event once.
 */
#include "engine/runtime/InputScript.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/assets/FileReader.h"

namespace sv {

namespace {

// Splits a line into words; double quotes group words with spaces. Returns false on an
// unterminated quote.
bool Split(std::string_view line, std::vector<std::string>& words) {
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        // A '#' ends the line only outside quotes. An unquoted word also stops at one, so `up#x`
        // yields the word `up` and the rest is dropped here on the next turn.
        if (i >= line.size() || line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            const size_t end = line.find('"', i + 1);
            if (end == std::string_view::npos) return false;
            // The quotes themselves are not kept, so later code can't tell a quoted word from a
            // plain one. `""` gives an empty word, which is why callers still test for empty text.
            word = std::string(line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#')
                word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return true;
}

// Accepts a word only if strtod consumes all of it: `1.5` passes, `1.5s` fails. errno is cleared
// first because strtod sets it only on a range error, and the finite test turns away `inf` and
// `nan`, which strtod reads happily. `out` may be overwritten even when this returns false.
bool Number(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && errno == 0 && std::isfinite(out);
}

// A finger number 0..9, as written.
bool Finger(const std::string& s, int& out) {
    // Three characters at most keep the value between -99 and 999, so the cast to int can't lose
    // anything. The 0 to 9 range is checked by the caller.
    if (s.empty() || s.size() > 3) return false;
    char* end = nullptr;
    const long n = std::strtol(s.c_str(), &end, 10);
    if (!end || *end != '\0') return false;
    out = static_cast<int>(n);
    return true;
}

// Reads x and y from words `at` and `at` + 1, with an optional "screen" after them. For `1.0 down
// 3 4 screen`, `at` is 2 and the five words equal `at` + 3, so word 4 is compared with "screen".
// `screen` is left untouched when the word is absent.
bool Point(const std::vector<std::string>& w, size_t at, Vec2& point, bool& screen, std::string& problem,
           const std::string& verb) {
    double x, y;
    if (w.size() < at + 2 || !Number(w[at], x) || !Number(w[at + 1], y)) {
        problem = verb + " needs <x> <y>";
        return false;
    }
    point = {static_cast<float>(x), static_cast<float>(y)};
    if (w.size() == at + 3 && w[at + 2] == "screen") {
        screen = true;
    } else if (w.size() > at + 2) {
        problem = "unexpected \"" + w[at + 2] + "\" (only \"screen\" may follow the point)";
        return false;
    }
    return true;
}

// Picks the type from the spelling, trying the narrowest first: `5` becomes an int, `5.0` stops
// strtol at the dot and becomes a float, and whatever is no number stays text. Quoting does not
// force text, since `"5"` arrives here as 5.
Value Argument(const std::string& s) {
    if (s == "true") return true;
    if (s == "false") return false;
    char* end = nullptr;
    const long i = std::strtol(s.c_str(), &end, 10);
    if (!s.empty() && end && *end == '\0') return static_cast<int>(i);
    double d;
    if (Number(s, d)) return static_cast<float>(d);
    return s;
}

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, const std::string& source,
                                              std::string& error) {
    InputScript script;
    script.source_ = source;
    std::set<int> fingersDown;  // a cancel must name a finger that is down
    int lineNo = 0;
    double lastTime = 0.0;
    size_t pos = 0;
    // The `<=` lets an empty text count as one blank line, and a text ending in a newline get a
    // last blank one. With no newline left, pos becomes size + 1, which ends the loop.
    while (pos <= text.size()) {
        const size_t nl = text.find('\n', pos);
        const std::string_view line =
            text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        auto fail = [&](const std::string& problem) {
            error = source + ":" + std::to_string(lineNo) + ": " + problem;
            return std::nullopt;
        };
        std::vector<std::string> w;
        if (!Split(line, w)) return fail("unterminated quote");
        if (w.empty()) continue;
        Event e;
        e.line = lineNo;
        if (!Number(w[0], e.time) || e.time < 0)
            return fail("expected a time in seconds, got \"" + w[0] + "\"");
        // Equal times are allowed and keep their order in the file. TakeDue relies on times that
        // never fall, as it stops at the first event not yet due.
        if (e.time < lastTime)
            return fail("time goes back (" + w[0] + " after " + std::to_string(lastTime) + ")");
        lastTime = e.time;
        if (w.size() < 2) return fail("expected an event after the time");
        const std::string& verb = w[1];
        // Fills in a touch event and keeps fingersDown in step with it. A `what` other than down
        // or move is taken as up, so callers check the word first. e.finger must be set before the
        // call; the plain verbs leave it at its default of 0.
        auto touch = [&](const std::string& what, size_t at) -> bool {
            e.kind = what == "down" ? Kind::Down : what == "move" ? Kind::Move : Kind::Up;
            std::string problem;
            if (!Point(w, at, e.point, e.screen, problem, what)) {
                error = source + ":" + std::to_string(lineNo) + ": " + problem;
                return false;
            }
            if (e.kind == Kind::Down) fingersDown.insert(e.finger);
            if (e.kind == Kind::Up) fingersDown.erase(e.finger);
            return true;
        };
        // Like touch, this writes `error` itself, so on false the caller returns nothing without
        // going through fail.
        auto finger = [&](size_t at) -> bool {
            if (w.size() <= at || !Finger(w[at], e.finger) || e.finger < 0 || e.finger >= kFingers) {
                error = source + ":" + std::to_string(lineNo) + ": " + verb + " needs a finger 0 to 9" +
                        (w.size() > at ? ", got \"" + w[at] + "\"" : "");
                return false;
            }
            return true;
        };
        if (verb == "down" || verb == "move" || verb == "up") {
            if (!touch(verb, 2)) return std::nullopt;
        } else if (verb == "finger") {
            if (!finger(2)) return std::nullopt;
            if (w.size() < 4 || (w[3] != "down" && w[3] != "move" && w[3] != "up"))
                return fail("finger needs <n> down|move|up <x> <y>");
            if (!touch(w[3], 4)) return std::nullopt;
        } else if (verb == "cancel") {
            if (!finger(2)) return std::nullopt;
            if (w.size() > 3) return fail("cancel needs one finger number");
            e.kind = Kind::Cancel;
            // erase returns how many entries it removed, so 0 means the finger was not down. On
            // success the finger is up again, and a second cancel without a new down fails.
            if (!fingersDown.erase(e.finger))
                return fail("cancel " + w[2] + ": finger " + w[2] + " is not down");
        } else if (verb == "dump" || verb == "screenshot") {
            e.kind = verb == "dump" ? Kind::Dump : Kind::Screenshot;
            if (w.size() != 3 || w[2].empty()) return fail(verb + " needs one file");
            e.file = w[2];
        } else if (verb == "click") {
            e.kind = Kind::Click;
            if (w.size() != 3) return fail("click needs one object name");
            e.object = w[2];
        } else if (verb == "call") {
            e.kind = Kind::Call;
            if (w.size() < 4 || w.size() > 5) return fail("call needs <object name> <method> [argument]");
            e.object = w[2];
            e.name = w[3];
            // With four words the argument stays empty, which keeps a call without an argument
            // distinct from one given an empty text.
            if (w.size() == 5) e.argument = Argument(w[4]);
        } else if (verb == "key") {
            e.kind = Kind::Key;
            if (w.size() != 3) return fail("key needs one key name");
            e.name = w[2];
        } else {
            return fail("unknown event \"" + verb +
                        "\" (down, move, up, finger, cancel, click, call, key, dump, screenshot)");
        }
        script.events_.push_back(std::move(e));
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    // A folder "opens" as an empty stream; it must not pass for an empty script.
    std::string text, problem;
    if (!FileReader::ReadAll(path, text, problem)) {
        error = path + ": cannot be read (" + problem + ")";
        return std::nullopt;
    }
    return Parse(text, path, error);
}

// Stops at the first output whose folder is missing. `out/a.png` needs the folder `out`, while a
// bare `a.png` has an empty parent and passes as the working directory. Passing `ec` makes a
// failed lookup count as a missing folder instead of throwing.
bool InputScript::CheckOutputFolders(std::string& error) const {
    for (const Event& e : events_) {
        if (e.kind != Kind::Dump && e.kind != Kind::Screenshot) continue;
        const std::filesystem::path folder = std::filesystem::path(e.file).parent_path();
        std::error_code ec;
        if (folder.empty() || std::filesystem::is_directory(folder, ec)) continue;
        error = source_ + ":" + std::to_string(e.line) + ": " +
                (e.kind == Kind::Dump ? "dump " : "screenshot ") + e.file + ": no folder " + folder.string();
        return false;
    }
    return true;
}

// Returns copies and moves next_ past them, so a repeated call with the same time gives an empty
// list. With the slack, an event at 0.1 is already due at 0.0999999.
std::vector<InputScript::Event> InputScript::TakeDue(double time) {
    std::vector<Event> out;
    // A microsecond of slack: times are written in decimal, the loop sums 1/60 s steps.
    while (next_ < events_.size() && events_[next_].time <= time + 1e-6) out.push_back(events_[next_++]);
    return out;
}

}  // namespace sv
