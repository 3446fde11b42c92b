// The final page: the finished picture, printed or saved, and the way back to the start page.
#include <algorithm>
#include <cmath>

#include "template/root_timeline.h"

namespace tmpl {
namespace {
constexpr int kSaveWidth = 800, kSaveHeight = 480;
constexpr int kJpegQuality = 100;
constexpr uint32_t kWhite = 0xFFFFFFFF;
// The page's area without what lies right of or below the picture's art, which would print
// white: a page far larger than the picture then costs no larger a bitmap than the picture.
rt::Rect cutToArt(rt::Rect area, const rt::Rect& art) {
  if (art.x1 > area.x0) area.x1 = std::min(area.x1, art.x1);
  if (art.y1 > area.y0) area.y1 = std::min(area.y1, art.y1);
  return area;
}

int pageCount(double pictureHeight, double pageHeight) {
  return static_cast<int>(std::min<double>(GameRoot::kMaxPrintPages, std::ceil(pictureHeight / pageHeight)));
}
}  // namespace

void GameRoot::finalPageSetUp() {
  stop();
  playScreenWipe();
  bg1soundChannel();
  starMc().gotoAndPlay(2);
  rt::Transitions& t = screen().transitions();
  t.start(clip("finaltext3"), {rt::TransitionType::Zoom, true, 1, rt::Ease::StrongOut});
  const char* buttons[3] = {"printBut", "saveBut", "replayBut"};
  for (int i = 0; i < 3; ++i) {
    t.start(clip(buttons[i]), {rt::TransitionType::Fly, true, 0.7, rt::Ease::StrongOut, def_.finalButtonStartPoints[i]});
  }
  for (const char* b : buttons) clip(b).setButtonMode(true);
  finalPageExtras();
  for (const char* b : buttons) clip(b).addListener(rt::EventType::RollOver, this, &GameRoot::itemOverFun);
  clip("replayBut").addListener(rt::EventType::Click, this, &GameRoot::playbutbtn3);
  clip("printBut").addListener(rt::EventType::Click, this, &GameRoot::printFunc);
  clip("saveBut").addListener(rt::EventType::Click, this, &GameRoot::onSavePictureButtonClicked);
}

void GameRoot::playbutbtn3() {
  rollsound1();
  gotoAndStop("startPage");
}

void GameRoot::printFunc() {
  rollsound1();
  std::unique_ptr<rt::PrintJob> job = screen().services().newPrintJob();
  if (!job || !job->start()) return;
  rt::Clip& picture = pictureClip();
  const double scaleX = picture.scaleX(), scaleY = picture.scaleY();
  const double pageWidth = job->pageWidth(), pageHeight = job->pageHeight();
  // An empty picture, or a page without size, would make the page count divide by zero.
  if (picture.width() <= 0 || picture.height() <= 0 || pageWidth <= 0 || pageHeight <= 0) return;
  if (picture.width() > pageWidth) {
    picture.setWidth(pageWidth);
    picture.setScaleY(picture.scaleX());
  }
  rt::Rect area = rt::Rect::xywh(0, 0, pageWidth / picture.scaleX(), pageHeight / picture.scaleY());
  const rt::Rect art = picture.localBounds();
  const int pages = pageCount(picture.height(), pageHeight);
  for (int i = 0; i < pages; ++i) {
    job->addPage(picture, cutToArt(area, art));
    area = rt::Rect::xywh(area.x0, area.y0 + area.height(), area.width(), area.height());
  }
  job->send();
  // All within the click: the screen never shows the narrowed picture.
  picture.setScaleX(scaleX);
  picture.setScaleY(scaleY);
}

void GameRoot::onSavePictureButtonClicked() {
  rollsound1();
  rt::Services& services = screen().services();
  std::optional<rt::Image> bitmap = services.drawToBitmap(pictureClip(), kSaveWidth, kSaveHeight, kWhite);
  if (!bitmap) return;
  std::vector<uint8_t> jpeg = services.encodeJpeg(*bitmap, kJpegQuality);
  if (jpeg.empty()) return;
  services.offerSave(std::string(def_.title) + ".jpg", jpeg);
}

}  // namespace tmpl
