/*
 * Builds small scene trees, draws them into an in-memory image and probes single pixels at
 * coordinates worked out from the scene's transforms. Scenes go through drawToImage onto a solid
 * colour, except for one test that hands drawStage a cairo surface over its own pixel buffer.
 * Expected colours follow from premultiplied blending over that background. The raster cache tests
 * read counters that outlive a single test, so they compare against a snapshot or empty the cache
 * first.
 */
#include "media/renderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "media_test_util.h"
#include "runtime/stage.h"
#include "tests/runtime/fixture.h"

namespace media::test {
namespace {

using rt::Container;
using rt::Rect;

// Every pixel of the image equals `argb` (premultiplied as stored).
::testing::AssertionResult allPixels(const rt::Image& image, uint32_t argb) {
  // Stops at the first mismatch in row order and reports its coordinates. An image without rows or
  // columns passes, as there is nothing to compare.
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Pixels are stored row by row. The row is widened to size_t first, so the product is not
      // computed in int.
      if (image.pixels[static_cast<size_t>(y) * image.width + x] != argb) {
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") is " << pixel(image, x, y);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// The root stays untransformed, so the product of the parent's and the rectangle's matrices is the
// whole path from local to image coordinates. Probing through that product ties the renderer to
// the matrices the objects report.
TEST(Renderer, RectangleUnderScaledRotatedParentLandsWhereTheMatrixSays) {
  Container root;
  auto& parent = root.addChild(rt::make<Container>());
  parent.setPosition(60, 40);
  parent.setScale(2);
  parent.setRotation(90);
  auto& rect = parent.addChild(rectangle(Rect::xywh(0, 0, 10, 5), kRed));
  rect.setX(5);

  const rt::Image image = drawToImage(root, 120, 100, kBlack);
  // The rectangle's matrix applies first, then the parent's. Local (1, 1) becomes (6, 1) by the x
  // offset, (12, 2) by the scale, (-2, 12) by the quarter turn, and lands on (58, 52).
  const rt::Matrix toImage = parent.matrix() * rect.matrix();
  // Inside the rectangle, off its antialiased edges.
  for (rt::Point p : {rt::Point{1, 1}, {5, 2.5}, {9, 4}, {1, 4}, {9, 1}}) {
    const rt::Point q = toImage.apply(p);
    EXPECT_TRUE(pixelNear(image, static_cast<int>(q.x), static_cast<int>(q.y), {255, 0, 0, 255}))
        << "local " << p.x << ", " << p.y;
  }
  // Just outside each side of it, and where it would be without the rotation.
  for (rt::Point p : {rt::Point{-1.5, 2.5}, {11.5, 2.5}, {5, -1.5}, {5, 6.5}}) {
    // A distance of 1.5 local units is 3 image pixels at scale 2, far enough out to miss the
    // antialiased edge.
    const rt::Point q = toImage.apply(p);
    EXPECT_TRUE(pixelNear(image, static_cast<int>(q.x), static_cast<int>(q.y), {0, 0, 0, 255}))
        << "local " << p.x << ", " << p.y;
  }
  // The rectangle's centre (5, 2.5) would land here with offset and scale but no turn: 60 + 2 * (5
  // + 5) = 80 and 40 + 2 * 2.5 = 45.
  EXPECT_TRUE(pixelNear(image, 80, 45, {0, 0, 0, 255}));
}

// At scale 10 and offset (10, 10) the two source pixels cover x 10..30 and y 10..20, with the
// colour change at x 20.
TEST(Renderer, PicturesDrawTheirPixelsUnderTheirMatrix) {
  // 2 x 1: opaque green, then half-transparent blue (premultiplied).
  auto image = std::make_shared<rt::Image>(rt::Image{2, 1, {0xFF00FF00, 0x80000080}});
  Container root;
  auto& picture = root.addChild(rt::make<rt::Picture>(image, "two.png"));
  picture.setPosition(10, 10);
  picture.setScale(10);

  const rt::Image out = drawToImage(root, 40, 30, kWhite);
  // Pixels keep their colour out to the picture's edges.
  EXPECT_TRUE(pixelNear(out, 10, 10, {0, 255, 0, 255}));
  EXPECT_TRUE(pixelNear(out, 12, 19, {0, 255, 0, 255}));
  // Half-transparent blue over white: red and green keep 255 - 128 = 127 of the background, and
  // blue adds up to 128 + 127 = 255.
  EXPECT_TRUE(pixelNear(out, 29, 15, {127, 127, 255, 255}));
  // This probe lies right of the picture and the next one below it, so both must show the
  // untouched background.
  EXPECT_TRUE(pixelNear(out, 35, 15, {255, 255, 255, 255}));
  EXPECT_TRUE(pixelNear(out, 15, 25, {255, 255, 255, 255}));
}

// A 64 x 64 picture of fine stripes: a downscale that skipped filtering would show them.
std::shared_ptr<rt::Image> stripes() {
  auto image = std::make_shared<rt::Image>(rt::Image{64, 64, std::vector<uint32_t>(64 * 64)});
  // The width is even, so each row starts with white and the stripes stand upright, one pixel
  // wide, instead of forming a checkerboard.
  for (int i = 0; i < 64 * 64; ++i) image->pixels[i] = (i % 2 == 0) ? kWhite : kBlack;
  return image;
}

// The scaled bitmap is kept for a given picture and scale; position is not part of what identifies
// it. The picture's pixels are new here, so the first draw cannot find a bitmap left by another
// test.
TEST(Renderer, PicturesAreScaledOncePerDeviceScaleAndThenCopied) {
  const auto image = stripes();
  Container root;
  auto& picture = root.addChild(rt::make<rt::Picture>(image, "stripes.png"));
  picture.setScale(0.37);
  // Other tests raise the same counters, so only differences from this snapshot mean anything.
  const RasterCacheStats before = rasterCacheStats();
  const rt::Image first = drawToImage(root, 40, 40, kRed);
  EXPECT_EQ(rasterCacheStats().rendered, before.rendered + 1);
  // Filtered, not sampled: a fine stripe pattern shrinks to grey.
  EXPECT_TRUE(pixelNear(first, 10, 10, {128, 128, 128, 255}, 96));

  picture.setPosition(3, 2);
  const rt::Image moved = drawToImage(root, 40, 40, kRed);
  EXPECT_EQ(rasterCacheStats().rendered, before.rendered + 1) << "only the place changed";
  // The move is by whole pixels, (3, 2), so the copied pixel must be identical and no tolerance is
  // needed.
  EXPECT_EQ(pixel(moved, 13, 12), pixel(first, 10, 10));

  picture.setScale(0.5);
  drawToImage(root, 40, 40, kRed);
  EXPECT_EQ(rasterCacheStats().rendered, before.rendered + 2) << "a new scale is scaled anew";
}

// Pixels that have died do not take their bitmap out of the cache at once; a later draw does. The
// cache is emptied at the start so that absolute counts can be asserted.
TEST(Renderer, APicturesBitmapsGoWithItsPixels) {
  setRasterCacheLimit(0);  // empties the cache
  setRasterCacheLimit(kDefaultRasterCacheBytes);
  const auto drawHalf = [](std::shared_ptr<rt::Image> image) {
    Container root;
    // The lambda gives its reference away and keeps none. After it returns, the picture awaiting
    // collection is what holds the pixels.
    root.addChild(rt::make<rt::Picture>(std::move(image), "stripes.png")).setScale(0.5);
    drawToImage(root, 40, 40, kRed);
  };
  drawHalf(stripes());
  rt::collectGarbage();  // the picture and, with it, the pixels go
  // Collection alone leaves the bitmap in the cache. This is an ASSERT because the count after the
  // second draw proves a replacement only if there was one bitmap before it.
  ASSERT_EQ(rasterCacheStats().bitmaps, 1u);
  // The next picture drawn finds the gone pixels' bitmap and drops it.
  drawHalf(stripes());
  EXPECT_EQ(rasterCacheStats().bitmaps, 1u);
  // 64 pixels at scale 0.5 give 32 a side, at 4 bytes each: 4096 bytes. A leftover bitmap would
  // double that.
  EXPECT_EQ(rasterCacheStats().bytes, 32u * 32 * 4);
}

// Red below, blue above, overlapping on x 20..30.
void addOverlappingPair(Container& into) {
  // The order of the two calls matters: a later child is drawn over an earlier one.
  into.addChild(rectangle(Rect::xywh(10, 10, 20, 20), kRed));
  into.addChild(rectangle(Rect::xywh(20, 10, 20, 20), kBlue));
}

// Each case builds its scene under a fresh root and lists the pixels to probe. A translucent
// container with overlapping children has to be composed as a whole and then faded, while a single
// shape can simply have its alphas multiplied.
TEST(Renderer, AlphaMultipliesDownAndGroupsOverlappingChildren) {
  struct Probe {
    int x, y;
    Rgba expected;  // over black
  };
  struct Case {
    std::string name;
    std::function<void(Container&)> build;
    std::vector<Probe> probes;
  };
  const std::vector<Case> cases = {
      {"leaf alpha multiplies its colour",
       [](Container& root) {
         // Over black, 255 * 0.5 = 127.5, which rounds to the 128 expected below.
         root.addChild(rectangle(Rect::xywh(10, 10, 20, 20), kRed)).setAlpha(0.5);
       },
       {{15, 15, {128, 0, 0, 255}}}},
      {"translucent container: the overlap shows only the top child",
       [](Container& root) {
         auto& group = root.addChild(rt::make<Container>());
         // As a group, the overlap is opaque blue first and then half of it over black: (0, 0,
         // 128). Fading each child separately would let red through and give (64, 0, 128).
         group.setAlpha(0.5);
         addOverlappingPair(group);
       },
       {{25, 20, {0, 0, 128, 255}}, {15, 20, {128, 0, 0, 255}}, {35, 20, {0, 0, 128, 255}}}},
      {"the group forms where the children are, under a translucent ancestor",
       [](Container& root) {
         auto& outer = root.addChild(rt::make<Container>());
         // The inner container has no alpha of its own. The fade comes from its ancestor, yet the
         // inner children must still cover each other before it applies.
         outer.setAlpha(0.5);
         addOverlappingPair(outer.addChild(rt::make<Container>()));
       },
       {{25, 20, {0, 0, 128, 255}}}},
      {"alphas of a container and its one child multiply",
       [](Container& root) {
         auto& outer = root.addChild(rt::make<Container>());
         outer.setAlpha(0.5);
         // The effective alpha is 0.5 * 0.5 = 0.25, so red comes out as 255 * 0.25, about 64.
         outer.addChild(rectangle(Rect::xywh(10, 10, 20, 20), kRed)).setAlpha(0.5);
       },
       {{15, 15, {64, 0, 0, 255}}}},
      {"SVG artwork takes its alpha too",
       [](Container& root) {
         auto& art = root.addChild(rt::make<rt::Graphic>(
             svg(R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20">)"
                 R"(<rect width="20" height="20" fill="#00ff00"/></svg>)")));
         art.setPosition(10, 10);
         art.setAlpha(0.25);
       },
       {{20, 20, {0, 64, 0, 255}}}},
  };
  for (const Case& c : cases) {
    Container root;
    c.build(root);
    const rt::Image image = drawToImage(root, 50, 40, kBlack);
    for (const Probe& p : c.probes) EXPECT_TRUE(pixelNear(image, p.x, p.y, p.expected)) << c.name;
  }
}

// The whole image is compared instead of a few probes, so a single stray pixel from a skipped
// subtree fails the case.
TEST(Renderer, HiddenOrClearSubtreesDrawNothing) {
  const std::vector<std::pair<std::string, std::function<void(Container&)>>> cases = {
      {"hidden container",
       [](Container& root) {
         auto& hidden = root.addChild(rt::make<Container>());
         hidden.setVisible(false);
         hidden.addChild(rectangle(Rect::xywh(0, 0, 30, 30), kRed));
         hidden.addChild(rt::make<Container>()).addChild(rectangle(Rect::xywh(5, 5, 5, 5), kBlue));
       }},
      {"hidden leaf with a filter and a flash",
       [](Container& root) {
         auto& leaf = root.addChild(rectangle(Rect::xywh(0, 0, 30, 30), kRed));
         leaf.setFilters({rt::ColorMatrix::adjust(50, 0, 0, 0)});
         // A full flash turns drawn pixels white, so a leaf that was drawn in spite of being
         // hidden would stand out on black.
         leaf.setFlash(1);
         leaf.setVisible(false);
       }},
      {"container at alpha 0",
       [](Container& root) {
         auto& clear = root.addChild(rt::make<Container>());
         clear.setAlpha(0);
         // The children themselves are opaque; only the container's zero alpha makes them vanish.
         addOverlappingPair(clear);
       }},
  };
  for (const auto& [name, build] : cases) {
    Container root;
    build(root);
    EXPECT_TRUE(allPixels(drawToImage(root, 40, 40, kBlack), kBlack)) << name;
  }
}

TEST(Renderer, ColourMatrixGreysItsSubtreeOnly) {
  Container root;
  auto& filtered = root.addChild(rt::make<Container>());
  filtered.addChild(rectangle(Rect::xywh(0, 0, 20, 20), kRed));
  filtered.addChild(ellipse(Rect::xywh(20, 0, 20, 20), kGreen));
  // The filter sits on the container, so it reaches both children but not the sibling added to the
  // root afterwards.
  filtered.setFilters({rt::ColorMatrix::adjust(0, 0, -100, 0)});
  root.addChild(rectangle(Rect::xywh(0, 30, 20, 10), kRed));

  const rt::Image image = drawToImage(root, 50, 50, kBlack);
  // Computes the expected grey with the same matrix the scene uses, so the test holds no luminance
  // weights of its own. With the saturation gone the three channels are equal, and the first one
  // stands for all.
  const auto grey = [](uint32_t argb) {
    const auto c =
        rt::ColorMatrix::adjust(0, 0, -100, 0)
            .apply({double(argb >> 16 & 0xFF), double(argb >> 8 & 0xFF), double(argb & 0xFF), 255});
    const int v = static_cast<int>(std::lround(c[0]));
    return Rgba{v, v, v, 255};
  };
  EXPECT_TRUE(pixelNear(image, 10, 10, grey(kRed)));
  EXPECT_TRUE(pixelNear(image, 30, 10, grey(kGreen)));
  // (21, 1) is inside the ellipse's box but outside its curve. The filter must leave such
  // uncovered pixels transparent, so the black background shows.
  EXPECT_TRUE(pixelNear(image, 21, 1, {0, 0, 0, 255})) << "a corner the ellipse leaves clear";
  EXPECT_TRUE(pixelNear(image, 10, 35, {255, 0, 0, 255})) << "a sibling outside the subtree";
}

// The two matrices do not commute. Green (0, 255, 0) becomes (255, 255, 0) and then (255, 0, 0) in
// the first order; in the second, green is already 0 when red is taken from it, which leaves
// black.
TEST(Renderer, FiltersApplyInTheirOrder) {
  rt::ColorMatrix greenIntoRed, dropGreen;
  // With these two entries the red output ignores the red input and takes the green input. Entry 6
  // below is the share of green that green keeps.
  greenIntoRed.m[0] = 0;
  greenIntoRed.m[1] = 1;
  dropGreen.m[6] = 0;
  const std::vector<std::pair<std::vector<rt::ColorMatrix>, Rgba>> cases = {
      {{greenIntoRed, dropGreen}, {255, 0, 0, 255}},
      {{dropGreen, greenIntoRed}, {0, 0, 0, 255}},
  };
  for (const auto& [filters, expected] : cases) {
    Container root;
    root.addChild(rectangle(Rect::xywh(0, 0, 10, 10), kGreen)).setFilters(filters);
    EXPECT_TRUE(pixelNear(drawToImage(root, 10, 10, kBlack), 5, 5, expected));
  }
}

// The flash blends the drawn colour towards white before alpha fades the result: half a flash
// turns red into (255, 128, 128), and a full flash at alpha 0.5 gives white at half strength over
// black, (128, 128, 128).
TEST(Renderer, FlashWhitensOnlyTheDrawnPixels) {
  struct Case {
    double flash;
    double alpha;
    Rgba centre;
  };
  for (const Case& c : {Case{1, 1, {255, 255, 255, 255}}, Case{0.5, 1, {255, 128, 128, 255}},
                        Case{1, 0.5, {128, 128, 128, 255}}}) {
    Container root;
    auto& glared = root.addChild(rt::make<Container>());
    glared.addChild(ellipse(Rect::xywh(0, 0, 40, 40), kRed));
    glared.setFlash(c.flash);
    glared.setAlpha(c.alpha);
    const rt::Image image = drawToImage(root, 40, 40, kBlack);
    EXPECT_TRUE(pixelNear(image, 20, 20, c.centre)) << "flash " << c.flash << " alpha " << c.alpha;
    // The ellipse has radius 20, so this corner of its box is not covered. A flash that filled the
    // whole box would show up here.
    EXPECT_TRUE(pixelNear(image, 2, 2, {0, 0, 0, 255}))
        << "flash " << c.flash << " alpha " << c.alpha;
  }
}

// Under the parent's offset and scale the leaf covers x 30..40 and y 10..20. The outer probes lie
// two pixels beyond its left and right sides, so an effect layer placed or scaled wrongly would be
// noticed.
TEST(Renderer, EffectsUnderATransformStayInPlace) {
  Container root;
  auto& parent = root.addChild(rt::make<Container>());
  parent.setPosition(30, 10);
  parent.setScale(2);
  auto& leaf = parent.addChild(rectangle(Rect::xywh(0, 0, 5, 5), kBlue));
  leaf.setFlash(1);
  const rt::Image image = drawToImage(root, 50, 30, kBlack);
  EXPECT_TRUE(pixelNear(image, 35, 15, {255, 255, 255, 255}));
  EXPECT_TRUE(pixelNear(image, 28, 15, {0, 0, 0, 255}));
  EXPECT_TRUE(pixelNear(image, 42, 15, {0, 0, 0, 255}));
}

// The drawn object's own position, scale and rotation are ignored: its local (0, 0) is the image's
// top left corner. The blue square runs to 140 and is cut at the image's edge, so the last pixel
// (49, 49) is still blue.
TEST(Renderer, DrawToImageUsesTheObjectsOwnCoordinatesAndCutsTheRest) {
  Container picture;
  picture.setPosition(300, 200);
  picture.setScale(4);
  picture.setRotation(30);
  picture.addChild(rectangle(Rect::xywh(10, 10, 10, 10), kRed));
  picture.addChild(rectangle(Rect::xywh(40, 40, 100, 100), kBlue));

  const rt::Image image = drawToImage(picture, 50, 50, kWhite);
  ASSERT_EQ(image.width, 50);
  ASSERT_EQ(image.height, 50);
  EXPECT_TRUE(pixelNear(image, 15, 15, {255, 0, 0, 255}));
  EXPECT_TRUE(pixelNear(image, 30, 30, {255, 255, 255, 255}));
  EXPECT_TRUE(pixelNear(image, 49, 49, {0, 0, 255, 255}));
  // A zero width is accepted and yields an image without pixels.
  EXPECT_TRUE(drawToImage(picture, 0, 10, kWhite).pixels.empty());
}

TEST(Renderer, DrawStageClearsToTheBackgroundAndPlacesEveryChild) {
  rt::testing::FakeServices services;
  rt::Stage stage(40, 30, services);
  stage.addChild(rectangle(Rect::xywh(0, 0, 10, 10), kRed)).setPosition(20, 5);
  auto& second = stage.addChild(rectangle(Rect::xywh(0, 0, 10, 10), kBlue));
  second.setPosition(25, 10);

  // Filled with white beforehand, so that the background found later can only come from drawStage
  // clearing the surface.
  rt::Image image{40, 30, std::vector<uint32_t>(40 * 30, 0xFFFFFFFF)};
  // The surface draws straight into image.pixels, so the vector must keep its storage for as long
  // as the surface is in use. The stride is 40 pixels of 4 bytes, with no padding.
  const auto surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(image.pixels.data()), CAIRO_FORMAT_ARGB32, 40, 30, 40 * 4);
  drawStage(surface, stage, 0xFF204060);
  cairo_surface_destroy(surface);

  EXPECT_TRUE(pixelNear(image, 2, 2, {0x20, 0x40, 0x60, 255}));
  EXPECT_TRUE(pixelNear(image, 22, 7, {255, 0, 0, 255}));
  EXPECT_TRUE(pixelNear(image, 30, 15, {0, 0, 255, 255})) << "the later child on top";
}

// A cairo context that is given a matrix without an inverse goes into a lasting error state and
// ignores further drawing. The zero scale and the ellipse of zero width come first, so the blue
// square shows that the context survived them.
TEST(Renderer, DegenerateTransformsDrawNothingAndDoNotBreakTheContext) {
  Container root;
  root.addChild(rectangle(Rect::xywh(0, 0, 10, 10), kRed)).setScaleX(0);
  root.addChild(ellipse(Rect::xywh(5, 5, 0, 10), kRed));
  root.addChild(rectangle(Rect::xywh(0, 0, 10, 10), kBlue)).setY(20);
  const rt::Image image = drawToImage(root, 30, 30, kBlack);
  EXPECT_TRUE(pixelNear(image, 5, 5, {0, 0, 0, 255}));
  EXPECT_TRUE(pixelNear(image, 5, 25, {0, 0, 255, 255})) << "a later sibling still draws";
}

}  // namespace
}  // namespace media::test
