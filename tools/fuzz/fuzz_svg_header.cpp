// The header of an SVG sprite: what gives its size in pixels.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/assets/SvgHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sv::Vec2 pixels;
    std::string problem;
    sv::SvgHeader::ReadSize(std::string_view(reinterpret_cast<const char*>(data), size), pixels, problem);
    return 0;
}
