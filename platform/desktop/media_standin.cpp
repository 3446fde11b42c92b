// Stands in for the media layer until it is part of the build: the screen is filled with the
// background, pictures do not decode, bitmaps are blank and nothing encodes. Compiled only while
// there is no pn_media target.
#include <cairo.h>

#include "media/picture.h"
#include "media/renderer.h"

namespace media {
namespace {
void fill(cairo_t* cr, uint32_t argb) {
  const auto channel = [argb](int shift) { return ((argb >> shift) & 0xFF) / 255.0; };
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr, channel(16), channel(8), channel(0), channel(24));
  cairo_paint(cr);
}
}  // namespace

void drawStage(cairo_surface_t* target, const rt::Stage&, uint32_t backgroundArgb) {
  cairo_t* cr = cairo_create(target);
  fill(cr, backgroundArgb);
  cairo_destroy(cr);
}

rt::Image drawToImage(const rt::DisplayObject&, int w, int h, uint32_t backgroundArgb) {
  return {w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, backgroundArgb)};
}

std::shared_ptr<const rt::Image> decodePng(const std::vector<uint8_t>&) { return nullptr; }

std::vector<uint8_t> encodeJpeg(const rt::Image&, int) { return {}; }

}  // namespace media
