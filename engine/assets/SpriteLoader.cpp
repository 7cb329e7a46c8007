/*
 * Turns an SVG file and its optional JSON metadata into a SpriteAsset, or returns null and adds to
 * the caller's problem list. Load does the disk reads and passes both texts to FromText, which
 * takes the size from the SVG and lets the metadata replace the defaults. A failed read or an SVG
 * without a usable size ends the work at once. Metadata problems are gathered across the fields
 * instead, and a single one is enough to refuse the sprite.
 */
#include "engine/assets/SpriteLoader.h"

#include <filesystem>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentJson.h"
#include "engine/assets/FileReader.h"
#include "engine/assets/ProblemList.h"
#include "engine/assets/SvgHeader.h"

namespace sv {

using Json = ContentJson::Json;

namespace {

// The initializer is run for its side effect during static initialization; nothing reads the
// constant itself.
const bool registered [[maybe_unused]] =
    AssetDatabase::RegisterLoader(AssetKind::Sprite, &SpriteLoader::Load);

// Needs exactly `count` numbers. On failure `out` may be partly written, so callers use it only
// after true.
bool ReadFloats(const Json& j, size_t count, float* out) {
    if (!j.is_array() || j.size() != count) return false;
    for (size_t i = 0; i < count; ++i)
        if (!ContentJson::Number(j[i], out[i])) return false;
    return true;
}

}  // namespace

std::shared_ptr<const Asset> SpriteLoader::Load(const std::string& path, const std::string& fullPath,
                                                std::vector<std::string>& problems) {
    std::string svg;
    std::string problem;
    if (!FileReader::ReadAll(fullPath, svg, problem)) return problems.push_back(problem), nullptr;
    std::string metadata;
    const std::string metadataPath = fullPath + ".json";
    // A missing metadata file is no error: the text stays empty and FromText keeps its defaults. A
    // file that exists but can't be read fails the load.
    if (FileReader::IsFile(metadataPath) && !FileReader::ReadAll(metadataPath, metadata))
        return problems.push_back("cannot read its metadata file"), nullptr;
    const std::string label = std::filesystem::path(fullPath).filename().string() + ".json";
    return FromText(path, fullPath, std::move(svg), metadata, label, problems);
}

std::shared_ptr<const SpriteAsset> SpriteLoader::FromText(const std::string& path, const std::string& svgPath,
                                                          std::string svgText,
                                                          const std::string& metadataText,
                                                          const std::string& metadataLabel,
                                                          std::vector<std::string>& out) {
    Vec2 size;
    std::string problem;
    if (!SvgHeader::ReadSize(svgText, size, problem)) return out.push_back(problem), nullptr;

    float pixelsPerUnit = 100.f;
    Vec2 pivot{0.5f, 0.5f};
    SpriteBorders borders;
    if (!metadataText.empty()) {
        ProblemList problems;
        Json j;
        if (!ContentJson::Parse(metadataText, j, problem)) {
            problems.Add(metadataLabel, "", problem);
        } else if (!j.is_object()) {
            problems.Add(metadataLabel, "", ContentJson::Expected("object", j));
        } else {
            ContentJson::CheckKeys(j, {"pixelsPerUnit", "pivot", "borders"}, metadataLabel, "", problems);
            // The negated comparison also rejects NaN, which `<= 0` would let through; worldSize()
            // divides by this value.
            if (j.contains("pixelsPerUnit")) {
                if (!ContentJson::Number(j["pixelsPerUnit"], pixelsPerUnit))
                    problems.Add(metadataLabel, "pixelsPerUnit",
                                 ContentJson::Expected("float", j["pixelsPerUnit"]));
                else if (!(pixelsPerUnit > 0.f))
                    problems.Add(metadataLabel, "pixelsPerUnit", "must be greater than 0");
            }
            float p[2];
            if (j.contains("pivot")) {
                if (!ReadFloats(j["pivot"], 2, p))
                    problems.Add(metadataLabel, "pivot", "expected [x, y] as fractions of the size");
                else
                    pivot = {p[0], p[1]};
            }
            float b[4];
            // Opposite borders may meet but not overlap: on a sprite 100 pixels wide, left 50 and
            // right 50 pass, while 60 and 50 make 110 and are refused.
            if (j.contains("borders")) {
                if (!ReadFloats(j["borders"], 4, b))
                    problems.Add(metadataLabel, "borders",
                                 "expected [left, bottom, right, top] in SVG pixels");
                else if (b[0] < 0 || b[1] < 0 || b[2] < 0 || b[3] < 0)
                    problems.Add(metadataLabel, "borders", "borders may not be negative");
                else if (b[0] + b[2] > size.x || b[1] + b[3] > size.y)
                    problems.Add(metadataLabel, "borders", "borders are larger than the sprite");
                else
                    borders = {b[0], b[1], b[2], b[3]};
            }
        }
        if (!problems.empty()) {
            for (std::string& line : problems.Take()) out.push_back(std::move(line));
            return nullptr;
        }
    }
    // With no metadata, a 200 by 100 pixel SVG becomes 2 by 1 world units, pivoted at its centre.
    return std::make_shared<SpriteAsset>(path, svgPath, size, pixelsPerUnit, pivot, borders,
                                         std::move(svgText));
}

}  // namespace sv
