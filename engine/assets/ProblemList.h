#pragma once
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace sv {

// Content problems, each one line "file: path.to.field: problem", in the order found. A
// line already present is not repeated (a prefab used twice reports its own faults once).
class ProblemList {
public:
    // Adds "file: where: problem" (or "file: problem" when `where` is empty).
    void Add(std::string_view file, std::string_view where, std::string_view problem);
    // Adds a line as it is.
    void AddLine(std::string line);
    bool empty() const { return lines_.empty(); }
    size_t size() const { return lines_.size(); }
    const std::vector<std::string>& lines() const { return lines_; }
    // Moves the lines out (the list is empty afterwards).
    std::vector<std::string> Take();

private:
    std::vector<std::string> lines_;
    std::unordered_set<std::string> seen_;
};

}  // namespace sv
