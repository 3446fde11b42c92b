// The save and print dialogs through GTK 3; the only place in the app that knows GTK. SDL stays
// the app's window system: GTK starts only when the first dialog is shown.
#include <gtk/gtk.h>

#include <algorithm>
#include <clocale>

#include "platform/desktop/dialogs.h"

namespace desktop {
namespace {

constexpr const char* kSaveTitle = "Save the picture";
// Page bitmaps follow the printer's resolution up to this: an A4 page at 600 dpi would take
// 140 MB, and a child's picture gains nothing from it.
constexpr int kMaxDotsPerInch = 300;
constexpr double kPointsPerInch = 72;

struct Unref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
template <class T>
using Ref = std::unique_ptr<T, Unref>;

bool gtkStarted() {
  static const bool started = [] {
    // GTK would switch the whole process to the user's locale, number formats included, under
    // code that reads and writes numbers in the C locale; the dialogs need only its messages.
    gtk_disable_setlocale();
    std::setlocale(LC_MESSAGES, "");
    return gtk_init_check(nullptr, nullptr) != FALSE;
  }();
  return started;
}

// Sends what a closed dialog left queued to the display, so that its window is off the screen
// before the app draws again. (Running the main loop to the end of its events instead would never
// end while a print operation waits for its pages.)
void flushToScreen() { gdk_display_flush(gdk_display_get_default()); }

// The folder the save dialog opens in: the user's pictures, else their home (not wherever the
// app happened to be started).
const char* pictureFolder() {
  const char* pictures = g_get_user_special_dir(G_USER_DIRECTORY_PICTURES);
  return pictures && g_file_test(pictures, G_FILE_TEST_IS_DIR) ? pictures : g_get_home_dir();
}

// Runs the GTK main loop, in which the dialogs and the print operation work, until `done` says
// so. Between GTK's events the app's window gets its turn, so that it is repainted while a dialog
// is open; without that turn GTK sleeps until its next event.
class ModalLoop {
 public:
  explicit ModalLoop(WhileDialogOpen whileOpen) : whileOpen_(std::move(whileOpen)) {}

  template <class Done>
  void runUntil(Done&& done) const {
    while (!done()) {
      if (!whileOpen_) {
        g_main_context_iteration(nullptr, TRUE);
        continue;
      }
      // A bounded run of GTK's ready events, so that a busy dialog cannot starve the window.
      for (int i = 0; i < kEventsPerTurn && !done() && g_main_context_iteration(nullptr, FALSE); ++i) {
      }
      if (!done()) whileOpen_();
    }
  }

 private:
  static constexpr int kEventsPerTurn = 64;
  WhileDialogOpen whileOpen_;
};

// One print operation, split where the app's print job is: the operation runs asynchronously, so
// that its dialog can be answered and its pages handed over later. Until the pages are there it
// holds back at pagination; when it is dropped without printing it is cancelled.
class GtkPrintRun final : public Printer {
 public:
  // Shows the print dialog, starting from `settings` and `pageSetup` when they are given, and
  // returns once it has been answered.
  GtkPrintRun(const ModalLoop& loop, GtkPrintSettings* settings, GtkPageSetup* pageSetup)
      : loop_(loop), operation_(gtk_print_operation_new()) {
    GtkPrintOperation* op = operation_.get();
    gtk_print_operation_set_allow_async(op, TRUE);
    gtk_print_operation_set_embed_page_setup(op, TRUE);
    gtk_print_operation_set_unit(op, GTK_UNIT_POINTS);
    if (settings) gtk_print_operation_set_print_settings(op, settings);
    if (pageSetup) gtk_print_operation_set_default_page_setup(op, pageSetup);
    g_signal_connect(op, "begin-print", G_CALLBACK(onBeginPrint), this);
    g_signal_connect(op, "paginate", G_CALLBACK(onPaginate), this);
    g_signal_connect(op, "draw-page", G_CALLBACK(onDrawPage), this);
    g_signal_connect(op, "done", G_CALLBACK(onDone), this);
    GError* error = nullptr;
    running_ = gtk_print_operation_run(op, GTK_PRINT_OPERATION_ACTION_PRINT_DIALOG, nullptr, &error) ==
               GTK_PRINT_OPERATION_RESULT_IN_PROGRESS;
    if (error) g_warning("cannot print: %s", error->message);
    g_clear_error(&error);
    if (running_) loop_.runUntil([this] { return begun_ || finished(); });
    flushToScreen();
  }

  ~GtkPrintRun() override {
    if (running_) {
      if (!finished()) gtk_print_operation_cancel(operation_.get());
      loop_.runUntil([this] { return finished(); });
      flushToScreen();
    }
    // GTK may hold on to the operation a little longer than this.
    g_signal_handlers_disconnect_by_data(operation_.get(), this);
  }

  // Whether the user chose to print.
  bool chosen() const { return begun_; }
  GtkPrintSettings* settings() const { return gtk_print_operation_get_print_settings(operation_.get()); }
  GtkPageSetup* pageSetup() const { return gtk_print_operation_get_default_page_setup(operation_.get()); }

  PageSize printableArea() const override { return area_; }

  double pixelsPerPoint() const override {
    const int dpi = settings() ? gtk_print_settings_get_resolution(settings()) : kMaxDotsPerInch;
    return std::clamp(dpi, int(kPointsPerInch), kMaxDotsPerInch) / kPointsPerInch;
  }

  std::string print(const std::vector<rt::Image>& pages) override {
    if (!begun_ || finished() || pages.empty()) return "the print job is not ready for pages";
    pages_ = &pages;
    gtk_print_operation_set_n_pages(operation_.get(), static_cast<gint>(pages.size()));
    loop_.runUntil([this] { return finished(); });
    pages_ = nullptr;
    flushToScreen();
    if (result_ != GTK_PRINT_OPERATION_RESULT_ERROR) return "";
    GError* error = nullptr;
    gtk_print_operation_get_error(operation_.get(), &error);
    std::string problem = error ? error->message : "unknown error";
    g_clear_error(&error);
    return problem;
  }

 private:
  bool finished() const { return gtk_print_operation_is_finished(operation_.get()) != FALSE; }

  static void onBeginPrint(GtkPrintOperation*, GtkPrintContext* context, gpointer self) {
    auto& run = *static_cast<GtkPrintRun*>(self);
    run.begun_ = true;
    run.area_ = {gtk_print_context_get_width(context), gtk_print_context_get_height(context)};
  }

  static void onDone(GtkPrintOperation*, GtkPrintOperationResult result, gpointer self) {
    static_cast<GtkPrintRun*>(self)->result_ = result;
  }

  static gboolean onPaginate(GtkPrintOperation*, GtkPrintContext*, gpointer self) {
    return static_cast<GtkPrintRun*>(self)->pages_ != nullptr;
  }

  // The context starts at the printable area's top-left corner, in points.
  static void onDrawPage(GtkPrintOperation*, GtkPrintContext* context, gint page, gpointer self) {
    const auto& run = *static_cast<GtkPrintRun*>(self);
    if (!run.pages_ || page < 0 || size_t(page) >= run.pages_->size()) return;
    const rt::Image& bitmap = (*run.pages_)[size_t(page)];
    if (bitmap.width <= 0 || bitmap.height <= 0) return;
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(bitmap.pixels.data())),
        CAIRO_FORMAT_ARGB32, bitmap.width, bitmap.height, bitmap.width * 4);
    cairo_t* cr = gtk_print_context_get_cairo_context(context);
    const double pointsPerPixel = 1 / run.pixelsPerPoint();
    cairo_scale(cr, pointsPerPixel, pointsPerPixel);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_paint(cr);
    cairo_surface_destroy(surface);
  }

  const ModalLoop& loop_;
  Ref<GtkPrintOperation> operation_;
  bool running_ = false;
  bool begun_ = false;
  PageSize area_;
  GtkPrintOperationResult result_ = GTK_PRINT_OPERATION_RESULT_IN_PROGRESS;
  const std::vector<rt::Image>* pages_ = nullptr;  // from print() to the end of the operation
};

class GtkDialogs final : public Dialogs {
 public:
  explicit GtkDialogs(WhileDialogOpen whileOpen) : loop_(std::move(whileOpen)) {}

  std::optional<std::filesystem::path> chooseSaveFile(const std::string& proposedName) override {
    if (!gtkStarted()) return std::nullopt;
    std::optional<std::filesystem::path> chosen;
    {
      Ref<GtkFileChooserNative> dialog(gtk_file_chooser_native_new(
          kSaveTitle, nullptr, GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr));
      GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog.get());
      gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
      gtk_file_chooser_set_current_folder(chooser, pictureFolder());
      gtk_file_chooser_set_current_name(chooser, proposedName.c_str());
      if (answer(GTK_NATIVE_DIALOG(dialog.get())) == GTK_RESPONSE_ACCEPT) {
        // Null for a place that is not a local file; nothing can be written there.
        if (char* file = gtk_file_chooser_get_filename(chooser)) {
          chosen = file;
          g_free(file);
        }
      }
    }
    flushToScreen();
    return chosen;
  }

  std::unique_ptr<Printer> choosePrinter() override {
    if (!gtkStarted()) return nullptr;
    auto run = std::make_unique<GtkPrintRun>(loop_, lastSettings_.get(), lastPageSetup_.get());
    if (!run->chosen()) return nullptr;
    // The next print dialog opens on the printer and paper chosen this time.
    if (run->settings()) lastSettings_.reset(gtk_print_settings_copy(run->settings()));
    if (run->pageSetup()) lastPageSetup_.reset(gtk_page_setup_copy(run->pageSetup()));
    return run;
  }

 private:
  // Shows the dialog and waits, in the modal loop, for the user's answer.
  int answer(GtkNativeDialog* dialog) const {
    int response = GTK_RESPONSE_NONE;
    const gulong handler = g_signal_connect(dialog, "response", G_CALLBACK(onResponse), &response);
    gtk_native_dialog_set_modal(dialog, TRUE);
    gtk_native_dialog_show(dialog);
    loop_.runUntil([&response] { return response != GTK_RESPONSE_NONE; });
    g_signal_handler_disconnect(dialog, handler);
    return response;
  }
  static void onResponse(GtkNativeDialog*, gint response, gpointer answered) {
    *static_cast<int*>(answered) = response;
  }

  ModalLoop loop_;
  Ref<GtkPrintSettings> lastSettings_;
  Ref<GtkPageSetup> lastPageSetup_;
};

}  // namespace

std::unique_ptr<Dialogs> gtkDialogs(WhileDialogOpen whileOpen) {
  return std::make_unique<GtkDialogs>(std::move(whileOpen));
}

}  // namespace desktop
