/*
 * Builds the cairo surfaces that the media layer draws on or from, and paints colours and bitmaps
 * through a context. paintBitmap sets the matrix and clip, then leaves the resampling to
 * paintResampled; both it and fill restore the context's state, while setSourceArgb and
 * paintResampled leave their source set.
 */
#include "media/surface.h"

#include <cmath>
#include <cstring>

namespace media::detail {

Surface shareSurface(cairo_surface_t* s) { return Surface(cairo_surface_reference(s)); }

// On failure this returns cairo's error surface, not null, so callers must check its status.
Surface newBitmap(int w, int h) {
  Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
  if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return s;
  std::memset(cairo_image_surface_get_data(s.get()), 0,
              static_cast<size_t>(cairo_image_surface_get_stride(s.get())) * static_cast<size_t>(h));
  // Tells cairo that the pixels were written behind its back.
  cairo_surface_mark_dirty(s.get());
  return s;
}

Surface wrapImageForReading(const rt::Image& image) {
  // Negative sizes go first, since the cast to size_t would turn them into huge counts.
  if (image.width < 0 || image.height < 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) {
    return nullptr;
  }
  // cairo takes a mutable pointer for every surface; a source surface is only read.
  auto* data = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(image.pixels.data()));
  Surface s(cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, image.width,
                                                image.height, image.width * 4));
  if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  return s;
}

Surface wrapImage(rt::Image& image) { return wrapImageForReading(image); }

cairo_matrix_t toCairo(const rt::Matrix& m) {
  cairo_matrix_t c;
  cairo_matrix_init(&c, m.a, m.b, m.c, m.d, m.tx, m.ty);
  return c;
}

bool drawable(const rt::Matrix& m) {
  for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) {
    if (!std::isfinite(v)) return false;
  }
  // A uniform scale of 1e-5 passes (determinant 1e-10), while 1e-7 is refused (1e-14).
  return std::abs(m.determinant()) > 1e-12;
}

void setSourceArgb(cairo_t* cr, uint32_t argb, double alpha) {
  const auto channel = [argb](int shift) { return ((argb >> shift) & 0xFF) / 255.0; };
  // Colours stay unpremultiplied here: 0x80FF0000 at alpha 0.5 gives red 1 and alpha about 0.25.
  cairo_set_source_rgba(cr, channel(16), channel(8), channel(0), channel(24) * alpha);
}

void paintBitmap(cairo_t* cr, cairo_surface_t* bitmap, const rt::Matrix& toDevice,
                 const cairo_matrix_t& toBitmap, const rt::Rect& area, double alpha) {
  cairo_save(cr);
  const cairo_matrix_t m = toCairo(toDevice);
  cairo_set_matrix(cr, &m);
  cairo_rectangle(cr, area.x0, area.y0, area.width(), area.height());
  cairo_clip(cr);
  paintResampled(cr, bitmap, toBitmap, alpha);
  cairo_restore(cr);
}

void paintResampled(cairo_t* cr, cairo_surface_t* bitmap, const cairo_matrix_t& toBitmap,
                    double alpha) {
  cairo_set_source_surface(cr, bitmap, 0, 0);
  cairo_pattern_t* source = cairo_get_source(cr);
  cairo_pattern_set_matrix(source, &toBitmap);
  cairo_pattern_set_filter(source, CAIRO_FILTER_GOOD);
  // Padding makes the source endless, so the paint fills the whole clip; callers must clip first.
  cairo_pattern_set_extend(source, CAIRO_EXTEND_PAD);
  cairo_paint_with_alpha(cr, alpha);
}

void fill(cairo_t* cr, uint32_t argb) {
  cairo_save(cr);
  // SOURCE overwrites instead of blending, so a transparent colour clears; an existing clip still
  // limits it.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  setSourceArgb(cr, argb);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace media::detail
