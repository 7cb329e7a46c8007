/*
 * Builds problem lines and drops exact repeats, keeping the order in which they were first added.
 */
#include "engine/assets/ProblemList.h"

namespace sv {

void ProblemList::Add(std::string_view file, std::string_view where, std::string_view problem) {
    std::string line;
    line.reserve(file.size() + where.size() + problem.size() + 4);
    line.append(file).append(": ");
    if (!where.empty()) line.append(where).append(": ");
    line.append(problem);
    AddLine(std::move(line));
}

void ProblemList::AddLine(std::string line) {
    if (!seen_.insert(line).second) return;
    lines_.push_back(std::move(line));
}

std::vector<std::string> ProblemList::Take() {
    // Forgets the old lines too, so a reused list can report them again.
    seen_.clear();
    return std::move(lines_);
}

}  // namespace sv
