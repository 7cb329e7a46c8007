#pragma once
#include <cstddef>
#include <string>

namespace sv {

// Whole-file reads for content loaders. Only regular files are read, and none larger than a
// limit, so that a folder, a device or a runaway file given as content fails with a message
// instead of reading for ever.
class FileReader {
public:
    // The largest file a loader reads, in bytes (64 MiB).
    static constexpr size_t kMaxBytes = size_t{64} << 20;

    // Reads the file at `path` into `out` (bytes as they are); false when it cannot be read.
    static bool ReadAll(const std::string& path, std::string& out);
    // The same; on failure `problem` says why: "file not found", "not a regular file",
    // "file too large (N bytes, at most M)" or "cannot read the file".
    static bool ReadAll(const std::string& path, std::string& out, std::string& problem,
                        size_t maxBytes = kMaxBytes);
    // True when `path` names an existing regular file.
    static bool IsFile(const std::string& path);
    // True when `path` names anything that exists (a file, a folder, a device...).
    static bool Exists(const std::string& path);
};

}  // namespace sv
