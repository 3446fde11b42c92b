/*
 * Moves single properties of display objects from one value to another along an easing curve. to()
 * reads the present value and hands over to fromTo(), which adds an entry to one shared list;
 * update() must then be called repeatedly to turn elapsed clock time into progress, ease it and
 * write the result. Entries are found by object and property together, and leave the list when
 * they finish, are stopped or outlive their object.
 */
#include "runtime/tween.h"

#include <algorithm>
#include <cmath>

#include "runtime/clock.h"
#include "runtime/display.h"

namespace rt {

double ease(Ease kind, double t) {
  t = std::clamp(t, 0.0, 1.0);
  switch (kind) {
    case Ease::Linear:
      return t;
    case Ease::StrongOut:
      return 1 - std::pow(1 - t, 5);
    case Ease::QuadOut:
      return 1 - (1 - t) * (1 - t);
    case Ease::BounceOut: {
      // Four parabolic hops of falling height, ending at rest on 1.
      constexpr double n = 7.5625, d = 2.75;
      // n is d squared, so each hop ends on 1: at t = 1/d the first gives n / (d * d) = 1. The
      // second has its low point of 0.75 at t = 1.5/d and reaches 0.25 + 0.75 = 1 at t = 2/d.
      if (t < 1 / d) return n * t * t;
      if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
      }
      if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
      }
      t -= 2.625 / d;
      return n * t * t + 0.984375;
    }
  }
  return t;
}

double getProperty(const DisplayObject& o, Property p) {
  switch (p) {
    case Property::X: return o.x();
    case Property::Y: return o.y();
    case Property::ScaleX: return o.scaleX();
    case Property::ScaleY: return o.scaleY();
    case Property::Alpha: return o.alpha();
    case Property::Rotation: return o.rotation();
  }
  return 0;
}

void setProperty(DisplayObject& o, Property p, double v) {
  switch (p) {
    case Property::X: o.setX(v); break;
    case Property::Y: o.setY(v); break;
    case Property::ScaleX: o.setScaleX(v); break;
    case Property::ScaleY: o.setScaleY(v); break;
    case Property::Alpha: o.setAlpha(v); break;
    case Property::Rotation: o.setRotation(v); break;
  }
}

void Tweens::to(DisplayObject& object, Property p, double target, double seconds, Ease e, Done done) {
  fromTo(object, p, getProperty(object, p), target, seconds, e, std::move(done));
}

void Tweens::fromTo(DisplayObject& object, Property p, double from, double target, double seconds,
                    Ease e, Done done) {
  if (!object.alive()) return;
  // Removing the old entry first keeps one tween per object and property, which the lookups below
  // rely on. The old tween's done callback is dropped uncalled.
  stop(object, p);
  setProperty(object, p, from);
  // A negative duration counts as zero, and such a tween lands on its target at the next update().
  const auto ms = static_cast<int64_t>(std::llround(std::max(seconds, 0.0) * 1000));
  tweens_.push_back({Ref<DisplayObject>(object), p, from, target, clock_.now(), ms, e, std::move(done)});
}

void Tweens::stop(const DisplayObject& object, Property p) {
  std::erase_if(tweens_, [&](const Tween& t) { return t.property == p && t.object.is(&object); });
}

bool Tweens::running(const DisplayObject& object, Property p) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](const Tween& t) { return t.property == p && t.object.is(&object); });
}

std::optional<double> Tweens::startValue(const DisplayObject& object, Property p) const {
  for (const Tween& t : tweens_) {
    if (t.property == p && t.object.is(&object)) return t.from;
  }
  return std::nullopt;
}

std::optional<double> Tweens::targetValue(const DisplayObject& object, Property p) const {
  for (const Tween& t : tweens_) {
    if (t.property == p && t.object.is(&object)) return t.target;
  }
  return std::nullopt;
}

void Tweens::update() {
  const int64_t now = clock_.now();
  std::vector<Done> finished;
  std::erase_if(tweens_, [&](Tween& t) {
    DisplayObject* o = t.object.get();
    // A tween whose object is gone ends here without its done callback.
    if (o == nullptr) return true;
    const double progress = t.durationMs <= 0 ? 1.0 : double(now - t.start) / double(t.durationMs);
    if (progress >= 1) {
      // The target itself is written, not a computed value, so no rounding error is left at the
      // end.
      setProperty(*o, t.property, t.target);
      if (t.done) finished.push_back(std::move(t.done));
      return true;
    }
    setProperty(*o, t.property, t.from + (t.target - t.from) * ease(t.ease, progress));
    return false;
  });
  // Completion callbacks run after the list is settled: they may start new tweens.
  for (Done& d : finished) d();
}

}  // namespace rt
