// Damage: the parts of the screen whose drawing changed, so that a backend redraws and presents
// only those.
//
// Every object keeps the screen bounds of what its subtree drew when the stage last took its
// damage. A change to an object's look -- position, scale, rotation, alpha, visibility, filters,
// flash, its place among its siblings, being added -- marks it; being removed or destroyed adds
// its old bounds at once. Taking the damage walks only the marked paths of the tree and adds,
// for every marked object, its bounds before and after. Frame changes need nothing of their own:
// a new frame shows by adding, removing and keying children.
#pragma once

#include <vector>

#include "runtime/geom.h"

namespace rt {

class DisplayObject;

// A rectangle of whole device pixels, x0 <= x < x1, y0 <= y < y1.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
  bool overlaps(const PixelRect& o) const {
    return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
  }
  PixelRect united(const PixelRect& o) const;
  bool operator==(const PixelRect&) const = default;
};

// Screen areas collected into a few rectangles within the screen. Nearby areas merge while that
// redraws little more than they cover; beyond kMaxRects the two that merge most cheaply do, and
// past half of the screen the whole screen counts as damaged.
class Damage {
 public:
  static constexpr int kMaxRects = 8;
  // Drawn content may reach this far past its bounds: antialiased edges, bitmaps moved onto
  // whole pixels, the margin of filter layers.
  static constexpr int kMargin = 2;

  explicit Damage(PixelRect screen) : screen_(screen) {}
  // Adds the device pixels that `bounds` touches, with the margin.
  void add(const Rect& bounds);
  void addPixels(PixelRect r);
  void addScreen() { addPixels(screen_); }
  bool empty() const { return rects_.empty(); }
  const std::vector<PixelRect>& rects() const { return rects_; }
  std::vector<PixelRect> take();

 private:
  void mergeCheapestPair();

  PixelRect screen_;
  std::vector<PixelRect> rects_;
};

namespace detail {
// Adds to `out` the damage of the marked paths below `root`, whose children draw under their own
// matrices as the screen does, and clears the marks.
void collectDamage(DisplayObject& root, Damage& out);
}  // namespace detail

}  // namespace rt
