#include "engine/assets/FileReader.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace sv {

bool FileReader::ReadAll(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    out.clear();
    if (size > 0) out.reserve(static_cast<size_t>(size));
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool FileReader::IsFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace sv
