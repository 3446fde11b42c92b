// The virtual clock, tweens and transitions.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "tests/runtime/fixture.h"

namespace rt::testing {
namespace {

using TimeTest = StageTest;

// Tick n falls at n * 1000 / 24 ms, rounded down: 41.67 gives 41, and tick 3 is exactly 125.
// Working from the tick's number keeps the rounding from adding up, so a full second holds exactly
// 24 ticks.
TEST_F(TimeTest, FrameTicksFallTwentyFourTimesASecond) {
  stage.advance(1000);
  EXPECT_EQ(stage.frameCount(), 24u);
  EXPECT_EQ(Clock::frameTime(1), 41);
  EXPECT_EQ(Clock::frameTime(3), 125);
  stage.runFrames(2);
  EXPECT_EQ(stage.now(), Clock::frameTime(26));
}

TEST_F(TimeTest, AStageSetToAnotherFrameRateTicksAtItFromItsNextTickWhileDelaysKeepTheirTimes) {
  Clock& clock = stage.clock();
  int64_t delayed = -1;
  stage.advance(100);  // two ticks run (41, 83); the third is due at 125
  clock.delay(400, [&] { delayed = stage.now(); });
  clock.setFramesPerSecond(12);
  EXPECT_EQ(clock.framesPerSecond(), 12);
  EXPECT_EQ(clock.nextFrameTime(), 125) << "the tick already due keeps its time";
  // The first of these two ticks is the one already due at 125; the next follows one frame of the
  // new rate later, 1000 / 12 rounded down to 83 ms.
  stage.runFrames(2);
  EXPECT_EQ(stage.now(), 125 + 83);
  // Three ticks have run by 125, and the 1000 ms after it hold 12 more. The delay was set at 100
  // for 400 ms and must fire at 500 whatever the frame rate does.
  stage.advanceTo(1125);
  EXPECT_EQ(stage.frameCount(), 3u + 12u);
  EXPECT_EQ(delayed, 500);
  // Back to the standard rate, counted from the tick already due.
  clock.setFramesPerSecond(kFramesPerSecond);
  const int64_t due = clock.nextFrameTime();
  // 25 frames are the tick already due plus 24 at the standard rate, which is exactly one second
  // after it.
  stage.runFrames(25);
  EXPECT_EQ(stage.now(), due + 1000);
}

TEST_F(TimeTest, EntriesDueAtOneInstantRunInSchedulingOrderAfterTheirSchedulerReturns) {
  std::vector<std::string> log;
  Clock& clock = stage.clock();
  clock.delay(100, [&] { log.push_back("b"); });
  // This entry runs at 50 and schedules two more. The one with no delay is due at once but waits
  // until this function has returned, so "a-end" comes before "a2". The other shares the instant
  // 100 with b and c and runs after them, having been scheduled later.
  clock.delay(50, [&] {
    log.push_back("a");
    clock.delay(50, [&] { log.push_back("d"); });  // due at 100 too, scheduled last
    clock.delay(0, [&] { log.push_back("a2"); });
    log.push_back("a-end");
  });
  clock.delay(100, [&] { log.push_back("c"); });
  stage.advance(99);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "a-end", "a2"}));
  stage.advance(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "a-end", "a2", "b", "c", "d"}));
}

TEST_F(TimeTest, RepeatingTimersTickTheirCountAndCanBeCancelled) {
  std::vector<std::pair<int, int64_t>> ticks;
  stage.clock().repeat(60000, 2, [&](int n) { ticks.emplace_back(n, stage.now()); });
  // A count of 0 repeats without end. The third tick is logged as -3 so that it can be told apart
  // from the ticks of the other timer, which are numbered from 1.
  auto forever = stage.clock().repeat(1000, 0, [&](int n) { if (n == 3) ticks.emplace_back(-n, stage.now()); });
  stage.advance(200000);
  EXPECT_EQ(ticks, (std::vector<std::pair<int, int64_t>>{{-3, 3000}, {1, 60000}, {2, 120000}}));
  EXPECT_TRUE(stage.clock().pending(forever));
  stage.clock().cancel(forever);
  EXPECT_FALSE(stage.clock().pending(forever));
  // Both ticks of the counted timer have been used up, so after the cancel nothing at all is left
  // waiting.
  EXPECT_EQ(stage.clock().pendingCount(), 0u);
}

TEST_F(TimeTest, ADelayWhoseOwnerIsGoneDoesNothing) {
  defineClip("thing");
  Clip& c = addClip("thing");
  bool ran = false;
  stage.clock().delay(10, [&] { ran = true; }, Ref<DisplayObject>(c));
  stage.destroyChild(c);
  stage.advance(20);
  EXPECT_FALSE(ran);
}

TEST_F(TimeTest, TimeChangesNothingUntilTheNextDelayWhileNothingMoves) {
  constexpr int64_t kNever = std::numeric_limits<int64_t>::max();
  EXPECT_EQ(stage.nextChangeTime(), kNever) << "an empty stage";
  // Neither this delay nor the one owned by the destroyed clip may count, or a host that sleeps
  // until nextChangeTime would wake for nothing.
  const auto cancelled = stage.clock().delay(300, [] {});
  stage.clock().cancel(cancelled);
  defineClip("gone");
  Clip& gone = addClip("gone");
  stage.clock().delay(400, [] {}, Ref<DisplayObject>(gone));
  stage.destroyChild(gone);
  EXPECT_EQ(stage.nextChangeTime(), kNever) << "a cancelled delay and one whose owner is gone";

  stage.clock().repeat(60000, 2, [](int) {});
  stage.clock().delay(5000, [] {});
  defineClip("still", 10);
  Clip& clip = addClip("still");
  clip.stop();
  EXPECT_EQ(stage.nextChangeTime(), 5000) << "a stopped clip waits for the first delay";

  struct Mover {
    const char* what;
    std::function<void()> start, end;
  };
  // Each of these needs frames to go on, so while it runs the next change is the next tick and not
  // the delay at 5000. Each is ended before the next begins; otherwise one left running would hide
  // the effect of the following one.
  const Mover movers[] = {
      {"a playing clip", [&] { clip.play(); }, [&] { clip.stop(); }},
      {"a tween", [&] { stage.tweens().to(clip, Property::X, 10, 1, Ease::Linear); },
       [&] { stage.tweens().stop(clip, Property::X); }},
      {"a frame listener", [&] { stage.addFrameListener(HandlerKey::named(this, "tick"), [] {}); },
       [&] { stage.removeFrameListener(HandlerKey::named(this, "tick")); }},
  };
  for (const Mover& m : movers) {
    m.start();
    EXPECT_EQ(stage.nextChangeTime(), stage.clock().nextFrameTime()) << m.what;
    m.end();
    EXPECT_EQ(stage.nextChangeTime(), 5000) << m.what << " ended";
  }
  stage.transitions().start(clip, {TransitionType::Fade, true, 0.5});
  EXPECT_EQ(stage.nextChangeTime(), stage.clock().nextFrameTime()) << "a transition";
  // 600 ms is past the fade's half second and still before the delay at 5000, so the transition
  // must have removed itself.
  stage.advance(600);
  EXPECT_EQ(stage.nextChangeTime(), 5000) << "a transition that ended";
}

TEST_F(TimeTest, EasingsStartAtZeroAndEndAtOne) {
  for (Ease e : {Ease::Linear, Ease::StrongOut, Ease::BounceOut, Ease::QuadOut}) {
    EXPECT_NEAR(ease(e, 0), 0, 1e-9);
    EXPECT_NEAR(ease(e, 1), 1, 1e-9);
  }
  // Strong ease-out is 1 - (1 - t)^5, so halfway leaves 0.5^5 = 1/32 to go. The quadratic one
  // leaves 0.5^2 = 0.25, hence 0.75.
  EXPECT_NEAR(ease(Ease::StrongOut, 0.5), 1 - 1.0 / 32, 1e-12);  // quintic ease-out
  EXPECT_NEAR(ease(Ease::QuadOut, 0.5), 0.75, 1e-12);
  EXPECT_GT(ease(Ease::BounceOut, 0.36), ease(Ease::BounceOut, 0.55));  // it bounces
}

TEST_F(TimeTest, ATweenEndsExactlyOnItsValueAfterItsDuration) {
  defineClip("thing");
  Clip& c = addClip("thing");
  bool done = false;
  stage.tweens().to(c, Property::X, 675, 1.0, Ease::StrongOut, [&] { done = true; });
  stage.advance(500);
  EXPECT_GT(c.x(), 600);
  EXPECT_LT(c.x(), 675);
  EXPECT_FALSE(done);
  // This brings the clock to 1042, just past tick 25 at 1041, so the tween gets a frame beyond its
  // full second. The end value must be set exactly and not approached.
  stage.advance(542);
  EXPECT_DOUBLE_EQ(c.x(), 675);
  EXPECT_TRUE(done);
  EXPECT_EQ(stage.tweens().count(), 0u);
}

TEST_F(TimeTest, ASecondTweenOnTheSamePropertyReplacesTheFirst) {
  defineClip("thing");
  Clip& c = addClip("thing");
  bool firstDone = false;
  stage.tweens().to(c, Property::X, 100, 1.0, Ease::Linear, [&] { firstDone = true; });
  stage.tweens().to(c, Property::Y, 50, 1.0, Ease::Linear);
  stage.advance(250);
  // The replacement starts while both tweens run. It drops the first one together with its
  // callback, which is why firstDone stays false although the time runs far past its end.
  stage.tweens().to(c, Property::X, -200, 0.5, Ease::Linear);
  stage.advance(2000);
  EXPECT_DOUBLE_EQ(c.x(), -200);
  EXPECT_DOUBLE_EQ(c.y(), 50);  // another property runs on
  EXPECT_FALSE(firstDone);
}

TEST_F(TimeTest, ARunningTweenKnowsTheValueItStartedFrom) {
  defineClip("thing");
  Clip& c = addClip("thing");
  c.setScaleX(1.5);
  EXPECT_FALSE(stage.tweens().startValue(c, Property::ScaleX));
  stage.tweens().to(c, Property::ScaleX, 2, 1.0, Ease::StrongOut);
  stage.advance(300);
  EXPECT_EQ(stage.tweens().startValue(c, Property::ScaleX), 1.5);
  EXPECT_FALSE(stage.tweens().startValue(c, Property::ScaleY));
  // The clip is between 1.5 and 2 by now. The new tween starts from that value, so its start
  // equals the scale read right after it, with no time passing in between.
  stage.tweens().to(c, Property::ScaleX, 1, 1.0, Ease::StrongOut);  // replaces it from where it is
  EXPECT_EQ(stage.tweens().startValue(c, Property::ScaleX), c.scaleX());
  stage.advance(1100);
  EXPECT_FALSE(stage.tweens().startValue(c, Property::ScaleX)) << "ended";
}

TEST_F(TimeTest, ATweenWhoseClipIsGoneDoesNothing) {
  defineClip("thing");
  Clip& c = addClip("thing");
  bool done = false;
  stage.tweens().to(c, Property::Alpha, 0, 0.5, Ease::Linear, [&] { done = true; });
  stage.destroyChild(c);
  stage.advance(1000);
  EXPECT_FALSE(done);
  EXPECT_EQ(stage.tweens().count(), 0u);
}

// A clip with a place and an alpha that differ from the defaults, so that a transition which put
// back 0 or 1 instead of the clip's own values would be noticed. The stage owns the clip; the
// pointer is good while it stays there.
struct TransitionTest : StageTest {
  Clip* clip = nullptr;
  void SetUp() override {
    defineClip("panel", 1, 100, 50);
    clip = &addClip("panel", "panel");
    clip->setPosition(300, 200);
    clip->setAlpha(0.9);
  }
};

TEST_F(TransitionTest, AHideEndsHiddenAtTheClipsOwnPlaceSizeAndAlpha) {
  for (TransitionType type : {TransitionType::Fly, TransitionType::Zoom, TransitionType::Fade, TransitionType::Photo}) {
    SCOPED_TRACE(static_cast<int>(type));
    // The hide of the round before left the clip invisible, so each type starts again from a shown
    // clip.
    clip->setVisible(true);
    bool done = false;
    stage.transitions().start(*clip, {type, false, 1.0, Ease::BounceOut, 4}, [&] { done = true; });
    stage.advance(500);
    EXPECT_TRUE(clip->visible());
    stage.advance(600);
    EXPECT_TRUE(done);
    EXPECT_FALSE(clip->visible());
    EXPECT_DOUBLE_EQ(clip->x(), 300);
    EXPECT_DOUBLE_EQ(clip->y(), 200);
    EXPECT_DOUBLE_EQ(clip->scaleX(), 1);
    EXPECT_DOUBLE_EQ(clip->alpha(), 0.9);
    EXPECT_DOUBLE_EQ(clip->flash(), 0);
  }
}

TEST_F(TransitionTest, AShowMakesAHiddenClipVisibleAsItStarts) {
  clip->setVisible(false);
  stage.transitions().start(*clip, {TransitionType::Zoom, true, 1.0, Ease::BounceOut});
  // Checked before any time passes: the start itself shows the clip and sets its first scale of 0,
  // so it does not flash up at full size.
  EXPECT_TRUE(clip->visible());
  EXPECT_DOUBLE_EQ(clip->scaleX(), 0);
  stage.advance(1100);
  EXPECT_DOUBLE_EQ(clip->scaleX(), 1);
}

TEST_F(TransitionTest, FlyInStartsOffScreenOnTheStartPointsSide) {
  struct Case {
    int point;
    bool left, right, above, below;
  };
  for (const Case& c : {Case{1, true, false, true, false}, Case{4, true, false, false, false},
                        Case{6, false, true, false, false}, Case{8, false, false, false, true},
                        Case{9, false, true, false, true}}) {
    SCOPED_TRACE(c.point);
    stage.transitions().start(*clip, {TransitionType::Fly, true, 1.0, Ease::StrongOut, c.point});
    // The bounds are read before the first frame. Start points run in rows of three, so 1 is above
    // and to the left, 6 to the right and 9 below and to the right. The comparisons ask for the
    // whole 100 x 50 box to be beyond the edge, not just its origin.
    const Rect b = clip->bounds();
    EXPECT_EQ(b.x1 <= 0, c.left);
    EXPECT_EQ(b.x0 >= 800, c.right);
    EXPECT_EQ(b.y1 <= 0, c.above);
    EXPECT_EQ(b.y0 >= 600, c.below);
    stage.advance(1100);
    EXPECT_DOUBLE_EQ(clip->x(), 300);
    EXPECT_DOUBLE_EQ(clip->y(), 200);
  }
}

TEST_F(TransitionTest, TheOwnPlaceIsTakenOnAnIdleClipNotMidFlight) {
  stage.transitions().start(*clip, {TransitionType::Fly, true, 1.0, Ease::StrongOut, 4});
  stage.advance(300);
  // A new fly replaces the running one but keeps the place taken when the clip was idle.
  stage.transitions().start(*clip, {TransitionType::Fly, false, 1.0, Ease::StrongOut, 6});
  stage.transitions().start(*clip, {TransitionType::Fade, true, 0.5, Ease::StrongOut});
  // The second fly took the place of the first, while the fade is of another type and runs beside
  // it, which makes two.
  EXPECT_EQ(stage.transitions().count(), 2u);
  stage.advance(1100);
  // The fade in ends after half a second, the fly out after a full one, so the clip ends hidden
  // and with its own x and alpha restored.
  EXPECT_FALSE(clip->visible());
  EXPECT_DOUBLE_EQ(clip->x(), 300);
  EXPECT_DOUBLE_EQ(clip->alpha(), 0.9);
  // Idle again: a move by code becomes the new own place.
  clip->setX(50);
  stage.transitions().start(*clip, {TransitionType::Fly, true, 0.5, Ease::StrongOut, 2});
  stage.advance(600);
  EXPECT_DOUBLE_EQ(clip->x(), 50);
}

}  // namespace
}  // namespace rt::testing
