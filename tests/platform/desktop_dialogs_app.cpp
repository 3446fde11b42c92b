// The whole app on the desktop backend for the dialogs test: the launcher with the built assets,
// the horse-farm game opened from its icon by a real click, and that game's final page, whose
// save and print buttons open the system dialogs.
//   desktop_dialogs_app OUT_DIR
// Once the game's start page has shown for a while, the program sends the game's root to its
// final page itself, as a child would reach it by playing every level. It prints one line per
// event to watch for:
//   "present N t=MS"           each frame shown
//   "button NAME X Y"          where to click NAME in the window: icon1 once its picture shows;
//                              saveBut, printBut and replayBut once the final page has settled
//   "screen LABEL t=MS"        the open game's root went to the screen LABEL
//   "save answered bytes=N t=MS"  the save button's click is over; OUT_DIR/offered.jpg holds the
//                              N bytes the game offered in it
//   "print answered t=MS"      the print button's click is over
//   "shown after dialog t=MS"  the first frame presented after a dialog: the clock has caught up
//   "quit"
// The times of the "answered" lines are those of the clicks: the stage's clock stands still
// while a click is handled.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/app.h"
#include "tests/platform/desktop_scene.h"

namespace {

using desktop::test::ms;

// The launcher icon of the horse-farm game.
constexpr const char* kHorseFarmIcon = "icon1";
// How long the start page shows before the program moves on, and how long the final page's
// buttons take to fly in and stand still.
constexpr int64_t kStartPageMs = 2500;
constexpr int64_t kFinalPageSettleMs = 2000;
// How the game draws its finished picture to offer it as a file.
constexpr int kSaveWidth = 800, kSaveHeight = 480, kJpegQuality = 100;

class FinalPageRun {
 public:
  explicit FinalPageRun(std::filesystem::path outDir) : outDir_(std::move(outDir)) {}

  void start(rt::Stage& stage) {
    stage_ = &stage;
    app_.start(stage);
    withoutInterstitials();
    marker_ = &stage.addChild(rt::make<rt::Container>());
    stage.addFrameListener(rt::HandlerKey::named(this, "watch"), [this] { watch(); });
  }

  void afterPresent() {
    if (reportNextPresent_) std::printf("shown after dialog t=%lld\n", ms(*stage_));
    reportNextPresent_ = false;
  }

 private:
  // The simulated network fills no request. The one the launcher sent as it started is replaced
  // by one left unfilled, so no interstitial comes between the icon and the game.
  void withoutInterstitials() {
    app_.ads()->setFill(false);
    app_.launcher()->adManager().LoadInterstitial();
  }

  void watch() {
    if (!iconShown_) iconShown_ = printPlace(app_.launcher()->child(kHorseFarmIcon));
    tmpl::GameRoot* game = app_.game();
    const std::string label = game ? game->currentLabel() : "";
    if (label == label_) return;
    label_ = label;
    std::printf("screen %s t=%lld\n", label.empty() ? "none" : label.c_str(), ms(*stage_));
    if (game && !finalPageSent_) {
      finalPageSent_ = true;
      stage_->clock().delay(kStartPageMs, [this, game] { showFinalPage(*game); }, rt::Ref<rt::DisplayObject>(*game));
    }
  }

  void showFinalPage(tmpl::GameRoot& game) {
    game.gotoAndStop("finalPage");
    rt::Clip& save = game.clip("saveBut");
    rt::Clip& print = game.clip("printBut");
    // The game's own click listeners were added as the page was set up; these run after them,
    // once the dialog that the click opened has been answered.
    afterClick(save, "saveAnswered", [this, &game] { recordOfferedPicture(game); });
    afterClick(print, "printAnswered", [this] { std::printf("print answered t=%lld\n", ms(*stage_)); });
    stage_->clock().delay(kFinalPageSettleMs, [&game] {
      for (const char* button : {"saveBut", "printBut", "replayBut"}) printPlace(game.child(button));
    }, rt::Ref<rt::DisplayObject>(game));
  }

  void afterClick(rt::Clip& button, const char* tag, std::function<void()> action) {
    button.addListener(rt::EventType::Click, rt::HandlerKey::named(this, tag),
                       [this, action = std::move(action)](const rt::PointerEvent&) {
                         action();
                         dialogAnswered();
                       }, rt::Ref<rt::DisplayObject>(button));
  }

  // The save dialog runs inside the click, and nothing on the screen moves before the click is
  // over: the picture drawn here, as the game draws it for saving, is the one it offered.
  void recordOfferedPicture(tmpl::GameRoot& game) {
    rt::Services& services = stage_->services();
    const std::optional<rt::Image> bitmap = services.drawToBitmap(game.pictureClip(), kSaveWidth, kSaveHeight, 0xFFFFFFFF);
    const std::vector<uint8_t> jpeg = bitmap ? services.encodeJpeg(*bitmap, kJpegQuality) : std::vector<uint8_t>{};
    std::ofstream(outDir_ / "offered.jpg", std::ios::binary)
        .write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
    std::printf("save answered bytes=%zu t=%lld\n", jpeg.size(), ms(*stage_));
  }

  // Moves an empty object, so that the next frame is presented and reported once the clock has
  // caught up with the dialog.
  void dialogAnswered() {
    marker_->setPosition(marker_->x() + 1, 0);
    reportNextPresent_ = true;
  }

  // Prints the centre of an object's bounds, rounded to window pixels; false while it has none.
  static bool printPlace(const rt::DisplayObject& object) {
    const rt::Rect bounds = object.bounds();
    if (bounds.empty()) return false;
    const rt::Point centre = bounds.centre();
    std::printf("button %s %ld %ld\n", object.name().c_str(), std::lround(centre.x), std::lround(centre.y));
    return true;
  }

  std::filesystem::path outDir_;
  app::App app_;
  rt::Stage* stage_ = nullptr;
  rt::Container* marker_ = nullptr;
  std::string label_;
  bool iconShown_ = false;
  bool finalPageSent_ = false;
  bool reportNextPresent_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
    return 2;
  }
  FinalPageRun run(argv[1]);
  desktop::Options options = desktop::test::sceneOptions("playnook dialogs test", [&run](const rt::Stage&) { run.afterPresent(); });
  options.width = 800;
  options.height = 600;
  options.assets = PLAYNOOK_ASSETS_DIR;
  const int code = desktop::run(options, [&run](rt::Stage& stage) { run.start(stage); });
  std::printf("quit\n");
  return code;
}
