// The desktop print job: the print dialog when it starts, then each page drawn as a bitmap at the
// printer's resolution, and all of them printed when it is sent.
#pragma once

#include <memory>
#include <vector>

#include "platform/desktop/dialogs.h"
#include "platform/desktop/real_time.h"
#include "runtime/services.h"

namespace desktop {

class DesktopPrintJob final : public rt::PrintJob {
 public:
  // The job must not outlive `dialogs` or `modalTime`, which counts the time its dialogs take.
  DesktopPrintJob(Dialogs& dialogs, ModalTime& modalTime);

  bool start() override;
  double pageWidth() const override { return page_.width; }
  double pageHeight() const override { return page_.height; }
  // Ignored unless the job has started and has not been sent.
  void addPage(const rt::DisplayObject& object, rt::Rect area) override;
  // Prints the pages once; a job without pages prints nothing.
  void send() override;

 private:
  Dialogs& dialogs_;
  ModalTime& modalTime_;
  std::unique_ptr<Printer> printer_;
  PageSize page_;
  std::vector<rt::Image> pages_;
  bool sent_ = false;
};

// The bitmap of one printed page: `area` (the object's own coordinates) of the object at its
// scale, `pixelsPerPoint` pixels to the point, on white, cut to the page where it is larger.
rt::Image pageBitmap(const rt::DisplayObject& object, rt::Rect area, PageSize page,
                     double pixelsPerPoint);

}  // namespace desktop
