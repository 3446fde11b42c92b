#include "media/svg.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <mutex>

#include "media/raster_cache.h"
#include "media/renderer.h"
#include "media/surface.h"

namespace media {
namespace {

using detail::Context;
using detail::RasterCache;
using detail::Surface;

constexpr int kScaleSteps = 32;       // device scales fall into steps of 1/32
constexpr int kMaxBitmapSide = 4096;  // beyond this a draw renders the vector directly
constexpr double kMaskMinSide = 256;  // small documents get a finer hit mask
constexpr double kMaskMaxSide = 1024;

struct HandleRelease {
  void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
using Handle = std::unique_ptr<RsvgHandle, HandleRelease>;

std::atomic<uint64_t> nextSerial{1};

int32_t quantise(double scale) {
  const long steps = std::lround(std::min(scale * kScaleSteps, double{INT32_MAX}));
  return static_cast<int32_t>(std::max(1L, steps));
}

class SvgArtwork final : public CairoArtwork {
 public:
  SvgArtwork(Handle handle, rt::Rect bounds, std::string source)
      : handle_(std::move(handle)), bounds_(bounds), source_(std::move(source)) {}
  ~SvgArtwork() override { RasterCache::shared().forget(serial_); }

  rt::Rect bounds() const override { return bounds_; }
  const std::string& source() const override { return source_; }

  bool contains(rt::Point p) const override {
    if (!bounds_.contains(p)) return false;
    std::call_once(maskOnce_, [this] { makeMask(); });
    if (!mask_) return false;
    const int w = cairo_image_surface_get_width(mask_.get());
    const int h = cairo_image_surface_get_height(mask_.get());
    const int u = std::clamp(static_cast<int>((p.x - bounds_.x0) * maskScale_), 0, w - 1);
    const int v = std::clamp(static_cast<int>((p.y - bounds_.y0) * maskScale_), 0, h - 1);
    const unsigned char* row =
        cairo_image_surface_get_data(mask_.get()) +
        static_cast<ptrdiff_t>(v) * cairo_image_surface_get_stride(mask_.get());
    return row[u] > 0;
  }

  // Draws from the bitmap of the matrix's scale step. A step's bitmap is rasterised at the exact
  // scale that first needed it and serves nearby scales by resampling; a scale that holds for two
  // draws in a row gets a bitmap of its own, so a still scene draws pixel for pixel.
  void draw(cairo_t* cr, const rt::Matrix& m, double alpha) const override {
    // A rotated or sheared matrix rasterises at the lengths of its axes and resamples.
    const double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    const double w = std::ceil(bounds_.width() * sx), h = std::ceil(bounds_.height() * sy);
    RasterCache& cache = RasterCache::shared();
    if (w > kMaxBitmapSide || h > kMaxBitmapSide || w * h * 4 > cache.limit() / 2.0) {
      drawVector(cr, m, alpha);
      return;
    }
    const detail::RasterKey key{serial_, quantise(sx), quantise(sy)};
    detail::Raster raster = cache.find(key, sx, sy, scaleHolds(sx, sy));
    if (!raster.bitmap) {
      raster = {rasterise(CAIRO_FORMAT_ARGB32, sx, sy), sx, sy};
      if (!raster.bitmap) return;
      cache.insert(key, raster);
    }
    const double kx = raster.scaleX, ky = raster.scaleY;
    cairo_matrix_t toBitmap;
    cairo_matrix_init(&toBitmap, kx, 0, 0, ky, -kx * bounds_.x0, -ky * bounds_.y0);
    detail::paintBitmap(cr, raster.bitmap.get(), snapToPixels(m, kx, ky), toBitmap, bounds_, alpha);
  }

 private:
  // Whether the previous draw of this artwork was at the same scale; records this one.
  bool scaleHolds(double sx, double sy) const {
    const std::lock_guard lock(lastScaleMutex_);
    const bool holds = lastScaleX_ == sx && lastScaleY_ == sy;
    lastScaleX_ = sx;
    lastScaleY_ = sy;
    return holds;
  }

  // When bitmap pixels map one to one onto device pixels, moves the bitmap by under half a pixel
  // onto whole pixels: it then copies without resampling, sharp and fast.
  rt::Matrix snapToPixels(rt::Matrix m, double kx, double ky) const {
    if (m.b != 0 || m.c != 0 || std::abs(m.a) != kx || std::abs(m.d) != ky) return m;
    const double ox = m.a * bounds_.x0 + m.tx, oy = m.d * bounds_.y0 + m.ty;
    m.tx += std::round(ox) - ox;
    m.ty += std::round(oy) - oy;
    return m;
  }

  // Renders the document in its own coordinates under the context's matrix.
  void render(cairo_t* cr) const {
    const RsvgRectangle viewport{bounds_.x0, bounds_.y0, bounds_.width(), bounds_.height()};
    const std::lock_guard lock(handleMutex_);  // a handle serves one thread at a time
    rsvg_handle_render_document(handle_.get(), cr, &viewport, nullptr);
  }

  Surface rasterise(cairo_format_t format, double kx, double ky) const {
    const int w = static_cast<int>(std::ceil(bounds_.width() * kx));
    const int h = static_cast<int>(std::ceil(bounds_.height() * ky));
    Surface bitmap(cairo_image_surface_create(format, std::max(w, 1), std::max(h, 1)));
    if (cairo_surface_status(bitmap.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    {
      const Context cr(cairo_create(bitmap.get()));
      cairo_scale(cr.get(), kx, ky);
      cairo_translate(cr.get(), -bounds_.x0, -bounds_.y0);
      render(cr.get());
    }
    cairo_surface_flush(bitmap.get());
    return bitmap;
  }

  void drawVector(cairo_t* cr, const rt::Matrix& m, double alpha) const {
    cairo_save(cr);
    const cairo_matrix_t toDevice = detail::toCairo(m);
    cairo_set_matrix(cr, &toDevice);
    if (alpha < 1) cairo_push_group(cr);
    render(cr);
    if (alpha < 1) {
      cairo_pop_group_to_source(cr);
      cairo_paint_with_alpha(cr, alpha);
    }
    cairo_restore(cr);
  }

  // About one mask pixel per unit, finer for small documents, capped for large ones.
  void makeMask() const {
    const double longest = std::max(bounds_.width(), bounds_.height());
    maskScale_ = std::clamp(1.0, kMaskMinSide / longest, kMaskMaxSide / longest);
    mask_ = rasterise(CAIRO_FORMAT_A8, maskScale_, maskScale_);
  }

  Handle handle_;
  rt::Rect bounds_;
  std::string source_;
  uint64_t serial_ = nextSerial++;
  mutable std::mutex handleMutex_;
  mutable std::mutex lastScaleMutex_;
  mutable double lastScaleX_ = 0, lastScaleY_ = 0;
  mutable std::once_flag maskOnce_;
  mutable Surface mask_;
  mutable double maskScale_ = 1;
};

// The document rectangle in user units; empty when the document gives no usable size.
rt::Rect documentRect(RsvgHandle* handle) {
  gboolean hasWidth = false, hasHeight = false, hasViewBox = false;
  RsvgLength width{}, height{};
  RsvgRectangle viewBox{};
  rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &width, &hasHeight, &height, &hasViewBox,
                                       &viewBox);
  if (hasViewBox) return rt::Rect::xywh(viewBox.x, viewBox.y, viewBox.width, viewBox.height);
  double w = 0, h = 0;
  if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h)) return rt::Rect::xywh(0, 0, w, h);
  return {};
}

void setError(std::string* error, std::string message) {
  if (error != nullptr) *error = std::move(message);
}

}  // namespace

std::shared_ptr<const rt::Artwork> loadSvg(const std::vector<uint8_t>& bytes, std::string source,
                                           std::string* error) {
  if (bytes.empty()) {
    setError(error, "empty SVG data");
    return nullptr;
  }
  GError* gerror = nullptr;
  Handle handle(rsvg_handle_new_from_data(bytes.data(), bytes.size(), &gerror));
  if (!handle) {
    setError(error, gerror != nullptr ? gerror->message : "SVG not readable");
    if (gerror != nullptr) g_error_free(gerror);
    return nullptr;
  }
  rsvg_handle_set_dpi(handle.get(), 96);
  const rt::Rect bounds = documentRect(handle.get());
  if (!(bounds.width() > 0 && bounds.height() > 0 && std::isfinite(bounds.width()) &&
        std::isfinite(bounds.height()))) {
    setError(error, "SVG has no size: it needs a viewBox or an absolute width and height");
    return nullptr;
  }
  return std::make_shared<SvgArtwork>(std::move(handle), bounds, std::move(source));
}

SvgCacheStats svgCacheStats() { return RasterCache::shared().stats(); }
void setSvgCacheLimit(size_t bytes) { RasterCache::shared().setLimit(bytes); }

}  // namespace media
