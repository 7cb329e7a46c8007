#include "engine/assets/FileReader.h"

#include <filesystem>
#include <fstream>

namespace sv {

namespace fs = std::filesystem;

bool FileReader::ReadAll(const std::string& path, std::string& out) {
    std::string problem;
    return ReadAll(path, out, problem);
}

bool FileReader::ReadAll(const std::string& path, std::string& out, std::string& problem, size_t maxBytes) {
    out.clear();
    // Asked before opening: opening a FIFO blocks, and a directory or /dev/zero "opens" and
    // then reads without end.
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status)) return problem = "file not found", false;
    if (!fs::is_regular_file(status)) return problem = "not a regular file", false;
    const uintmax_t size = fs::file_size(path, ec);
    if (ec) return problem = "cannot read the file", false;
    if (size > maxBytes)
        return problem = "file too large (" + std::to_string(size) + " bytes, at most " +
                         std::to_string(maxBytes) + ")",
               false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return problem = "cannot read the file", false;
    out.resize(static_cast<size_t>(size));
    in.read(out.data(), static_cast<std::streamsize>(size));
    out.resize(static_cast<size_t>(in.gcount()));
    // A file that grew between the size check and the read is taken as it was measured.
    if (in.bad()) return out.clear(), problem = "cannot read the file", false;
    return true;
}

bool FileReader::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool FileReader::IsFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace sv
