#pragma once
#include <string>

namespace sv {

// Whole-file reads for content loaders.
class FileReader {
public:
    // Reads the file at `path` into `out` (bytes as they are); false when it cannot be opened.
    static bool ReadAll(const std::string& path, std::string& out);
    // True when `path` names an existing regular file.
    static bool IsFile(const std::string& path);
};

}  // namespace sv
