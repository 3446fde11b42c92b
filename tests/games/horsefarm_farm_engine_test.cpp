// The farm level engine beyond what the single-spot level's table uses: the prop-clip families of
// all three levels, and a scrub over two targets at once, played on the stall's art by a level
// of the test's own.
#include <gtest/gtest.h>

#include <vector>

#include "games/horsefarm/farm_engine.h"
#include "games/horsefarm/farm_props.h"
#include "tests/games/farm_play.h"
#include "tests/runtime/fixture.h"

namespace games::testing {
namespace {

// ---- the prop-clip families: where each clip comes to rest and on which frames it reports ----

class FarmPropFamilies : public rt::testing::StageTest {
 protected:
  // A report that remembers the frame it was made on.
  tmpl::PropAction reportAt() {
    return [this](tmpl::PropClip& clip) { reports.push_back(clip.currentFrame()); };
  }
  rt::Clip& make(rt::ClipFactory factory, int frames) {
    classes.add("Probe" + std::to_string(++made), std::move(factory));
    defineClip("probe" + std::to_string(made), frames).className = "Probe" + std::to_string(made);
    lib->setClasses(&classes);
    return addClip("probe" + std::to_string(made));
  }
  // Plays from `from` until the clip rests; the frame it rests on.
  int playFrom(rt::Clip& clip, int from) {
    clip.gotoAndPlay(from);
    for (int i = 0; i < 200 && clip.isPlaying(); ++i) stage.runFrames(1);
    EXPECT_FALSE(clip.isPlaying());
    return clip.currentFrame();
  }

  rt::ClassRegistry classes;
  int made = 0;
  std::vector<int> reports;
};

TEST_F(FarmPropFamilies, EachFamilyRestsAndReportsOnItsFrames) {
  struct Case {
    const char* family;
    rt::ClipFactory factory;
    int frames;
    std::vector<std::pair<int, int>> playedFromRestsOn;
    std::vector<int> reportsOn;
  };
  const Case cases[] = {
      {"treatment clip", horsefarm::treatmentClip(tmpl::Player::cut, 18, reportAt()), 100, {{2, 25}}, {24}},
      {"stroke effect", horsefarm::strokeEffectTable(reportAt()), 20, {{2, 20}}, {20}},
      {"door", horsefarm::doorTable(12, reportAt()), 25, {{4, 25}}, {25}},
      {"bin", tmpl::props(horsefarm::binActions(reportAt())), 20, {{2, 20}}, {19}},
      // the leaf drop comes back to rest on frame 1, and reports nothing
      {"leaf bin", horsefarm::leafBinTable(reportAt()), 35, {{21, 1}, {2, 20}}, {19}},
      {"bucket", horsefarm::bucketTable(reportAt()), 51, {{2, 16}, {18, 33}, {35, 50}}, {16, 33, 50}},
      {"sand pile", horsefarm::sandPileTable(reportAt(), reportAt()), 58, {{2, 20}, {21, 41}, {42, 58}}, {20, 41, 58}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.family);
    reports.clear();
    rt::Clip& clip = make(c.factory, c.frames);
    EXPECT_EQ(clip.currentFrame(), 1);
    EXPECT_FALSE(clip.isPlaying()) << "every prop clip stops on its frame 1";
    for (auto [from, restsOn] : c.playedFromRestsOn) EXPECT_EQ(playFrom(clip, from), restsOn) << "played from " << from;
    EXPECT_EQ(reports, c.reportsOn);
  }
}

TEST_F(FarmPropFamilies, ATreatmentClipWearsOffFrameByFrameAndRestsWornOff) {
  rt::Clip& clip = make(horsefarm::treatmentClip(tmpl::Player::dressup, 15, reportAt()), 100);
  ASSERT_EQ(playFrom(clip, 2), 25);
  for (int i = 0; i < 90; ++i) clip.nextFrame();  // the scrub that follows, and more
  EXPECT_EQ(clip.currentFrame(), 100);
  EXPECT_FALSE(clip.isPlaying());
  EXPECT_EQ(reports, std::vector<int>{24});
}

// ---- a two-target scrub, on the stall's art ----

// The cobweb and the horseshoe, side by side under the beam, scrubbed by one tool: each spot wears
// off its own treatment clip, and the tool turns while it is over the horseshoe.
class TwoSpotLevel : public horsefarm::FarmLevel {
 public:
  explicit TwoSpotLevel(tmpl::GameRoot& root) : FarmLevel(root, definition()) {}
  static const horsefarm::FarmLevelDef& definition() {
    using horsefarm::step;
    using Use = horsefarm::ToolTask::Use;
    static const horsefarm::FarmLevelDef def{
        .label = "level3",
        .scene = "bgmc13",
        .animal = 3,
        .introFrame = 12,
        .wellDoneFrame = 13,
        .leaveTo = "finalPage",
        .intro = step(&TwoSpotLevel::openPage),
        .handOut = step(&TwoSpotLevel::handOutAgain),
        .offer = step(&TwoSpotLevel::offer),
        .tools = {{.tool = 9, .frame = 57, .use = Use::scrub,
                   .spots = {{"dut61", true, {"sp1"}}, {"dut81", true, {"sp3"}, 180}}, .then = horsefarm::handOut(7, 10)}},
    };
    return def;
  }
  void openPage() { pageHandOut(6, 9); }
  void handOutAgain() { toolHandOut(); }
  void offer() { toolOffer(); }
};

class TwoSpotScrub : public FarmPlay {
 protected:
  void SetUp() override {
    open(kHorseFarmIcon);
    game().addLevel<TwoSpotLevel>(7);
    fromStartPage(3);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(waitLive("toolset01.tool9"));
    ASSERT_TRUE(press("toolset01.tool9"));
  }
  // One move to `p` (nudged so that it is a move).
  void moveAt(rt::Point p) {
    nudge = -nudge;
    driver->pointer(headless::PointerAction::Move, {p.x + nudge, p.y});
  }
  // A point where the hit area covers both zones.
  rt::Point betweenZones() {
    const rt::Rect a = object("dut61.hitMc").bounds(), b = object("dut81.hitMc").bounds();
    return {(a.x1 + b.x0) / 2, (std::max(a.y0, b.y0) + std::min(a.y1, b.y1)) / 2};
  }
  double nudge = 0.5;
};

TEST_F(TwoSpotScrub, EachSpotAdvancesByItselfAndTheMeterByAllOfThemUntilItsLastFrame) {
  EXPECT_EQ(frameOf("barMc1"), 3) << "the meter of two targets";
  EXPECT_EQ(clipNamed("barMc1.bar").totalFrames(), 399);
  moveAt(betweenZones());
  EXPECT_EQ(frameOf("barMc1.bar"), 3);
  EXPECT_EQ(frameOf("dustmc.dut61"), 3);
  EXPECT_EQ(frameOf("dustmc.dut81"), 3);
  EXPECT_EQ(frameOf("bgmc13.sp1"), 2);
  EXPECT_EQ(frameOf("bgmc13.sp3"), 2);
  EXPECT_EQ(object("dragMc").rotation(), 180) << "the last spot under the tool turns it";

  // The cobweb alone, clean: it stops while the horseshoe goes on.
  const rt::Point cobweb = object("dut61.hitMc").bounds().centre();
  while (frameOf("dustmc.dut61") < 201) moveAt(cobweb);
  EXPECT_EQ(frameOf("barMc1.bar"), 201);
  EXPECT_EQ(frameOf("bgmc13.sp3"), 2) << "the horseshoe's clip moves only with the horseshoe";
  moveAt(betweenZones());
  EXPECT_EQ(frameOf("dustmc.dut61"), 201);
  EXPECT_EQ(frameOf("dustmc.dut81"), 4);
  EXPECT_EQ(frameOf("barMc1.bar"), 202);

  const rt::Point horseshoe = object("dut81.hitMc").bounds().centre();
  while (frameOf("barMc1.bar") < 398) moveAt(horseshoe);
  EXPECT_EQ(frameOf("dragMc"), 57) << "the task ends only at the meter's last frame";
  moveAt(horseshoe);
  EXPECT_EQ(frameOf("dragMc"), 1);
  EXPECT_EQ(object("dragMc").rotation(), 0) << "parked upright";
  EXPECT_EQ(frameOf("dustmc.dut61"), 201);
  EXPECT_EQ(frameOf("dustmc.dut81"), 201);
  EXPECT_EQ(frameOf("bgmc13.sp1"), 100);
  EXPECT_EQ(frameOf("bgmc13.sp3"), 100);
  EXPECT_EQ(frameOf("toolset01"), 7);
  EXPECT_EQ(farm().toolval, 10);
  EXPECT_TRUE(waitLive("toolset01.tool10")) << "the hand-out follows";
}

}  // namespace
}  // namespace games::testing
