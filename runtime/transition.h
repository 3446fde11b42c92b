// Show and hide effects: fly from one of nine start points, zoom, fade and photo.
//
// A show makes its object visible as it starts, also one hidden before; a hide ends with the
// object hidden, back at its own place, size and alpha. The own look is taken when a transition
// starts on an idle object, not mid-flight. Different kinds may run together on one object; a new
// one of the same kind replaces the running one.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "runtime/geom.h"
#include "runtime/handle.h"
#include "runtime/tween.h"

namespace rt {

class Clock;
class DisplayObject;

enum class TransitionType { Fly, Zoom, Fade, Photo };

// Start points of a fly: 1 top left, 2 top centre, 3 top right, 4 left centre, 5 centre,
// 6 right centre, 7 bottom left, 8 bottom centre, 9 bottom right. A fly from an edge's centre
// moves straight across that edge; from a corner, diagonally; from 5, out of the screen centre.
struct TransitionSpec {
  TransitionType type = TransitionType::Fade;
  bool in = true;
  double seconds = 1;
  Ease ease = Ease::StrongOut;
  int startPoint = 5;
};

class Transitions {
 public:
  Transitions(const Clock& clock, Rect screen) : clock_(clock), screen_(screen) {}
  using Done = std::function<void()>;

  void start(DisplayObject& object, const TransitionSpec& spec, Done done = {});
  bool running(const DisplayObject& object) const;
  // The own scale (x, y) of an object that a zoom is scaling: where a show brings it to rest and
  // where a hide took it from. None when no zoom runs on it.
  std::optional<std::pair<double, double>> zoomOwnScale(const DisplayObject& object) const;
  size_t count() const;
  void update();

 private:
  struct Look {
    double x, y, scaleX, scaleY, alpha;
  };
  struct Effect {
    TransitionSpec spec;
    int64_t start;
    Point flyFrom;  // for Fly: the start point's position in the parent
    Done done;
  };
  struct Record {
    Ref<DisplayObject> object;
    Look own;
    std::vector<Effect> effects;
  };
  Point flyPoint(const DisplayObject& object, const Look& own, int startPoint) const;
  static void apply(DisplayObject& o, const Look& own, const Effect& e, double progress);
  static void restore(DisplayObject& o, const Look& own, TransitionType type);

  const Clock& clock_;
  Rect screen_;
  std::vector<Record> records_;
};

}  // namespace rt
