// Damage: which screen areas a change makes the stage redraw, and how they merge.
#include "runtime/damage.h"

#include <gtest/gtest.h>

#include "fixture.h"

namespace rt::testing {
namespace {

// Expected rectangles are built from the margin Damage itself uses, so a new kMargin shifts both
// sides of each comparison together and the cases need no new numbers.
constexpr int kM = Damage::kMargin;

// The screen rectangle a box of bounds damages: its whole pixels and the margin, on the screen.
PixelRect around(double x0, double y0, double x1, double y1) {
  // The margin is added after rounding: x from 10.5 to 30.7 first becomes 10 to 31, then 10 - kM
  // to 31 + kM. The limits 800 and 600 repeat the screen size the tests use. A box wholly off the
  // screen would come out inverted here (x0 above x1), and one like 1e300 does not fit an int, so
  // those cases write their expectation by hand.
  return {std::max(0, int(std::floor(x0)) - kM), std::max(0, int(std::floor(y0)) - kM),
          std::min(800, int(std::ceil(x1)) + kM), std::min(600, int(std::ceil(y1)) + kM)};
}

}  // namespace

void PrintTo(const PixelRect& r, std::ostream* os) {
  *os << "[" << r.x0 << "," << r.y0 << " .. " << r.x1 << "," << r.y1 << ")";
}

namespace {

// The damage redraws every expected area, and not much more than them: merging may join nearby
// areas, never redraw far beyond them.
::testing::AssertionResult redraws(const std::vector<PixelRect>& damage,
                                   const std::vector<PixelRect>& expected) {
  long long needed = 0, drawn = 0;
  for (const PixelRect& e : expected) {
    needed += e.area();
    // An expected area must lie inside one single damage rectangle. Two rectangles that cover it
    // between them do not count, so an expectation that spans an old and a new place also demands
    // that the two were joined.
    const bool held = std::any_of(damage.begin(), damage.end(), [&](const PixelRect& r) {
      return r.x0 <= e.x0 && r.y0 <= e.y0 && r.x1 >= e.x1 && r.y1 >= e.y1;
    });
    if (!held) {
      return ::testing::AssertionFailure() << ::testing::PrintToString(e) << " is not redrawn by "
                                           << ::testing::PrintToString(damage);
    }
  }
  for (const PixelRect& r : damage) drawn += r.area();
  // The allowance is 4 * 64 * 64 = 16384 pixels for each expected area, so two areas may cost
  // 32768 pixels more than they need. Overlapping damage rectangles count twice in `drawn`. With
  // nothing expected the allowance is 0, and any damage with a positive area fails here.
  if (drawn > needed + 4 * 64 * 64 * static_cast<long long>(expected.size())) {
    return ::testing::AssertionFailure() << ::testing::PrintToString(damage) << " redraws far more than "
                                         << ::testing::PrintToString(expected);
  }
  // What is left for this check is damage made of rectangles without area when nothing was
  // expected. The opposite case, an expected area but no damage, has already failed in the loop
  // above.
  if (expected.empty() != damage.empty()) {
    return ::testing::AssertionFailure() << "redraws " << ::testing::PrintToString(damage);
  }
  return ::testing::AssertionSuccess();
}

// Damage is driven directly here, without a stage, so the outcome can be compared exactly instead
// of through the tolerant redraws().
TEST(Damage, AreasMergeWhileThatRedrawsLittleMore) {
  struct Case {
    const char* what;
    std::vector<Rect> added;
    std::vector<PixelRect> expected;
  };
  // The half-screen case adds two strips of 800 x 200, together 320000 of 480000 pixels; the band
  // between y 200 and 300 is then redrawn too although no box touches it. The huge box must be cut
  // to the screen before its edges become ints.
  const Case cases[] = {
      {"nothing", {}, {}},
      {"an empty box", {Rect{}}, {}},
      {"one box, rounded out with the margin", {{10.5, 20.2, 30.7, 40}}, {around(10.5, 20.2, 30.7, 40)}},
      {"overlapping boxes become one", {{10, 10, 50, 50}, {40, 40, 80, 80}}, {around(10, 10, 80, 80)}},
      {"a box inside another adds nothing", {{10, 10, 100, 100}, {20, 20, 30, 30}}, {around(10, 10, 100, 100)}},
      {"far apart boxes stay apart",
       {{10, 10, 20, 20}, {700, 500, 710, 560}},
       {around(10, 10, 20, 20), around(700, 500, 710, 560)}},
      {"close neighbours join", {{10, 10, 20, 20}, {30, 10, 40, 20}}, {around(10, 10, 40, 20)}},
      {"cut off at the screen's edges", {{-50, -50, 10, 10}, {790, 590, 900, 700}},
       {around(-50, -50, 10, 10), around(790, 590, 900, 700)}},
      {"off the screen", {{-100, -100, -50, -50}, {1000, 0, 1100, 50}}, {}},
      {"more than half the screen is the whole screen", {{0, 0, 800, 200}, {0, 300, 800, 500}}, {{0, 0, 800, 600}}},
      {"a huge far-off box", {{-1e300, -1e300, 1e300, 1e300}}, {{0, 0, 800, 600}}},
  };
  for (const Case& c : cases) {
    // A new Damage for each case keeps areas of one case from merging with those of the next.
    Damage damage(PixelRect{0, 0, 800, 600});
    for (const Rect& r : c.added) damage.add(r);
    // Vector equality also compares order, so areas that stay apart must come out in the order in
    // which they are listed.
    EXPECT_EQ(damage.take(), c.expected) << c.what;
    EXPECT_TRUE(damage.empty()) << c.what << ": taking empties it";
  }
}

TEST(Damage, ManySmallAreasMergeIntoAFewThatHoldThemAll) {
  Damage damage(PixelRect{0, 0, 800, 600});
  std::vector<PixelRect> added;
  for (int i = 0; i < 20; ++i) {
    // The two remainders scatter the boxes in a repeatable way: i = 1 lands at 137, 89 and i = 6
    // at 62, 534. The corners stay below 760 and 560, so a box of 6 x 6 lies wholly on the screen
    // and none is dropped as off-screen.
    const Rect r = Rect::xywh((i * 137) % 760, (i * 89) % 560, 6, 6);
    damage.add(r);
    added.push_back(around(r.x0, r.y0, r.x1, r.y1));
  }
  const std::vector<PixelRect> rects = damage.take();
  EXPECT_LE(rects.size(), size_t(Damage::kMaxRects));
  for (const PixelRect& a : added) {
    // redraws() would not fit here: squeezing 20 scattered boxes into kMaxRects rectangles may
    // cost far more pixels than its allowance. What must hold is that no added box is lost by the
    // merging.
    EXPECT_TRUE(std::any_of(rects.begin(), rects.end(), [&](const PixelRect& r) {
      return r.x0 <= a.x0 && r.y0 <= a.y0 && r.x1 >= a.x1 && r.y1 >= a.y1;
    })) << a.x0 << "," << a.y0 << " is not redrawn";
  }
}

// Tests on a real stage. Taking the damage also clears it, so each call of damage() reports what
// changed since the call before, and a bare damage() statement serves to forget the setup.
class StageDamage : public StageTest {
 protected:
  // The base fixture has already built the stage by now; whatever that left as damage is dropped
  // so that a test starts from nothing.
  StageDamage() { stage.takeDamage(); }
  // A 10 x 10 box at x, y on `parent` (the stage by default).
  DisplayObject& boxAt(double x, double y, Container* parent = nullptr) {
    // The parent holds the new child, so the returned reference is good until the child or one of
    // its parents is destroyed.
    DisplayObject& b = (parent ? *parent : static_cast<Container&>(stage)).addChild(make<Graphic>(box()));
    b.setPosition(x, y);
    return b;
  }
  std::vector<PixelRect> damage() { return stage.takeDamage(); }
};

TEST_F(StageDamage, AChangeRedrawsWhereTheObjectWasAndWhereItIs) {
  DisplayObject& b = boxAt(100, 100);
  EXPECT_TRUE(redraws(damage(), std::vector<PixelRect>{around(100, 100, 110, 110)})) << "added";
  EXPECT_TRUE(redraws(damage(), std::vector<PixelRect>{})) << "nothing changed since";

  struct Case {
    const char* change;
    std::function<void()> apply;
    std::vector<PixelRect> expected;
  };
  // The cases build on each other and must run in this order. Scaling makes the box 20 x 20 at
  // 400, 300; a turn by 90 degrees about its top left corner swings it to x 380 to 400, so the
  // turned case expects the union, 380 to 420. Later cases start from that place. After the hidden
  // move to x 500, showing it expects just 480 to 500, since the old place was already redrawn
  // when it was hidden.
  const std::vector<Case> cases = {
      {"moved far", [&] { b.setPosition(400, 300); }, {around(100, 100, 110, 110), around(400, 300, 410, 310)}},
      {"scaled", [&] { b.setScale(2); }, {around(400, 300, 420, 320)}},
      {"turned", [&] { b.setRotation(90); }, {around(380, 300, 420, 320)}},
      {"faded", [&] { b.setAlpha(0.5); }, {around(380, 300, 400, 320)}},
      {"re-filtered", [&] { b.setFilters({ColorMatrix::adjust(0, 0, -100, 0)}); }, {around(380, 300, 400, 320)}},
      {"flashed", [&] { b.setFlash(0.3); }, {around(380, 300, 400, 320)}},
      {"hidden", [&] { b.setVisible(false); }, {around(380, 300, 400, 320)}},
      {"moved while hidden", [&] { b.setX(500); }, {}},
      {"shown", [&] { b.setVisible(true); }, {around(480, 300, 500, 320)}},
      {"cleared to alpha 0", [&] { b.setAlpha(0); }, {around(480, 300, 500, 320)}},
      {"back to alpha 1", [&] { b.setAlpha(1); }, {around(480, 300, 500, 320)}},
  };
  for (const Case& c : cases) {
    c.apply();
    EXPECT_TRUE(redraws(damage(), c.expected)) << c.change;
  }
}

TEST_F(StageDamage, SettingWhatAnObjectAlreadyHasRedrawsNothing) {
  DisplayObject& b = boxAt(100, 100);
  b.setFilters({ColorMatrix::adjust(10, 0, 0, 0)});
  damage();
  b.setPosition(100, 100);
  b.setScale(1);
  b.setRotation(0);
  b.setAlpha(1);
  b.setVisible(true);
  // The filter list is built anew with the same numbers, so this passes if filters are compared by
  // their content and not by identity.
  b.setFilters({ColorMatrix::adjust(10, 0, 0, 0)});
  b.setFlash(0);
  stage.addChild(b);  // already on top
  b.keyTransform(100, 100, 1, 1, 0, 1, true);
  EXPECT_TRUE(redraws(damage(), std::vector<PixelRect>{}));
}

TEST_F(StageDamage, RemovedDestroyedAndReparentedObjectsRedrawTheirOldPlace) {
  Container& left = stage.addChild(make<Container>());
  Container& right = stage.addChild(make<Container>());
  right.setX(400);
  DisplayObject& a = boxAt(100, 100, &left);
  DisplayObject& b = boxAt(200, 100, &left);
  damage();

  // The child keeps its own position of 100, 100; with the new parent at x 400 it is drawn at 500.
  // Both places are expected, the one it left and the one it came to.
  right.addChild(a);  // reparented: drawn 400 px further right
  EXPECT_TRUE(redraws(damage(), (std::vector<PixelRect>{around(100, 100, 110, 110), around(500, 100, 510, 110)})));

  left.destroyChild(b);
  EXPECT_TRUE(redraws(damage(), std::vector<PixelRect>{around(200, 100, 210, 110)}));

  // The container has no picture of its own, so the expected area is that of the child it took
  // over above. From here on the references to both are dangling.
  stage.destroyChild(right);  // its child goes with it
  EXPECT_TRUE(redraws(damage(), std::vector<PixelRect>{around(500, 100, 510, 110)}));

  // Made and destroyed between two redraws: it never showed.
  DisplayObject& brief = boxAt(600, 100);
  // Adding alone would damage 600, 100, as the first stage test shows. Since no redraw came in
  // between, there is no old picture to wipe out and the addition must leave no trace.
  stage.destroyChild(brief);
  EXPECT_TRUE(redraws(damage(), std::vector<PixelRect>{}));
}

TEST_F(StageDamage, AContainerRedrawsItsWholeSubtreeAndAChildOnlyItself) {
  Container& group = stage.addChild(make<Container>());
  DisplayObject& a = boxAt(100, 100, &group);
  boxAt(300, 100, &group);
  damage();

  a.setY(110);  // a child alone
  EXPECT_TRUE(redraws(damage(), std::vector<PixelRect>{around(100, 100, 110, 120)}));

  // The group goes from y 0 to 50. Its first child moves from 110 to 160, its second from 100 to
  // 150, so each expected area runs from the old top to the new bottom: 110 to 170 and 100 to 160.
  // Each must be held by one rectangle, which means old and new place are joined across the gap.
  group.setY(50);  // everything below moves
  EXPECT_TRUE(redraws(damage(), (std::vector<PixelRect>{around(100, 110, 110, 170), around(300, 100, 310, 160)})));

  group.setVisible(false);
  damage();
  a.setX(150);  // under a hidden parent
  EXPECT_TRUE(redraws(damage(), std::vector<PixelRect>{}));
  // The move made while hidden shows up now: x 150 within the group, and y 110 + 50 = 160 on the
  // screen.
  group.setVisible(true);
  EXPECT_TRUE(redraws(damage(), (std::vector<PixelRect>{around(150, 160, 160, 170), around(300, 150, 310, 160)})));
}

TEST_F(StageDamage, RestackingRedrawsTheObjectThatMoved) {
  DisplayObject& lower = boxAt(100, 100);
  boxAt(105, 105);
  damage();
  // With two children, index 1 is the top. The new stacking changes pixels just where the two
  // boxes overlap, and that part lies inside the area of the one that moved.
  stage.setChildIndex(lower, 1);
  EXPECT_TRUE(redraws(damage(), std::vector<PixelRect>{around(100, 100, 110, 110)}));
  stage.addChild(lower);  // already on top
  EXPECT_TRUE(redraws(damage(), std::vector<PixelRect>{}));
}

TEST_F(StageDamage, FrameChangesRedrawWhatTheFramesPlaceAndKey) {
  // Frame 1 a box at 0, 0; frames 2-3 another at 100, 0 that moves to 200, 0 on frame 3.
  defineClip("dot");
  Symbol s;
  s.name = "flip";
  s.frames = 4;
  s.placements.push_back(placed("dot", "first", 1, 1));
  // placed() already supplies the key at frame 2 with x 100; the key added below moves the same
  // child to 200 on frame 3. Frame 4 has no placement at all, so going there only wipes the old
  // place.
  Placement moving = placed("dot", "second", 2, 3, 100, 0);
  Keyframe end;
  end.frame = 3;
  end.transform.x = 200;
  moving.keys.push_back(end);
  s.placements.push_back(moving);
  lib->define(std::move(s));
  Clip& flip = addClip("flip");
  flip.stop();
  damage();

  flip.gotoAndStop(2);
  EXPECT_TRUE(redraws(damage(), (std::vector<PixelRect>{around(0, 0, 10, 10), around(100, 0, 110, 10)})));
  flip.gotoAndStop(3);
  EXPECT_TRUE(redraws(damage(), (std::vector<PixelRect>{around(100, 0, 110, 10), around(200, 0, 210, 10)})));
  flip.gotoAndStop(4);
  EXPECT_TRUE(redraws(damage(), std::vector<PixelRect>{around(200, 0, 210, 10)}));
  flip.gotoAndStop(4);
  EXPECT_TRUE(redraws(damage(), std::vector<PixelRect>{}));
}

// A child that keys turn is drawn from its larger key while the clip plays between keys (the
// renderer asks keyedRest). Whatever changes that answer without moving the child -- the clip
// stopping or playing again, a loop coming round to its first key -- redraws it.
TEST_F(StageDamage, AKeyedTurnIsDrawnFromItsLargerKeyAndRedrawnWhenThatChanges) {
  defineClip("dot");
  Symbol s;
  s.name = "spin";
  s.frames = 5;
  Placement turning = placed("dot", "arm", 1, 5);
  Keyframe first, middle, last;
  first.frame = 1;
  middle.frame = 3;
  middle.transform.rotation = 40;
  middle.transform.scaleX = middle.transform.scaleY = 2;
  last.frame = 5;
  // This replaces the key that placed() made. The larger key at frame 3 is the end of the first
  // stretch and the start of the second, so frames 2 and 4 both expect its rotation of 40, while
  // the key frames 1, 3 and 5 expect no rest.
  turning.keys = {first, middle, last};
  s.placements.push_back(turning);
  lib->define(std::move(s));
  Clip& spin = addClip("spin");
  const DisplayObject& arm = spin.child("arm");
  struct Case {
    int frame;
    std::optional<double> restRotation;  // none: drawn as it stands
  };
  for (const Case& c : {Case{1, std::nullopt}, {2, 40}, {3, std::nullopt}, {4, 40}, {5, std::nullopt}}) {
    spin.gotoAndPlay(c.frame);
    const std::optional<Transform> rest = spin.keyedRest(arm);
    // ASSERT leaves the test on a mismatch, so the dereference of c.restRotation below is reached
    // with a value in it.
    ASSERT_EQ(rest.has_value(), c.restRotation.has_value()) << "frame " << c.frame;
    if (rest) {
      EXPECT_EQ(rest->rotation, *c.restRotation) << "frame " << c.frame;
    }
  }
  spin.gotoAndPlay(2);
  damage();
  // On frame 2 the clip was playing and drew the child from the key with rotation 40. Stopping
  // leaves the child's own transform alone but takes that answer away, so the stage has to notice
  // a change that no setter on the child reported.
  spin.stop();
  EXPECT_FALSE(spin.keyedRest(arm).has_value()) << "a still clip draws its children as they stand";
  EXPECT_FALSE(damage().empty()) << "stopping redraws the turning child";
  spin.play();
  EXPECT_FALSE(damage().empty()) << "and so does playing on";
}

TEST_F(StageDamage, TweensAndTransitionsRedrawEachFrameTheyMoveAndNothingOnceTheyEnd) {
  DisplayObject& b = boxAt(100, 100);
  stage.tweens().to(b, Property::X, 300, 0.5, Ease::Linear);
  stage.transitions().start(b, {TransitionType::Fade, true, 0.5, Ease::StrongOut});
  damage();
  // Half a second at 24 frames a second is 12 ticks, so both the tween and the fade are still
  // changing the box up to and including the last of these frames.
  for (int frame = 1; frame <= 12; ++frame) {
    stage.runFrames(1);
    EXPECT_FALSE(damage().empty()) << "frame " << frame << " moved it";
  }
  // A second more is well past both ends. The damage it leaves is dropped, and the following
  // second must add none.
  stage.runFrames(24);
  damage();
  stage.runFrames(24);
  EXPECT_TRUE(redraws(damage(), std::vector<PixelRect>{})) << "at rest";
  EXPECT_EQ(b.x(), 300);
}

}  // namespace
}  // namespace rt::testing
