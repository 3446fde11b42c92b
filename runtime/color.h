// Colour adjustment: brightness, contrast, saturation and hue as one 4x5 colour matrix.
#pragma once

#include <array>

namespace rt {

// Rows R, G, B, A; columns r, g, b, a, offset. Channels are 0..255, offsets in the same units.
struct ColorMatrix {
  std::array<double, 20> m{1, 0, 0, 0, 0,  //
                           0, 1, 0, 0, 0,  //
                           0, 0, 1, 0, 0,  //
                           0, 0, 0, 1, 0};

  static ColorMatrix identity() { return {}; }
  // Each value runs from -100 to 100 (hue in degrees, -180 to 180); 0 leaves the colour as it is.
  // The adjustments apply in the order hue, saturation, contrast, brightness.
  static ColorMatrix adjust(double brightness, double contrast, double saturation, double hue);

  // The matrix that applies `first`, then this one.
  ColorMatrix after(const ColorMatrix& first) const;
  // Transforms one straight (not premultiplied) colour, clamping to 0..255.
  std::array<double, 4> apply(std::array<double, 4> rgba) const;
  bool isIdentity() const { return m == identity().m; }
};

}  // namespace rt
