// Drawing only the damaged regions leaves the screen pixel for pixel as drawing it whole: a scene
// of every kind of drawn content, played through every kind of change.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "media_test_util.h"
#include "redraw_check.h"
#include "runtime/stage.h"
#include "tests/runtime/fixture.h"

namespace media::test {
namespace {

using rt::Container;
using rt::DisplayObject;
using rt::Rect;

constexpr const char* kSky =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 400 300"><defs>)svg"
    R"svg(<linearGradient id="g" x2="0" y2="1"><stop offset="0" stop-color="#7ec8f0"/>)svg"
    R"svg(<stop offset="1" stop-color="#fff8e0"/></linearGradient></defs>)svg"
    R"svg(<rect width="400" height="300" fill="url(#g)"/><circle cx="320" cy="60" r="30" fill="#ffd54f"/></svg>)svg";
constexpr const char* kStar =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-20 -20 40 40">)svg"
    R"svg(<path d="M0,-18 L5,-5 L18,-5 L8,3 L11,16 L0,8 L-11,16 L-8,3 L-18,-5 L-5,-5 Z" fill="#ffb300" )svg"
    R"svg(stroke="#a05000" stroke-width="1.5"/></svg>)svg";
// Paint up to its edges, which whole-pixel placing may push a pixel past its bounds.
constexpr const char* kTile =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10.2 7.3"><rect width="10.2" height="7.3" fill="#6cc24a"/></svg>)svg";
// A cover with a round hole, like a screen wipe: scaled up it is far larger than the screen.
constexpr const char* kIris =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-260 -260 520 520">)svg"
    R"svg(<path d="M-260,-260 L260,-260 L260,260 L-260,260 Z M0,-40 A40,40 0 1 0 0,40 A40,40 0 1 0 0,-40 Z" )svg"
    R"svg(fill="#3d8bfd" fill-rule="evenodd"/><circle r="46" fill="none" stroke="#fff" stroke-width="6" opacity="0.6"/></svg>)svg";

std::shared_ptr<rt::Image> checker() {
  auto image = std::make_shared<rt::Image>(rt::Image{48, 48, std::vector<uint32_t>(48 * 48)});
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 48; ++x) image->pixels[y * 48 + x] = ((x / 6 + y / 6) % 2) ? 0xFF2050FF : 0x80802000;
  }
  return image;
}

class RedrawScene : public ::testing::Test {
 protected:
  rt::testing::FakeServices services;
  rt::Stage stage{400, 300, services};

  DisplayObject& add(rt::Owned<DisplayObject> o, Container& parent, double x, double y) {
    DisplayObject& placed = parent.addChild(std::move(o));
    placed.setPosition(x, y);
    return placed;
  }
  DisplayObject& graphic(const char* text, Container& parent, double x = 0, double y = 0) {
    return add(rt::make<rt::Graphic>(svg(text)), parent, x, y);
  }
};

TEST_F(RedrawScene, EveryKindOfChangeRedrawsExactlyWhatTheWholeScreenShows) {
  graphic(kSky, stage);
  Container& panel = stage.addChild(rt::make<Container>());
  panel.setPosition(40, 150);
  panel.setAlpha(0.7);  // drawn as one group: its children do not show through each other
  DisplayObject& red = add(rectangle(Rect::xywh(0, 0, 60, 40), kRed), panel, 0, 0);
  DisplayObject& blue = add(ellipse(Rect::xywh(0, 0, 50, 50), kBlue), panel, 30, 10);
  DisplayObject& star = graphic(kStar, stage, 200, 80);
  DisplayObject& turned = graphic(kStar, stage, 120, 60);
  turned.setRotation(33);
  turned.setScale(1.3);
  DisplayObject& picture = add(rt::make<rt::Picture>(checker(), "checker.png"), stage, 260, 180);
  picture.setScale(1.37);
  DisplayObject& greyed = graphic(kStar, stage, 330, 240);
  Container& shelf = stage.addChild(rt::make<Container>());
  shelf.setPosition(150, 200);
  DisplayObject& green = add(rectangle(Rect::xywh(0, 0, 30, 30), kGreen), shelf, 0, 0);
  DisplayObject& tile = graphic(kTile, stage, 10.6, 280.7);
  DisplayObject& iris = graphic(kIris, stage, 200, 150);
  iris.setVisible(false);

  rt::Tweens& tweens = stage.tweens();
  rt::Transitions& transitions = stage.transitions();
  using rt::Ease;
  using rt::Property;
  using rt::TransitionType;
  struct Step {
    int frame;
    const char* what;
    std::function<void()> change;
  };
  const std::vector<Step> steps = {
      {1, "a tween moves the star", [&] { tweens.to(star, Property::X, 330.3, 0.5, Ease::StrongOut); }},
      {1, "and the tile, in small steps", [&] { tweens.to(tile, Property::X, 13.1, 1, Ease::Linear); }},
      {2, "the panel flies in", [&] { transitions.start(panel, {TransitionType::Fly, true, 0.4, Ease::StrongOut, 4}); }},
      {4, "the picture zooms in", [&] { transitions.start(picture, {TransitionType::Zoom, true, 0.5, Ease::BounceOut}); }},
      {6, "the turned star spins", [&] { tweens.to(turned, Property::Rotation, 393, 1, Ease::Linear); }},
      {8, "a child of the group hides", [&] { blue.setVisible(false); }},
      {10, "and shows again, moved", [&] {
         blue.setVisible(true);
         blue.setX(20.6);
       }},
      {12, "a star is greyed", [&] { greyed.setFilters({rt::ColorMatrix::adjust(0, 0, -100, 0)}); }},
      {14, "and recoloured", [&] { greyed.setFilters({rt::ColorMatrix::adjust(30, 20, 50, 120)}); }},
      {16, "the picture flashes", [&] { transitions.start(picture, {TransitionType::Photo, true, 0.4, Ease::StrongOut}); }},
      {18, "a child moves to another parent", [&] { shelf.addChild(red); }},
      {20, "the shelf restacks under the sky's neighbours", [&] { stage.setChildIndex(shelf, 1); }},
      {22, "a group child is destroyed", [&] { panel.destroyChild(blue); }},
      {24, "the wipe opens", [&] {
         iris.setVisible(true);
         iris.setScale(1.2);
         tweens.to(iris, Property::ScaleX, 9, 0.5, Ease::Linear);
         tweens.to(iris, Property::ScaleY, 9, 0.5, Ease::Linear);
         tweens.to(iris, Property::Alpha, 0.6, 0.5, Ease::Linear);
       }},
      {30, "the shelf fades out", [&] { transitions.start(shelf, {TransitionType::Fade, false, 0.3, Ease::StrongOut}); }},
      {38, "the wipe is cleared away", [&] { stage.destroyChild(iris); }},
      {40, "the green box is destroyed with its hidden parent", [&] { stage.destroyChild(shelf); }},
      {42, "the panel goes clear", [&] { panel.setAlpha(0); }},
      {44, "and comes back", [&] { panel.setAlpha(0.4); }},
  };
  (void)green;

  RedrawCheck check(stage);
  size_t next = 0;
  for (int frame = 1; frame <= 60; ++frame) {
    std::string what = "nothing new";
    while (next < steps.size() && steps[next].frame == frame) {
      steps[next].change();
      what = steps[next++].what;
    }
    stage.runFrames(1);
    ASSERT_TRUE(check.matches()) << "frame " << frame << ": " << what;
  }
  EXPECT_LT(check.redrawnShare(), 0.6) << "the damage redraws less than the whole screen";
}

// A room shrinking in a scale tween is drawn from its rest rasters, resampled straight onto the
// screen region by region. Drawn in strips that cut through it at odd places it gives the very
// pixels of the room drawn whole; and where it claims to hide the screen with opaque pixels it
// truly does: what the screen showed before is gone, whatever it was.
TEST_F(RedrawScene, AShrinkingRoomDrawnInStripsLooksAsDrawnWholeAndHidesWhatItClaimsTo) {
  Container& room = stage.addChild(rt::make<Container>());
  graphic(kSky, room);  // opaque, as large as the screen at the room's own scale
  DisplayObject& picture = add(rt::make<rt::Picture>(checker(), "checker.png"), room, 260.3, 180.6);
  picture.setScale(1.37);
  picture.setAlpha(0.6);
  graphic(kStar, room, 200.2, 80.9);
  graphic(kTile, room, 10.6, 280.7);
  add(ellipse(Rect::xywh(0, 0, 50, 30), kBlue), room, 90.3, 40.1);
  room.setPosition(-23.4, -17.7);
  room.setScale(1.2);
  stage.tweens().to(room, rt::Property::ScaleX, 0.93, 1, rt::Ease::Linear);
  stage.tweens().to(room, rt::Property::ScaleY, 1.01, 1, rt::Ease::Linear);

  const int w = stage.width(), h = stage.height();
  const auto screen = [&](uint32_t before) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgba(cr, ((before >> 16) & 0xFF) / 255.0, ((before >> 8) & 0xFF) / 255.0, (before & 0xFF) / 255.0, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    return s;
  };
  const auto pixels = [&](cairo_surface_t* s) {
    cairo_surface_flush(s);
    const auto* data = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s));
    std::vector<uint32_t> out(data, data + static_cast<size_t>(w) * h);
    cairo_surface_destroy(s);
    return out;
  };
  std::vector<rt::PixelRect> strips;
  const std::vector<int> xs = {0, 37, 38, 151, 263, w}, ys = {0, 101, 102, 177, h};
  for (size_t i = 0; i + 1 < xs.size(); ++i) {
    for (size_t j = 0; j + 1 < ys.size(); ++j) strips.push_back({xs[i], ys[j], xs[i + 1], ys[j + 1]});
  }
  for (int frame = 1; frame <= 30; ++frame) {
    stage.runFrames(1);
    stage.takeDamage();
    cairo_surface_t* whole = screen(0xFFFF00FF);
    drawStage(whole, stage, kWhite);
    cairo_surface_t* wholeOverGreen = screen(0xFF00FF00);
    drawStage(wholeOverGreen, stage, kWhite);
    cairo_surface_t* inStrips = screen(0xFF0000FF);
    drawStage(inStrips, stage, strips, kWhite);
    const std::vector<uint32_t> expected = pixels(whole);
    ASSERT_EQ(pixels(wholeOverGreen), expected) << "frame " << frame << ": what it covers shows through";
    ASSERT_EQ(pixels(inStrips), expected) << "frame " << frame << ": the strips differ from the whole";
  }
  EXPECT_LT(room.scaleX(), 1) << "the tween ran";
}

// A room scaling down while nothing inside it moves of its own is drawn from one bitmap of all of
// it at rest. What changes inside it while it moves -- a child moved, one hidden, one added -- is
// drawn all the same, on the frame it changes and on every frame after, and the screen drawn where
// it changed stays the screen drawn whole.
TEST_F(RedrawScene, AMovingRoomDrawnAsOneDrawsWhatChangesInsideIt) {
  Container& room = stage.addChild(rt::make<Container>());
  add(rectangle(Rect::xywh(0, 0, 400, 300), kWhite), room, 0, 0);
  graphic(kStar, room, 200.2, 80.9);
  DisplayObject& box = add(rectangle(Rect::xywh(0, 0, 40, 30), kBlue), room, 30.3, 40.1);
  DisplayObject& disc = add(ellipse(Rect::xywh(0, 0, 40, 40), kGreen), room, 300.6, 200.2);
  add(rt::make<rt::Picture>(checker(), "checker.png"), room, 120.4, 180.7);
  room.setScale(1.25);
  stage.tweens().to(room, rt::Property::ScaleX, 1.0, 1, rt::Ease::Linear);
  stage.tweens().to(room, rt::Property::ScaleY, 1.0, 1, rt::Ease::Linear);

  const int w = stage.width(), h = stage.height();
  rt::Image shown{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h)};
  cairo_surface_t* screen = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(shown.pixels.data()),
                                                                CAIRO_FORMAT_ARGB32, w, h, w * 4);
  // The colour the screen shows at a point of the room.
  const auto at = [&](double x, double y) {
    const rt::Point p = room.matrix().apply(rt::Point{x, y});
    return shown.pixels[static_cast<size_t>(std::lround(p.y - 0.5)) * w + static_cast<size_t>(std::lround(p.x - 0.5))];
  };
  RedrawCheck check(stage);
  for (int frame = 1; frame <= 20; ++frame) {
    if (frame == 6) box.setPosition(250.7, 30.2);
    if (frame == 9) disc.setVisible(false);
    if (frame == 12) add(rectangle(Rect::xywh(0, 0, 30, 30), kRed), room, 60.5, 220.5);
    stage.runFrames(1);
    ASSERT_TRUE(check.matches()) << "frame " << frame;
    drawStage(screen, stage, kBlack);
    cairo_surface_flush(screen);
    ASSERT_LT(room.scaleX(), 1.25) << "frame " << frame << ": the room is moving";
    const uint32_t boxAt = frame >= 6 ? at(270, 45) : at(50, 55), boxWas = at(50, 55);
    EXPECT_EQ(boxAt, kBlue) << "frame " << frame << ": the box where it is";
    if (frame >= 6) {
      EXPECT_EQ(boxWas, kWhite) << "frame " << frame << ": not where it was";
    }
    EXPECT_EQ(at(320, 220), frame >= 9 ? kWhite : kGreen) << "frame " << frame << ": the disc hidden at frame 9";
    EXPECT_EQ(at(75, 235), frame >= 12 ? kRed : kWhite) << "frame " << frame << ": the square added at frame 12";
  }
  cairo_surface_destroy(screen);
}

TEST_F(RedrawScene, WhatAnOpaqueCoverHidesEntirelyIsNotDrawnAgain) {
  DisplayObject& hidden = graphic(kStar, stage, 200, 150);
  auto opaque = std::make_shared<rt::Image>(rt::Image{40, 30, std::vector<uint32_t>(40 * 30, kGreen)});
  DisplayObject& cover = add(rt::make<rt::Picture>(opaque, "cover.png"), stage, 0, 0);
  cover.setScale(10);  // 400 x 300: the whole screen
  RedrawCheck check(stage);
  const uint64_t rendered = rasterCacheStats().rendered;
  hidden.setScale(1.7);  // a form it has no bitmap for
  ASSERT_TRUE(check.matches());
  EXPECT_EQ(rasterCacheStats().rendered, rendered) << "the star under the picture was drawn";

  cover.setAlpha(0.99);  // now it shows what lies below
  ASSERT_TRUE(check.matches());
  EXPECT_EQ(rasterCacheStats().rendered, rendered + 1);
}

// A game that leaves the advert strip above it free hides most of the screen: drawn whole, the
// screen is drawn as the strip and the rest, and what lies under the game is skipped.
TEST_F(RedrawScene, WhatAnOpaqueCoverHidesOfAWholeScreenIsNotDrawnAgain) {
  DisplayObject& hidden = graphic(kStar, stage, 200, 150);
  DisplayObject& shown = graphic(kStar, stage, 200, 20);
  auto opaque = std::make_shared<rt::Image>(rt::Image{40, 24, std::vector<uint32_t>(40 * 24, kGreen)});
  DisplayObject& game = add(rt::make<rt::Picture>(opaque, "game.png"), stage, 0, 60);
  game.setScale(10);  // 400 x 240, below a strip of 60
  RedrawCheck check(stage);
  const uint64_t rendered = rasterCacheStats().rendered;
  hidden.setScale(1.7);  // a form it has no bitmap for
  shown.setScale(1.1);   // and the star in the strip too, so that the strip is redrawn
  game.setX(0.0);        // the whole game counts as damaged
  ASSERT_TRUE(check.matches());
  EXPECT_EQ(rasterCacheStats().rendered, rendered + 1) << "only the star in the strip was rasterised";
  const rt::Image reference = drawToImage(stage, 400, 300, 0xFFFFFFFF);  // every object, nothing skipped
  rt::Image whole{400, 300, std::vector<uint32_t>(400 * 300)};
  {
    const auto surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(whole.pixels.data()),
                                                             CAIRO_FORMAT_ARGB32, 400, 300, 400 * 4);
    drawStage(surface, stage, 0xFFFFFFFF);
    cairo_surface_destroy(surface);
  }
  EXPECT_EQ(whole.pixels, reference.pixels);
}

}  // namespace
}  // namespace media::test
