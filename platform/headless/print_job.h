// The print job of the headless backend: the print dialog is answered ahead of time, pages are
// drawn as bitmaps when added and written as one PDF, a page per added page, when sent.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/headless/services.h"

namespace headless {

class HeadlessPrintJob final : public rt::PrintJob {
 public:
  // `record` indexes the job's entry in services.printJobs(); the job must not outlive them.
  HeadlessPrintJob(Services& services, size_t record);

  bool start() override;
  double pageWidth() const override { return answer_.width; }
  double pageHeight() const override { return answer_.height; }
  void addPage(const rt::DisplayObject& object, rt::Rect area) override;
  void send() override;

 private:
  PrintRecord& record() { return services_.printJobs_[record_]; }

  Services& services_;
  size_t record_;
  PrintAnswer answer_;
  bool started_ = false;
  bool sent_ = false;
  // Each page's bitmap; none when the build cannot draw, and the page stays blank.
  std::vector<std::optional<rt::Image>> pages_;
};

// Writes pages of width x height points, each showing its bitmap at its top-left corner at
// 1 pixel per point; "" or the reason it failed.
std::string writePdf(const std::filesystem::path& file, double width, double height,
                     const std::vector<std::optional<rt::Image>>& pages);

}  // namespace headless
