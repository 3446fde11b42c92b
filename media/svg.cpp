#include "media/svg.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <string_view>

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

// Whether the document may hold an element that librsvg draws through a layer of its own: group
// opacity, a mask, a filter, a blend mode. librsvg 2.54 draws nothing of such an element under a
// transform that mirrors it or turns it by 45 degrees or more. Telling one too many costs only a
// resampled bitmap.
bool makesLayers(const std::vector<uint8_t>& bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  for (size_t at = text.find("opacity"); at != std::string_view::npos; at = text.find("opacity", at + 1)) {
    if (at == 0 || text[at - 1] != '-') return true;  // not fill-, stroke-, stop- or flood-opacity
  }
  for (const char* layer : {"mask", "filter", "mix-blend-mode", "isolation"}) {
    if (text.find(layer) != std::string_view::npos) return true;
  }
  return false;
}

// No mirror, turn or shear: what librsvg draws layers under.
bool upright(const cairo_matrix_t& m) { return m.xy == 0 && m.yx == 0 && m.xx > 0 && m.yy > 0; }

constexpr double kMaxUprightSide = 4096;

class SvgArtwork final : public CairoArtwork {
 public:
  SvgArtwork(Handle handle, rt::Rect bounds, std::string source, bool makesLayers)
      : handle_(std::move(handle)), bounds_(bounds), source_(std::move(source)), makesLayers_(makesLayers) {}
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
  rt::PixelRect opaqueMovingOnDevice(cairo_t* cr, const rt::Matrix& m, const rt::Matrix& rest) const override {
    return detail::opaqueMovingOnDevice(cr, serial_, bounds_, m, detail::Form::of(rest));
  }
  void drawMoving(cairo_t* cr, const rt::Matrix& m, const rt::Matrix& rest, double alpha) const override {
    detail::drawFromRest(cr, serial_, bounds_, m, detail::Form::of(rest), alpha, [this](cairo_t* c) { render(c); });
  }

 private:
  // Renders the document in its own coordinates under the context's matrix.
  void render(cairo_t* cr) const {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (makesLayers_ && !upright(m)) {
      renderTurned(cr, m);
    } else {
      renderDocument(cr);
    }
  }

  void renderDocument(cairo_t* cr) const {
    const RsvgRectangle viewport{bounds_.x0, bounds_.y0, bounds_.width(), bounds_.height()};
    const std::lock_guard lock(handleMutex_);  // a handle serves one thread at a time
    rsvg_handle_render_document(handle_.get(), cr, &viewport, nullptr);
  }

  // The document drawn upright at the scale that `m` gives each axis, then mirrored, turned or
  // sheared into place by cairo (see makesLayers).
  void renderTurned(cairo_t* cr, const cairo_matrix_t& m) const {
    const double sx = std::hypot(m.xx, m.yx), sy = std::hypot(m.xy, m.yy);
    const double w = std::clamp(std::ceil(bounds_.width() * sx), 1.0, kMaxUprightSide);
    const double h = std::clamp(std::ceil(bounds_.height() * sy), 1.0, kMaxUprightSide);
    Surface bitmap(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(w), static_cast<int>(h)));
    if (cairo_surface_status(bitmap.get()) != CAIRO_STATUS_SUCCESS) return;
    {
      const Context upright(cairo_create(bitmap.get()));
      cairo_scale(upright.get(), w / bounds_.width(), h / bounds_.height());
      cairo_translate(upright.get(), -bounds_.x0, -bounds_.y0);
      renderDocument(upright.get());
    }
    cairo_surface_flush(bitmap.get());
    cairo_save(cr);
    cairo_translate(cr, bounds_.x0, bounds_.y0);
    cairo_scale(cr, bounds_.width() / w, bounds_.height() / h);
    cairo_set_source_surface(cr, bitmap.get(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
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
      renderDocument(cr.get());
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
  bool makesLayers_;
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
  return std::make_shared<SvgArtwork>(std::move(handle), bounds, std::move(source), makesLayers(bytes));
}


}  // namespace media
