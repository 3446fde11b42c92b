// SVG artwork: parsed once with librsvg, rasterised once per scale and cached; its hit test is
// shape-precise.
//
// Its own coordinates are the document's user units: those of its viewBox when it has one, else
// pixels from the document origin. bounds() is the viewBox, or 0, 0 to width, height. A document
// with neither a viewBox nor an absolute width and height is refused. References to outside files
// are not followed.
#pragma once

#include <cstddef>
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

// The bitmaps that SVG artwork draws from, shared by all artwork: one per artwork and step of 1/32
// in device scale, rasterised at the exact scale that asked for it and resampled for the others
// of its step (a scale that holds for two draws in a row is rasterised anew). Bitmaps mapped one
// to one onto the device land on whole pixels. Beyond the limit the least recently used go
// first; a bitmap that would exceed 4096 px a side or half the limit is not made, and the
// document is drawn as vectors instead.
struct SvgCacheStats {
  size_t bitmaps = 0;     // held now
  size_t bytes = 0;       // held now
  uint64_t rendered = 0;  // bitmaps rasterised since start
  uint64_t reused = 0;    // draws served from a held bitmap since start
};
SvgCacheStats svgCacheStats();
inline constexpr size_t kDefaultSvgCacheBytes = 64u << 20;
void setSvgCacheLimit(size_t bytes);

}  // namespace media
