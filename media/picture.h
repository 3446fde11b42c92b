// PNG pictures and JPEG encoding.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display.h"

namespace media {

// Decodes PNG bytes into premultiplied ARGB32; null when they are not a PNG.
std::shared_ptr<const rt::Image> decodePng(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> encodePng(const rt::Image& image);
// JPEG at the given quality (1..100), 4:4:4, composited on white where the image is translucent.
std::vector<uint8_t> encodeJpeg(const rt::Image& image, int quality);

}  // namespace media
