// The game's entry point: reads the command line, then checks content or runs the game.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DesktopProgram.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentCheck.h"

namespace {

// Prints the problems to stdout and the summary to stderr, so redirected output holds just the
// problem lines. The result is the process's exit status.
int RunCheck(const std::string& assetsRoot, const std::vector<std::string>& files) {
    sv::ContentCheck check(assetsRoot);
    const std::vector<std::string> problems = check.Run(files);
    for (const std::string& p : problems) std::printf("%s\n", p.c_str());
    // The count of checked files is read after Run has done its work, so this line has to stay
    // below that call.
    std::fprintf(stderr, "sirenville: checked project.json and %zu file(s): %zu problem(s)\n",
                 check.checked().size(), problems.size());
    return problems.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const sv::CommandLine cl = sv::CommandLine::Parse(argc, argv);
    // The runtime's asset database reads the same folder.
    if (!cl.assetsRoot().empty()) setenv("SIRENVILLE_ASSETS", cl.assetsRoot().c_str(), 1);
    // Every case but Run returns from main; Run breaks out to the call below, whose result becomes
    // the exit status.
    switch (cl.action()) {
        case sv::CommandLine::Action::Error:
            std::fprintf(stderr, "sirenville: %s\n", cl.error().c_str());
            // The same status as DesktopProgram::kBadInput, so a bad option and a bad input script
            // look alike to a calling shell.
            return 2;
        case sv::CommandLine::Action::Help:
            std::fputs(sv::CommandLine::Usage(), stdout);
            return 0;
        case sv::CommandLine::Action::Version:
            std::printf("sirenville %s\n", SV_VERSION);
            return 0;
        case sv::CommandLine::Action::Check:
            return RunCheck(cl.assetsRoot().empty() ? sv::AssetDatabase::DefaultRoot() : cl.assetsRoot(),
                            cl.checkFiles());
        case sv::CommandLine::Action::Run:
            break;
    }
    return sv::DesktopProgram::Run(cl.run(), cl.ads());
}
