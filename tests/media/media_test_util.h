// Small helpers for the media tests: scene building and pixel reading.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "media/picture.h"
#include "media/svg.h"
#include "runtime/display.h"

namespace media::test {

// A pixel of a premultiplied image; over an opaque background it is the colour seen.
struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Rgba& p) {
  return os << "(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
}

inline Rgba pixel(const rt::Image& image, int x, int y) {
  const uint32_t p = image.pixels.at(static_cast<size_t>(y) * image.width + x);
  return {static_cast<int>(p >> 16 & 0xFF), static_cast<int>(p >> 8 & 0xFF),
          static_cast<int>(p & 0xFF), static_cast<int>(p >> 24)};
}

inline int channelDistance(const Rgba& p, const Rgba& q) {
  return std::max(
      {std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
}

// Checks that the pixel at x, y is within `tolerance` of `expected` on every channel.
inline ::testing::AssertionResult pixelNear(const rt::Image& image, int x, int y, Rgba expected,
                                            int tolerance = 2) {
  const Rgba got = pixel(image, x, y);
  if (channelDistance(got, expected) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "pixel (" << x << ", " << y << ") is " << got << ", expected " << expected;
}

inline constexpr uint32_t kBlack = 0xFF000000;
inline constexpr uint32_t kWhite = 0xFFFFFFFF;
inline constexpr uint32_t kRed = 0xFFFF0000;
inline constexpr uint32_t kGreen = 0xFF00FF00;
inline constexpr uint32_t kBlue = 0xFF0000FF;

inline rt::Owned<rt::Graphic> rectangle(rt::Rect box, uint32_t argb) {
  return rt::make<rt::Graphic>(
      std::make_shared<rt::ShapeArtwork>(rt::ShapeArtwork::Form::Rectangle, box, argb));
}
inline rt::Owned<rt::Graphic> ellipse(rt::Rect box, uint32_t argb) {
  return rt::make<rt::Graphic>(
      std::make_shared<rt::ShapeArtwork>(rt::ShapeArtwork::Form::Ellipse, box, argb));
}

inline std::shared_ptr<const rt::Artwork> svg(std::string_view text) {
  std::string error;
  auto art = loadSvg(std::vector<uint8_t>(text.begin(), text.end()), "test.svg", &error);
  EXPECT_NE(art, nullptr) << error;
  return art;
}

// Compares a picture with a committed reference PNG, pixel by pixel within `tolerance` levels
// per channel. With PN_UPDATE_FIXTURES=1 it writes the reference anew first: look at it before
// committing it.
inline void expectMatchesReference(const rt::Image& shot, const std::string& reference, int tolerance) {
  if (std::getenv("PN_UPDATE_FIXTURES") != nullptr) {
    const std::vector<uint8_t> png = encodePng(shot);
    std::ofstream(reference, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }
  std::ifstream in(reference, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string error;
  const auto expected = decodePng(bytes, &error);
  ASSERT_NE(expected, nullptr) << reference << ": " << error;
  ASSERT_EQ(expected->width, shot.width);
  ASSERT_EQ(expected->height, shot.height);
  int worst = 0, off = 0;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const int d = channelDistance(pixel(shot, x, y), pixel(*expected, x, y));
      worst = std::max(worst, d);
      if (d > tolerance) ++off;
    }
  }
  EXPECT_EQ(off, 0) << "pixels further than " << tolerance << " from " << reference << "; worst " << worst;
}

}  // namespace media::test
