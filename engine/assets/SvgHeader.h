#pragma once
#include <string>
#include <string_view>

#include "engine/core/Vec2.h"

namespace sv {

// Reads the size an SVG document declares on its root element, without rendering it.
class SvgHeader {
public:
    // Finds the root <svg> element of `text` and sets `pixelSize` (SVG pixels) from its width
    // and height, or its viewBox where those are missing or relative. False with `problem`
    // set for a document that is not SVG, is cut short or declares no usable size.
    static bool ReadSize(std::string_view text, Vec2& pixelSize, std::string& problem);
};

}  // namespace sv
