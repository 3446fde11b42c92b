// The cat-house's meters, timers and bin-drop effects, as the module's art and the game's classes
// make them: the tick lists with their counts and gaps, the ticks heard only on their level, the
// last frames, the timer's loop and the bin-drop's cut sound, the cupboard meter's phase end.
#include <algorithm>

#include "games/cathouse/props.h"
#include "tests/games/game_fixture.h"

namespace games::testing {
namespace {

using Kind = headless::SoundEvent::Kind;

// Opens the game and leaves the start page before each test, so meters can be placed on any
// screen. The sound log is emptied by reading it: sounds() hands back what was heard since the
// last call, and the tick counts below depend on that.
class CatHouseMeters : public GameTest {
 protected:
  void SetUp() override {
    open(kCatHouseIcon);
    run("click playbut");
    driver->wait(500);
    sounds();
  }
  // Shows the screen of `label` and puts a fresh clip of `symbol` on it, as a panel frame would.
  rt::Clip& place(const std::string& symbol, const std::string& label) {
    // A clip placed on the screen already showing joins it without a second screen change. The log
    // is then emptied, so the sounds of the change don't count as the new clip's.
    if (game().currentLabel() != label) run("goto " + label);
    sounds();
    return game().addChild(game().library()->createClip(symbol));
  }
  // Counting reads the log empty, so two counts in a row for different sounds would leave the
  // second with nothing from before the first.
  int count(const std::string& sound) {
    const auto events = sounds();
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const headless::SoundEvent& e) {
      return e.kind == Kind::Play && e.sound == sound;
    }));
  }
  // Advances a meter to `frame` one frame at a time, as scrub moves do, and counts its ticks.
  int advanceTo(rt::Clip& meter, int frame) {
    while (meter.currentFrame() < frame) meter.nextFrame();
    // The count covers only the steps since the last read. A frame past the meter's last one must
    // not be asked for: nextFrame() rests there and the loop would not end.
    return count("spray1");
  }
};

TEST(CatHouseTickLists, EachMeterKeepsItsTickCountAndTheTicksComeFasterAsItFills) {
  const std::vector<int>& k = cathouse::kitchenTicks();
  ASSERT_EQ(k.size(), 84u);
  EXPECT_EQ(k.front(), 7);
  EXPECT_EQ(k.back(), 745);
  // The band is chosen by the later tick of each pair. 181 to 192 is a gap of 11 in the first
  // band; 192 to 200 is a gap of 8, allowed only because 200 falls in the second.
  for (size_t i = 1; i < k.size(); ++i) {
    const int gap = k[i] - k[i - 1], at = k[i];
    SCOPED_TRACE(at);
    if (at <= 192) EXPECT_TRUE(gap >= 10 && gap <= 12);
    else if (at <= 300) EXPECT_TRUE(gap >= 8 && gap <= 11);
    else if (at <= 450) EXPECT_TRUE(gap >= 7 && gap <= 11);
    else if (at <= 600) EXPECT_TRUE(gap >= 6 && gap <= 11);
    else EXPECT_TRUE(gap >= 5 && gap <= 9);
  }
  for (int given : {7, 170, 181, 192, 200, 209, 279, 430, 438, 445, 451, 460, 734, 740, 745})
    EXPECT_NE(std::find(k.begin(), k.end(), given), k.end()) << given;

  const std::pair<int, size_t> kitchen[] = {{180, 16}, {300, 28}, {360, 35}, {450, 45}, {750, 84}};
  for (const auto& [frames, ticks] : kitchen) EXPECT_EQ(cathouse::kitchenMeterTicks(frames).size(), ticks) << frames;
  const std::vector<int> k300 = cathouse::kitchenMeterTicks(300);
  EXPECT_EQ(k300[k300.size() - 2], 279);
  EXPECT_EQ(k300.back(), 291);

  EXPECT_EQ(cathouse::windowToiletMeterTicks(200).size(), 14u);
  EXPECT_EQ(cathouse::windowToiletMeterTicks(200).back(), 188);
  // The second argument moves the last tick alone; the count stays 28 for each of the three.
  for (int last : {392, 394, 390}) {
    const auto t = cathouse::windowToiletMeterTicks(400, last);
    EXPECT_EQ(t.size(), 28u);
    EXPECT_EQ(t.back(), last);
  }
  EXPECT_EQ(cathouse::windowToiletMeterTicks(600).size(), 43u);
  EXPECT_EQ(cathouse::windowToiletMeterTicks(600).back(), 594);
}

TEST_F(CatHouseMeters, KitchenMetersTickOnTheKitchenOnlyAndRestOnTheirLastFrame) {
  rt::Clip& puddles = place("kitchenMeter450", "level2");
  EXPECT_EQ(puddles.totalFrames(), 450);
  driver->frames(3);
  EXPECT_EQ(puddles.currentFrame(), 1) << "a meter never plays";
  // Stopping one frame short splits the 45 ticks of the 450-frame list into 44 and 1, which pins
  // the last tick to frame 445 exactly.
  EXPECT_EQ(advanceTo(puddles, 444), 44);
  EXPECT_EQ(advanceTo(puddles, 445), 1) << "the puddles' meter ends on 445 with its last tick heard";

  rt::Clip& spots = place("kitchenMeter750", "level2");
  // The last tick is on 745, so all 84 are heard by 746 and the four frames after it are silent.
  // One more step must neither wrap to frame 1 nor pass 750.
  EXPECT_EQ(advanceTo(spots, 746), 84);
  EXPECT_EQ(advanceTo(spots, 750), 0);
  spots.nextFrame();
  EXPECT_EQ(spots.currentFrame(), 750);

  rt::Clip& elsewhere = place("kitchenMeter180", "level1");
  EXPECT_EQ(advanceTo(elsewhere, 180), 0) << "silent off the kitchen";
  rt::Clip& windowToilet = place("windowToiletMeter600", "level1");
  EXPECT_EQ(advanceTo(windowToilet, 600), 43);
}

TEST_F(CatHouseMeters, WithEffectsOffAMeterTicksSilentlyAndStillAdvances) {
  run("click snd1_mc1");  // effects off
  rt::Clip& meter = place("kitchenMeter300", "level2");
  EXPECT_EQ(advanceTo(meter, 299), 0);
  EXPECT_EQ(meter.currentFrame(), 299);
}

TEST_F(CatHouseMeters, TheTimerLoopsItsSoundFromFrameTenAndStopsItAtFrameOneHundredTen) {
  place("kitchenTimer1", "level2");
  // The events of the timer loop's channel alone: the kitchen behind it makes sounds of its own.
  auto timerEvents = [&] {
    // Each call uses up the whole log, other channels' events included, so every result covers
    // just the frames since the call before.
    std::vector<headless::SoundEvent> out;
    for (const headless::SoundEvent& e : sounds()) {
      if (e.field == "timesoundChannel") out.push_back(e);
    }
    return out;
  };
  driver->frames(9);  // frame 10
  const auto started = timerEvents();
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].sound, "timer1");
  EXPECT_EQ(started[0].loops, 1000);
  // From frame 10 these 99 frames reach 109, the last one before the stop.
  driver->frames(99);
  EXPECT_TRUE(timerEvents().empty());
  driver->frames(1);  // frame 110
  const auto stopped = timerEvents();
  ASSERT_EQ(stopped.size(), 1u);
  EXPECT_EQ(stopped[0].kind, Kind::Stop);
}

TEST_F(CatHouseMeters, TurningEffectsOnAfterFrameTenStartsNoLoopForThatWait) {
  run("click snd1_mc1");  // effects off
  rt::Clip& timer = place("kitchenTimer2", "level2");
  // The clip is now on frame 21, past the frame where the loop would have started. A hundred more
  // would make 121, but it rests on 119.
  driver->frames(20);
  run("click snd1_mc1");  // on again
  driver->frames(100);
  EXPECT_EQ(count("timer1"), 0);
  EXPECT_EQ(timer.currentFrame(), 119) << "it ran to its end all the same";
}

TEST_F(CatHouseMeters, ABinDropPlaysItsCutOnceAndRestsOnItsLastFrame) {
  const std::pair<const char*, int> effects[] = {{"kitchenBinDrop1", 10}, {"kitchenBinDrop4", 11}};
  for (const auto& [symbol, last] : effects) {
    SCOPED_TRACE(symbol);
    rt::Clip& drop = place(symbol, "level2");
    // Thirty frames are far more than the 10 or 11 the effect has, so a clip that looped would be
    // caught by a second cut or by its frame.
    driver->frames(30);
    EXPECT_EQ(count("cut"), 1);
    EXPECT_EQ(drop.currentFrame(), last);
  }
  place("windowToiletBinDrop1", "level2");
  driver->frames(30);
  EXPECT_EQ(count("cut"), 0) << "the window-and-toilet's effects cut only on their own level";
}

TEST_F(CatHouseMeters, TheCupboardWaterMeterEndsItsPhaseHidingTheMarkersAndFlyingTheBoardOut) {
  rt::Clip& meter = place("cupboardMeter11", "level3");
  // The markers are shown first, so finding them hidden later proves that the meter hid them.
  for (const char* marker : {"round1", "mainBG.a11", "mainBG.rond1"}) game().find(marker).setVisible(true);
  EXPECT_EQ(advanceTo(meter, 199), 17) << "it ticks on any screen";
  // This step reaches frame 200, where the phase ends.
  meter.nextFrame();
  for (const char* marker : {"round1", "mainBG.a11", "mainBG.rond1"}) {
    // The markers must be hidden but still exist, so a missing one is reported as its own failure.
    ASSERT_FALSE(game().find(marker).isNull()) << marker;
    EXPECT_FALSE(game().find(marker).visible()) << marker;
  }
  driver->wait(1100);
  EXPECT_FALSE(game().find("barMc").visible()) << "flown out";
}

}  // namespace
}  // namespace games::testing
