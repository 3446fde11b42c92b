/*
 * Connects the headless backend to the media layer: decoding and encoding are passed straight on,
 * while both drawing functions go through `paintImage`, which lends a cairo surface to a callback
 * and returns the pixels, or nothing if the size is not positive or cairo reports an error.
 */
#include <cairo.h>

#include "media/picture.h"
#include "media/renderer.h"
#include "platform/headless/render.h"

namespace headless::render {
namespace {

// Runs `paint` on a cairo context over a fresh w x h image, which it then returns.
template <class Paint>
std::optional<rt::Image> paintImage(int w, int h, Paint&& paint) {
  if (w <= 0 || h <= 0) return std::nullopt;
  // The pixels start as zero, fully transparent. Cairo paints directly into this buffer, so it
  // must outlive the surface; rows are w * 4 bytes with no padding.
  rt::Image image{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h)};
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(image.pixels.data()), CAIRO_FORMAT_ARGB32, w, h, w * 4);
  paint(surface);
  // Pending drawing has to reach the buffer before the pixels are used, and the status must be
  // read before the surface is destroyed.
  cairo_surface_flush(surface);
  const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!ok) return std::nullopt;
  return image;
}

void fill(cairo_t* cr, uint32_t argb) {
  const double a = ((argb >> 24) & 0xFF) / 255.0;
  cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                        (argb & 0xFF) / 255.0, a);
  // SOURCE replaces the pixels, alpha included, instead of blending with them. OVER is restored so
  // that the object drawn next blends with the background.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

}  // namespace


std::shared_ptr<const rt::Image> decodePicture(const std::vector<uint8_t>& bytes) {
  return media::decodePng(bytes);
}

std::optional<rt::Image> drawObject(const rt::DisplayObject& object, const rt::Matrix& toDevice,
                                    int w, int h, uint32_t background) {
  return paintImage(w, h, [&](cairo_surface_t* surface) {
    cairo_t* cr = cairo_create(surface);
    fill(cr, background);
    media::draw(cr, object, toDevice);
    cairo_destroy(cr);
  });
}

std::optional<rt::Image> drawStage(const rt::Stage& stage) {
  return paintImage(stage.width(), stage.height(),
                    [&](cairo_surface_t* surface) { media::drawStage(surface, stage); });
}

std::vector<uint8_t> encodeJpeg(const rt::Image& image, int quality) {
  return media::encodeJpeg(image, quality);
}

std::vector<uint8_t> encodePng(const rt::Image& image) { return media::encodePng(image); }

}  // namespace headless::render
