/*
 * Encodes small images and drawn scenes to PNG and JPEG in memory and reads them back to check
 * size, colour and failure behaviour. PNG goes through its own encoder and decoder, while JPEG is
 * decoded by turbojpeg directly. Encoders signal failure with an empty vector, the PNG decoder
 * with null and a message.
 */
#include "media/picture.h"

#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <string>

#include "media/renderer.h"
#include "media_test_util.h"
#include "picture_files.h"

namespace media::test {
namespace {

TEST(Png, RoundTripKeepsSizeAndPixels) {
  // Premultiplied: opaque orange, half-transparent green, clear, a faint blue.
  const rt::Image image{2, 2, {0xFFFF8000, 0x80008000, 0x00000000, 0x10000010}};
  const std::vector<uint8_t> png = encodePng(image);
  ASSERT_FALSE(png.empty());
  std::string error;
  const auto decoded = decodePng(png, &error);
  ASSERT_NE(decoded, nullptr) << error;
  ASSERT_EQ(decoded->width, 2);
  ASSERT_EQ(decoded->height, 2);
  for (int i = 0; i < 4; ++i) {
    // Index i runs row by row, so 3 is pixel (1, 1). One level of slack allows for rounding where
    // alpha is divided out and multiplied back.
    EXPECT_TRUE(pixelNear(*decoded, i % 2, i / 2, pixel(image, i % 2, i / 2), 1)) << i;
  }
}

TEST(Png, OpaquePicturesDecodeWithFullAlpha) {
  const rt::Image opaque{3, 1, {0xFF102030, 0xFFFFFFFF, 0xFF000000}};
  const std::vector<uint8_t> png = encodePng(opaque);
  ASSERT_GT(png.size(), 25u);
  // Offset 25 is the colour type: 8 signature bytes, 8 of chunk length and name, 8 of width and
  // height, 1 of bit depth.
  ASSERT_EQ(png[25], 2) << "an RGB PNG without alpha, the case under test";
  const auto decoded = decodePng(png);
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(decoded->pixels, opaque.pixels);
}

TEST(Png, BadBytesGiveNullWithAnError) {
  const rt::Image image{4, 4, std::vector<uint32_t>(16, 0xFF336699)};
  std::vector<uint8_t> truncated = encodePng(image);
  truncated.resize(truncated.size() / 2);
  const std::vector<std::vector<uint8_t>> bad = {
      {},
      {'h', 'e', 'l', 'l', 'o'},
      {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'},
      truncated,
      {0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F', 'I', 'F'},
  };
  for (size_t i = 0; i < bad.size(); ++i) {
    // Declared afresh for each case, so a message left by an earlier one cannot pass the check
    // below.
    std::string error;
    EXPECT_EQ(decodePng(bad[i], &error), nullptr) << "case " << i;
    EXPECT_FALSE(error.empty()) << "case " << i;
  }
}

TEST(Png, MalformedImagesEncodeToNothing) {
  EXPECT_TRUE(encodePng(rt::Image{4, 4, std::vector<uint32_t>(3)}).empty());
  EXPECT_TRUE(encodePng(rt::Image{}).empty());
}

TEST(Jpeg, EncodesTheFullSizeOnWhiteAtFourFourFour) {
  rt::Container scene;
  scene.addChild(rectangle(rt::Rect::xywh(100, 100, 200, 200), kRed));
  scene.addChild(rectangle(rt::Rect::xywh(500, 100, 200, 200), kBlue)).setAlpha(0.5);
  const rt::Image image = drawToImage(scene, 800, 480, 0x00000000);  // clear where not drawn

  const std::vector<uint8_t> jpeg = encodeJpeg(image, 100);
  const DecodedJpeg decoded = decodeJpeg(jpeg);
  // Must stop here on failure: at() indexes the pixels unchecked, and a failed decode holds none.
  ASSERT_EQ(decoded.width, 800);
  ASSERT_EQ(decoded.height, 480);
  EXPECT_EQ(decoded.subsampling, TJSAMP_444);
  constexpr int kJpegTolerance = 4;
  EXPECT_LE(channelDistance(decoded.at(10, 10), {255, 255, 255, 255}), kJpegTolerance);
  EXPECT_LE(channelDistance(decoded.at(790, 470), {255, 255, 255, 255}), kJpegTolerance);
  EXPECT_LE(channelDistance(decoded.at(200, 200), {255, 0, 0, 255}), kJpegTolerance);
  // Half-strength blue is about (0, 0, 128) premultiplied; white adds the remaining 127 to each
  // channel.
  EXPECT_LE(channelDistance(decoded.at(600, 200), {127, 127, 255, 255}), kJpegTolerance)
      << "half-transparent blue over white";

  EXPECT_LT(encodeJpeg(image, 10).size(), jpeg.size()) << "the quality is honoured";
}

TEST(Jpeg, EmptyOrMalformedImagesEncodeToNothing) {
  EXPECT_TRUE(encodeJpeg(rt::Image{}, 100).empty());
  // 8 x 8 needs 64 pixels but only 10 are held.
  EXPECT_TRUE(encodeJpeg(rt::Image{8, 8, std::vector<uint32_t>(10)}, 100).empty());
}

}  // namespace
}  // namespace media::test
