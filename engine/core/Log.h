#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace sv {

// The runtime's log: plain lines. Lines go to stderr unless muted, and are always kept
// in memory so that tests and the state dump can read every line of a run.
class Log {
public:
    // Writes one line (no trailing newline needed).
    static void Write(std::string_view line);
    // Every line written since the last Clear().
    static const std::vector<std::string>& Lines();
    // Forgets the kept lines.
    static void Clear();
    // True when some kept line equals `line` exactly.
    static bool Contains(std::string_view line);
    // Number of kept lines equal to `line`.
    static int Count(std::string_view line);
    // Turns echoing to stderr on or off (tests turn it off).
    static void SetEcho(bool echo);
};

}  // namespace sv
