#pragma once
#include <string>
#include <vector>

#include "engine/runtime/RunOptions.h"
#include "engine/runtime/RunServices.h"

namespace sv {

// The game's command line: what to run and how (see Usage()).
class CommandLine {
public:
    enum class Action { Run, Help, Version, Check, Error };

    // Reads argv; on a bad option the action is Error and error() names it.
    static CommandLine Parse(int argc, const char* const* argv);
    // The text --help prints.
    static const char* Usage();

    Action action() const { return action_; }
    const RunOptions& run() const { return run_; }
    const std::string& error() const { return error_; }
    // --assets DIR ("" when not given).
    const std::string& assetsRoot() const { return assetsRoot_; }
    // --ads NETWORK (simulated unless given).
    AdNetwork ads() const { return ads_; }
    // The files given to --check.
    const std::vector<std::string>& checkFiles() const { return checkFiles_; }

private:
    Action action_ = Action::Run;
    RunOptions run_;
    std::string error_;
    std::string assetsRoot_;
    AdNetwork ads_ = AdNetwork::Simulated;
    std::vector<std::string> checkFiles_;
};

}  // namespace sv
