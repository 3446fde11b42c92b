// PNG pictures and JPEG encoding.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display.h"

namespace media {

// Decodes PNG bytes into premultiplied ARGB32 (opaque pictures get alpha 255); null with `error`
// (when given) set when they are not a readable PNG.
std::shared_ptr<const rt::Image> decodePng(const std::vector<uint8_t>& bytes,
                                           std::string* error = nullptr);
// PNG bytes of the image (straight RGBA, as PNG keeps it); empty when the image is malformed.
std::vector<uint8_t> encodePng(const rt::Image& image);
// JPEG at the given quality (clamped to 1..100), 4:4:4, composited on white where the image is
// translucent; empty when the image is empty or malformed.
std::vector<uint8_t> encodeJpeg(const rt::Image& image, int quality);

}  // namespace media
