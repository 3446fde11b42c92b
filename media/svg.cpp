#include "media/svg.h"

#include <librsvg/rsvg.h>

#include <algorithm>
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

constexpr double kMaskMinSide = 256;  // small documents get a finer hit mask
constexpr double kMaskMaxSide = 1024;

struct HandleRelease {
  void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
using Handle = std::unique_ptr<RsvgHandle, HandleRelease>;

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

  void draw(cairo_t* cr, const rt::Matrix& m, double alpha) const override {
    detail::drawThroughBitmap(cr, serial_, bounds_, m, alpha, [this](cairo_t* c) { render(c); });
  }
  rt::PixelRect opaqueOnDevice(cairo_t* cr, const rt::Matrix& m) const override {
    return detail::opaqueOnDevice(cr, serial_, bounds_, m);
  }
  void drawMoving(cairo_t* cr, const rt::Matrix& m, const rt::Matrix& rest, double alpha) const override {
    detail::drawFromRest(cr, serial_, bounds_, m, detail::Form::of(rest), alpha, [this](cairo_t* c) { render(c); });
  }

 private:
  // Renders the document in its own coordinates under the context's matrix.
  void render(cairo_t* cr) const {
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    if (ctm.xx * ctm.yy - ctm.xy * ctm.yx >= 0) {
      renderDocument(cr);
      return;
    }
    // librsvg sizes the layers of element opacity and filters from the transformed box and
    // refuses a mirrored one, dropping the whole document. So a mirrored document is drawn
    // unmirrored -- flipped about its own centre, which keeps it on the same device pixels --
    // into a group, and the group is painted mirrored back.
    const cairo_matrix_t flip{-1, 0, 0, 1, bounds_.x0 + bounds_.x1, 0};
    cairo_push_group(cr);
    cairo_transform(cr, &flip);
    renderDocument(cr);
    cairo_pattern_t* layer = cairo_pop_group(cr);

    // The group's pattern samples device space under the document's matrix; sampling it at the
    // flipped point mirrors it back.
    cairo_matrix_t onLayer, mirrored;
    cairo_pattern_get_matrix(layer, &onLayer);
    cairo_matrix_multiply(&mirrored, &flip, &onLayer);
    cairo_pattern_set_matrix(layer, &mirrored);
    cairo_save(cr);
    cairo_set_source(cr, layer);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(layer);
  }

  void renderDocument(cairo_t* cr) const {
    const RsvgRectangle viewport{bounds_.x0, bounds_.y0, bounds_.width(), bounds_.height()};
    const std::lock_guard lock(handleMutex_);  // a handle serves one thread at a time
    rsvg_handle_render_document(handle_.get(), cr, &viewport, nullptr);
  }

  // The hit mask: the document's coverage at a uniform scale.
  Surface rasteriseMask(double scale) const {
    const int w = static_cast<int>(std::ceil(bounds_.width() * scale));
    const int h = static_cast<int>(std::ceil(bounds_.height() * scale));
    Surface bitmap(cairo_image_surface_create(CAIRO_FORMAT_A8, std::max(w, 1), std::max(h, 1)));
    if (cairo_surface_status(bitmap.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    {
      const Context cr(cairo_create(bitmap.get()));
      cairo_scale(cr.get(), scale, scale);
      cairo_translate(cr.get(), -bounds_.x0, -bounds_.y0);
      render(cr.get());
    }
    cairo_surface_flush(bitmap.get());
    return bitmap;
  }

  // About one mask pixel per unit, finer for small documents, capped for large ones.
  void makeMask() const {
    const double longest = std::max(bounds_.width(), bounds_.height());
    maskScale_ = std::clamp(1.0, kMaskMinSide / longest, kMaskMaxSide / longest);
    mask_ = rasteriseMask(maskScale_);
  }

  Handle handle_;
  rt::Rect bounds_;
  std::string source_;
  uint64_t serial_ = detail::newSerial();
  mutable std::mutex handleMutex_;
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


}  // namespace media
