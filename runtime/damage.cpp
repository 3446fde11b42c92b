#include "runtime/damage.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/display.h"

namespace rt {
namespace {

// Merging two rectangles is worth it while their union redraws at most this much more than they
// cover apart (a few 64 x 64 tiles): one larger clip costs less than two passes' overhead.
constexpr long long kMergeSlack = 4 * 64 * 64;

long long mergeCost(const PixelRect& a, const PixelRect& b) {
  return a.united(b).area() - a.area() - b.area();
}

}  // namespace

PixelRect PixelRect::united(const PixelRect& o) const {
  if (empty()) return o;
  if (o.empty()) return *this;
  return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

void Damage::add(const Rect& b) {
  if (b.empty()) return;
  // Far-off bounds (a huge scale, a fly from the edge) clamp before they turn into ints.
  const auto edge = [](double v) {
    return static_cast<int>(std::clamp(v, -1e8, 1e8));
  };
  addPixels({edge(std::floor(b.x0)) - kMargin, edge(std::floor(b.y0)) - kMargin,
             edge(std::ceil(b.x1)) + kMargin, edge(std::ceil(b.y1)) + kMargin});
}

void Damage::addPixels(PixelRect r) {
  r = {std::max(r.x0, screen_.x0), std::max(r.y0, screen_.y0), std::min(r.x1, screen_.x1),
       std::min(r.y1, screen_.y1)};
  if (r.empty()) return;
  // A merged rectangle may now reach others: keep merging until none is worth it.
  for (size_t i = 0; i < rects_.size();) {
    if (rects_[i].overlaps(r) || mergeCost(rects_[i], r) <= kMergeSlack) {
      r = r.united(rects_[i]);
      rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
      i = 0;
    } else {
      ++i;
    }
  }
  rects_.push_back(r);
  if (rects_.size() > static_cast<size_t>(kMaxRects)) mergeCheapestPair();
  long long total = 0;
  for (const PixelRect& d : rects_) total += d.area();
  if (total * 2 > screen_.area()) rects_ = {screen_};
}

void Damage::mergeCheapestPair() {
  size_t bestI = 0, bestJ = 1;
  long long best = std::numeric_limits<long long>::max();
  for (size_t i = 0; i < rects_.size(); ++i) {
    for (size_t j = i + 1; j < rects_.size(); ++j) {
      if (const long long cost = mergeCost(rects_[i], rects_[j]); cost < best) {
        best = cost;
        bestI = i;
        bestJ = j;
      }
    }
  }
  rects_[bestI] = rects_[bestI].united(rects_[bestJ]);
  rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestJ));
}

std::vector<PixelRect> Damage::take() {
  std::vector<PixelRect> out;
  out.swap(rects_);
  return out;
}

// ---- the walk over the marked paths ----

struct DamageWalk {
  static bool drawsItself(const DisplayObject& o) { return o.visible() && o.alpha() > 0; }

  // Clears the marks below `o` and records the screen bounds of what each object draws now;
  // returns o's. Below an object that draws nothing only the marked paths are walked: the rest
  // keep bounds that no longer show, which at worst redraws a little more when they go.
  static Rect refresh(DisplayObject& o, const Matrix& m, bool drawn) {
    o.damageMarks_ = 0;
    drawn = drawn && drawsItself(o);
    Rect bounds;
    if (Container* c = o.asContainer()) {
      for (const Owned<DisplayObject>& child : c->children()) {
        if (drawn) {
          bounds = bounds.united(refresh(*child, m * child->matrix(), true));
        } else if (child->damageMarks_ != 0) {
          refresh(*child, m, false);
        }
      }
    } else if (drawn) {
      bounds = o.contentBounds(m);
    }
    o.drawn_ = drawn ? bounds : Rect{};
    return o.drawn_;
  }

  // Adds the damage of the marked paths below a container drawn under `m` and clears them.
  static void collectChildren(Container& c, const Matrix& m, bool drawn, Damage& out) {
    Rect bounds;
    for (const Owned<DisplayObject>& child : c.children()) {
      if (child->damageMarks_ != 0) collect(*child, m * child->matrix(), drawn, out);
      bounds = bounds.united(child->drawn_);
    }
    c.drawn_ = drawn ? bounds : Rect{};
  }

  static void collect(DisplayObject& o, const Matrix& m, bool drawn, Damage& out) {
    if (o.damageMarks_ & DisplayObject::kLookChanged) {
      // Bounds recorded under an object that drew nothing are stale: they never showed.
      if (drawn) out.add(o.drawn_);
      out.add(refresh(o, m, drawn));
      return;
    }
    o.damageMarks_ = 0;
    if (Container* c = o.asContainer()) collectChildren(*c, m, drawn && drawsItself(o), out);
  }

  // The screen draws the root's children under their own matrices, whatever the root's own look.
  static void collectRoot(DisplayObject& root, Damage& out) {
    Container* c = root.asContainer();
    if (c == nullptr || root.damageMarks_ == 0) return;
    root.damageMarks_ = 0;
    collectChildren(*c, Matrix{}, true, out);
  }
};

namespace detail {

void collectDamage(DisplayObject& root, Damage& out) { DamageWalk::collectRoot(root, out); }

}  // namespace detail
}  // namespace rt
