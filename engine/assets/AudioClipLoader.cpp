/*
 * Turns a WAV or Ogg file into an AudioClip and registers itself for that asset kind during static
 * initialisation. Load reads the file and hands the bytes to FromBytes, which can also be called
 * directly on bytes already in memory.
 */
#include "engine/assets/AudioClipLoader.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/FileReader.h"
#include "engine/assets/OggDecoder.h"
#include "engine/assets/WavDecoder.h"

namespace sv {

namespace {
// The value is never read; initialising it is what runs the registration.
const bool registered [[maybe_unused]] =
    AssetDatabase::RegisterLoader(AssetKind::AudioClip, &AudioClipLoader::Load);
}

std::shared_ptr<const Asset> AudioClipLoader::Load(const std::string& path, const std::string& fullPath,
                                                   std::vector<std::string>& problems) {
    std::string bytes;
    std::string problem;
    if (!FileReader::ReadAll(fullPath, bytes, problem)) return problems.push_back(problem), nullptr;
    return FromBytes(path, bytes, problems);
}

std::shared_ptr<const AudioClip> AudioClipLoader::FromBytes(const std::string& path, std::string_view bytes,
                                                            std::vector<std::string>& problems) {
    int rate = 0, channels = 0;
    std::vector<float> samples;
    std::string problem;
    // The content decides, not the extension: a renamed file still plays or fails clearly.
    bool ok = false;
    // Taking four characters from a shorter view just yields what is there, so tiny or empty input
    // falls through to the messages below.
    if (bytes.substr(0, 4) == "RIFF")
        ok = WavDecoder::Decode(bytes, rate, channels, samples, problem);
    else if (bytes.substr(0, 4) == "OggS")
        ok = OggDecoder::Decode(bytes, rate, channels, samples, problem);
    else
        problem = bytes.empty() ? "empty file" : "not a WAV or OGG file";
    // Whatever the decoder wrote to rate, channels or samples is dropped on failure.
    if (!ok) return problems.push_back(problem), nullptr;
    return std::make_shared<AudioClip>(path, rate, channels, std::move(samples));
}

}  // namespace sv
