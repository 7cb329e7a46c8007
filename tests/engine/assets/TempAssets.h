#pragma once
#include <string>
#include <string_view>

#include "engine/assets/ProjectSettings.h"

namespace sv {

// A fresh assets folder under the system's temp folder for one test, removed afterwards.
class TempAssets {
public:
    TempAssets();
    ~TempAssets();
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    const std::string& root() const { return root_; }
    // Writes `bytes` to root/path (making folders); returns the full path.
    std::string Write(const std::string& path, std::string_view bytes) const;
    // Copies a file from tests/fixtures/ to root/path; returns the bytes copied.
    std::string CopyFixture(const std::string& fixture, const std::string& path) const;

    // A small SVG of `width` x `height` pixels.
    static std::string Svg(int width, int height);
    // Project settings for tests: tags Untagged, Ground, Character; physics layers Default,
    // InteractableObject; no scenes.
    static ProjectSettings TestProject();
    // Bytes of a file under tests/fixtures/.
    static std::string Fixture(const std::string& fixture);

private:
    std::string root_;
};

}  // namespace sv
