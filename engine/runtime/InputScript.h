#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Value.h"
#include "engine/core/Vec2.h"

namespace sv {

// A recorded or hand-written list of input events, one a line:
//   <seconds> down|move|up <x> <y> [screen]     finger 0; world units, or pixels with "screen"
//   <seconds> click <object name>               clicks that UI button through the event system
//   <seconds> call <object name> <method> [arg] calls a method by name (int, float, bool or text)
//   <seconds> key <name>                        a key (for example "escape")
// Names with spaces are written in double quotes; '#' starts a comment. Times are game-loop
// seconds from the start of the run and never go back.
class InputScript {
public:
    enum class Kind { Down, Move, Up, Click, Call, Key };
    struct Event {
        double time = 0.0;
        Kind kind = Kind::Down;
        Vec2 point;                     // Down, Move, Up
        bool screen = false;            // point in pixels rather than world units
        std::string object;             // Click, Call
        std::string name;               // Call: the method; Key: the key
        std::optional<Value> argument;  // Call
        int line = 0;
    };

    // Parses `text`; on failure returns nothing and sets `error` to "<source>:<line>: <problem>".
    static std::optional<InputScript> Parse(std::string_view text, const std::string& source,
                                            std::string& error);
    // Reads and parses a file.
    static std::optional<InputScript> Load(const std::string& path, std::string& error);

    const std::vector<Event>& events() const { return events_; }

    // The events due by `time` that have not been handed out yet, in order.
    std::vector<Event> TakeDue(double time);
    bool finished() const { return next_ >= events_.size(); }
    // Time of the last event (0 for an empty script).
    double endTime() const { return events_.empty() ? 0.0 : events_.back().time; }

private:
    std::vector<Event> events_;
    size_t next_ = 0;
};

}  // namespace sv
