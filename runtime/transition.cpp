/*
 * Runs timed effects on display objects and puts each object's own look back when an effect ends.
 * start keeps one record per object, holding the own look and the effects in progress; update
 * recomputes each effect from that look and the clock, so no error builds up from tick to tick.
 * Finished effects leave their record, and a record without effects is dropped.
 */
#include "runtime/transition.h"

#include <algorithm>

#include "runtime/clock.h"
#include "runtime/display.h"

namespace rt {

// An object that is no longer alive is ignored, and `done` is then not called.
void Transitions::start(DisplayObject& object, const TransitionSpec& spec, Done done) {
  if (!object.alive()) return;
  auto it = std::find_if(records_.begin(), records_.end(),
                         [&](const Record& r) { return r.object.is(&object); });
  // A record already present keeps its look: reading the object again halfway through a fade would
  // make the faded alpha its resting value.
  if (it == records_.end()) {
    records_.push_back({Ref<DisplayObject>(object),
                        {object.x(), object.y(), object.scaleX(), object.scaleY(), object.alpha()},
                        {}});
    it = records_.end() - 1;
  }
  // A replaced effect goes without its `done` being called.
  std::erase_if(it->effects, [&](const Effect& e) { return e.spec.type == spec.type; });
  Effect effect{spec, clock_.now(), {}, std::move(done)};
  if (spec.type == TransitionType::Fly) effect.flyFrom = flyPoint(object, it->own, spec.startPoint);
  if (spec.in) object.setVisible(true);
  // Applying progress 0 at once puts the object in its starting state without waiting for the next
  // update.
  apply(object, it->own, effect, 0);
  it->effects.push_back(std::move(effect));
}

bool Transitions::running(const DisplayObject& object) const {
  return std::any_of(records_.begin(), records_.end(),
                     [&](const Record& r) { return r.object.is(&object); });
}

size_t Transitions::count() const {
  size_t n = 0;
  for (const Record& r : records_) n += r.effects.size();
  return n;
}

// Where the object stands when it is just outside the screen on the start point's side (or
// centred on the screen for the centre), in its parent's coordinates.
Point Transitions::flyPoint(const DisplayObject& o, const Look& own, int startPoint) const {
  const Matrix parent = o.parent() ? o.parent()->globalMatrix() : Matrix{};
  const Matrix toParent = parent.inverted();
  const Rect screen = toParent.apply(screen_);
  // The box is measured at the own position and scale, so a zoom or fly already in progress does
  // not shift the start point. Rotation is not part of the saved look and is read live.
  const Rect box =
      o.contentBounds(Matrix::compose(own.x, own.y, own.scaleX, own.scaleY, o.rotation()));
  // Out-of-range points are clamped, so 0 acts as 1 and 12 as 9. Point 4 becomes p = 3, which is
  // column 0, row 1.
  const int p = std::clamp(startPoint, 1, 9) - 1;
  const int col = p % 3, row = p / 3;
  const Rect b = box.empty() ? Rect{own.x, own.y, own.x, own.y} : box;
  // Moves the box until it just touches the screen edge from outside: with the screen's left edge
  // at 0 and a box from 100 to 150, dx is 0 - 150 = -150, which brings the box's right edge to 0.
  const double dx = col == 0 ? screen.x0 - b.x1 : col == 2 ? screen.x1 - b.x0 : screen.centre().x - b.centre().x;
  const double dy = row == 0 ? screen.y0 - b.y1 : row == 2 ? screen.y1 - b.y0 : screen.centre().y - b.centre().y;
  return {own.x + (col == 1 && row != 1 ? 0 : dx), own.y + (row == 1 && col != 1 ? 0 : dy)};
}

void Transitions::apply(DisplayObject& o, const Look& own, const Effect& e, double progress) {
  // `shown` runs 0 -> 1 for a show and 1 -> 0 for a hide.
  const double eased = ease(e.spec.ease, progress);
  const double shown = e.spec.in ? eased : 1 - eased;
  switch (e.spec.type) {
    case TransitionType::Fly:
      o.setX(e.flyFrom.x + (own.x - e.flyFrom.x) * shown);
      o.setY(e.flyFrom.y + (own.y - e.flyFrom.y) * shown);
      break;
    case TransitionType::Zoom:
      o.setScaleX(own.scaleX * shown);
      o.setScaleY(own.scaleY * shown);
      break;
    case TransitionType::Fade:
      o.setAlpha(own.alpha * shown);
      break;
    case TransitionType::Photo:
      // A flash of white that fades while the picture comes up (or the reverse).
      o.setAlpha(own.alpha * std::min(1.0, shown * 3));
      o.setFlash(1 - shown);
      break;
  }
}

void Transitions::restore(DisplayObject& o, const Look& own, TransitionType type) {
  switch (type) {
    case TransitionType::Fly:
      o.setX(own.x);
      o.setY(own.y);
      break;
    case TransitionType::Zoom:
      o.setScaleX(own.scaleX);
      o.setScaleY(own.scaleY);
      break;
    case TransitionType::Fade:
      o.setAlpha(own.alpha);
      break;
    case TransitionType::Photo:
      o.setAlpha(own.alpha);
      o.setFlash(0);
      break;
  }
}

std::optional<std::pair<double, double>> Transitions::zoomOwnScale(const DisplayObject& object) const {
  for (const Record& r : records_) {
    if (!r.object.is(&object)) continue;
    for (const Effect& e : r.effects) {
      if (e.spec.type == TransitionType::Zoom) return std::pair{r.own.scaleX, r.own.scaleY};
    }
  }
  return std::nullopt;
}

// Done callbacks are gathered and called last, because one may call start, which can grow records_
// and would upset the loop over it. By then the finished effects are gone, so running() no longer
// counts them.
void Transitions::update() {
  const int64_t now = clock_.now();
  std::vector<Done> finished;
  for (Record& r : records_) {
    DisplayObject* o = r.object.get();
    if (o == nullptr) {
      // Effects of an object that has gone are dropped without calling their `done`.
      r.effects.clear();
      continue;
    }
    std::erase_if(r.effects, [&](Effect& e) {
      const auto ms = static_cast<double>(std::max(e.spec.seconds, 0.0) * 1000);
      // With 0.5 seconds, a start at 1000 and now at 1250, progress is 250 / 500 = 0.5. A duration
      // of zero or less finishes on the first update.
      const double progress = ms <= 0 ? 1.0 : double(now - e.start) / ms;
      if (progress < 1) {
        apply(*o, r.own, e, progress);
        return false;
      }
      // A hide gets its look back as well, so that the next start on the idle object saves full
      // values, not a zero scale or alpha.
      restore(*o, r.own, e.spec.type);
      if (!e.spec.in) o->setVisible(false);
      if (e.done) finished.push_back(std::move(e.done));
      return true;
    });
  }
  std::erase_if(records_, [](const Record& r) { return r.effects.empty(); });
  for (Done& d : finished) d();
}

}  // namespace rt
