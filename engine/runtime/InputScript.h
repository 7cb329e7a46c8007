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
//   <seconds> finger <n> down|move|up <x> <y> [screen]   finger n (0 to 9)
//   <seconds> cancel <n>                        the system takes finger n away (it must be down)
//   <seconds> click <object name>               clicks that UI button through the event system
//   <seconds> call <object name> <method> [arg] calls a method by name (int, float, bool or text)
//   <seconds> key <name>                        a key (for example "escape")
//   <seconds> dump <file>                       writes the state dump there
//   <seconds> screenshot <file>                 writes a PNG of the picture there
// Names with spaces are written in double quotes; '#' starts a comment. Times are game-loop
// seconds from the start of the run and never go back.
class InputScript {
public:
    static constexpr int kFingers = 10;  // fingers 0 to 9

    enum class Kind { Down, Move, Up, Cancel, Click, Call, Key, Dump, Screenshot };
    struct Event {
        double time = 0.0;
        Kind kind = Kind::Down;
        int finger = 0;                 // Down, Move, Up, Cancel
        Vec2 point;                     // Down, Move, Up
        bool screen = false;            // point in pixels rather than world units
        std::string object;             // Click, Call
        std::string file;               // Dump, Screenshot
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
    // The file or name the script was parsed from.
    const std::string& source() const { return source_; }
    // False with `error` ("<source>:<line>: <problem>") when a dump or screenshot names a
    // folder that does not exist; the files themselves are not touched.
    bool CheckOutputFolders(std::string& error) const;

    // The events due by `time` that have not been handed out yet, in order.
    std::vector<Event> TakeDue(double time);
    bool finished() const { return next_ >= events_.size(); }
    // Time of the last event (0 for an empty script).
    double endTime() const { return events_.empty() ? 0.0 : events_.back().time; }

private:
    std::vector<Event> events_;
    std::string source_;
    size_t next_ = 0;
};

}  // namespace sv
