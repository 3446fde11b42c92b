// A program on the desktop backend for the dialogs test: a picture with a save button and a print
// button, as on a game's last screen, and a plain box that answers a click.
//   desktop_dialogs_app OUT_DIR
// The save button offers the picture as a JPEG and also writes the offered bytes to
// OUT_DIR/offered.jpg for the test to compare. It prints one line per event to watch for:
// "present N t=MS", "save t=MS", "saved t=MS", "print started=0|1 page=WxH t=MS",
// "printed t=MS", "shown after dialog t=MS" (the first frame presented after a dialog: the clock
// has caught up by then), "clicked t=MS", "quit". A small marker steps right after each dialog.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "tests/platform/desktop_scene.h"

namespace {

using desktop::test::addBox;
using desktop::test::addShape;
using desktop::test::ms;

constexpr int kPictureWidth = 800, kPictureHeight = 480;

std::filesystem::path outDir;
rt::DisplayObject* dialogMarker = nullptr;
bool reportNextPresent = false;

void onClick(rt::Container& button, const char* name, std::function<void()> action) {
  button.setButtonMode(true);
  button.addListener(rt::EventType::Click, rt::HandlerKey::named(&button, name),
                     [action = std::move(action)](const rt::PointerEvent&) { action(); });
}

// A sky, a meadow and a sun, drawn at half size on the screen.
rt::Container& addPicture(rt::Stage& stage) {
  auto& picture = stage.addChild(rt::make<rt::Container>());
  addBox(picture, rt::Rect::xywh(0, 0, kPictureWidth, kPictureHeight), 0xFF9AD4F5);
  addBox(picture, rt::Rect::xywh(0, 320, kPictureWidth, 160), 0xFF5DBB4A);
  addShape(picture, rt::ShapeArtwork::Form::Ellipse, rt::Rect::xywh(560, 60, 140, 140), 0xFFF7C531);
  picture.setPosition(20, 20);
  picture.setScale(0.5);
  return picture;
}

// Changes the screen, so that the next frame is presented once the clock has caught up.
void dialogAnswered() {
  dialogMarker->setPosition(dialogMarker->x() + 12, dialogMarker->y());
  reportNextPresent = true;
}

void save(rt::Stage& stage, const rt::DisplayObject& picture) {
  rt::Services& services = stage.services();
  const std::optional<rt::Image> bitmap = services.drawToBitmap(picture, kPictureWidth, kPictureHeight, 0xFFFFFFFF);
  const std::vector<uint8_t> jpeg = bitmap ? services.encodeJpeg(*bitmap, 100) : std::vector<uint8_t>{};
  std::ofstream(outDir / "offered.jpg", std::ios::binary)
      .write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
  std::printf("save t=%lld\n", ms(stage));
  services.offerSave("Tolvenmark.jpg", jpeg);
  std::printf("saved t=%lld\n", ms(stage));
  dialogAnswered();
}

// One page of the picture at its screen scale.
void print(rt::Stage& stage, const rt::DisplayObject& picture) {
  const std::unique_ptr<rt::PrintJob> job = stage.services().newPrintJob();
  const bool started = job && job->start();
  std::printf("print started=%d page=%.0fx%.0f t=%lld\n", started, started ? job->pageWidth() : 0,
              started ? job->pageHeight() : 0, ms(stage));
  if (started) {
    job->addPage(picture, rt::Rect::xywh(0, 0, job->pageWidth() / picture.scaleX(),
                                         job->pageHeight() / picture.scaleY()));
    job->send();
    std::printf("printed t=%lld\n", ms(stage));
  }
  dialogAnswered();
}

void build(rt::Stage& stage) {
  rt::Container& picture = addPicture(stage);
  onClick(addBox(stage, rt::Rect::xywh(40, 300, 160, 120), 0xFF3060E0), "save", [&stage, &picture] { save(stage, picture); });
  onClick(addBox(stage, rt::Rect::xywh(240, 300, 160, 120), 0xFFE08030), "print", [&stage, &picture] { print(stage, picture); });
  rt::Container& box = addBox(stage, rt::Rect::xywh(440, 300, 160, 120), 0xFF40A040);
  onClick(box, "box", [&stage, &box] {
    box.setAlpha(box.alpha() < 1 ? 1 : 0.5);
    std::printf("clicked t=%lld\n", ms(stage));
  });
  dialogMarker = &addBox(stage, rt::Rect::xywh(0, 0, 8, 8), 0xFF303030);
  dialogMarker->setPosition(440, 40);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
    return 2;
  }
  outDir = argv[1];
  const auto reportAfterDialog = [](const rt::Stage& stage) {
    if (reportNextPresent) std::printf("shown after dialog t=%lld\n", ms(stage));
    reportNextPresent = false;
  };
  const int code = desktop::run(desktop::test::sceneOptions("playnook dialogs test", reportAfterDialog), build);
  std::printf("quit\n");
  return code;
}
