/*
 * Carries a print job from a queued dialog answer to a PDF file. `start` takes the answer,
 * `addPage` draws each page at once into a bitmap, and `send` writes them all; pages added before
 * a successful start or after sending are ignored. Each step also updates the job's entry in the
 * services' print records.
 */
#include "platform/headless/print_job.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/headless/render.h"

namespace headless {

HeadlessPrintJob::HeadlessPrintJob(Services& services, size_t record)
    : services_(services), record_(record) {}

bool HeadlessPrintJob::start() {
  // Starting again uses up no second answer. After a refusal the job stays unstarted, so another
  // call takes the next queued answer.
  if (started_) return true;
  const std::optional<PrintAnswer> answer = services_.takePrintAnswer();
  if (!answer || !answer->go) return false;
  answer_ = *answer;
  started_ = true;
  record().started = true;
  record().pageWidth = answer_.width;
  record().pageHeight = answer_.height;
  return true;
}

void HeadlessPrintJob::addPage(const rt::DisplayObject& object, rt::Rect area) {
  if (!started_ || sent_) return;
  // The area at the object's own scale, as much of it as fits on the page.
  const double sx = object.scaleX(), sy = object.scaleY();
  // An area 300 wide at scale 0.5 needs 150 pixels; one 1000 wide at scale 1 on a page 600 wide is
  // cut to 600. Fractions round up, so 150.2 gives 151.
  const int w = static_cast<int>(std::ceil(std::min(area.width() * std::abs(sx), answer_.width)));
  const int h = static_cast<int>(std::ceil(std::min(area.height() * std::abs(sy), answer_.height)));
  const rt::Matrix toPage{sx, 0, 0, sy, -area.x0 * sx, -area.y0 * sy};
  pages_.push_back(render::drawObject(object, toPage, w, h, 0xFFFFFFFF));
  record().pages = static_cast<int>(pages_.size());
  record().bitmaps.push_back({w, h});
}

void HeadlessPrintJob::send() {
  if (!started_ || sent_) return;
  sent_ = true;
  record().sent = true;
  // A job without pages counts as sent but writes no file.
  if (pages_.empty()) return;
  const std::filesystem::path file =
      services_.outputPath("print-" + std::to_string(record_ + 1) + ".pdf");
  record().error = writePdf(file, answer_.width, answer_.height, pages_);
  if (record().error.empty()) record().written = file;
}

std::string writePdf(const std::filesystem::path& file, double width, double height,
                     const std::vector<std::optional<rt::Image>>& pages) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  cairo_surface_t* pdf = cairo_pdf_surface_create(file.c_str(), width, height);
  cairo_t* cr = cairo_create(pdf);
  for (const std::optional<rt::Image>& page : pages) {
    // A page without a bitmap skips the painting but still reaches `cairo_show_page`, so it comes
    // out blank and the later pages keep their numbers.
    if (page && page->width > 0 && page->height > 0) {
      auto* data = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(page->pixels.data()));
      cairo_surface_t* bitmap = cairo_image_surface_create_for_data(
          data, CAIRO_FORMAT_ARGB32, page->width, page->height, page->width * 4);
      cairo_set_source_surface(cr, bitmap, 0, 0);
      cairo_paint(cr);
      cairo_surface_destroy(bitmap);
    }
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  // Finishing writes the rest of the file, so the status is read only afterwards, to include
  // errors from that last output.
  cairo_surface_finish(pdf);
  const cairo_status_t status = cairo_surface_status(pdf);
  cairo_surface_destroy(pdf);
  return status == CAIRO_STATUS_SUCCESS ? "" : cairo_status_to_string(status);
}

}  // namespace headless
