/*
 * Tells PNG from SVG by a file's first bytes, not its extension, and makes a TextureAsset holding
 * the pixel size and file path, without decoding an image. Load is registered with the asset
 * database during static initialization. It reads the whole file and hands the bytes to PngSize or
 * SvgHeader::ReadSize; on failure the problem joins the caller's list and the result is null.
 */
#include "engine/assets/TextureLoader.h"

#include <cstdint>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/FileReader.h"
#include "engine/assets/SvgHeader.h"

namespace sv {

namespace {
const bool registered [[maybe_unused]] =
    AssetDatabase::RegisterLoader(AssetKind::Texture, &TextureLoader::Load);

uint32_t BigEndian32(const unsigned char* p) {
    // The top byte is widened first, since shifting it as an int could reach the sign bit.
    return (uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}
}  // namespace

bool TextureLoader::PngSize(std::string_view bytes, Vec2& size, std::string& problem) {
    static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    if (bytes.substr(0, 8) != kSignature) return problem = "not a PNG file", false;
    // The first chunk must be IHDR: length (4), type (4), width (4), height (4).
    if (bytes.size() < 8 + 16) return problem = "truncated PNG file", false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + 8;
    // Counted from the file's start, the type is at 12, the width at 16 and the height at 20; `p`
    // already stands past the 8-byte signature.
    if (std::string_view(bytes.data() + 12, 4) != "IHDR")
        return problem = "damaged PNG file (no IHDR)", false;
    const uint32_t w = BigEndian32(p + 8), h = BigEndian32(p + 12);
    if (w == 0 || h == 0) return problem = "PNG size must be greater than 0", false;
    size = {static_cast<float>(w), static_cast<float>(h)};
    return true;
}

std::shared_ptr<const Asset> TextureLoader::Load(const std::string& path, const std::string& fullPath,
                                                 std::vector<std::string>& problems) {
    std::string bytes;
    std::string problem;
    if (!FileReader::ReadAll(fullPath, bytes, problem)) return problems.push_back(problem), nullptr;
    Vec2 size;
    // A looser test than PngSize's, which goes on to check all eight signature bytes.
    const bool png = bytes.size() >= 4 && bytes.substr(1, 3) == "PNG";
    const size_t start = bytes.find_first_not_of(" \t\r\n");
    const bool markup =
        start != std::string::npos && (bytes[start] == '<' || bytes.compare(start, 3, "\xEF\xBB\xBF") == 0);
    if (!png && !markup) return problems.push_back("not a PNG or SVG file"), nullptr;
    const bool ok = png ? PngSize(bytes, size, problem) : SvgHeader::ReadSize(bytes, size, problem);
    if (!ok) return problems.push_back(problem), nullptr;
    return std::make_shared<TextureAsset>(path, fullPath, size);
}

}  // namespace sv
