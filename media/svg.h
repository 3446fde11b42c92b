// SVG artwork: parsed once with librsvg, rasterised once per device form (scale and rotation) and
// cached with the pictures (renderer.h); its hit test is shape-precise.
//
// Its own coordinates are the document's user units: those of its viewBox when it has one, else
// pixels from the document origin. bounds() is the viewBox, or 0, 0 to width, height. A document
// with neither a viewBox nor an absolute width and height is refused. References to outside files
// are not followed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display.h"

namespace media {

// Parses SVG bytes; null with `error` (when given) set when librsvg rejects them or the document
// has no size. `source` names it for inspection (Artwork::source()).
std::shared_ptr<const rt::Artwork> loadSvg(const std::vector<uint8_t>& bytes, std::string source,
                                           std::string* error);

}  // namespace media
