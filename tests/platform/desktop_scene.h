// What the small programs that the desktop tests run on the backend share: boxes to click, and a
// 640 x 480 window that reports each frame it shows.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>

#include "platform/desktop/desktop.h"

namespace desktop::test {

inline constexpr int kSceneWidth = 640, kSceneHeight = 480;

inline long long ms(const rt::Stage& stage) { return static_cast<long long>(stage.now()); }

// A container holding one shape, to move, fade or click as a whole.
inline rt::Container& addShape(rt::Container& parent, rt::ShapeArtwork::Form form, rt::Rect box,
                               uint32_t argb) {
  auto& holder = parent.addChild(rt::make<rt::Container>());
  holder.addChild(rt::make<rt::Graphic>(std::make_shared<rt::ShapeArtwork>(form, box, argb)));
  return holder;
}

inline rt::Container& addBox(rt::Container& parent, rt::Rect box, uint32_t argb) {
  return addShape(parent, rt::ShapeArtwork::Form::Rectangle, box, argb);
}

// A seeded window titled `title` that prints "present N t=MS" for each frame it shows, then
// calls `afterPresent`.
inline Options sceneOptions(const char* title, std::function<void(const rt::Stage&)> afterPresent = {}) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // the test reads the lines as they come
  Options options;
  options.width = kSceneWidth;
  options.height = kSceneHeight;
  options.title = title;
  options.seed = 1;
  options.onPresent = [afterPresent = std::move(afterPresent)](uint64_t presented, const rt::Stage& stage) {
    std::printf("present %llu t=%lld\n", static_cast<unsigned long long>(presented), ms(stage));
    if (afterPresent) afterPresent(stage);
  };
  return options;
}

}  // namespace desktop::test
