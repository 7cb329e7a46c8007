#pragma once
#include <string>

namespace sv {

// The kinds of asset that scene data can refer to.
enum class AssetKind { Sprite, AudioClip, AnimationClip, AnimatorController, Font, Texture };

// The name of an asset kind as content files and messages write it ("sprite", "audio clip"...).
const char* AssetKindName(AssetKind kind);

// A loaded, shared, immutable piece of content, known by its path under assets/.
class Asset {
public:
    virtual ~Asset() = default;
    virtual AssetKind kind() const = 0;
    const std::string& path() const { return path_; }

protected:
    explicit Asset(std::string path) : path_(std::move(path)) {}

private:
    std::string path_;
};

}  // namespace sv
