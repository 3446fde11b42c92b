// Points, rectangles and affine matrices in screen or local pixels.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace rt {

struct Point {
  double x = 0;
  double y = 0;
};

// An axis-aligned rectangle; empty() when it holds no point (x1 < x0 or y1 < y0).
struct Rect {
  double x0 = std::numeric_limits<double>::infinity();
  double y0 = std::numeric_limits<double>::infinity();
  double x1 = -std::numeric_limits<double>::infinity();
  double y1 = -std::numeric_limits<double>::infinity();

  static Rect xywh(double x, double y, double w, double h) { return {x, y, x + w, y + h}; }
  bool empty() const { return x1 < x0 || y1 < y0; }
  double width() const { return empty() ? 0 : x1 - x0; }
  double height() const { return empty() ? 0 : y1 - y0; }
  Point centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
  bool contains(Point p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
  // Touching edges count as overlap, as bounding-box hit tests between clips expect.
  bool overlaps(const Rect& o) const {
    return !empty() && !o.empty() && x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1;
  }
  Rect united(const Rect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
};

// x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Matrix compose(double x, double y, double scaleX, double scaleY, double rotationDeg) {
    if (rotationDeg == 0) return {scaleX, 0, 0, scaleY, x, y};
    const double r = rotationDeg * M_PI / 180.0;
    const double cs = std::cos(r), sn = std::sin(r);
    return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
  }
  // this * inner: apply inner first, then this.
  Matrix operator*(const Matrix& m) const {
    return {a * m.a + c * m.b, b * m.a + d * m.b, a * m.c + c * m.d,
            b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
  }
  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Rect apply(const Rect& r) const {
    if (r.empty()) return r;
    Rect out;
    for (Point p : {Point{r.x0, r.y0}, Point{r.x1, r.y0}, Point{r.x0, r.y1}, Point{r.x1, r.y1}}) {
      const Point q = apply(p);
      out = out.united({q.x, q.y, q.x, q.y});
    }
    return out;
  }
  double determinant() const { return a * d - b * c; }
  // A degenerate matrix (a scale of 0) maps nothing back: the result sends every point far away.
  Matrix inverted() const {
    const double det = determinant();
    if (det == 0) {
      const double far = std::numeric_limits<double>::max();
      return {0, 0, 0, 0, far, far};
    }
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
  }
};

}  // namespace rt
