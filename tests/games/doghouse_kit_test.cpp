// The dog-house level kit in the real game: the intro chain of each level, the praise bubble's
// frames, and the progress meter family with its tick sounds and end actions.
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "games/doghouse/doghouse.h"
#include "games/doghouse/doghouse_kit.h"
#include "games/doghouse/patch_decoration.h"
#include "platform/headless/render.h"
#include "tests/games/game_fixture.h"

namespace {

using doghouse::DogHouseRoot;
using games::testing::GameTest;
using games::testing::kDogHouseIcon;

// Measures the kit by stepping a simulated clock and reading back clip frames, positions, pixels
// and sounds. The fixture opens the module with effects on. Tests then enter a level with a "goto"
// command and either wait to exact milliseconds after entry or move clips frame by frame
// themselves. Reading the sound log also empties it, so a bare sounds() marks the point from which
// the next played() counts. The frame time is rounded up to whole milliseconds: at 24 frames a
// second, 1000 / 24 gives 41, plus 1 makes 42.
constexpr int kFrameMs = 1000 / rt::kFramesPerSecond + 1;

class DogKitTest : public GameTest {
 protected:
  void SetUp() override {
    open(kDogHouseIcon);
    // The tick and praise checks count effect sounds, so effects must be on before a level is
    // entered. The wait lets the screen change finish first.
    run("goto selectPage");  // switches the effects on
    driver->wait(1500);
  }
  DogHouseRoot& root() { return gameAs<DogHouseRoot>(); }
  int64_t now() { return driver->stage().now(); }
  // A clip of the library made by code and placed on the root (or in `parent`).
  rt::Clip& make(const std::string& symbol, rt::Container* parent = nullptr) {
    rt::Owned<rt::Clip> clip = root().library()->createClip(symbol);
    EXPECT_TRUE(clip) << symbol;
    // The new parent takes ownership, so the returned reference holds as long as the clip stays in
    // it. With no parent given, the clip goes on the root.
    return (parent ? *parent : static_cast<rt::Container&>(root())).addChild(std::move(clip));
  }
};

// ---- the intro chain ----

struct IntroCase {
  const char* label;
  const char* bubble;
  // The x at which puppyMc must have come to rest 1500 ms after entry. Level 2 has its dog on the
  // left at 70 and uses the other bubble.
  double dogTarget;
};
const IntroCase kIntros[] = {{"level1", "dreamMc", 740}, {"level2", "dreamMc1", 70}, {"level3", "dreamMc", 740}};

TEST_F(DogKitTest, EveryLevelBringsTheDogInAndShowsItsIntroPanelFrom1700To5700Ms) {
  for (const IntroCase& c : kIntros) {
    SCOPED_TRACE(c.label);
    run(std::string("goto ") + c.label);
    const int64_t entry = now();
    rt::Clip& bubble = game().clip(c.bubble);
    // Visibility alone would not do, because dreamMc also shows praise on frames 1 to 6. Frame 7
    // is the intro card.
    auto panelShows = [&] { return bubble.visible() && bubble.currentFrame() == 7; };
    driver->wait(1500);
    EXPECT_NEAR(game().clip("puppyMc").x(), c.dogTarget, 1e-6) << "the dog is not in its place a second after it set off";
    // Waits are worked out from the entry time, so earlier waits do not add up to a drift: 1500 ms
    // have passed, 199 remain to 1699, and one more reaches 1700.
    driver->wait(entry + 1699 - now());
    EXPECT_FALSE(panelShows()) << "the intro panel opens early";
    driver->wait(1);
    EXPECT_TRUE(panelShows()) << "the intro panel is not open 1.7 s after entry";
    driver->wait(entry + 5700 - now());
    EXPECT_TRUE(panelShows());
    driver->wait(800 + kFrameMs);  // transitions end on the frame tick at or after their end
    EXPECT_FALSE(bubble.visible()) << "the intro panel did not close";
  }
}

// The intro panel's card is drawn where it stands, on either side of the dog.
TEST_F(DogKitTest, EveryLevelsIntroPanelIsDrawnBesideItsDog) {
  for (const IntroCase& c : kIntros) {
    SCOPED_TRACE(c.label);
    run(std::string("goto ") + c.label);
    driver->wait(3000);
    const rt::Rect card = game().clip(c.bubble).bounds();
    const std::optional<rt::Image> screen = headless::render::drawStage(driver->stage());
    ASSERT_TRUE(screen.has_value());
    int cream = 0, all = 0;
    // The card's box is cut to the picture, so a box that reaches past the screen edge cannot
    // index outside the pixels.
    for (int y = std::max(0, int(card.y0)); y < std::min(screen->height, int(card.y1)); ++y) {
      for (int x = std::max(0, int(card.x0)); x < std::min(screen->width, int(card.x1)); ++x) {
        ++all;
        // The mask drops the top byte, so the comparison looks at the colour channels alone.
        if ((screen->pixels[y * screen->width + x] & 0xFFFFFFu) == 0xFFFBE6u) ++cream;
      }
    }
    EXPECT_GT(cream, all / 4) << "the card shows in " << cream << " of " << all << " pixels of its box";
  }
}

TEST_F(DogKitTest, ThePatchLevelsFirstTaskStarts7300MsAfterEntry) {
  run("goto level1");
  const int64_t entry = now();
  rt::DisplayObject& box = game().clip("mainBg").child("tubeMc");
  // One millisecond before and one after pin the start exactly: hidden at 7299, visible at 7300.
  driver->wait(7299);
  EXPECT_FALSE(box.visible());
  driver->wait(1);
  EXPECT_TRUE(box.visible()) << "the toy box does not come in at " << now() - entry << " ms";
}

TEST_F(DogKitTest, LeavingDuringTheIntroSilencesTheRestOfIt) {
  for (const IntroCase& c : kIntros) {
    SCOPED_TRACE(c.label);
    run(std::string("goto ") + c.label);
    // At 1000 ms the panel (1700) and the first task (7300) are still to come. The later wait of
    // 9000 ms runs past both, so a step that outlived the level would be heard.
    driver->wait(1000);  // the dog is on its way
    run("goto selectPage");
    sounds();
    driver->wait(9000);
    EXPECT_EQ(count(played(), "magicsud"), 0) << "an intro step ran after the level was left";
    EXPECT_EQ(label(), "selectPage");
  }
}

// ---- end checks ----

TEST_F(DogKitTest, AFamilyIsAllOnAFrameOnlyWhenEveryOneOfItsMembersShowsIt) {
  run("goto level1");
  rt::Clip& room = game().clip("mainBg");  // the entry sends the hooks sp1 and sp2 to frame 3
  // The family name and a count stand for sp1 up to that number. A count of 3 therefore asks for
  // sp3 too, which this room does not have.
  EXPECT_TRUE(doghouse::allOnFrame(room, "sp", 2, 3));
  EXPECT_FALSE(doghouse::allOnFrame(room, "sp", 2, 1));
  EXPECT_FALSE(doghouse::allOnFrame(room, "sp", 3, 3)) << "a member the room lacks counts as not there";
  // With sp2 on frame 1 and sp1 still on 3, the family agrees on neither frame, so both questions
  // must be answered no.
  room.clip("sp2").gotoAndStop(1);
  EXPECT_FALSE(doghouse::allOnFrame(room, "sp", 2, 3));
  EXPECT_FALSE(doghouse::allOnFrame(room, "sp", 2, 1));
  room.clip("sp1").gotoAndStop(1);
  EXPECT_TRUE(doghouse::allOnFrame(room, "sp", 2, 1));
  EXPECT_TRUE(doghouse::allOnFrame(room, "sp", 1, 1));
}

// ---- praise ----

TEST_F(DogKitTest, PraiseShowsEachOfTheSixBubblesAboutEquallyOftenAndNeverTheIntroPanel) {
  run("goto level1");
  // By 7400 ms the intro has closed its panel and the first task has begun, so no intro step
  // changes the bubble while praise is counted.
  driver->wait(7400);
  auto& level = *root().level<doghouse::PatchDecorationLevel>();
  rt::Clip& bubble = game().clip("dreamMc");
  std::map<int, int> frames;
  // Set seeds make the draws repeatable. Five seeds times 120 praises give 600, about 100 for each
  // of six frames, and the limits below accept 71 to 129.
  for (uint64_t seed : {1u, 7u, 42u, 1000u, 31337u}) {
    driver->stage().random().seed(seed);
    for (int k = 0; k < 120; ++k) {
      level.dreamFun1();
      ++frames[bubble.currentFrame()];
      EXPECT_TRUE(bubble.visible());
    }
  }
  for (int f = 1; f <= 6; ++f) {
    EXPECT_GT(frames[f], 70) << "praise frame " << f;
    EXPECT_LT(frames[f], 130) << "praise frame " << f;
  }
  // Reading frames[f] above has already created keys 1 to 6, so a size of 6 proves that no other
  // frame was shown.
  EXPECT_EQ(frames.size(), 6u) << "a praise showed another frame than 1 to 6";
  sounds();
  level.dreamFun1();
  EXPECT_EQ(count(played(), "iconsud1"), 1);
  driver->wait(2500);
  EXPECT_FALSE(bubble.visible()) << "the praise bubble stays after 2500 ms";
}

// ---- the progress meters ----

struct MeterCase {
  const char* cls;
  int frames;
  // The frames, in rising order, on which the meter must be heard as it is moved forward one frame
  // at a time.
  std::vector<int> ticks;
};
std::vector<int> ticks200() { return {5, 20, 40, 60, 80, 100, 120, 140, 160, 180}; }
std::vector<int> ticks300() {
  std::vector<int> t = ticks200();
  // The 200-frame list stops at 180, while the longer meter also ticks at 199, so that value
  // belongs to this addition.
  t.insert(t.end(), {199, 219, 238, 258, 276});
  return t;
}
std::vector<int> ticks600() {
  std::vector<int> t = ticks300();
  t.insert(t.end(), {294, 313, 333, 351, 368, 386, 403, 423, 441, 458, 476, 493, 513, 531, 548, 566, 584});
  return t;
}
const std::vector<int> kTicks100{3, 16, 32, 45, 63, 79, 97};

TEST_F(DogKitTest, EachMeterStandsStillTicksAtItsFramesAndStaysOnItsLastFrame) {
  const MeterCase cases[] = {
      {"Symbvcbcvbvcol24_300", 200, ticks200()},
      {"Symbvcbcvbvcol24copy_301", 300, ticks300()},
      {"Symbvcbcvbvcol24copy3_303", 600, ticks600()},
      {"Symbvcbcvbvcol24copy5_439", 100, kTicks100},
      {"Symbvcbcvbvcol24copy7_442", 100, kTicks100},
      {"Symbvcbcvbvcol24copy4_438", 200, {3, 16, 32, 45, 63, 79, 97, 114, 130, 145, 160, 178, 194}},
      {"Symbvcbcvbvcol24copy8_569", 200, ticks200()},
  };
  run("goto level1");
  // A one-frame holder, so that an end action that sends the meter's parent to a frame finds none.
  rt::Clip& holder = root().addChild(rt::make<rt::Clip>());
  for (const MeterCase& c : cases) {
    SCOPED_TRACE(c.cls);
    rt::Clip& meter = make(c.cls, &holder);
    ASSERT_EQ(meter.totalFrames(), c.frames);
    driver->frames(3);
    EXPECT_EQ(meter.currentFrame(), 1) << "the meter plays by itself";
    sounds();
    std::vector<int> ticked;
    for (int f = 2; f <= c.frames; ++f) {
      meter.nextFrame();
      // Emptying the log after each move ties a tick to the frame just reached. Without that, one
      // tick would count for the frames after it as well.
      if (count(played(), "spray1") > 0) ticked.push_back(f);
    }
    EXPECT_EQ(ticked, c.ticks);
    EXPECT_EQ(meter.currentFrame(), c.frames);
    EXPECT_FALSE(meter.isPlaying());
    // A further move and two running frames must leave the full meter where it is and silent, so
    // its end action cannot run twice.
    meter.nextFrame();
    driver->frames(2);
    EXPECT_EQ(meter.currentFrame(), c.frames);
    EXPECT_EQ(played(), std::vector<std::string>{}) << "the last frame ticks or ends again";
  }
}

TEST_F(DogKitTest, TheTidyRoomMeterSendsItsPanelToFrame2WithinTheMoveThatFillsIt) {
  run("goto level1");
  rt::Clip& panel = game().clip("barMc1");  // any clip of frames of its own serves as the panel
  rt::Clip& meter = make("Symbvcbcvbvcol24copy8_569", &panel);
  // From frame 1 this makes 198 moves and stops at 199, one short of full. The next move must
  // change the panel at once, with no frame of the clock in between.
  for (int f = 2; f < 200; ++f) meter.nextFrame();
  EXPECT_EQ(panel.currentFrame(), 1);
  meter.nextFrame();
  EXPECT_EQ(panel.currentFrame(), 2);
}

// Stands in for the bathtub level's steps that its meters report to.
class BathtubSteps : public tmpl::Level {
 public:
  explicit BathtubSteps(tmpl::GameRoot& root) : Level(root, "level2") {
    // The meters reach a level's steps by these names, so the names must match what the meters ask
    // for. Each call lands in a counter.
    defineStep("step4", &BathtubSteps::step4);
    defineStep("stani1", &BathtubSteps::stani1);
  }
  void enter() override {}
  void step4() { ++tubRubs; }
  void stani1() { ++phaseEnds; }
  int tubRubs = 0, phaseEnds = 0;
};

TEST_F(DogKitTest, TheBathtubMetersReportToItsStepsAndFlyThePanelOutToTheRight) {
  BathtubSteps& steps = root().addLevel<BathtubSteps>(6);
  run("goto level2");
  rt::Clip& panel = game().clip("barMc");  // the bathtub's progress panel
  ASSERT_FALSE(panel.isNull());
  // A known resting place, so that the check after the flight can tell whether the panel was put
  // back.
  panel.setX(600);
  struct Case {
    const char* cls;
    int tubRubs, phaseEnds;
    bool panelOut;
  };
  // The counts are running totals, as one BathtubSteps serves the three cases. The first meter
  // reports step4, the second reports nothing and flies the panel out, the third reports stani1
  // and flies it out.
  for (Case c : {Case{"Symbvcbcvbvcol24copy5_439", 1, 0, false}, Case{"Symbvcbcvbvcol24copy7_442", 1, 0, true},
                 Case{"Symbvcbcvbvcol24copy4_438", 1, 1, true}}) {
    SCOPED_TRACE(c.cls);
    // The case before may have left the panel hidden, which would spoil the visibility check
    // below.
    panel.setVisible(true);
    rt::Clip& meter = make(c.cls);
    while (meter.currentFrame() < meter.totalFrames()) meter.nextFrame();
    EXPECT_EQ(steps.tubRubs, c.tubRubs);
    EXPECT_EQ(steps.phaseEnds, c.phaseEnds);
    EXPECT_EQ(driver->stage().transitions().running(panel), c.panelOut);
    driver->wait(1000 + kFrameMs);
    EXPECT_EQ(panel.visible(), !c.panelOut);
    EXPECT_DOUBLE_EQ(panel.x(), 600) << "a hidden panel is back at its own place";
  }
}

}  // namespace
