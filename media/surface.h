// cairo plumbing shared inside the media layer: owning handles, image wrapping, colours.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>

#include "runtime/display.h"

namespace media::detail {

struct SurfaceRelease {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextRelease {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
// One owned reference each.
using Surface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;
using Context = std::unique_ptr<cairo_t, ContextRelease>;

Surface shareSurface(cairo_surface_t* s);  // takes a new reference
// A new, clear ARGB32 surface whose pixels are written once at once. Fresh memory read before it
// is written costs a page fault per page, which in a process with several threads each flush
// every core's address cache: hundreds of milliseconds for one screen-sized layer.
Surface newBitmap(int w, int h);
// A cairo surface over the image's own pixels, no copy; the image must outlive it. Null when the
// pixel count does not match the size or cairo refuses the size.
Surface wrapImage(rt::Image& image);
// The same for reading only: the surface may serve as a source, never as a target.
Surface wrapImageForReading(const rt::Image& image);

cairo_matrix_t toCairo(const rt::Matrix& m);
// Whether cairo can use the matrix: finite and invertible (cairo's error states are sticky).
bool drawable(const rt::Matrix& m);
// Straight ARGB (0xAARRGGBB) as the source, its alpha multiplied by `alpha`.
void setSourceArgb(cairo_t* cr, uint32_t argb, double alpha = 1);
// Paints `area` (own coordinates) of a bitmap under `toDevice`; `toBitmap` maps own coordinates
// to bitmap pixels. Edge pixels extend to the area's border rather than fading into it.
void paintBitmap(cairo_t* cr, cairo_surface_t* bitmap, const rt::Matrix& toDevice,
                 const cairo_matrix_t& toBitmap, const rt::Rect& area, double alpha);
// The same under the context's own matrix and clip.
void paintResampled(cairo_t* cr, cairo_surface_t* bitmap, const cairo_matrix_t& toBitmap,
                    double alpha);
// Replaces every pixel of the target with the colour.
void fill(cairo_t* cr, uint32_t argb);

}  // namespace media::detail
