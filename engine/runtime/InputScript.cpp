#include "engine/runtime/InputScript.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace sv {

namespace {

// Splits a line into words; double quotes group words with spaces. Returns false on an
// unterminated quote.
bool Split(std::string_view line, std::vector<std::string>& words) {
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size() || line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            const size_t end = line.find('"', i + 1);
            if (end == std::string_view::npos) return false;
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

bool Number(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && errno == 0 && std::isfinite(out);
}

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
    int lineNo = 0;
    double lastTime = 0.0;
    size_t pos = 0;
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
        if (e.time < lastTime)
            return fail("time goes back (" + w[0] + " after " + std::to_string(lastTime) + ")");
        lastTime = e.time;
        if (w.size() < 2) return fail("expected an event after the time");
        const std::string& verb = w[1];
        if (verb == "down" || verb == "move" || verb == "up") {
            e.kind = verb == "down" ? Kind::Down : verb == "move" ? Kind::Move : Kind::Up;
            double x, y;
            if (w.size() < 4 || !Number(w[2], x) || !Number(w[3], y)) return fail(verb + " needs <x> <y>");
            e.point = {static_cast<float>(x), static_cast<float>(y)};
            if (w.size() == 5 && w[4] == "screen")
                e.screen = true;
            else if (w.size() > 4)
                return fail("unexpected \"" + w[4] + "\" (only \"screen\" may follow the point)");
        } else if (verb == "click") {
            e.kind = Kind::Click;
            if (w.size() != 3) return fail("click needs one object name");
            e.object = w[2];
        } else if (verb == "call") {
            e.kind = Kind::Call;
            if (w.size() < 4 || w.size() > 5) return fail("call needs <object name> <method> [argument]");
            e.object = w[2];
            e.name = w[3];
            if (w.size() == 5) e.argument = Argument(w[4]);
        } else if (verb == "key") {
            e.kind = Kind::Key;
            if (w.size() != 3) return fail("key needs one key name");
            e.name = w[2];
        } else {
            return fail("unknown event \"" + verb + "\" (down, move, up, click, call, key)");
        }
        script.events_.push_back(std::move(e));
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), path, error);
}

std::vector<InputScript::Event> InputScript::TakeDue(double time) {
    std::vector<Event> out;
    // A microsecond of slack: times are written in decimal, the loop sums 1/60 s steps.
    while (next_ < events_.size() && events_[next_].time <= time + 1e-6) out.push_back(events_[next_++]);
    return out;
}

}  // namespace sv
