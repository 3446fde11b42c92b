/*
 * Renders stage objects into page bitmaps and hands them to a chosen printer. start() asks for the
 * printer and takes its printable area as the page size; addPage() draws at once, so later changes
 * to the object do not reach a page already added; send() passes the collected bitmaps on.
 * printer_ and sent_ guard that order. The dialog and the printing each run inside a ModalTime
 * scope, so the stage's clock can leave out the wait.
 */
#include "platform/desktop/print_job.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "media/renderer.h"

namespace desktop {
namespace {

constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;

// The bitmap's pixels along one axis, and where the area's start lands on them; a mirrored
// object (negative scale) shows its area mirrored, still within the bitmap.
struct Axis {
  int pixels = 0;
  double scale = 0, offset = 0;
};

// The offset moves the smaller scaled end to pixel 0. With from 10, to 110, objectScale -2, a 150
// point page and 2 pixels per point, scale is -4, the length is cut from 200 to 150, pixels is 300
// and offset is 440: 110 lands on pixel 0 and 10 on 400, beyond the cut.
Axis pageAxis(double from, double to, double objectScale, double pageLength, double pixelsPerPoint) {
  const double scale = objectScale * pixelsPerPoint;
  const double length = std::min((to - from) * std::abs(objectScale), pageLength);
  return {static_cast<int>(std::ceil(length * pixelsPerPoint)), scale, -std::min(from * scale, to * scale)};
}

}  // namespace

rt::Image pageBitmap(const rt::DisplayObject& object, rt::Rect area, PageSize page,
                     double pixelsPerPoint) {
  if (area.empty()) return {};
  const Axis x = pageAxis(area.x0, area.x1, object.scaleX(), page.width, pixelsPerPoint);
  const Axis y = pageAxis(area.y0, area.y1, object.scaleY(), page.height, pixelsPerPoint);
  if (x.pixels <= 0 || y.pixels <= 0) return {};
  rt::Image image{x.pixels, y.pixels, std::vector<uint32_t>(size_t(x.pixels) * size_t(y.pixels), kOpaqueWhite)};
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(image.pixels.data()), CAIRO_FORMAT_ARGB32, image.width,
      image.height, image.width * 4);
  cairo_t* cr = cairo_create(surface);
  media::draw(cr, object, rt::Matrix{x.scale, 0, 0, y.scale, x.offset, y.offset});
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  // Cairo reports failure through the surface's status, not a null pointer, so this one check also
  // covers its creation.
  const bool drawn = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return drawn ? image : rt::Image{};
}

DesktopPrintJob::DesktopPrintJob(Dialogs& dialogs, ModalTime& modalTime)
    : dialogs_(dialogs), modalTime_(modalTime) {}

bool DesktopPrintJob::start() {
  if (printer_) return true;
  {
    const ModalTime::Scope inDialog(modalTime_);
    printer_ = dialogs_.choosePrinter();
  }
  if (!printer_) return false;
  page_ = printer_->printableArea();
  return true;
}

void DesktopPrintJob::addPage(const rt::DisplayObject& object, rt::Rect area) {
  if (!printer_ || sent_) return;
  pages_.push_back(pageBitmap(object, area, page_, printer_->pixelsPerPoint()));
}

void DesktopPrintJob::send() {
  if (!printer_ || sent_) return;
  // Set before printing, so a failed print is logged and not repeated by a second send().
  sent_ = true;
  if (pages_.empty()) return;
  std::string error;
  {
    const ModalTime::Scope printing(modalTime_);
    error = printer_->print(pages_);
  }
  if (!error.empty()) SDL_Log("printing failed: %s", error.c_str());
  pages_.clear();
}

}  // namespace desktop
