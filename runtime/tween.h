// Tweens: move one property of an object to a value over seconds with an easing. A new tween on
// the same property of the same object replaces the running one. Tweens advance on frame ticks
// by clock time, so they end exactly after their duration.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "runtime/handle.h"

namespace rt {

class Clock;
class DisplayObject;

enum class Ease { Linear, StrongOut, BounceOut, QuadOut };
// Eased progress for t in [0, 1].
double ease(Ease kind, double t);

enum class Property { X, Y, ScaleX, ScaleY, Alpha, Rotation };
double getProperty(const DisplayObject& object, Property p);
void setProperty(DisplayObject& object, Property p, double value);

class Tweens {
 public:
  explicit Tweens(const Clock& clock) : clock_(clock) {}
  using Done = std::function<void()>;

  void to(DisplayObject& object, Property p, double target, double seconds, Ease e, Done done = {});
  // Sets `from` at once, then moves to `target`.
  void fromTo(DisplayObject& object, Property p, double from, double target, double seconds, Ease e,
              Done done = {});
  void stop(const DisplayObject& object, Property p);
  bool running(const DisplayObject& object, Property p) const;
  // The value the running tween of the property started from; none when it has none.
  std::optional<double> startValue(const DisplayObject& object, Property p) const;
  // The value the running tween of the property moves to; none when it has none.
  std::optional<double> targetValue(const DisplayObject& object, Property p) const;
  size_t count() const { return tweens_.size(); }
  void update();

 private:
  struct Tween {
    Ref<DisplayObject> object;
    Property property;
    double from, target;
    int64_t start;
    int64_t durationMs;
    Ease ease;
    Done done;
  };
  const Clock& clock_;
  std::vector<Tween> tweens_;
};

}  // namespace rt
