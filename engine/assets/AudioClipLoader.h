#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AudioClip.h"

namespace sv {

// Loads audio clips from WAV or Ogg Vorbis files, chosen by the file's first bytes.
class AudioClipLoader {
public:
    // The loader registered for AssetKind::AudioClip.
    static std::shared_ptr<const Asset> Load(const std::string& path, const std::string& fullPath,
                                             std::vector<std::string>& problems);
    // Decodes file bytes to a clip known as `path`; null with `problems` filled.
    static std::shared_ptr<const AudioClip> FromBytes(const std::string& path, std::string_view bytes,
                                                      std::vector<std::string>& problems);
};

}  // namespace sv
