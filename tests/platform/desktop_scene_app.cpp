// A small program on the desktop backend for the window test: a box slides for a second; a
// button and the keys answer. It prints one line per event to watch for: "present N t=MS",
// "clicked t=MS", "key NAME", "frame N" once a second, and "quit" when the loop has ended.
#include <cstdio>

#include "tests/platform/desktop_scene.h"

namespace {

using desktop::test::addBox;

void buildActive(rt::Stage& stage) {
  auto& slider = addBox(stage, rt::Rect::xywh(0, 0, 80, 80), 0xFFE04040);
  slider.setPosition(40, 40);
  stage.tweens().to(slider, rt::Property::X, 400, 1.0, rt::Ease::QuadOut);

  auto& button = addBox(stage, rt::Rect::xywh(0, 0, 160, 120), 0xFF3060E0);
  button.setPosition(240, 280);
  button.setButtonMode(true);
  button.addListener(rt::EventType::Click, rt::HandlerKey::named(&button, "click"),
                     [&stage, &button](const rt::PointerEvent&) {
                       button.setAlpha(button.alpha() < 1 ? 1 : 0.5);
                       std::printf("clicked t=%lld\n", static_cast<long long>(stage.now()));
                     });
  stage.addKeyListener(rt::HandlerKey::named(&stage, "keys"),
                       [](rt::Key key) { std::printf("key %s\n", rt::keyName(key)); });
  stage.addFrameListener(rt::HandlerKey::named(&stage, "seconds"), [&stage] {
    if (stage.frameCount() % rt::kFramesPerSecond == 0) {
      std::printf("frame %llu\n", static_cast<unsigned long long>(stage.frameCount()));
    }
  });
}

}  // namespace

int main() {
  const int code = desktop::run(desktop::test::sceneOptions("playnook desktop test"), buildActive);
  std::printf("quit\n");
  return code;
}
