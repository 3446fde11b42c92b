/*
 * Builds 4x5 colour matrices and applies them to single colours. Entries lie row by row, so row
 * and column are found at row * 5 + col, with the offset in column 4. adjust folds its four
 * settings into one matrix through after. Channels are clamped only in apply, so steps inside the
 * chain may pass beyond 0..255 without losing detail.
 */
#include "runtime/color.h"

#include <algorithm>
#include <cmath>

namespace rt {
namespace {

// Luminance weights of linear RGB, used for saturation and hue.
constexpr double kLumR = 0.3086, kLumG = 0.6094, kLumB = 0.0820;

ColorMatrix rgbScaleOffset(double scale, double offset) {
  ColorMatrix c;
  for (int row = 0; row < 3; ++row) {
    c.m[row * 5 + row] = scale;
    c.m[row * 5 + 4] = offset;
  }
  return c;
}

ColorMatrix saturationMatrix(double amount) {
  // amount -100 gives grey, +100 triples the distance from grey.
  const double s = amount >= 0 ? 1 + 2 * amount / 100 : 1 + amount / 100;
  // The weights add up to 1, so each colour row does too and greys stay as they are. At -100, s is
  // 0 and all three rows become the bare weights.
  const double ir = (1 - s) * kLumR, ig = (1 - s) * kLumG, ib = (1 - s) * kLumB;
  ColorMatrix c;
  c.m = {ir + s, ig, ib, 0, 0, ir, ig + s, ib, 0, 0, ir, ig, ib + s, 0, 0, 0, 0, 0, 1, 0};
  return c;
}

ColorMatrix hueMatrix(double degrees) {
  const double r = degrees * M_PI / 180.0;
  const double cs = std::cos(r), sn = std::sin(r);
  ColorMatrix c;
  // At 0 degrees the cosine terms cancel the weights and leave the identity. In each colour row
  // the sine factors add up to 0, which keeps greys unchanged at other angles.
  c.m = {kLumR + cs * (1 - kLumR) + sn * -kLumR,
         kLumG + cs * -kLumG + sn * -kLumG,
         kLumB + cs * -kLumB + sn * (1 - kLumB),
         0,
         0,
         kLumR + cs * -kLumR + sn * 0.143,
         kLumG + cs * (1 - kLumG) + sn * 0.140,
         kLumB + cs * -kLumB + sn * -0.283,
         0,
         0,
         kLumR + cs * -kLumR + sn * -(1 - kLumR),
         kLumG + cs * -kLumG + sn * kLumG,
         kLumB + cs * (1 - kLumB) + sn * kLumB,
         0,
         0,
         0,
         0,
         0,
         1,
         0};
  return c;
}

}  // namespace

ColorMatrix ColorMatrix::adjust(double brightness, double contrast, double saturation, double hue) {
  brightness = std::clamp(brightness, -100.0, 100.0);
  contrast = std::clamp(contrast, -100.0, 100.0);
  saturation = std::clamp(saturation, -100.0, 100.0);
  hue = std::clamp(hue, -180.0, 180.0);
  const double contrastScale = contrast >= 0 ? 1 + 3 * contrast / 100 : 1 + contrast / 100;
  ColorMatrix result = hueMatrix(hue);
  result = saturationMatrix(saturation).after(result);
  // The offset holds middle grey still: contrast 100 gives scale 4 and offset -382.5, and 127.5 *
  // 4 - 382.5 is 127.5 again.
  result = rgbScaleOffset(contrastScale, 127.5 * (1 - contrastScale)).after(result);
  result = rgbScaleOffset(1, brightness * 2.55).after(result);
  return result;
}

ColorMatrix ColorMatrix::after(const ColorMatrix& first) const {
  ColorMatrix out;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 5; ++col) {
      double v = 0;
      for (int k = 0; k < 4; ++k) v += m[row * 5 + k] * first.m[k * 5 + col];
      // Stands for an unstored fifth row of 0, 0, 0, 0, 1. Scale 2 with offset 5 after an offset
      // of 10 gives 2 * 10 + 5 = 25.
      if (col == 4) v += m[row * 5 + 4];
      out.m[row * 5 + col] = v;
    }
  }
  return out;
}

std::array<double, 4> ColorMatrix::apply(std::array<double, 4> in) const {
  std::array<double, 4> out{};
  for (int row = 0; row < 4; ++row) {
    double v = m[row * 5 + 4];
    for (int k = 0; k < 4; ++k) v += m[row * 5 + k] * in[k];
    out[row] = std::clamp(v, 0.0, 255.0);
  }
  return out;
}

}  // namespace rt
