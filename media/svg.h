// SVG artwork: parsed once with librsvg, rasterised once per scale and cached; its hit test is
// shape-precise.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/display.h"

namespace media {

// Parses SVG bytes; null with `error` set when librsvg rejects them.
std::shared_ptr<const rt::Artwork> loadSvg(const std::vector<uint8_t>& bytes, std::string source,
                                           std::string* error);

}  // namespace media
