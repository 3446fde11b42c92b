// The cat-house window-and-toilet level, played as a child plays it: through presses, moves and
// releases at points found from the display tree, on the virtual clock. The play-through cleans
// the whole bathroom, with the sound effects on and off; the edge cases each play up to the task
// they are about and then try what a child might try.
#include <algorithm>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "games/cathouse/cathouse.h"
#include "games/cathouse/window_toilet.h"
#include "tests/games/window_toilet_play.h"

namespace games::testing {
namespace {

// ---- the play-through ----

class WindowToiletPlayThrough : public WindowToiletPlay, public ::testing::WithParamInterface<PlayOn> {
 protected:
  void SetUp() override { open(kCatHouseIcon, GetParam().width, GetParam().height); }
};

// On the flattest screen the app is made for, every control the child presses is measured too.
TEST_P(WindowToiletPlayThrough, CleansTheBathroomFromTheIntroToTheSelectPageWhichOpensTheCupboard) {
  const bool effectsOn = GetParam().effects;
  // The 480-high rows are the only ones that measure. The flag is set before enterLevel() so that
  // it already holds while the level is being entered.
  measureControls = GetParam().height == 480;
  enterLevel();
  if (!effectsOn) run("click snd1_mc1");
  // Calling sounds() hands over what has been heard and starts afresh. Here it throws away
  // everything up to and including the click that switches the effects off, which would otherwise
  // spoil the zero counts at the end.
  sounds();
  // Praise after each task, in order; 0: none comes.
  const std::map<Task, int> praise = {
      {kBin, 4},     {kCobwebs, 5},    {kPuddles, 3},  {kSprayE, 0},  {kWipeE, 4},       {kSprayF, 0},
      {kWipeF, 1},   {kSprayG, 1},     {kWipeG, 4},    {kSprayWindow, 0}, {kWipeWindow, 2}, {kSpraySill, 0},
      {kWipeSill, 3}, {kVacuum, 3},    {kCrack, 1},    {kGlassPane, 0}, {kCloseUp, 0},    {kCleaner, 0},
      {kBrush, 0},   {kFlush, 2}};
  // Each task starts from the state the one before it left, so the loop stops at the first
  // failure; going on would only pile up failures that follow from it.
  for (int t = kIntro; t < kTaskCount && !HasFailure(); ++t) {
    const Task task = static_cast<Task>(t);
    SCOPED_TRACE(t);
    play(task);
    // A task missing from the table is not checked for praise at all, whereas an entry of 0
    // demands that no bubble comes. Any other entry demands exactly one bubble on that frame, so a
    // bubble shown twice fails as well.
    if (auto it = praise.find(task); it != praise.end()) {
      // The cleaner's soak and the flush take the longest before the next control comes.
      const std::vector<int> seen = praiseDuring(task == kCleaner ? 7000 : 4000);
      if (it->second == 0) {
        EXPECT_TRUE(seen.empty()) << "a praise bubble after task " << t;
      } else {
        EXPECT_EQ(seen, std::vector<int>{it->second}) << "task " << t;
      }
    }
    const std::string shot = std::string("-") + GetParam().name + ".png";
    if (task == kCleaner) driver->screenshot(shotsFolder() / ("closeup" + shot));
    if (task == kFlush) {
      waitLive("nextBut2");
      driver->wait(1200);  // flown in
      driver->screenshot(shotsFolder() / ("well-done" + shot));
    }
  }
  EXPECT_EQ(label(), "selectPage");
  EXPECT_EQ(gameAs<cathouse::CatHouseRoot>().selectNo2, 1);
  // The heroine walks on to the cupboard's door and opens it.
  EXPECT_TRUE(waitLive("iconMc3"));
  EXPECT_EQ(frameOf("iconMc2"), 3);

  const std::vector<headless::SoundEvent> heard = sounds();
  if (effectsOn) {
    EXPECT_GT(count(heard, "correct"), 0);
  } else {
    // These sounds must stay silent for the whole run, not just after one task: a single one
    // played past the switch anywhere in the level fails here.
    for (const char* sound : {"correct", "dreeupsud1", "spray1", "dryer", "timer1", "mix", "cut"})
      EXPECT_EQ(count(heard, sound), 0) << sound;
  }
}

INSTANTIATE_TEST_SUITE_P(Plays, WindowToiletPlayThrough, ::testing::ValuesIn(kPlaysOn), playOnName);

class WindowToiletShots : public WindowToiletPlay, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  void SetUp() override { open(kCatHouseIcon, GetParam().first, GetParam().second); }
};

// The pictures are the result of this test; it compares them with nothing. Its waits for a live
// control make sure that each shot shows a settled scene.
TEST_P(WindowToiletShots, OfTheDirtyRoomTheCleanRoomAndTheCloseUpLandInTheTestOutput) {
  const std::string size = std::to_string(GetParam().first) + "x" + std::to_string(GetParam().second);
  playUpTo(kBin);
  waitLive("hitAc1");
  driver->screenshot(shotsFolder() / ("room-" + size + ".png"));
  // The loop stops short of kCloseUp, so the close-up button hitAc5 is still unpressed and the
  // whole cleaned room is in view for the second picture.
  for (int t = kBin; t < kCloseUp && !HasFailure(); ++t) play(static_cast<Task>(t));
  waitLive("hitAc5");
  driver->wait(1000);  // the mirror panel slides away
  driver->screenshot(shotsFolder() / ("room-clean-" + size + ".png"));
  playCloseUp();
  waitLive("toolSc15");
  driver->screenshot(shotsFolder() / ("closeup-" + size + ".png"));
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowToiletShots, ::testing::Values(std::pair{800, 600}, std::pair{854, 480}),
                         [](const auto& info) { return std::to_string(info.param.first) + "x" + std::to_string(info.param.second); });

// ---- the bin ----

TEST_F(WindowToiletPlay, ThePiecesCanBeTakenOnlyOnceTheLidIsOpenAnd600MsHavePassed) {
  playUpTo(kBin);
  waitLive("hitAc1");
  for (const char* piece : kPieces) {
    EXPECT_FALSE(live(piece)) << piece;
    // The press goes straight to the middle of the piece although the piece is not live. dragMc on
    // frame 1 means an empty hand, so the check below shows that the press picked up nothing.
    driver->pointer(headless::PointerAction::Down, object(std::string("bgM1.") + piece).bounds().centre());
    letGo();
    EXPECT_EQ(frameOf("dragMc"), 1) << piece;
  }
  click("hitAc1");
  // The two waits bracket the 600 ms delay: at 550 ms the pieces must still refuse the pointer,
  // and at 650 ms all five must take it.
  driver->wait(550);
  EXPECT_FALSE(live("dus101"));
  driver->wait(100);
  for (const char* piece : kPieces) EXPECT_TRUE(live(piece)) << piece;
}

TEST_F(WindowToiletPlay, EachPieceShowsItsOwnBinFrameInAnyOrderAndTheBinLeavesAfterTheFifth) {
  // The frames do not follow the numbers of the pieces: dus103 shows 5, dus104 shows 8 and dus105
  // shows 6. A frame worked out from the piece's number would be wrong for the last two, hence the
  // table.
  const std::map<std::string, int> binFrames = {{"dus101", 3}, {"dus102", 4}, {"dus103", 5}, {"dus104", 8}, {"dus105", 6}};
  playUpTo(kBin);
  openBin();
  int binned = 0;
  for (const char* piece : {"dus105", "dus103", "dus101", "dus104", "dus102"}) {
    binPiece(piece);
    EXPECT_EQ(frameOf("dustBinMc1"), binFrames.at(piece)) << piece;
    EXPECT_FALSE(shown(object(piece))) << piece;
    // The count goes up before it is compared, so the bin must still stand at x = 52 after pieces
    // one to four. After the fifth the branch is skipped, and the same 2000 ms must instead take
    // the bin off to x = -300.
    if (++binned < 5) {
      driver->wait(2000);
      EXPECT_DOUBLE_EQ(clipNamed("dustBinMc1").x(), 52) << "the bin stays for the next piece";
    }
  }
  driver->wait(2000);
  EXPECT_DOUBLE_EQ(clipNamed("dustBinMc1").x(), -300);
}

TEST_F(WindowToiletPlay, APieceDroppedOffTheBinGoesBackAndCanBeTakenAgain) {
  playUpTo(kBin);
  openBin();
  waitLive("dus102");
  // The resting place is read before the press, because the checks after the failed drop need the
  // position the piece had before it was ever touched.
  const rt::Point lay{clipNamed("dus102").x(), clipNamed("dus102").y()};
  press("dus102");
  sounds();
  dropOn("tdust2");
  EXPECT_EQ(count(sounds(), "wrong"), 1);
  EXPECT_TRUE(live("dus102"));
  EXPECT_DOUBLE_EQ(clipNamed("dus102").x(), lay.x);
  EXPECT_DOUBLE_EQ(clipNamed("dus102").y(), lay.y);
  // A miss leaves the bin on the frame it had when opened. Only the accepted drop below moves it,
  // to frame 4, which is dus102's own.
  EXPECT_EQ(frameOf("dustBinMc1"), 2);
  binPiece("dus102");
  EXPECT_EQ(frameOf("dustBinMc1"), 4);
}

// ---- the scrub tasks ----

TEST_F(WindowToiletPlay, TheCobwebToolOverBothCobwebsCleansTheFirstOneFirstAndTheMeterEndsOn397) {
  playUpTo(kCobwebs);
  take("toolSc1");
  // Where the two cobwebs meet, the tool's hit area lies over both.
  const rt::Rect a = object("tdust1").bounds(), b = object("tdust2").bounds();
  const rt::Point between{(a.x1 + b.x0) / 2, (a.y0 + a.y1) / 2};
  int moves = 0;
  // The cap of 400 moves keeps a cobweb that never comes clean from hanging the test; the exact
  // count is checked after the loop.
  while (frameOf("tdust1") < 200 && moves < 400) {
    // The point swings 2 pixels to either side of the middle, so no move repeats the position of
    // the one before it.
    driver->pointer(headless::PointerAction::Move, {between.x + (moves % 2 ? 2 : -2), between.y});
    ++moves;
    EXPECT_EQ(frameOf("tdust2"), 2) << "move " << moves;
    EXPECT_EQ(frameOf("ldM1"), 1 + moves);
  }
  // A cobweb starts the task on frame 2 and gains one frame a move, so 198 moves bring it to 200.
  // The meter starts on 1 and stands at 199 by then.
  EXPECT_EQ(moves, 198);
  scrubUntil("tdust2", [&] { return frameOf("tdust2") == 200; });
  // The second cobweb adds another 198 steps: 1 + 198 + 198 = 397. The meter therefore ends three
  // frames short of its 400, and the end of the task cannot be tied to the meter's last frame.
  EXPECT_EQ(frameOf("ldM1"), 397);
  EXPECT_EQ(clipNamed("ldM1").totalFrames(), 400);
}

// Unlike the cobwebs, where the first spot under the tool takes the whole move, each puddle under
// the tool is wiped by the same move. After ten moves both stand on frame 12 and the meter on 1 +
// 2 * 10 = 21.
TEST_F(WindowToiletPlay, ThePuddleToolOverBothPuddlesCleansBothAndAdvancesTheMeterTwiceAMove) {
  playUpTo(kPuddles);
  take("toolSc2");
  const rt::Rect a = object("water1.hit").bounds(), b = object("water2.hit").bounds();
  const rt::Point between{(a.x1 + b.x0) / 2, (a.y0 + a.y1) / 2};
  for (int move = 1; move <= 10; ++move) {
    driver->pointer(headless::PointerAction::Move, {between.x + (move % 2 ? 2 : -2), between.y});
    EXPECT_EQ(frameOf("water1"), 2 + move);
    EXPECT_EQ(frameOf("water2"), 2 + move);
    EXPECT_EQ(frameOf("ldM2"), 1 + 2 * move);
  }
}

TEST_F(WindowToiletPlay, TheStainDripsAndTheMatDustGoWithTheirSpots) {
  playUpTo(kWipeSill);
  take("toolSc12");
  for (int move = 1; move <= 5; ++move) {
    const rt::Point stain = object("udust1.hit").bounds().centre();
    driver->pointer(headless::PointerAction::Move, {stain.x + (move % 2 ? 2 : -2), stain.y});
    // Wiping starts from frame 4 for the stain and from frame 1 for its drips, and both gain one
    // frame a move. The drips thus stay three frames behind, which is why they stand on 197 when
    // the stain reaches 200.
    EXPECT_EQ(frameOf("udust1"), 4 + move);
    EXPECT_EQ(frameOf("udust2"), 1 + move);
  }
  EXPECT_EQ(frameOf("sdust1"), 4);
  scrubClean("udust1", "udust1.hit");
  EXPECT_EQ(frameOf("udust2"), 197);
  scrubClean("sdust1", "sdust1.hit");
  EXPECT_EQ(frameOf("udust2"), 197) << "the drips go only with their own stain";

  waitLive("toolSc13");
  click("toolSc13");
  waitLive("hitAc4");
  press("hitAc4");
  // Stopping halfway shows that the two mat clips run in step on the way, not only that both end
  // up clean.
  scrubUntil("matdust1", [&] { return frameOf("matdust1") == 100; });
  EXPECT_EQ(frameOf("matdust2"), 100);
  scrubClean("matdust1", "matdust1");
  EXPECT_EQ(frameOf("matdust2"), 200);
  EXPECT_EQ(clipNamed("matdust2").currentLabel(), "end");
}

// ---- the sprays ----

TEST_F(WindowToiletPlay, TheWindowSprayComesBackAfter1000Or1200MsAndTakesOnlyTheFirstArmedPane) {
  playUpTo(kSprayWindow);
  take("toolSc9");
  // Where all three panes meet, the spray goes to the first of them.
  const rt::Rect a = object("wdust1.hit").bounds(), d = object("wdust3.hit").bounds();
  // The point lies just right of the first pane and midway between it and the third, so that the
  // spray's hit area reaches all three panes.
  const rt::Point corner{a.x1 + 2, (a.y1 + d.y0) / 2};
  driver->pointer(headless::PointerAction::Move, corner);
  letGo();
  EXPECT_EQ(frameOf("wdust1"), 3);
  EXPECT_EQ(frameOf("wdust2"), 2);
  EXPECT_EQ(frameOf("wdust3"), 2);
  EXPECT_EQ(frameOf("dragMc"), 1) << "nothing is carried between a spray and its report";
  // 950 ms and then 1050 ms after the release lie on either side of the 1000 ms report.
  driver->wait(950);
  EXPECT_EQ(frameOf("dragMc"), 1);
  driver->wait(100);
  EXPECT_EQ(frameOf("dragMc"), 115) << "wdust1 reports after 1000 ms";
  EXPECT_FALSE(driver->state().cursor);

  // The same spot again takes nothing: the spray stays in hand.
  dragTo("wdust1.hit");
  EXPECT_EQ(frameOf("dragMc"), 115);
  EXPECT_EQ(frameOf("wdust1"), 3);

  // The new press lands where the pointer already is, so the carried spray does not jump before it
  // is moved back to the corner. With wdust1 done, the same corner now goes to wdust2, the next in
  // order.
  driver->pointer(headless::PointerAction::Down, driver->stage().pointer());
  driver->pointer(headless::PointerAction::Move, corner);
  letGo();
  EXPECT_EQ(frameOf("wdust2"), 3);
  EXPECT_EQ(frameOf("wdust3"), 2);
  // The second pane is bracketed the same way around its longer delay: still empty-handed at 1150
  // ms, spray back at 1250 ms.
  driver->wait(1150);
  EXPECT_EQ(frameOf("dragMc"), 1);
  driver->wait(100);
  EXPECT_EQ(frameOf("dragMc"), 115) << "wdust2 reports after 1200 ms";

  sounds();
  dragTo("wdust3.hit");
  EXPECT_TRUE(praiseDuring(3000).empty());
  EXPECT_TRUE(waitLive("toolSc10"));
  EXPECT_EQ(frameOf("toolSc9"), 3);
}

// A miss with the spray is milder than one with a piece of litter: the tool is neither sent back
// nor answered with the "wrong" sound, and the next drag can go on from there.
TEST_F(WindowToiletPlay, TheSprayReleasedOffItsSpotStaysInHandWithoutASound) {
  playUpTo(kSprayE);
  take("toolSc3");
  sounds();
  dropOn("tdust1");
  EXPECT_EQ(frameOf("dragMc"), 109);
  EXPECT_TRUE(sounds().empty());
  dragTo("edust1.hit");
  EXPECT_EQ(frameOf("edust1"), 3);
  EXPECT_EQ(frameOf("dragMc"), 1);
}

// ---- the wipes ----

TEST_F(WindowToiletPlay, ThePanesCanBeWipedInAnyOrderAndTheLastOneEndsTheTask) {
  playUpTo(kWipeWindow);
  take("toolSc10");
  scrubClean("wdust3", "wdust3.hitmcc");
  scrubClean("wdust1", "wdust1.hitmcc");
  // A pane is wiped from frame 4 to 200, which is 196 moves. Two panes put the meter on 1 + 392 =
  // 393, and the third brings it to 589.
  EXPECT_EQ(frameOf("ldM7"), 1 + 2 * 196);
  EXPECT_TRUE(praiseDuring(1500).empty()) << "two of three panes are not the end";
  EXPECT_EQ(frameOf("dragMc"), 116);
  scrubClean("wdust2", "wdust2.hitmcc");
  EXPECT_EQ(frameOf("ldM7"), 589);
  EXPECT_EQ(praiseDuring(1500), std::vector<int>{2});
}

// Two spots whose wipes finish within 500 ms report twice, and both reports find the task done;
// it ends once all the same.
struct DoubleFinish {
  WindowToiletPlay::Task task;
  const char* tool;
  std::vector<std::pair<std::string, std::string>> spots;  // spot and zone; the last two finish together
};

// GoogleTest finds this by its name and prints the tool for a failing parameter instead of the raw
// bytes of the struct.
void PrintTo(const DoubleFinish& c, std::ostream* os) { *os << c.tool; }

class WindowToiletDoubleFinish : public WindowToiletPlay, public ::testing::WithParamInterface<DoubleFinish> {};

TEST_P(WindowToiletDoubleFinish, TwoWipesFinishingWithin500MsEndTheirTaskOnce) {
  const DoubleFinish& c = GetParam();
  playUpTo(c.task);
  take(c.tool);
  for (size_t i = 0; i < c.spots.size(); ++i) {
    // The last two spots stop one move short of clean. With three panes, the first goes to 200 and
    // the others to 199; with the two sill spots, both stop at 199. Each row therefore needs at
    // least two spots.
    const bool last = i + 2 >= c.spots.size();
    scrubTo(c.spots[i].first, c.spots[i].second, last ? 199 : 200);
  }
  sounds();
  const auto& [spotA, zoneA] = c.spots[c.spots.size() - 2];
  const auto& [spotB, zoneB] = c.spots.back();
  // One move on each zone finishes both wipes. No wait stands between the two, so the second
  // finishes while the report of the first is still pending.
  driver->pointer(headless::PointerAction::Move, object(zoneA).bounds().centre());
  driver->pointer(headless::PointerAction::Move, object(zoneB).bounds().centre());
  // If either spot were not finished, a single praise would prove nothing about double reports, so
  // the test gives up here.
  ASSERT_EQ(frameOf(spotA), 200);
  ASSERT_EQ(frameOf(spotB), 200);
  EXPECT_EQ(praiseDuring(4000).size(), 1u);
  const std::vector<headless::SoundEvent> heard = sounds();
  EXPECT_EQ(count(heard, "dreeupsud1"), 1);
  EXPECT_EQ(count(heard, "correct"), 1);
  EXPECT_EQ(count(heard, "panel2"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Wipes, WindowToiletDoubleFinish,
    ::testing::Values(DoubleFinish{WindowToiletPlay::kWipeWindow, "toolSc10", {{"wdust1", "wdust1.hitmcc"}, {"wdust2", "wdust2.hitmcc"}, {"wdust3", "wdust3.hitmcc"}}},
                      DoubleFinish{WindowToiletPlay::kWipeSill, "toolSc12", {{"sdust1", "sdust1.hit"}, {"udust1", "udust1.hit"}}}),
    [](const auto& info) { return std::string(info.param.tool); });

// ---- the vacuum ----

TEST_F(WindowToiletPlay, TheVacuumsButtonsActOnlyOnTheirOwnArrowFrames) {
  playUpTo(kVacuum);
  waitLive("toolSc13");
  click("toolSc13");
  EXPECT_EQ(frameOf("dragMc"), 1) << "the vacuum is not carried";
  EXPECT_TRUE(driver->state().cursor);
  waitLive("hitAc4");
  // The place is noted while the button is there, because the arrow clip goes back to frame 1 once
  // it is pressed and the later press has to hit the same point.
  const rt::Point button = object("hitAc4").bounds().centre();
  EXPECT_EQ(frameOf("arrMc1"), 5);
  press("hitAc4");
  EXPECT_EQ(frameOf("dragMc"), 119);
  EXPECT_EQ(frameOf("vacumMc1"), 2);
  EXPECT_EQ(frameOf("arrMc1"), 1);
  // While the mat is vacuumed, nothing takes a press where the buttons stand.
  letGo();
  driver->pointer(headless::PointerAction::Down, button);
  letGo();
  // This is the same 1000 ms that carries the vacuum off to x = 1100 after hitAc6 below, so an
  // unchanged 480 shows that the stray press did not send it away.
  driver->wait(1000);
  EXPECT_EQ(frameOf("vacumMc1"), 2);
  EXPECT_DOUBLE_EQ(clipNamed("vacumMc1").x(), 480) << "the vacuum stays";
  scrubClean("matdust1", "matdust1");
  EXPECT_EQ(frameOf("ldM9"), 200);
  waitLive("hitAc6");
  // The arrow clip's frame decides which button is offered: 5 goes with hitAc4, 7 with hitAc6, and
  // 1 with neither.
  EXPECT_EQ(frameOf("arrMc1"), 7);
  EXPECT_EQ(frameOf("vacumMc1"), 1);
  click("hitAc6");
  EXPECT_EQ(frameOf("arrMc1"), 1);
  driver->wait(1000);
  EXPECT_DOUBLE_EQ(clipNamed("vacumMc1").x(), 1100);
}

// ---- the window pane and the toilet ----

TEST_F(WindowToiletPlay, TheGlassPaneStaysInHandOffThePaneAndOverItShowsTheCloseUpButtonAtOnce) {
  playUpTo(kGlassPane);
  take("toolp1");
  EXPECT_EQ(frameOf("welddust1"), 2);
  dropOn("wdust1.hit");
  EXPECT_EQ(frameOf("dragMc"), 123);
  dragTo("welddust1.hit");
  EXPECT_EQ(frameOf("welddust1"), 3);
  EXPECT_EQ(frameOf("dragMc"), 1);
  EXPECT_EQ(frameOf("arrMc1"), 6);
  // This asks live() and does not wait as other tests do, since the button has to be there as soon
  // as the pane is in place.
  EXPECT_TRUE(live("hitAc5"));
  EXPECT_TRUE(praiseDuring(3000).empty());
}

TEST_F(WindowToiletPlay, TheBrushTakenWhileTheSoakPlaysSendsTheDirtToFrame181AtOnce) {
  playUpTo(kBrush);
  waitLive("toolSc16");
  const int soaking = frameOf("toidust_mc");
  // Both bounds matter: had the soak already run to its end, the jump to 181 could not be told
  // from ordinary playing.
  EXPECT_GT(soaking, 31);
  EXPECT_LT(soaking, 180) << "the soak still plays";
  press("toolSc16");
  EXPECT_EQ(frameOf("toidust_mc"), 181);
  driver->wait(500);
  EXPECT_EQ(frameOf("toidust_mc"), 181) << "it waits for the brush";
  scrubTo("toidust_mc", "toidust_mc", 330);
  // From frame 181 to 330 is 149 moves, and the meter starts on 1, so it ends on 150. The empty
  // hand below shows that the brush is taken away at that point.
  EXPECT_EQ(frameOf("ldM11"), 150);
  EXPECT_EQ(frameOf("dragMc"), 1);
}

TEST_F(WindowToiletPlay, TheFlushHandleActsOnceAndItsPraiseIsFrame2) {
  playUpTo(kFlush);
  waitLive("handler");
  sounds();
  click("handler");
  EXPECT_EQ(frameOf("handler"), 3);
  EXPECT_FALSE(shown(object("indust1")));
  const int flushing = frameOf("toidust_mc");
  click("handler");
  EXPECT_EQ(frameOf("toidust_mc"), flushing) << "a second press does not start the flush again";
  EXPECT_EQ(praiseDuring(3000), std::vector<int>{2});
  // The one "btn" covers both clicks on the handle, so the second was not handled as a press at
  // all.
  EXPECT_EQ(count(sounds(), "btn"), 1);
}

// ---- leaving ----

TEST_F(WindowToiletPlay, StepsAndReportsThatComeAfterTheLevelWasLeftChangeNothing) {
  playUpTo(kSprayE);
  take("toolSc3");
  dropOn("edust1.hit");  // its report comes 2000 ms later
  run("goto selectPage");
  // 600 ms lets the page change settle and is still well short of the 2000 ms report. The sounds
  // so far are then dropped, and the 4000 ms that follow run past the moment the report is due.
  driver->wait(600);
  sounds();
  driver->wait(4000);
  const std::vector<headless::SoundEvent> heard = sounds();
  for (const char* sound : {"panel2", "dreeupsud1", "correct", "mix"}) EXPECT_EQ(count(heard, sound), 0) << sound;
  EXPECT_EQ(label(), "selectPage");
}

// ---- the art ----

TEST_F(WindowToiletPlay, TheArtHasEveryNameFrameCountLabelAndClassTheLevelAddresses) {
  const tmpl::ArtContract& contract = cathouse::WindowToiletLevel::artContract();
  EXPECT_EQ(contract.screen, "level1");
  // The whole contract is checked in one go against the library, so a renamed clip or a changed
  // frame count is listed by name here, where in a play-through it would surface as a puzzling
  // failure.
  const std::vector<std::string> problems = tmpl::checkArtContract(*game().library(), "main", contract);
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
  // The second broken-pane class never stands in for the pane or the crack.
  run("goto level1");
  EXPECT_EQ(clipNamed("welddust1").className(), "Broken_Window_1023");
  EXPECT_EQ(clipNamed("welddust2").className(), "crack1_1020");
}

}  // namespace
}  // namespace games::testing
