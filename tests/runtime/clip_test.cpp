// Timeline rules: frame actions, child lifetime across frame spans, play / stop / wrap.
#include <gtest/gtest.h>

#include "tests/runtime/fixture.h"

namespace rt::testing {
namespace {

// Checks how a clip moves through its frames, mostly by letting frame actions write to a log and
// comparing it with the frames expected, in order. A frame changes either at once, inside a call
// such as gotoAndStop, or by one step per tick of stage.runFrames. Other tests place child clips
// on a parent's timeline to see when they are made, kept and destroyed. The last group covers
// actions that loop, nest or destroy their own clip, and lookups that find nothing.
struct ClipTest : StageTest {
  std::vector<std::string> log;
  // A clip of `frames` frames whose every frame logs "<tag><frame>".
  Clip& loggingClip(const std::string& symbol, int frames, const std::string& tag) {
    // Defined only once, so several clips can share a symbol. A later call with another frame
    // count keeps the first definition, whatever `frames` says.
    if (!lib->symbol(symbol)) defineClip(symbol, frames);
    Clip& c = addClip(symbol, tag);
    // The actions are set after the clip was added, so its first showing of frame 1 is not logged.
    // The tag is captured by value because the action outlives this call.
    for (int f = 1; f <= frames; ++f) c.setFrameAction(f, [this, tag, f] { log.push_back(tag + std::to_string(f)); });
    return c;
  }
};

TEST_F(ClipTest, ActionReachedByGotoRunsBeforeGotoReturns) {
  Clip& c = loggingClip("five", 5, "c");
  c.gotoAndStop(3);
  // No tick has run, so the entry can only come from inside the call.
  ASSERT_EQ(log, (std::vector<std::string>{"c3"}));
  c.gotoAndPlay(5);
  c.nextFrame();  // on the last frame: nothing
  c.prevFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"c3", "c5", "c4"}));
}

TEST_F(ClipTest, GoingToTheShownFrameRerunsNothing) {
  Clip& c = loggingClip("five", 5, "c");
  c.gotoAndStop(2);
  c.gotoAndStop(2);
  // The frame stays the same and its action does not rerun, but the clip does start to play.
  c.gotoAndPlay(2);
  EXPECT_EQ(log, (std::vector<std::string>{"c2"}));
  EXPECT_TRUE(c.isPlaying());
}

TEST_F(ClipTest, NextFrameOnLastFrameRunsNothing) {
  Clip& c = loggingClip("three", 3, "c");
  c.gotoAndStop(3);
  log.clear();
  c.nextFrame();
  EXPECT_EQ(c.currentFrame(), 3);
  EXPECT_TRUE(log.empty());
}

TEST_F(ClipTest, PlayingWrapsPastTheLastFrameAndRunsFrameOne) {
  Clip& c = loggingClip("three", 3, "c");
  ASSERT_TRUE(c.isPlaying());  // a multi-frame clip plays from its creation
  // Three ticks from frame 1 show 2, 3 and then 1 again.
  stage.runFrames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"c2", "c3", "c1"}));
  EXPECT_EQ(c.currentFrame(), 1);
}

TEST_F(ClipTest, PlayFromShowsAtOnceAndAdvancesAtTheNextTick) {
  Clip& c = loggingClip("five", 5, "c");
  c.stop();
  c.gotoAndPlay(2);
  EXPECT_EQ(c.currentFrame(), 2);
  stage.runFrames(1);
  EXPECT_EQ(c.currentFrame(), 3);
}

TEST_F(ClipTest, PlayFromInsideATickWaitsForTheNextTick) {
  // `a` comes first in tree order; during its frame-2 action it sends `b` to play from frame 1's
  // neighbour. `b` must not advance again in the same tick.
  Clip& a = loggingClip("five", 5, "a");
  Clip& b = loggingClip("five", 5, "b");
  // Stopped, so that only the action of `a` can move it.
  b.stop();
  a.setFrameAction(2, [&] { b.gotoAndPlay(3); });
  stage.runFrames(1);
  // 4 here would mean that `b` was moved by the action and then advanced again in the same tick.
  EXPECT_EQ(b.currentFrame(), 3);
  stage.runFrames(1);
  EXPECT_EQ(b.currentFrame(), 4);
}

TEST_F(ClipTest, ArtStopsAndJumpsRunAsFrameActions) {
  Symbol& s = defineClip("jumper", 6);
  s.labels = {{1, "start"}, {4, "loop"}};
  // The jump names its target by label, so its frame number is left at 0.
  s.actions = {{1, TimelineOp::Stop}, {6, TimelineOp::GotoAndPlay, 0, "loop"}};
  Clip& c = addClip("jumper");
  EXPECT_FALSE(c.isPlaying());
  // Needed because the Stop on frame 1 already ran when the clip was added.
  c.play();
  stage.runFrames(5);  // 2, 3, 4, 5, 6 -> loop
  // The fifth tick lands on 6, and the jump there takes the clip to 4 within that same tick.
  EXPECT_EQ(c.currentFrame(), 4);
  EXPECT_EQ(c.currentLabel(), "loop");
  EXPECT_TRUE(c.isPlaying());
}

TEST_F(ClipTest, CurrentLabelIsTheLatestAtOrBeforeTheFrame) {
  Symbol& s = defineClip("labelled", 10);
  // Frame 2 comes before both labels and has none, 5 falls under "a1" from frame 3, and 10 under
  // "a2" from frame 7.
  s.labels = {{3, "a1"}, {7, "a2"}};
  Clip& c = addClip("labelled");
  c.gotoAndStop(2);
  EXPECT_EQ(c.currentLabel(), "");
  c.gotoAndStop(5);
  EXPECT_EQ(c.currentLabel(), "a1");
  c.gotoAndStop("a2");
  EXPECT_EQ(c.currentFrame(), 7);
  c.gotoAndStop(10);
  EXPECT_EQ(c.currentLabel(), "a2");
}

TEST_F(ClipTest, ShowingALabelMeansShowingTheLabelledFrameItself) {
  Symbol& s = defineClip("scrubbed", 160);
  s.labels = {{150, "end"}};
  Clip& c = addClip("scrubbed");
  c.gotoAndStop(149);
  EXPECT_FALSE(c.showsLabel("end"));
  c.nextFrame();
  EXPECT_TRUE(c.showsLabel("end"));
  c.nextFrame();  // past the labelled frame its label is still the current one, yet not shown
  EXPECT_EQ(c.currentLabel(), "end");
  EXPECT_FALSE(c.showsLabel("end"));
  EXPECT_FALSE(c.showsLabel("no such label"));
  // The null clip shows no label at all.
  EXPECT_FALSE(Clip::null().showsLabel("end"));
}

TEST_F(ClipTest, BadFramesAndLabelsDoNothing) {
  Clip& c = loggingClip("five", 5, "c");
  c.gotoAndStop(2);
  log.clear();
  // Valid frames run from 1 to 5, so these lie just outside both ends and far beyond. An action
  // set on such a frame is dropped as well.
  for (int f : {0, -1, 6, 1000}) {
    c.gotoAndStop(f);
    c.gotoAndPlay(f);
    c.setFrameAction(f, [] { FAIL(); });
  }
  c.gotoAndStop("no such label");
  c.gotoAndPlay("");
  EXPECT_EQ(c.currentFrame(), 2);
  EXPECT_TRUE(log.empty());
}

// Gives a four-frame parent whose children cover different frames: "both" 1 to 2, "first" only 1,
// "second" only 2 and "later" 3 to 4. The parent stops on frame 1, so tests move it by hand.
struct SpanTest : ClipTest {
  void SetUp() override {
    defineClip("child", 4);
    Symbol parent;
    parent.name = "parent";
    parent.frames = 4;
    parent.placements = {placed("child", "both", 1, 2), placed("child", "first", 1, 1),
                         placed("child", "second", 2, 2), placed("child", "later", 3, 4)};
    parent.actions = {{1, TimelineOp::Stop}};
    lib->define(std::move(parent));
  }
};

TEST_F(SpanTest, AChildSpanningTwoFramesKeepsItsStateOneThatDoesNotIsMadeAnew) {
  Clip& p = addClip("parent", "p");
  Clip& both = p.clip("both");
  both.gotoAndStop(3);
  both.setX(42);
  // A Ref, not a plain reference, because this child is destroyed below and the Ref then tests
  // false.
  Ref<Clip> first = p.clip("first");
  p.gotoAndStop(2);
  // Comparing addresses shows that it is the same object, not a new one with equal state.
  EXPECT_EQ(&p.clip("both"), &both);
  EXPECT_EQ(p.clip("both").currentFrame(), 3);
  EXPECT_EQ(p.clip("both").x(), 42);
  EXPECT_FALSE(first);  // its span ended: destroyed
  EXPECT_TRUE(p.clip("first").isNull());
  EXPECT_EQ(p.clip("second").currentFrame(), 1);

  // Coming back into a span makes the child anew, on frame 1, without listeners.
  p.gotoAndStop(3);
  // The child is destroyed here, so the plain reference `both` must not be used from this point
  // on.
  EXPECT_TRUE(p.clip("both").isNull());
  p.gotoAndStop(1);
  EXPECT_NE(p.clip("both").x(), 42);
  EXPECT_EQ(p.clip("both").currentFrame(), 1);
}

TEST_F(SpanTest, AJumpThatLandsInsideASpanKeepsTheChild) {
  Clip& p = addClip("parent", "p");
  p.gotoAndStop(3);
  Clip& later = p.clip("later");
  later.setY(7);
  // "later" covers both 3 and 4, so the move must keep the child and the y set by code.
  p.gotoAndStop(4);
  EXPECT_EQ(p.clip("later").y(), 7);
}

TEST_F(SpanTest, ChildrenKeepTheirDepthOrderWhenTheyComeAndGo) {
  Clip& p = addClip("parent", "p");
  p.gotoAndStop(2);  // both, second
  std::vector<std::string> names;
  for (int i = 0; i < p.numChildren(); ++i) names.push_back(p.childAt(i).name());
  EXPECT_EQ(names, (std::vector<std::string>{"both", "second"}));
  p.gotoAndStop(1);  // both, first again: "first" sits between by depth
  names.clear();
  for (int i = 0; i < p.numChildren(); ++i) names.push_back(p.childAt(i).name());
  EXPECT_EQ(names, (std::vector<std::string>{"both", "first"}));
}

TEST_F(ClipTest, ChildrenRunTheirFrameOneActionsBeforeTheParentsAction) {
  struct Logged : Clip {
    Logged(std::shared_ptr<const Library> l, const Symbol& s, std::vector<std::string>* log) : Clip(std::move(l), s) {
      // Set in the constructor, so the action is in place before frame 1 first runs. The name is
      // read when the action runs, by which time the placement has given it.
      setFrameAction(1, [this, log] { log->push_back(name() + "1"); });
    }
  };
  ClassRegistry classes;
  classes.add("Logged", [this](std::shared_ptr<const Library> l, const Symbol& s) {
    return Owned<Clip>(new Logged(std::move(l), s, &log));
  });
  // The library gets a pointer to this local registry, so no clip may be created from it after the
  // test body ends.
  lib->setClasses(&classes);
  Symbol& leaf = defineClip("leaf", 2);
  leaf.className = "Logged";
  Symbol mid;
  mid.name = "mid";
  mid.frames = 2;
  mid.className = "Logged";
  mid.placements = {placed("leaf", "inner", 1, 2)};
  lib->define(std::move(mid));
  Symbol top;
  top.name = "top";
  top.frames = 2;
  top.className = "Logged";
  // Both children exist only on frame 2, so they are made during the jump below.
  top.placements = {placed("leaf", "a", 2, 2), placed("mid", "b", 2, 2)};
  lib->define(std::move(top));

  Clip& t = addClip("top");
  t.setName("top");
  // Drops what creating the top clip logged for its own frame 1.
  log.clear();
  t.setFrameAction(2, [this, &t] {
    // Everything of frame 2 exists, and has run its own frame-1 action, by now.
    log.push_back("top2:" + std::to_string(t.numChildren()) + "," + std::to_string(t.clip("b").numChildren()));
  });
  t.gotoAndStop(2);
  // "inner" is a child of "b", so it runs before "b"; the parent comes last and finds its two
  // children and the one inside "b".
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "inner1", "b1", "top2:2,1"}));
}

// Art whose frames send each other back and forth never rests: the chain of nested frame
// changes stops at a fixed depth instead of taking the stack with it.
struct RestlessArt {
  const char* name;
  std::vector<TimelineAction> actions;
};
// Googletest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const RestlessArt& c, std::ostream* os) { *os << c.name; }

class RestlessArtTest : public StageTest, public ::testing::WithParamInterface<RestlessArt> {};

TEST_P(RestlessArtTest, StopsItsChainAndStaysUsableWhenItsScreenShows) {
  Symbol& loop = defineClip("loop", 3);
  // The labels name the same two frames the numbered jumps use, so both kinds of jump form the
  // same loop.
  loop.labels = {{1, "a"}, {2, "b"}};
  loop.actions = GetParam().actions;
  Symbol screen;
  screen.name = "screen";
  screen.frames = 2;
  screen.actions = {{1, TimelineOp::Stop}};
  screen.placements = {placed("loop", "loop", 2, 2)};
  lib->define(std::move(screen));

  Clip& s = addClip("screen", "s");
  s.gotoAndStop(2);  // makes the looping clip, whose frame-1 actions run
  Clip& l = s.clip("loop");
  ASSERT_FALSE(l.isNull());
  // Which of the two frames the chain ends on depends on the depth limit, so either is accepted.
  EXPECT_TRUE(l.currentFrame() == 1 || l.currentFrame() == 2) << l.currentFrame();
  l.gotoAndStop(3);  // the chain's depth is given back: a later change works
  EXPECT_EQ(l.currentFrame(), 3);
  stage.runFrames(3);
  s.gotoAndStop(1);
  EXPECT_TRUE(s.clip("loop").isNull());
}

// Each case bounces between frames 1 and 2. In the last one a Stop comes before the jump on frame
// 1. The names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Loops, RestlessArtTest,
    ::testing::Values(
        RestlessArt{"ByFrames", {{1, TimelineOp::GotoAndStop, 2}, {2, TimelineOp::GotoAndStop, 1}}},
        RestlessArt{"ByLabels",
                    {{1, TimelineOp::GotoAndPlay, 0, "b"}, {2, TimelineOp::GotoAndPlay, 0, "a"}}},
        RestlessArt{"AfterAStop",
                    {{1, TimelineOp::Stop}, {1, TimelineOp::GotoAndStop, 2}, {2, TimelineOp::GotoAndStop, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClipTest, NestedFrameChangesBeyondTheLimitAreDropped) {
  // Clip k's frame 2 sends clip k + 1 to frame 2: a chain of changes, each inside the last.
  const int limit = Clip::kMaxNestedFrameChanges;
  Symbol& s = defineClip("link", 2);
  s.actions = {{1, TimelineOp::Stop}};
  std::vector<Clip*> chain;
  // Three clips more than the limit, so the chain is sure to be cut before its end.
  for (int k = 0; k < limit + 3; ++k) chain.push_back(&addClip("link"));
  // The last clip gets no action, as there is no next one to send.
  for (size_t k = 0; k + 1 < chain.size(); ++k)
    chain[k]->setFrameAction(2, [next = chain[k + 1]] { next->gotoAndStop(2); });

  chain.front()->gotoAndStop(2);
  // Clip 0 changes at the first level and clip limit - 1 at the last one allowed. The change of
  // clip `limit` is dropped, so its action never runs and the clips after it are not asked to
  // move.
  for (int k = 0; k < static_cast<int>(chain.size()); ++k)
    EXPECT_EQ(chain[k]->currentFrame(), k < limit ? 2 : 1) << "clip " << k;
  chain.back()->gotoAndStop(2);  // on its own, not nested, the same change goes through
  EXPECT_EQ(chain.back()->currentFrame(), 2);
}

TEST_F(ClipTest, AnActionMayDestroyItsOwnClipOrItsParent) {
  defineClip("leaf", 3);
  Symbol holder;
  holder.name = "holder";
  holder.frames = 2;
  holder.placements = {placed("leaf", "leaf", 1, 1)};
  holder.actions = {{1, TimelineOp::Stop}};
  lib->define(std::move(holder));
  Clip& h = addClip("holder", "h");
  Ref<Clip> leaf = h.clip("leaf");
  Ref<Clip> holderRef = h;

  int after = 0;
  // The action belongs to the leaf it destroys, so it must stay alive until it returns. The
  // counter at its end shows that it did.
  leaf->setFrameAction(2, [&] {
    stage.destroyChild(*holderRef);  // the parent goes, and the leaf with it
    leaf->gotoAndStop(3);            // acting on the gone clip does nothing
    ++after;
  });
  leaf->setFrameAction(3, [&] { FAIL() << "a destroyed clip ran an action"; });
  // The first tick reaches frame 2. The second would reach frame 3 and fail if the leaf were still
  // being advanced.
  stage.runFrames(2);
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(leaf);
  EXPECT_FALSE(holderRef);
  EXPECT_EQ(leaf->currentFrame(), 0);  // the null clip answers defaults
  EXPECT_EQ(stage.numChildren(), 0);
}

TEST_F(ClipTest, AClipRemovingItselfLeavesNoDanglingHandle) {
  Clip& c = loggingClip("three", 3, "c");
  Ref<Clip> ref = c;
  // After this runs, `c` refers to a destroyed clip, so the test goes on through `ref` alone.
  c.setFrameAction(2, [&stage = stage, &c] { stage.destroyChild(c); });
  stage.runFrames(1);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(ref->isNull());
  ref->gotoAndPlay(1);  // harmless
  // Later ticks must get by without the clip that was removed in the middle of one.
  stage.runFrames(3);
}

TEST_F(ClipTest, KeyedPropertiesInterpolateUntilCodeTakesTheTransform) {
  lib->define(graphicSymbol("dirt"));
  Symbol spot;
  spot.name = "spot";
  spot.frames = 201;
  Placement p = placed("dirt", "look", 1, 201);
  // The placement starts at alpha 1 and this key ends it at 0. Frame 101 is (101 - 1) / (201 - 1)
  // = 0.5 of the way, hence alpha 0.5.
  Keyframe last;
  last.frame = 201;
  last.transform.alpha = 0;
  p.keys.push_back(last);
  spot.placements = {p};
  spot.actions = {{1, TimelineOp::Stop}};
  lib->define(std::move(spot));
  Clip& s = addClip("spot");
  // The child covers all 201 frames, so this reference stays valid through every jump below.
  DisplayObject& look = s.child("look");
  EXPECT_DOUBLE_EQ(look.alpha(), 1);
  s.gotoAndStop(101);
  EXPECT_DOUBLE_EQ(look.alpha(), 0.5);
  s.gotoAndStop(201);
  EXPECT_DOUBLE_EQ(look.alpha(), 0);
  look.setAlpha(0.8);  // code owns the transform from now on
  s.gotoAndStop(1);
  // The timeline would give 1 on this frame; the value set by code stays.
  EXPECT_DOUBLE_EQ(look.alpha(), 0.8);
}

TEST_F(ClipTest, LookupsThatFindNothingReturnTheNullObject) {
  Clip& c = loggingClip("three", 3, "c");
  EXPECT_TRUE(c.child("nope").isNull());
  EXPECT_TRUE(c.clip("nope").isNull());
  // The path breaks at "nope", and the rest of it still gives the null object.
  EXPECT_TRUE(stage.find("c.nope.deeper").isNull());
  EXPECT_TRUE(stage.findClip("").isNull());
  EXPECT_EQ(&stage.findClip("c"), &c);
  Clip& none = stage.findClip("missing");
  // Changes made to the null clip leave no trace: x stays 0, it stays visible, and its frame stays
  // 0.
  none.gotoAndStop(2);
  none.setX(5);
  none.setVisible(false);
  EXPECT_EQ(none.x(), 0);
  EXPECT_TRUE(none.visible());
  EXPECT_EQ(none.currentFrame(), 0);
}

}  // namespace
}  // namespace rt::testing
