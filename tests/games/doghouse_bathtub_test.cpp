// The dog-house bathtub level as a child plays it: from the select page's second card, five
// pieces into the bin, seven tool phases and the well-done panel back to the select page, through
// pointer input alone on the virtual clock; the edge cases of its phases; its art.
#include <string>
#include <vector>

#include "games/doghouse/bathtub.h"
#include "games/doghouse/doghouse.h"
#include "template/art_contract.h"
#include "tests/games/bathtub_play.h"

namespace games::testing {
namespace {

using headless::PointerAction;

class Bathtub : public BathtubPlay {
 protected:
  void SetUp() override { open(kDogHouseIcon); }

  doghouse::DogHouseRoot& root() { return gameAs<doghouse::DogHouseRoot>(); }
  doghouse::BathtubLevel& level() { return *game().level<doghouse::BathtubLevel>(); }

  // From the start page through the select page to the bathtub's card, which opens once the
  // patch-and-decoration level is done, as its next button leaves the progress. The select page
  // switches the sound on; `effects` off switches the effects toggle off again in the level.
  void enterFromCard(bool effects = true) {
    ASSERT_TRUE(waitLive("playBut"));
    root().levelcount1 = 2;
    click("playBut");
    ASSERT_TRUE(waitLive("level2Mc"));
    click("level2Mc");
    ASSERT_EQ(label(), "level2");
    entered = driver->stage().now();
    if (!effects) click("snd1_mc1");
    sounds();
  }
  void screenshot(const std::string& name) { driver->screenshot(screenshotFolder("doghouse", "bathtub") / (name + ".png")); }
  void moveAt(rt::Point at) { driver->pointer(PointerAction::Move, at); }
  rt::Point centre(const std::string& name) { return object(name).bounds().centre(); }
  // `moves` scrub moves to and fro over the middle of the zone.
  void rub(const std::string& zone, int moves) {
    const rt::Point c = centre(zone);
    for (int i = 0; i < moves; ++i) moveAt({c.x + (i % 2 ? 2.0 : -2.0), c.y});
  }
  bool flying(const std::string& name) { return driver->stage().transitions().running(clipNamed(name)); }
  // Waits until the praise of a phase end has come and gone and the next phase has begun.
  void waitForPhase(int phase) {
    waitUntil([&] { return level().toolCount == phase; }, "phase " + std::to_string(phase));
  }

  int64_t entered = 0;
};

// ---- the whole level ----

class BathtubPlayThrough : public Bathtub, public ::testing::WithParamInterface<PlayOn> {
 protected:
  void SetUp() override {}
};

// On the flattest screen the app is made for, every control the child presses is measured too.
TEST_P(BathtubPlayThrough, FromItsCardToTheSelectPageOpeningTheTidyRoom) {
  const PlayOn& on = GetParam();
  open(kDogHouseIcon, on.width, on.height);
  measureControls = on.height == 480;
  const std::string size = std::to_string(on.width) + "x" + std::to_string(on.height);
  enterFromCard(on.effects);
  ASSERT_TRUE(waitLive("mainBG.t1"));
  if (on.effects) screenshot("pieces-" + size);
  playUpTo(3);
  clickGerms();
  oilTheTub();
  takeTool("ic05");
  rub("tubMC.oilMc", 50);
  if (on.effects) screenshot("tub-" + size);
  rubUntilLetGo("tubMC.oilMc");
  pressOffered("showerhit", true);
  driver->wait(1500);
  if (on.effects) screenshot("shower-" + size);
  waitForPhase(4);
  soakTheTank();
  driver->wait(3000);
  if (on.effects) screenshot("countdown-" + size);
  rubTheTankThenTheBowl();
  takeTool("ic010");
  scrubUntil("mainBG.web1", [&] { return frameOf("mainBG.web1") >= 50; });
  if (on.effects) screenshot("cobwebs-" + size);
  dustWebs();
  playPhases(6, kPhases);
  ASSERT_TRUE(waitLive("nxt002"));
  EXPECT_EQ(level().toolCount, 8);
  if (on.effects) {
    driver->wait(900);  // the panel in
    screenshot("well-done-" + size);
  }
  expectHeard(played(), on.effects, {"btns", "magicsud", "bubble", "panel2", "spray1", "timer1", "iconsud1"});
  EXPECT_NEAR(clipNamed("mainBG").scaleX(), 1, 1e-9) << "the room is not back in its resting view";
  leaveLevel();
  EXPECT_EQ(label(), "selectPage");
  EXPECT_EQ(root().levelcount1, 3);
  ASSERT_TRUE(waitLive("level3Mc"));
  EXPECT_EQ(frameOf("level2Mc"), 3);
  EXPECT_EQ(frameOf("level3Mc"), 2);
  click("level3Mc");
  EXPECT_EQ(label(), "level3");
}

INSTANTIATE_TEST_SUITE_P(Plays, BathtubPlayThrough, ::testing::ValuesIn(kPlaysOn), playOnName);

// ---- the intro and the bin step ----

TEST_F(Bathtub, TheDogComesInAndThePiecesAreOffered8200MsAfterEntry) {
  enterFromCard();
  EXPECT_EQ(clipNamed("puppyMc").x(), -300);
  driver->wait(entered + 8150 - driver->stage().now());
  EXPECT_FALSE(live("mainBG.t1"));
  driver->wait(100);
  for (int i = 1; i <= 5; ++i) EXPECT_TRUE(live("mainBG.t" + std::to_string(i))) << i;
  EXPECT_EQ(clipNamed("puppyMc").x(), 70);
}

// The last piece goes in within the check's delay of the one before: the earlier check finds all
// five in and the bin at rest, yet the step ends only 500 ms after the last piece.
TEST_F(Bathtub, TheBinStepEndsNoEarlierThan500MsAfterTheFifthPiece) {
  enterFromCard();
  for (int i = 1; i <= 4; ++i) binPiece(i);
  driver->wait(300);
  binPiece(5);
  const int64_t fifth = driver->stage().now();
  EXPECT_EQ(frameOf("binMc"), 2) << "t5 swallows from frame 2";
  driver->wait(fifth + 490 - driver->stage().now());
  EXPECT_EQ(frameOf("binMc"), 1) << "the bin is at rest";
  EXPECT_FALSE(flying("binMc"));
  driver->wait(20);
  EXPECT_TRUE(flying("binMc")) << "the check 500 ms after the fifth piece ends the step";
  ASSERT_TRUE(waitLive("ic01"));
  driver->wait(3000);
  EXPECT_EQ(level().toolCount, 1) << "one phase end for two checks that found the step complete";
}

// A swallow that outlasts the check: the bin is held mid-swallow, as a slow animation would keep
// it, and the step goes on once it rests.
TEST_F(Bathtub, TheBinStepWaitsForTheBinToRestHoweverLongItsSwallowTakes) {
  enterFromCard();
  for (int i = 1; i <= 5; ++i) binPiece(i);
  rt::Clip& bin = clipNamed("binMc");
  for (int held = 0; held < 2000; held += kFrameMs) {
    bin.gotoAndStop(5);
    driver->wait(kFrameMs);
  }
  EXPECT_FALSE(flying("binMc")) << "the step ended with the bin mid-swallow";
  EXPECT_EQ(level().toolCount, 0);
  bin.play();
  ASSERT_TRUE(waitUntil([&] { return flying("binMc"); }, "the bin to fly out"));
  EXPECT_EQ(bin.currentFrame(), 1);
  ASSERT_TRUE(waitLive("ic01"));
  EXPECT_EQ(level().toolCount, 1);
}

TEST_F(Bathtub, APieceLetGoBesideTheBinComesBackAndCanBeTakenAgain) {
  enterFromCard();
  pressOffered("mainBG.t3", false);
  dropOn("mainBG.tool2");  // the rack, far from the bin
  EXPECT_EQ(frameOf("mainBG.t3"), 2);
  EXPECT_EQ(frameOf("dragMc"), 1);
  EXPECT_EQ(level().flag(3), 0);
  binPiece(3);
  EXPECT_EQ(level().flag(3), 1);
}

// ---- the tools ----

TEST_F(Bathtub, TheWaterClothAndTheDusterAreTakenSilentlyAndAPutBackToolWithTheClick) {
  enterFromCard();
  playBinStep();
  ASSERT_TRUE(waitLive("ic01"));
  played();
  takeTool("ic01");
  EXPECT_EQ(played(), std::vector<std::string>{});
  rubClean("mainBG.water01");
  rubClean("mainBG.water02");
  ASSERT_TRUE(waitLive("ic02"));
  played();
  takeTool("ic02");
  EXPECT_EQ(played(), std::vector<std::string>{"bubble"});
  dropFoams();
  takeTool("ic03");
  rubClean("dirt.dirt1");
  rubClean("dirt.dirt2");
  playPhases(3, 5);
  ASSERT_TRUE(waitLive("ic010"));
  played();
  takeTool("ic010");
  EXPECT_EQ(played(), std::vector<std::string>{});
  EXPECT_EQ(frameOf("mainBG.web1"), 2);
  EXPECT_EQ(frameOf("mainBG.web2"), 2);
  dustWebs();
  playPhases(6, 7);
  ASSERT_TRUE(waitLive("st01"));
  played();
  pressOffered("st01", false);
  EXPECT_EQ(played(), std::vector<std::string>{"btns"});
}

TEST_F(Bathtub, EveryToolButtonGivesUpItsHandCursorAtItsPress) {
  enterFromCard();
  playBinStep();
  takeTool("ic01");
  EXPECT_FALSE(object("pan001.ic01").buttonMode());
  EXPECT_EQ(frameOf("pan001.ic01"), 3);
  rubClean("mainBG.water01");
  rubClean("mainBG.water02");
  takeTool("ic02");
  EXPECT_FALSE(object("pan001.ic02").buttonMode());
  dropFoams();
  ASSERT_TRUE(waitLive("ic03"));
  EXPECT_FALSE(live("ic02")) << "the used foam is offered again with the panel";
}

// Each water mark takes away the ring of the other number; a move over a clean first mark does
// nothing, and the rub goes on over the second alone.
TEST_F(Bathtub, AWaterMarkWipedCleanHidesTheRingOfTheOtherNumber) {
  enterFromCard();
  playBinStep();
  takeTool("ic01");
  EXPECT_TRUE(shown(object("round1")));
  EXPECT_TRUE(shown(object("round2")));
  rubClean("mainBG.water01");
  EXPECT_FALSE(shown(object("round2"))) << "water01 hides round2";
  EXPECT_TRUE(shown(object("round1")));
  const int meter = frameOf("loaderClip11");
  rub("mainBG.water01", 5);
  EXPECT_EQ(frameOf("loaderClip11"), meter) << "a clean mark counts no more";
  rub("mainBG.water02", 98);
  EXPECT_EQ(frameOf("dragMc"), 7);
  EXPECT_TRUE(shown(object("round1")));
  rub("mainBG.water02", 1);
  EXPECT_FALSE(shown(object("round1"))) << "water02 hides round1";
  EXPECT_EQ(frameOf("loaderClip11"), 199);
  EXPECT_EQ(frameOf("dragMc"), 1) << "the rub ends with the meter on frame 199";
}

// Each spot of a two-spot rub has a zone of its own: none covers another, so the first one
// never stands in the way of the next.
TEST_F(Bathtub, EachSpotOfARubHasAZoneOfItsOwn) {
  enterFromCard();
  const std::vector<std::vector<std::string>> rubs = {{"mainBG.water01", "mainBG.water02"},
                                                      {"dirt.dirt1", "dirt.dirt2"},
                                                      {"mainBG.web1", "mainBG.web2"},
                                                      {"mainBG.wall1.hit", "mainBG.wall2.hit"}};
  for (const auto& spots : rubs) {
    const rt::Rect a = object(spots[0]).bounds(), b = object(spots[1]).bounds();
    EXPECT_FALSE(a.overlaps(b)) << spots[0] << " " << spots[1];
    EXPECT_GE(b.width(), 40) << spots[1];
  }
}

TEST_F(Bathtub, TwoGermClicksWithin500MsAdvanceOnePhaseAndOfferTheOilOnce) {
  enterFromCard();
  playUpTo(3);
  pressOffered("germ1", true);
  driver->wait(800);
  pressOffered("germ2", true);
  driver->wait(200);  // both checks after these two find the three germs gone
  pressOffered("germ3", true);
  EXPECT_FALSE(object("germ3").buttonMode()) << "a clicked germ takes no more clicks";
  takeTool("ic04");
  EXPECT_EQ(frameOf("ic04"), 3);
  driver->wait(3000);
  EXPECT_EQ(frameOf("ic04"), 3) << "the oil was offered again";
  EXPECT_FALSE(live("ic04"));
  carryTo("tubMC.oilMc");
  takeTool("ic05");
  rubUntilLetGo("tubMC.oilMc");
  pressOffered("showerhit", true);
  waitForPhase(4);
  driver->wait(6000);
  EXPECT_EQ(level().toolCount, 4);
  playPhases(4, kPhases);
  EXPECT_TRUE(waitLive("nxt002"));
}

// The tub has no spot limit: its meter's frame 100 ends the rub after 99 moves, wherever the oil
// has come to.
TEST_F(Bathtub, TheTubRubEndsAfter99MovesWhateverTheOilsFrame) {
  enterFromCard();
  playUpTo(3);
  clickGerms();
  oilTheTub();
  takeTool("ic05");
  driver->wait(1200);  // the progress panel in
  const int oil = frameOf("tubMC.oilMc");
  EXPECT_EQ(oil, 55) << "the oil rests where it reported";
  rub("tubMC.oilMc", 98);
  EXPECT_EQ(frameOf("dragMc"), 11);
  EXPECT_FALSE(shown(object("showerhit")));
  rub("tubMC.oilMc", 1);
  EXPECT_EQ(frameOf("dragMc"), 1);
  EXPECT_TRUE(shown(object("showerhit")));
  EXPECT_LT(frameOf("tubMC.oilMc"), 155) << "not the oil's last frame";
  EXPECT_TRUE(flying("barMc"));
  ASSERT_TRUE(waitLive("showerhit"));
  pressOffered("showerhit", true);
  EXPECT_FALSE(shown(object("showerhit")));
  waitForPhase(4);
}

TEST_F(Bathtub, TheUpperPartsPanelFliesOutAfterThe99thMoveAndTheToolGoesAtThe100th) {
  enterFromCard();
  playUpTo(4);
  soakTheTank();
  EXPECT_FALSE(live("ic07"));
  driver->wait(5000);  // the liquid spreads, the countdown runs
  EXPECT_FALSE(live("ic07")) << "offered before the countdown was over";
  takeTool("ic07");
  driver->wait(1200);  // the progress panel in
  rub("mainBG.tup", 98);
  EXPECT_FALSE(flying("barMc"));
  rub("mainBG.tup", 1);
  EXPECT_TRUE(flying("barMc")) << "the meter's frame 100 flies the panel out";
  EXPECT_EQ(frameOf("dragMc"), 13) << "the tool is still in hand";
  rub("mainBG.tup", 1);
  EXPECT_EQ(frameOf("tup.tliquid1"), 155);
  EXPECT_EQ(frameOf("dragMc"), 1) << "the liquid's last frame lets the tool go";
  ASSERT_TRUE(waitLive("ic08"));
}

TEST_F(Bathtub, APutBackToolLetGoBesideItsPlaceGoesBackToThePanelAndTheThirdPlaceEndsThePhase) {
  enterFromCard();
  playUpTo(7);
  pressOffered("st01", false);
  EXPECT_EQ(frameOf("mainBG.tool1"), 2) << "its place is lit";
  dropOn("mainBG.tool2");
  EXPECT_EQ(frameOf("dragMc"), 1);
  EXPECT_EQ(frameOf("st01"), 1) << "back in the panel";
  EXPECT_EQ(frameOf("mainBG.tool1"), 3) << "its place empty again";
  EXPECT_EQ(frameOf("mainBG.tool2"), 3);
  putBack(1, 1);
  EXPECT_EQ(frameOf("mainBG.tool1"), 1);
  EXPECT_EQ(frameOf("st01"), 3);
  EXPECT_FALSE(object("st01").mouseEnabled()) << "a placed tool takes no more presses";
  putBack(3, 3);
  played();
  putBack(2, 2);
  EXPECT_GT(count(played(), "magicsud"), 0) << "the third place ends the phase at once";
  EXPECT_TRUE(flying("pan001"));
  ASSERT_TRUE(waitLive("nxt002"));
}

TEST_F(Bathtub, ACarriedToolStaysShownOverTheSoundToggles) {
  enterFromCard();
  playBinStep();
  takeTool("ic01");
  for (const char* toggle : {"snd_mc", "snd_mc1"}) {
    moveAt(centre(toggle));
    driver->wait(100);
    EXPECT_TRUE(shown(object("dragMc"))) << toggle;
    EXPECT_FALSE(driver->state().cursor) << toggle;
  }
}

TEST_F(Bathtub, ReplayStartsWithEveryFlagClearThePlacesEmptyAndTheDogOffScreen) {
  enterFromCard();
  playToWellDone();
  leaveLevel();
  ASSERT_EQ(label(), "selectPage");
  ASSERT_TRUE(waitLive("level2Mc"));
  click("level2Mc");
  ASSERT_EQ(label(), "level2");
  EXPECT_EQ(level().toolCount, 0);
  for (int n = 1; n <= 12; ++n) EXPECT_EQ(level().flag(n), 0) << "r" << n;
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(frameOf("mainBG.tool" + std::to_string(i)), 3) << "tool" << i;
  EXPECT_EQ(clipNamed("puppyMc").x(), -300);
  EXPECT_FALSE(shown(object("wellpan")));
  playToWellDone();
  leaveLevel();
  EXPECT_EQ(label(), "selectPage");
}

TEST_F(Bathtub, TheArtKeepsItsContract) {
  const rt::Library* library = game().library();
  ASSERT_NE(library, nullptr);
  for (const std::string& problem : tmpl::checkArtContract(*library, "main", doghouse::BathtubLevel::artContract())) {
    ADD_FAILURE() << problem;
  }
}

}  // namespace
}  // namespace games::testing
