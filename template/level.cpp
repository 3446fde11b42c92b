/*
 * Implements the guards and waits that levels share, along with the praise bubble and the room's
 * zoom. after() puts each step on the screen's clock and checks the label when it fires;
 * whenReady() builds its retries on after(), so leaving the level ends them too.
 */
#include "template/level.h"

#include <cmath>
#include <memory>

#include "template/praise.h"
#include "template/room_zoom.h"
#include "template/root_timeline.h"

namespace tmpl {

// ---- Level ----

Level::Level(GameRoot& root, std::string label) : root_(root), label_(std::move(label)) {}
Level::~Level() = default;

bool Level::showing() const { return root_.showing(label_); }

bool Level::callStep(std::string_view name) {
  auto it = steps_.find(name);
  if (it == steps_.end()) return false;
  // A known step is reported as found even when the label guard keeps it from running.
  if (showing()) it->second();
  return true;
}

rt::Clip& Level::clip(std::string_view path) const { return root_.findClip(path); }
rt::DisplayObject& Level::object(std::string_view path) const { return root_.find(path); }

rt::Ref<rt::DisplayObject> Level::owner() const { return rt::Ref<rt::DisplayObject>(root_); }

void Level::after(int64_t ms, std::function<void()> step) {
  screen().clock().delay(
      ms,
      [this, step = std::move(step)] {
        if (showing()) step();
      },
      owner());
}

void Level::whenReady(std::function<bool()> ready, int64_t retryMs, std::function<void()> then) {
  if (!showing()) return;
  if (ready()) {
    then();
    return;
  }
  // Each retry hands the callables on to the next, so one chain holds one pending delay.
  after(retryMs, [this, ready = std::move(ready), retryMs, then = std::move(then)]() mutable {
    whenReady(std::move(ready), retryMs, std::move(then));
  });
}

// ---- Praise ----

void Praise::show(int frame) {
  rt::Clip& bubble = root_.findClip(def_.bubble);
  bubble.gotoAndStop(frame);
  if (def_.sound) root_.playSound(*def_.sound);
  root_.screen().transitions().start(bubble, def_.in);
}

void Praise::hide() {
  rt::Clip& bubble = root_.findClip(def_.bubble);
  if (def_.out) {
    root_.screen().transitions().start(bubble, *def_.out);
  } else {
    bubble.setVisible(false);
  }
}

int Praise::roundedOfSix(rt::Random& random) {
  // A draw of 0.05 gives floor(1.75) = 1, 0.5 gives 4 and 0.95 gives floor(6.25) = 6. Over draws
  // from 0 up to 1, the results 1 and 6 each get half the share of the others.
  return static_cast<int>(std::floor(5 * random.next() + 1 + 0.5));
}

// ---- RoomZoom ----

void RoomZoom::saveView() {
  const rt::Clip& room = root_.findClip(def_.room);
  saved_ = {room.x(), room.y(), room.scaleX(), room.scaleY()};
}

void RoomZoom::to(const View& view) {
  rt::Clip& room = root_.findClip(def_.room);
  rt::Tweens& tweens = root_.screen().tweens();
  tweens.to(room, rt::Property::X, view.x, def_.seconds, def_.ease);
  tweens.to(room, rt::Property::Y, view.y, def_.seconds, def_.ease);
  tweens.to(room, rt::Property::ScaleX, view.scaleX, def_.seconds, def_.ease);
  tweens.to(room, rt::Property::ScaleY, view.scaleY, def_.seconds, def_.ease);
}

}  // namespace tmpl
