// The system's save and print dialogs as the desktop services use them. Each dialog is modal: the
// call returns once the user has answered it, and the app's own loop waits meanwhile, except for
// what the dialogs let its window do between their events.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display.h"

namespace desktop {

// The printable area of a page, in points.
struct PageSize {
  double width = 0;
  double height = 0;
};

// A printer with the page set-up that the user chose in the print dialog.
class Printer {
 public:
  virtual ~Printer() = default;
  virtual PageSize printableArea() const = 0;
  // How many bitmap pixels make one point on paper.
  virtual double pixelsPerPoint() const = 0;
  // Prints a page per bitmap, each at the top-left corner of the printable area at
  // pixelsPerPoint(); "" or why it failed.
  virtual std::string print(const std::vector<rt::Image>& pages) = 0;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // The save dialog, proposing `proposedName` and asking before it replaces a file: the file the
  // user chose, or nullopt when they cancelled.
  virtual std::optional<std::filesystem::path> chooseSaveFile(const std::string& proposedName) = 0;
  // The print dialog: the printer the user chose, or null when they cancelled or there is none.
  virtual std::unique_ptr<Printer> choosePrinter() = 0;
};

// Called again and again while a dialog is open, between the dialog's own events, so that the
// app's window keeps answering (it shows its last picture when uncovered or resized). It may wait
// a few milliseconds for the window's events, and runs nothing of the app.
using WhileDialogOpen = std::function<void()>;

// GTK's dialogs. GTK starts when the first dialog is shown, on the calling (main) thread; when it
// cannot start (no display it can use) every dialog counts as cancelled.
std::unique_ptr<Dialogs> gtkDialogs(WhileDialogOpen whileOpen = {});

}  // namespace desktop
