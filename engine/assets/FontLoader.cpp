/*
 * Registers the font loader with the AssetDatabase at static initialisation and accepts a file by
 * its first four bytes alone, leaving the rest unparsed.
 */
#include "engine/assets/FontLoader.h"

#include <fstream>

#include "engine/assets/AssetDatabase.h"

namespace sv {

namespace {
const bool registered [[maybe_unused]] = AssetDatabase::RegisterLoader(AssetKind::Font, &FontLoader::Load);
}

std::shared_ptr<const Asset> FontLoader::Load(const std::string& path, const std::string& fullPath,
                                              std::vector<std::string>& problems) {
    std::ifstream in(fullPath, std::ios::binary);
    char magic[4] = {};
    if (!in.read(magic, 4)) return problems.push_back("not a font file (too short)"), nullptr;
    const std::string_view m(magic, 4);
    // The first tag needs its explicit length: it starts with a zero byte, so a plain literal
    // would compare as empty.
    const bool ok = m == std::string_view("\x00\x01\x00\x00", 4) || m == "OTTO" || m == "true" || m == "ttcf";
    if (!ok) return problems.push_back("not a TrueType or OpenType font"), nullptr;
    return std::make_shared<FontAsset>(path, fullPath);
}

}  // namespace sv
