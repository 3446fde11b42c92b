/*
 * Loads SVG text into artwork, checks its bounds and hit tests, and then draws it through graphics
 * to compare pixels and raster cache counters. Much of the drawing runs through drawArt, which
 * turns a matrix into the position, scale and rotation of a graphic. Cache counters and the cache
 * limit outlive a test, so tests measure differences, and the one that lowers the limit puts it
 * back. Artwork made anew for a test has no bitmaps yet, which makes its first cached draw count
 * as one rasterisation.
 */
#include "media/svg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "media/picture.h"
#include "media/renderer.h"
#include "media_test_util.h"
#include "runtime/stage.h"
#include "tests/runtime/fixture.h"

namespace media::test {
namespace {

// The circle spans 10..90 in both directions, so the corners of the 100 x 100 document stay clear.
// At scale 1 its bitmap takes 100 * 100 * 4 bytes, a figure the cache tests rely on.
constexpr const char* kCircle =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
    R"(<circle cx="50" cy="50" r="40" fill="#ff0000"/></svg>)";

// Splits the matrix into the values a graphic is set by. The scales are lengths and so never
// negative, and the rotation is read from the x axis alone; the matrix must therefore have no
// mirroring and no skew. {1, 0, 0, 1.2, 0, 0} gives scales 1 and 1.2 at rotation 0.
rt::Image drawArt(const std::shared_ptr<const rt::Artwork>& art, const rt::Matrix& m, int w,
                  int h) {
  rt::Container root;
  auto& graphic = root.addChild(rt::make<rt::Graphic>(art));
  graphic.setPosition(m.tx, m.ty);
  graphic.setScaleX(std::hypot(m.a, m.b));
  graphic.setScaleY(std::hypot(m.c, m.d));
  // atan2 gives radians and the setter takes degrees: a quarter turn has a = 0 and b > 0, which
  // yields 90.
  graphic.setRotation(std::atan2(m.b, m.a) * 180 / M_PI);
  return drawToImage(root, w, h, kBlack);
}

TEST(Svg, BoundsAreTheDocumentRectangleInUserUnits) {
  struct Case {
    const char* svg;
    // Given as left, top, right and bottom edges, not as position and size.
    rt::Rect bounds;
  };
  // A viewBox decides the bounds even when a width is given too: width 300 with a viewBox 100 wide
  // still gives -50..50. Without one, width and height count, with physical units at 96 per inch,
  // so 2in is 192.
  const Case cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80"/>)", {0, 0, 120, 80}},
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" viewBox="-50 -25 100 50"/>)",
       {-50, -25, 50, 25}},
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="2in" height="1in"/>)", {0, 0, 192, 96}},
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="100%" viewBox="0 0 64 32"/>)",
       {0, 0, 64, 32}},
  };
  for (const Case& c : cases) {
    const auto art = svg(c.svg);
    ASSERT_NE(art, nullptr) << c.svg;
    const rt::Rect b = art->bounds();
    EXPECT_DOUBLE_EQ(b.x0, c.bounds.x0) << c.svg;
    EXPECT_DOUBLE_EQ(b.y0, c.bounds.y0) << c.svg;
    EXPECT_DOUBLE_EQ(b.x1, c.bounds.x1) << c.svg;
    EXPECT_DOUBLE_EQ(b.y1, c.bounds.y1) << c.svg;
    EXPECT_EQ(art->source(), "test.svg");
  }
}

// The circle has radius 40 around (50, 50). (50, 12) is 38 away and hits, (95, 50) is 45 away and
// misses although it lies in the document.
TEST(Svg, HitTestFollowsTheShapeNotTheBox) {
  const auto art = svg(kCircle);
  ASSERT_NE(art, nullptr);
  EXPECT_TRUE(art->contains({50, 50}));
  EXPECT_TRUE(art->contains({50, 12}));
  EXPECT_FALSE(art->contains({8, 8})) << "inside the box, outside the circle";
  EXPECT_FALSE(art->contains({95, 50}));
  EXPECT_FALSE(art->contains({150, 50})) << "outside the document";

  // Through a graphic on the screen: moved and scaled by 3.
  rt::Container root;
  auto& graphic = root.addChild(rt::make<rt::Graphic>(art));
  // Screen points are taken back through this transform: (250, 150) is the circle's centre (50,
  // 50), and (110, 10) is about (3.3, 3.3), in an empty corner.
  graphic.setPosition(100, 0);
  graphic.setScale(3);
  EXPECT_TRUE(graphic.coversPoint({250, 150}));
  EXPECT_FALSE(graphic.coversPoint({110, 10}));
}

TEST(Svg, HitTestOfASmallDocumentIsFinerThanItsUnits) {
  // A 4-unit document whose circle would fill whole unit pixels of a 4 x 4 mask.
  const auto art = svg(R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4">)"
                       R"(<circle cx="2" cy="2" r="2" fill="#000"/></svg>)");
  ASSERT_NE(art, nullptr);
  EXPECT_TRUE(art->contains({2, 2}));
  // The distance from the centre is about 2.55, beyond the radius of 2, yet the circle covers part
  // of the same unit pixel. A mask with one pixel per unit could not tell the two apart.
  EXPECT_FALSE(art->contains({0.2, 0.2}));
}

TEST(Svg, DrawsInUserUnitsWhereTheMatrixSays) {
  // The blue square covers user units 0..10 of a document that starts at -10.
  const auto art = svg(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-10 -10 20 20">)"
                       R"(<rect width="10" height="10" fill="#0000ff"/></svg>)");
  ASSERT_NE(art, nullptr);
  // The offset puts the user origin at (20, 20), so the square covers 20..30. (15, 15) is inside
  // the document but in its empty quarter, and (32, 25) is just past the square.
  const rt::Image plain = drawArt(art, {1, 0, 0, 1, 20, 20}, 40, 40);
  EXPECT_TRUE(pixelNear(plain, 25, 25, {0, 0, 255, 255}));
  EXPECT_TRUE(pixelNear(plain, 15, 15, {0, 0, 0, 255}));
  EXPECT_TRUE(pixelNear(plain, 32, 25, {0, 0, 0, 255}));

  // The quarter turn sends x down and y to the left, so the square now covers x 5..20 and y
  // 20..35. Local (2, 2) lands on (17, 23).
  const rt::Matrix turned = rt::Matrix::compose(20, 20, 1.5, 1.5, 90);
  const rt::Image image = drawArt(art, turned, 40, 40);
  for (rt::Point p : {rt::Point{2, 2}, {8, 2}, {5, 8}}) {
    const rt::Point q = turned.apply(p);
    EXPECT_TRUE(pixelNear(image, static_cast<int>(q.x), static_cast<int>(q.y), {0, 0, 255, 255}));
  }
  EXPECT_TRUE(pixelNear(image, 25, 25, {0, 0, 0, 255})) << "where it lies unrotated";
}

// A bitmap belongs to an artwork and the scale and rotation it is drawn with. Position is left
// out, so moving costs a copy, while each new form costs exactly one rasterisation.
TEST(Svg, BitmapIsReusedWhileOnlyThePlaceChangesAndMadeAnewForAnotherForm) {
  const auto art = svg(kCircle);
  ASSERT_NE(art, nullptr);
  const RasterCacheStats before = rasterCacheStats();
  const rt::Image first = drawArt(art, {1, 0, 0, 1, 0, 0}, 100, 100);
  const RasterCacheStats afterFirst = rasterCacheStats();
  EXPECT_EQ(afterFirst.rendered, before.rendered + 1);

  const rt::Image again = drawArt(art, {1, 0, 0, 1, 0, 0}, 100, 100);
  drawArt(art, {1, 0, 0, 1, 7.4, -3}, 100, 100);  // moved only
  const RasterCacheStats afterRepeats = rasterCacheStats();
  EXPECT_EQ(afterRepeats.rendered, afterFirst.rendered);
  // Both the repeat and the moved draw count as reuse, even though the move is by a fraction of a
  // pixel.
  EXPECT_EQ(afterRepeats.reused, afterFirst.reused + 2);
  EXPECT_EQ(again.pixels, first.pixels);

  struct Case {
    const char* form;
    rt::Matrix m;
  };
  // Each entry differs from what was drawn before in scale or rotation, down to a single percent.
  const Case others[] = {{"a little larger", {1.01, 0, 0, 1.01, 0, 0}},
                         {"stretched", {1, 0, 0, 1.2, 0, 0}},
                         {"turned", rt::Matrix::compose(50, 50, 1, 1, 30)},
                         {"doubled", {2, 0, 0, 2, 0, 0}}};
  for (const Case& c : others) {
    // Read anew for each form, so a failure names the form that caused it and does not spread to
    // the next.
    const uint64_t rendered = rasterCacheStats().rendered;
    drawArt(art, c.m, 200, 200);
    EXPECT_EQ(rasterCacheStats().rendered, rendered + 1) << c.form;
  }
  const rt::Image doubled = drawArt(art, {2, 0, 0, 2, 0, 0}, 200, 200);
  EXPECT_TRUE(pixelNear(doubled, 100, 100, {255, 0, 0, 255}));
  // At scale 2 this is user point (8, 8), outside the circle.
  EXPECT_TRUE(pixelNear(doubled, 16, 16, {0, 0, 0, 255}));
}

// Elements that librsvg draws through a layer of their own (group opacity, a mask) show mirrored
// and turned as they do upright.
TEST(Svg, LayeredElementsShowMirroredAndTurnedByAnyAngle) {
  // Three ways to the same look: opacity on the shape, opacity on a group, and a mid-grey mask.
  // Each lets about half of the red through, which gives 128 over black.
  const char* documents[] = {
      R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-60 -60 120 120">)svg"
      R"svg(<circle r="50" fill="#ff0000" opacity="0.5"/></svg>)svg",
      R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-60 -60 120 120"><g style="opacity:0.5">)svg"
      R"svg(<circle r="50" fill="#ff0000"/></g></svg>)svg",
      R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-60 -60 120 120"><defs><mask id="m">)svg"
      R"svg(<rect x="-60" y="-60" width="120" height="120" fill="#808080"/></mask></defs>)svg"
      R"svg(<circle r="50" fill="#ff0000" mask="url(#m)"/></svg>)svg",
  };
  struct Look {
    double scaleX, scaleY, rotation;
  };
  for (const char* document : documents) {
    const auto art = svg(document);
    ASSERT_NE(art, nullptr);
    // The circle is centred on the graphic's origin at (60, 60), so mirroring and turning leave it
    // in place and one set of probes fits all looks. Even at scale 0.7 its radius is 35, so (60,
    // 40) stays inside.
    for (const Look look : {Look{1, 1, 0}, {1, 1, 46}, {1, 1, 90}, {1, 1, 180}, {1, 1, -135}, {-1, 1, 0},
                            {1, -1, 0}, {-0.7, 0.7, 30}}) {
      // The offset skips the opening tag that the documents share, so the trace shows where they
      // differ. A document shorter than 75 characters would make substr throw.
      SCOPED_TRACE(std::string(document).substr(75, 40) + " scale " + std::to_string(look.scaleX) + ", " +
                   std::to_string(look.scaleY) + " rotation " + std::to_string(look.rotation));
      rt::Container root;
      auto& graphic = root.addChild(rt::make<rt::Graphic>(art));
      graphic.setPosition(60, 60);
      graphic.setScaleX(look.scaleX);
      graphic.setScaleY(look.scaleY);
      graphic.setRotation(look.rotation);
      const rt::Image image = drawToImage(root, 120, 120, kBlack);
      EXPECT_TRUE(pixelNear(image, 60, 60, {128, 0, 0, 255}, 3));
      EXPECT_TRUE(pixelNear(image, 60, 40, {128, 0, 0, 255}, 3));
      EXPECT_TRUE(pixelNear(image, 5, 5, {0, 0, 0, 255})) << "outside the circle";
    }
  }
}

// A room zooming in: its art is rasterised once, at the larger end of its scale tween, and while
// the tween runs it is drawn from there, shrunk; once the zoom ends it is drawn from that bitmap
// exactly, as if it had never moved.
TEST(Svg, AZoomingRoomDrawsFromItsRestBitmapsUntilItComesToRest) {
  rt::testing::FakeServices services;
  rt::Stage stage(200, 200, services);
  auto& room = stage.addChild(rt::make<rt::Container>());
  room.addChild(rt::make<rt::Graphic>(svg(kCircle)));
  // The surface below draws into this buffer, so it must neither move nor be resized until the
  // surface is destroyed.
  rt::Image image{200, 200, std::vector<uint32_t>(200 * 200)};
  const auto surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(image.pixels.data()), CAIRO_FORMAT_ARGB32, 200, 200, 200 * 4);
  const auto frame = [&] {
    drawStage(surface, stage, kBlack);
    // Cairo may hold drawing back; the flush makes sure the pixels are in the buffer before they
    // are read directly.
    cairo_surface_flush(surface);
  };
  // The first frame rasterises the room at scale 1, so that the count taken next includes only
  // what exists before the zoom.
  frame();
  const uint64_t atRest = rasterCacheStats().rendered;
  stage.tweens().to(room, rt::Property::ScaleX, 1.5, 1, rt::Ease::StrongOut);
  stage.tweens().to(room, rt::Property::ScaleY, 1.5, 1, rt::Ease::StrongOut);
  // Each turn moves the tweens on by one frame and draws, so ten different scales go by.
  // Rasterising at each of them would raise the count by ten instead of one.
  for (int i = 0; i < 10; ++i) {
    stage.runFrames(1);
    frame();
  }
  EXPECT_EQ(rasterCacheStats().rendered, atRest + 1) << "the zoom rasterised the room at its end only";
  EXPECT_GT(room.scaleX(), 1.2);
  // Resampled, the circle stands where its vectors would put it.
  const double s = room.scaleX();
  EXPECT_TRUE(pixelNear(image, static_cast<int>(50 * s), static_cast<int>(50 * s), {255, 0, 0, 255}));
  EXPECT_TRUE(pixelNear(image, static_cast<int>(8 * s), static_cast<int>(8 * s), {0, 0, 0, 255}));
  // The circle's right edge is at user x 90. Two units and three more pixels keep the probe clear
  // of the softened edge of a resampled bitmap.
  EXPECT_TRUE(pixelNear(image, static_cast<int>(92 * s) + 3, static_cast<int>(50 * s), {0, 0, 0, 255}));

  stage.advance(1200);
  frame();
  EXPECT_EQ(rasterCacheStats().rendered, atRest + 1) << "at rest it is drawn from the zoom's bitmap";
  // This uses artwork of its own and so rasterises again, which is why the count is checked first.
  // Exact equality with it shows that no trace of resampling remains after the zoom.
  const rt::Image exact = drawArt(svg(kCircle), {1.5, 0, 0, 1.5, 0, 0}, 200, 200);
  EXPECT_EQ(image.pixels, exact.pixels);
  cairo_surface_destroy(surface);
}

// The bitmap is made with the rotation already in it, so drawing only has to copy it. The same bar
// drawn as a plain rectangle serves as the measure of sharpness.
TEST(Svg, ARotatedGraphicIsRasterisedAtItsRotationAsSharpAsItsVectors) {
  // A thin bar turned by 30 degrees: resampling a turned bitmap would blur its edges.
  const auto art = svg(R"(<svg xmlns="http://www.w3.org/2000/svg" width="80" height="8">)"
                       R"(<rect width="80" height="8" fill="#ffffff"/></svg>)");
  ASSERT_NE(art, nullptr);
  const rt::Matrix turned = rt::Matrix::compose(20, 10, 1.5, 1.5, 30);
  const uint64_t rendered = rasterCacheStats().rendered;
  const rt::Image image = drawArt(art, turned, 140, 90);
  // The second draw has to come from the cache and give identical pixels; the count below allows
  // for one rasterisation in both.
  EXPECT_EQ(drawArt(art, turned, 140, 90).pixels, image.pixels);
  EXPECT_EQ(rasterCacheStats().rendered, rendered + 1) << "kept while it keeps its rotation";

  // The same bar as a filled cairo rectangle at the same place, whole pixels apart at most.
  rt::Container root;
  auto& bar = root.addChild(rectangle(rt::Rect::xywh(0, 0, 80, 8), kWhite));
  bar.setPosition(20, 10);
  bar.setScale(1.5);
  bar.setRotation(30);
  const rt::Image vector = drawToImage(root, 140, 90, kBlack);
  int differing = 0;
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    // The index is split into column and row of the 140-pixel-wide image. Differences up to 8 in a
    // channel are taken as antialiasing noise and not counted.
    if (channelDistance(pixel(image, int(i % 140), int(i / 140)), pixel(vector, int(i % 140), int(i / 140))) > 8) ++differing;
  }
  // A half-pixel shift onto whole pixels changes only edge pixels: about 2 x 130 of them.
  EXPECT_LT(differing, 400);
  // Local (40, 4) scales to (60, 6), turns to about (49, 35.2) and lands near (69, 45) after the
  // offset.
  EXPECT_TRUE(pixelNear(image, 69, 45, {255, 255, 255, 255})) << "the middle of the bar";
}

TEST(Svg, ABitmapDrawnOneToOneLandsOnWholePixels) {
  const auto art = svg(R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="4">)"
                       R"(<rect width="10" height="4" fill="#ffffff"/></svg>)");
  ASSERT_NE(art, nullptr);
  // The offset (5.3, 2.6) is rounded to (5, 3), so the bar fills columns 5 to 14 and rows 3 to 6.
  // Drawn at the fractional place, column 5 would be only partly covered and come out grey.
  const rt::Image image = drawArt(art, {1, 0, 0, 1, 5.3, 2.6}, 20, 8);
  for (int x = 0; x < 20; ++x) {
    const int expected = x >= 5 && x < 15 ? 255 : 0;
    EXPECT_EQ(pixel(image, x, 4).r, expected) << "column " << x << " is not resampled";
  }
  EXPECT_EQ(pixel(image, 8, 2).r, 0);
  EXPECT_EQ(pixel(image, 8, 3).r, 255) << "the rows move to whole pixels too";
}

TEST(Svg, CacheDropsTheLeastRecentlyUsedBeyondItsLimit) {
  const auto a = svg(kCircle), b = svg(kCircle);
  // Returns on failure while the limit is still untouched, so nothing needs restoring then.
  ASSERT_TRUE(a && b);
  constexpr size_t kOneBitmap = 100 * 100 * 4;
  // The limit is 100000 bytes against 40000 for one bitmap. Two take 80000; a third, slightly
  // larger one goes beyond the limit.
  setRasterCacheLimit(kOneBitmap * 5 / 2);  // two 100 x 100 bitmaps fit, three do not
  // The second matrix differs just enough in scale to need a bitmap of its own.
  const rt::Matrix one{1, 0, 0, 1, 0, 0}, nextStep{33.0 / 32, 0, 0, 33.0 / 32, 0, 0};

  // The target is only 10 x 10, but the bitmap covers the whole document, so its size does not
  // depend on how much of it is visible.
  drawArt(a, one, 10, 10);
  drawArt(b, one, 10, 10);
  drawArt(a, one, 10, 10);       // a is now the most recently used
  drawArt(a, nextStep, 10, 10);  // a third bitmap: b's goes
  EXPECT_LE(rasterCacheStats().bytes, kOneBitmap * 5 / 2);

  const RasterCacheStats before = rasterCacheStats();
  // The kept bitmap is checked first. Drawing b makes a new bitmap, which can push another one
  // out, so the reverse order could spoil this check.
  drawArt(a, one, 10, 10);
  EXPECT_EQ(rasterCacheStats().rendered, before.rendered) << "a's bitmap was kept";
  drawArt(b, one, 10, 10);
  EXPECT_EQ(rasterCacheStats().rendered, before.rendered + 1) << "b's bitmap was dropped";
  // The limit outlives the test, and later tests count on bitmaps staying in the cache.
  setRasterCacheLimit(kDefaultRasterCacheBytes);
}

// Unlike a picture's bitmap, which waits for a later draw, an artwork's bitmap leaves the cache as
// soon as the artwork is destroyed.
TEST(Svg, BitmapsGoWithTheirArtwork) {
  auto art = svg(kCircle);
  ASSERT_NE(art, nullptr);
  drawArt(art, {1, 0, 0, 1, 0, 0}, 10, 10);
  rt::collectGarbage();  // the graphic that drew it lets go of it
  const RasterCacheStats held = rasterCacheStats();
  // Releases the last reference, and with it the artwork. If the graphic had not been collected
  // before, it would still hold the artwork and the counts would not change.
  art.reset();
  EXPECT_EQ(rasterCacheStats().bitmaps, held.bitmaps - 1);
  EXPECT_EQ(rasterCacheStats().bytes, held.bytes - 100 * 100 * 4);
}

// A bitmap of 10000 x 10000 pixels would take 400 million bytes, so the art is drawn directly and
// the count of rasterisations stays as it was.
TEST(Svg, HugeScalesDrawTheVectorWithoutABitmap) {
  const auto art = svg(kCircle);
  ASSERT_NE(art, nullptr);
  const uint64_t rendered = rasterCacheStats().rendered;
  // At scale 100 the document is 10000 px a side; the image shows its centre.
  const rt::Image image = drawArt(art, {100, 0, 0, 100, -4980, -4980}, 40, 40);
  EXPECT_EQ(rasterCacheStats().rendered, rendered);
  EXPECT_TRUE(pixelNear(image, 20, 20, {255, 0, 0, 255}));
}

TEST(Svg, OnlyEmbeddedPicturesAreLoaded) {
  // A 4 x 4 red PNG, embedded, and written to a file that the document names.
  const std::string redPng =
      "iVBORw0KGgoAAAANSUhEUgAAAAQAAAAECAYAAACp8Z5+AAAAEklEQVR4nGP4z8DwHxkzkC4AADxAH+"
      "HggXe0AAAAAElFTkSuQmCC";
  // Draws a document that consists of one picture and returns the pixel at its centre. Black, the
  // background, means that the picture was not loaded.
  const auto centreOf = [](const std::string& href) {
    const auto art = svg(R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                         R"(<image width="10" height="10" href=")" +
                         href + R"("/></svg>)");
    rt::Container root;
    root.addChild(rt::make<rt::Graphic>(art));
    return pixel(drawToImage(root, 10, 10, kBlack), 5, 5);
  };
  // The embedded case comes first and shows that a loaded picture does appear, so the black
  // results below can only mean that the file was left out.
  EXPECT_EQ(centreOf("data:image/png;base64," + redPng), (Rgba{255, 0, 0, 255}));
  // The process id keeps test runs that go on side by side from sharing a file.
  const std::filesystem::path file = std::filesystem::temp_directory_path() / ("pn-media-red-" + std::to_string(::getpid()) + ".png");
  const std::vector<uint8_t> png = encodePng(rt::Image{4, 4, std::vector<uint32_t>(16, kRed)});
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before a
  // document refers to the file.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // The same file as an absolute path, as a file URL and as a bare name; none of them may be
  // followed.
  for (const std::string& href :
       {file.string(), "file://" + file.string(), file.filename().string()}) {
    EXPECT_EQ(centreOf(href), (Rgba{0, 0, 0, 255})) << href;
  }
  std::filesystem::remove(file);
}

TEST(Svg, RejectedDocumentsGiveNullWithAnError) {
  // Covers empty and non-XML input, an unclosed root, a foreign root element, binary data, a
  // document without any size, and a viewBox of zero width. The binary entry passes its length of
  // 16 explicitly, because the string would otherwise end at its first zero byte.
  const std::vector<std::string> bad = {
      "",
      "not xml at all",
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">",
      "<html><body/></html>",
      std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
      R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="5" height="5"/></svg>)",
      R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 0 10"/>)",
  };
  for (const std::string& text : bad) {
    // Declared inside the loop, so a message left by the previous document cannot satisfy the
    // check.
    std::string error;
    EXPECT_EQ(loadSvg(std::vector<uint8_t>(text.begin(), text.end()), "bad.svg", &error), nullptr)
        << text;
    EXPECT_FALSE(error.empty()) << text;
  }
  EXPECT_EQ(loadSvg({}, "bad.svg", nullptr), nullptr) << "no error place needed";
}


// Art is often mirrored to face the other way; a mirrored document that fades a part of itself
// (element opacity, which needs an intermediate layer) must draw like any other.
TEST(Svg, MirroredArtDrawsWithItsOwnOpacityLayers) {
  const auto art = svg(R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                       R"(<rect x="0" y="0" width="30" height="100" fill="#ff0000"/>)"
                       R"(<g opacity="0.5"><rect x="70" y="0" width="30" height="100" fill="#00ff00"/></g>)"
                       R"(</svg>)");
  ASSERT_NE(art, nullptr);
  // The mirrored art is drawn both upright and turned, because the two flags together make a
  // different matrix from either alone.
  for (double rotation : {0.0, 30.0}) {
    rt::Container root;
    auto& graphic = root.addChild(rt::make<rt::Graphic>(art));
    graphic.setPosition(150, 50);
    graphic.setScaleX(-1);
    graphic.setRotation(rotation);
    const rt::Image image = drawToImage(root, 200, 200, kBlack);
    // The probes come from the graphic's own transform, so they follow both rotations. Upright,
    // the mirror puts the middle of the red strip at (135, 100) and that of the faded strip at
    // (65, 100).
    const rt::Point red = graphic.localToGlobal({15, 50}), faded = graphic.localToGlobal({85, 50});
    SCOPED_TRACE("rotation " + std::to_string(rotation));
    EXPECT_TRUE(pixelNear(image, static_cast<int>(red.x), static_cast<int>(red.y), {255, 0, 0, 255}));
    // Green at opacity 0.5 over black is 128, with a small tolerance for rounding in the extra
    // layer.
    EXPECT_TRUE(pixelNear(image, static_cast<int>(faded.x), static_cast<int>(faded.y), {0, 128, 0, 255}, 3));
  }
}

}  // namespace
}  // namespace media::test
