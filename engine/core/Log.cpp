/*
 * Keeps every written line in one process-wide list and, while echo is on, copies it to stderr.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace sv {

namespace {
struct LogState {
    std::vector<std::string> lines;
    bool echo = true;
};
LogState& State() {
    // Built on first use, so a static initialiser in another translation unit can already log.
    static LogState s;
    return s;
}
}  // namespace

void Log::Write(std::string_view line) {
    LogState& s = State();
    s.lines.emplace_back(line);
    if (s.echo) {
        // Written by length, because a string_view need not end in a zero.
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
}

const std::vector<std::string>& Log::Lines() {
    return State().lines;
}

void Log::Clear() {
    State().lines.clear();
}

bool Log::Contains(std::string_view line) {
    return Count(line) > 0;
}

int Log::Count(std::string_view line) {
    const auto& lines = State().lines;
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

void Log::SetEcho(bool echo) {
    State().echo = echo;
}

}  // namespace sv
