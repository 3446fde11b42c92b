// A small scene against a committed reference picture (see expectMatchesReference).
#include <gtest/gtest.h>

#include "media/picture.h"
#include "media/renderer.h"
#include "media_test_util.h"

namespace media::test {
namespace {

// The two string literals are joined at compile time, so the macro has to expand to a quoted path.
const char* const kReference = PN_MEDIA_FIXTURES "/scene.png";
// Antialiasing and resampling may differ by a few levels between pixman builds.
constexpr int kTolerance = 8;

// Children are painted in the order they are added. The numbers and the order are bound to the
// reference picture, so changing any of them calls for a new one.
void buildScene(rt::Container& scene) {
  using rt::Rect;
  scene.addChild(rectangle(Rect::xywh(0, 0, 128, 24), 0xFF7EC8F0));   // sky
  // Reaches past the left, right and bottom edges of the 128 x 80 image, so clipping is covered
  // too.
  scene.addChild(ellipse(Rect::xywh(-20, 60, 170, 60), 0xFF6CC24A));  // hill
  auto& sun = scene.addChild(rt::make<rt::Graphic>(svg(R"svg(
      <svg xmlns="http://www.w3.org/2000/svg" viewBox="-10 -10 20 20">
        <defs><radialGradient id="g"><stop offset="0" stop-color="#fff6a0"/>
          <stop offset="1" stop-color="#ffb000"/></radialGradient></defs>
        <circle r="9" fill="url(#g)"/><path d="M-4 2 Q0 6 4 2" stroke="#a05000" fill="none"/>
      </svg>)svg")));
  // The viewBox is centred on the origin, so this is the sun's middle.
  sun.setPosition(100, 16);
  sun.setScale(1.2);

  auto& house = scene.addChild(rt::make<rt::Container>());
  house.setPosition(20, 30);
  house.addChild(rectangle(Rect::xywh(0, 10, 36, 26), 0xFFE85D4A));
  house.addChild(rectangle(Rect::xywh(12, 20, 12, 16), 0xFF7A4A2A));
  // Wall and door overlap, so they must fade as one group.
  house.setAlpha(0.8);

  // Centred on its own origin, so the rotation turns it in place.
  auto& kite = scene.addChild(rectangle(Rect::xywh(-6, -6, 12, 12), 0xFFFF40C0));
  kite.setPosition(70, 30);
  kite.setRotation(45);
  kite.setFilters({rt::ColorMatrix::adjust(0, 0, -100, 0)});

  // The last pixel is translucent, with premultiplied channels.
  auto picture = std::make_shared<rt::Image>(
      rt::Image{2, 2, {0xFF2050FF, 0xFFFFFFFF, 0xFFFFFFFF, 0x80802000}});
  auto& flag = scene.addChild(rt::make<rt::Picture>(picture, "flag.png"));
  flag.setPosition(100, 50);
  flag.setScale(6);
  flag.setFlash(0.3);
}

TEST(Screenshot, SmallSceneMatchesTheReferencePicture) {
  rt::Container scene;
  buildScene(scene);
  expectMatchesReference(drawToImage(scene, 128, 80, kWhite), kReference, kTolerance);
}

}  // namespace
}  // namespace media::test
