// The cat-house cupboard level as a child plays it: from the select page's third icon, seven
// pieces into the bin, eight tool phases and the well-done panel to the final page, through
// pointer input alone on the virtual clock; the edge cases of its phases; its art.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "games/cathouse/cathouse.h"
#include "games/cathouse/cupboard.h"
#include "template/art_contract.h"
#include "template/praise.h"
#include "tests/games/cupboard_play.h"

namespace games::testing {
namespace {

using headless::PointerAction;

class Cupboard : public CupboardPlay {
 protected:
  void SetUp() override { open(kCatHouseIcon); }

  cathouse::CatHouseRoot& root() { return gameAs<cathouse::CatHouseRoot>(); }
  cathouse::CupboardLevel& level() { return *game().level<cathouse::CupboardLevel>(); }

  // From the start page through the select page to the cupboard's icon, which the heroine
  // reaches once the kitchen and the window-and-toilet level are done, as their next buttons
  // leave the progress. The select page switches the sound on; `effects` off switches the
  // effects toggle off again in the level.
  void enterFromIcon(bool effects = true) {
    ASSERT_TRUE(waitLive("playbut"));
    root().selectNo1 = root().selectNo2 = 1;
    click("playbut");
    ASSERT_TRUE(waitLive("iconMc3"));
    click("iconMc3");
    ASSERT_EQ(label(), "level3");
    if (!effects) click("snd1_mc1");
    sounds();
  }
  bool playedEffect() {
    const std::vector<headless::SoundEvent> events = sounds();
    return std::any_of(events.begin(), events.end(), [](const headless::SoundEvent& e) {
      return e.kind == headless::SoundEvent::Kind::Play && e.field == "btnsoundChannel";
    });
  }
  void screenshot(const std::string& name) {
    std::filesystem::create_directories(PLAYNOOK_SCREENSHOTS);
    driver->screenshot(std::filesystem::path(PLAYNOOK_SCREENSHOTS) / name);
  }
  // One move of the pointer, and of the carried tool with it, to `at`.
  void moveAt(rt::Point at) { driver->pointer(PointerAction::Move, at); }
  rt::Point centre(const std::string& name) { return object(name).bounds().centre(); }
};

// On the flattest screen the app is made for, every control the child presses is measured too.
TEST_F(Cupboard, PlayedFromItsIconToTheFinalPageWithEffectsOnAndOff) {
  struct PlayOn {
    const char* name;
    bool effects;
    int width, height;
  };
  for (const PlayOn& on : {PlayOn{"effects-on", true, 800, 600}, PlayOn{"effects-off", false, 800, 600},
                           PlayOn{"854x480", true, 854, 480}}) {
    SCOPED_TRACE(on.name);
    TearDown();
    open(kCatHouseIcon, on.width, on.height);
    measureControls = on.height == 480;
    const std::string shot = std::string("-") + on.name + ".png";
    enterFromIcon(on.effects);
    ASSERT_TRUE(waitLive("mainBG.t1"));
    if (on.effects) screenshot("cupboard_entry" + shot);
    playUpTo(4);
    // Mid-phase: the walls foamed, the first patch rubbed, the second half way.
    foamWalls();
    takeTool("ic05");
    rubClean("mainBG.dirt5");
    scrubUntil("mainBG.dirt6", [&] { return frameOf("mainBG.dirt6") >= 50; });
    if (on.effects) screenshot("cupboard_mid_phase" + shot);
    rubClean("mainBG.dirt6");
    rubClean("mainBG.dirt7");
    playPhases(5, kPhases);
    ASSERT_TRUE(waitLive("nxt002"));
    EXPECT_EQ(level().toolCount, 9);
    if (on.effects) {
      waitUntil([&] { return !shown(object("dreamMc1")); }, "the praise to go");
      driver->wait(900);  // the panel in
      screenshot("cupboard_well_done" + shot);
    }
    EXPECT_EQ(playedEffect(), on.effects);
    leaveLevel();
    EXPECT_EQ(label(), "finalPage");
    EXPECT_EQ(root().selectNo3, 1);
  }
}

TEST_F(Cupboard, TheBinStepEndsASecondAfterTheSeventhPieceInAnyOrderAndT7SwallowsLikeT2) {
  enterFromIcon();
  for (int i : {7, 3, 1, 6, 2, 5, 4}) {
    binPiece(i);
    if (i == 7 || i == 2) {
      EXPECT_EQ(frameOf("binMc"), 15);
    }
  }
  // The check a second after the last piece ends the step: the bin flies out, then the praise.
  driver->wait(990);
  EXPECT_FALSE(driver->stage().transitions().running(clipNamed("binMc")));
  driver->wait(20);
  EXPECT_TRUE(driver->stage().transitions().running(clipNamed("binMc")));
  EXPECT_EQ(level().toolCount, 0);
  ASSERT_TRUE(waitLive("ic01"));
  EXPECT_EQ(level().toolCount, 1);
}

TEST_F(Cupboard, APieceDroppedOffTheBinComesBackAndCanBeTakenAgain) {
  enterFromIcon();
  ASSERT_TRUE(waitLive("mainBG.t1"));
  press("mainBG.t1");
  dropOn("mainBG.k2");  // the shelf, far from the bin
  EXPECT_EQ(frameOf("mainBG.t1"), 2);
  EXPECT_EQ(frameOf("dragMc1"), 1);
  EXPECT_EQ(level().flag(1), 0);
  binPiece(1);
  EXPECT_EQ(level().flag(1), 1);
}

// The last two pieces, things or cupboard things go in within the delay of the end check, so
// that two checks both find the step complete: the phase ends once.
TEST_F(Cupboard, TwoCompletionsWithinOneCheckDelayAdvanceOnePhase) {
  enterFromIcon();
  for (int i = 1; i <= 5; ++i) binPiece(i);
  driver->wait(1200);
  binPiece(6);
  binPiece(7);
  ASSERT_TRUE(waitLive("ic01"));
  driver->wait(4000);
  EXPECT_EQ(level().toolCount, 1);

  playPhases(1, 6);
  putBack("pan001.st01", "mainBG.k1");
  driver->wait(800);
  putBack("pan001.st02", "mainBG.k2");
  putBack("pan001.st03", "mainBG.k3");
  ASSERT_TRUE(waitLive("ic08"));
  driver->wait(4000);
  EXPECT_EQ(level().toolCount, 7);

  playPhase(7);
  ASSERT_TRUE(waitLive("hit11"));
  click("hit11");
  for (int i = 1; i <= 4; ++i) {
    putBack("mainBG.ab" + std::to_string(i), "cupb1.ss" + std::to_string(i));
    if (i == 2) driver->wait(800);
  }
  ASSERT_TRUE(waitLive("nxt002"));
  driver->wait(4000);
  EXPECT_EQ(level().toolCount, 9);
}

// A used drop tool's button must not be taken again while the panel comes back on its page
// before the next tool is offered: its targets are all treated and the child would be stuck.
TEST_F(Cupboard, AToolButtonTakesNoSecondPressAndADropToolsButtonGoesDeadAtItsPress) {
  enterFromIcon();
  playBinStep();
  ASSERT_TRUE(takeTool("ic01"));
  EXPECT_FALSE(object("pan001.ic01").buttonMode());
  EXPECT_EQ(frameOf("dragMc1"), 9);
  rubUntilLetGo("round1");
  playPhase(2);

  struct DropPhase {
    std::function<void()> drops;
    const char* lastTarget;  // its report brings the panel back on the page
    int reportFrame;
    const char* used;
    const char* next;
    std::function<void()> rest;
  };
  const DropPhase phases[] = {
      {[&] { foamFloorStains(); }, "mainBG.fclean2", 25, "pan001.ic02", "pan001.ic03", [&] { rubFloorStains(); }},
      {[&] { foamWalls(); }, "mainBG.wall3", 21, "pan001.ic04", "pan001.ic05", [&] { rubWalls(); }},
      {[&] { foamRoundSpot(); }, "mainBG.rond1", 21, "pan001.ic08", "pan001.ic09", [&] { rubRoundSpot(); }},
  };
  for (const DropPhase& p : phases) {
    SCOPED_TRACE(p.used);
    if (std::string(p.used) == "pan001.ic08") playPhases(5, 7);
    p.drops();
    ASSERT_TRUE(waitFrame(p.lastTarget, p.reportFrame));
    driver->wait(600);  // the panel back on its page, the next tool not offered yet
    ASSERT_TRUE(shown(object(p.used)));
    EXPECT_FALSE(object(p.used).buttonMode());
    driver->pointer(PointerAction::Click, centre(p.used));
    EXPECT_EQ(frameOf("dragMc1"), 1) << "nothing taken";
    ASSERT_TRUE(waitLive(p.next));
    p.rest();
  }
}

// The praise bubble zooms away over the cupboard's button just as the button is offered: a click
// there reaches the button, not the bubble.
TEST_F(Cupboard, TheCupboardButtonTakesAClickWhileThePraiseZoomsAwayOverIt) {
  enterFromIcon();
  playUpTo(8);
  ASSERT_TRUE(waitUntil([&] { return object("arrowMc1.hit11").buttonMode(); }, "the cupboard's button"));
  ASSERT_TRUE(shown(object("dreamMc1")));
  ASSERT_TRUE(object("dreamMc1").bounds().overlaps(object("arrowMc1.hit11").bounds()));
  driver->pointer(PointerAction::Click, centre("arrowMc1.hit11"));
  EXPECT_EQ(frameOf("mainBG.cupb1"), 2) << "opened";
}

TEST_F(Cupboard, TheSecondFoamHidesAndTakesNoDropForIts1800MsWhileTheFirstTakesOneAtOnce) {
  enterFromIcon();
  playUpTo(3);
  ASSERT_TRUE(takeTool("ic02"));
  EXPECT_FALSE(object("mainBG.fclean2").visible());
  carryTo("mainBG.fclean2");
  EXPECT_EQ(frameOf("mainBG.fclean2"), 1);
  EXPECT_EQ(frameOf("dragMc1"), kFoam) << "still in hand";
  carryTo("mainBG.fclean1");
  EXPECT_GT(frameOf("mainBG.fclean1"), 1);
  ASSERT_TRUE(waitCarried(kFoam));  // handed back at the first foam's report
  EXPECT_FALSE(object("mainBG.fclean2").visible());
  carryTo("mainBG.fclean2");
  EXPECT_EQ(frameOf("mainBG.fclean2"), 1);
  ASSERT_TRUE(waitShown("mainBG.fclean2"));
  carryTo("mainBG.fclean2");
  EXPECT_GT(frameOf("mainBG.fclean2"), 1);
}

TEST_F(Cupboard, AMoveOverACleanFirstStainDoesNothingEvenOverADirtySecond) {
  enterFromIcon();
  playUpTo(2);
  ASSERT_TRUE(takeTool("ic010"));
  rubClean("mainBG.dirt1");
  // A point where the hit area covers both stains: between them.
  const rt::Rect a = object("mainBG.dirt1").bounds(), b = object("mainBG.dirt2").bounds();
  const rt::Point between{(a.x1 + b.x0) / 2, (std::max(a.y0, b.y0) + std::min(a.y1, b.y1)) / 2};
  const int meter = frameOf("loaderClip12"), dirt2 = frameOf("mainBG.dirt2");
  for (int i = 0; i < 6; ++i) moveAt({between.x + (i % 2), between.y});
  const rt::Rect hit = object("dragMc1.hit").bounds();
  ASSERT_TRUE(hit.overlaps(a) && hit.overlaps(b)) << "the point does not cover both stains";
  EXPECT_EQ(frameOf("loaderClip12"), meter);
  EXPECT_EQ(frameOf("mainBG.dirt2"), dirt2);
  // On its own, the second stain rubs.
  for (int i = 0; i < 4; ++i) moveAt({centre("mainBG.dirt2").x + (i % 2 ? 2 : -2), centre("mainBG.dirt2").y});
  EXPECT_EQ(frameOf("mainBG.dirt2"), dirt2 + 4);
  EXPECT_EQ(frameOf("loaderClip12"), meter + 4);
}

TEST_F(Cupboard, TheFoamRubEndsWithBothFoamsOnTheirLastFrameWhicheverStainTookTheLastMove) {
  for (const char* last : {"mainBG.dirt4", "mainBG.dirt3"}) {
    SCOPED_TRACE(last);
    if (std::string(last) == "mainBG.dirt3") {
      TearDown();
      SetUp();
    }
    enterFromIcon();
    playUpTo(3);
    foamFloorStains();
    ASSERT_TRUE(takeTool("ic03"));
    const std::string first = std::string(last) == "mainBG.dirt4" ? "mainBG.dirt3" : "mainBG.dirt4";
    rubClean(first);
    rubClean(last);
    EXPECT_EQ(frameOf("dragMc1"), 1) << "the rub ended with the move that cleaned the second stain";
    EXPECT_EQ(frameOf("mainBG.fclean1"), 125);
    EXPECT_EQ(frameOf("mainBG.fclean2"), 125);
  }
}

// Each rub counts its moves: 99 for each stain of the meter-ended rubs, 199 for the rubs that the
// water meter's last frame ends, whatever their spot shows; the round spot reaches its last frame
// on the 100th move and the rub goes on.
TEST_F(Cupboard, EachRubEndsOnItsOwnMoveCount) {
  enterFromIcon();
  auto movesToClean = [&](std::initializer_list<const char*> stains) {
    int moves = 0;
    for (const char* stain : stains) moves += scrubUntil(stain, [&] { return frameOf(stain) == 100; });
    EXPECT_EQ(frameOf("dragMc1"), 1) << "the move that cleaned the last stain ended the rub";
    return moves;
  };
  auto movesUntilLetGo = [&](const char* zone) { return scrubUntil(zone, [&] { return frameOf("dragMc1") == 1; }); };
  playBinStep();
  ASSERT_TRUE(takeTool("ic01"));
  EXPECT_EQ(movesUntilLetGo("round1"), 199);
  EXPECT_EQ(frameOf("loaderClip11"), 200);
  ASSERT_TRUE(takeTool("ic010"));
  EXPECT_EQ(movesToClean({"mainBG.dirt1", "mainBG.dirt2"}), 198);
  foamFloorStains();
  ASSERT_TRUE(takeTool("ic03"));
  EXPECT_EQ(movesToClean({"mainBG.dirt3", "mainBG.dirt4"}), 198);
  foamWalls();
  ASSERT_TRUE(takeTool("ic05"));
  EXPECT_EQ(movesToClean({"mainBG.dirt5", "mainBG.dirt6", "mainBG.dirt7"}), 297);
  ASSERT_TRUE(takeTool("ic06"));
  EXPECT_EQ(movesUntilLetGo("mainBG.dirt8"), 199);
  playPutBack();
  foamRoundSpot();
  ASSERT_TRUE(takeTool("ic09"));
  const int toLast = scrubUntil("mainBG.rond1", [&] { return frameOf("mainBG.rond1") == 121; });
  EXPECT_EQ(toLast, 100);
  EXPECT_EQ(frameOf("dragMc1"), 23) << "still rubbing";
  const int meter = frameOf("loaderClip11");
  moveAt(centre("mainBG.rond1"));
  EXPECT_EQ(frameOf("loaderClip11"), meter + 1) << "the meter goes on past the spot's last frame";
  EXPECT_EQ(toLast + 1 + movesUntilLetGo("mainBG.rond1"), 199);
}

TEST_F(Cupboard, ACarriedToolStaysShownOverTheSoundToggles) {
  enterFromIcon();
  playBinStep();
  ASSERT_TRUE(takeTool("ic01"));
  for (const char* toggle : {"snd_mc", "snd_mc1"}) {
    moveAt(centre(toggle));
    EXPECT_TRUE(shown(object("dragMc1"))) << toggle;
    EXPECT_FALSE(driver->state().cursor) << toggle;
  }
}

TEST_F(Cupboard, ClicksWhereTheNextButtonStandsDoNothingBeforeTheWellDonePanel) {
  enterFromIcon();
  const rt::Point next = centre("wellpan.nxt002");
  driver->pointer(PointerAction::Click, next);
  playUpTo(8);
  driver->pointer(PointerAction::Click, next);
  EXPECT_EQ(label(), "level3");
  EXPECT_EQ(root().selectNo3, 0);
  playPhase(8);
  ASSERT_TRUE(waitLive("nxt002"));
  driver->wait(1000);  // the panel at rest in its place
  driver->pointer(PointerAction::Click, next);
  EXPECT_EQ(label(), "finalPage");
}

TEST_F(Cupboard, PraiseFramesComeFromTheStagesSeededSource) {
  enterFromIcon();
  rt::Random expected = driver->stage().random();  // the source as the level found it
  std::vector<int> frames, wanted;
  for (int phase = 0; phase < kPhases; ++phase) {
    // The last praise gone (a quick phase could otherwise end while it is still on its way out).
    ASSERT_TRUE(waitUntil([&] { return !shown(object("dreamMc1")); }, "the last praise to go"));
    playPhase(phase);
    ASSERT_TRUE(waitUntil([&] { return shown(object("dreamMc1")); }, "the praise after phase " + std::to_string(phase)));
    frames.push_back(frameOf("dreamMc1"));
    wanted.push_back(tmpl::Praise::roundedOfSix(expected));
  }
  EXPECT_EQ(frames, wanted);
}

TEST_F(Cupboard, ReplayStartsTheLevelAgainFromTheIntroWithEveryFlagClearAndTheRoomAtItsSavedView) {
  enterFromIcon();
  const rt::Clip& firstRoom = clipNamed("mainBG");
  const tmpl::View entered{firstRoom.x(), firstRoom.y(), firstRoom.scaleX(), firstRoom.scaleY()};
  playToWellDone();
  leaveLevel();
  ASSERT_EQ(label(), "finalPage");
  ASSERT_TRUE(waitLive("replayBut"));
  click("replayBut");
  enterFromIcon();
  EXPECT_EQ(level().toolCount, 0);
  for (int n = 1; n <= 22; ++n) EXPECT_EQ(level().flag(n), 0) << "r" << n;
  const rt::Clip& room = clipNamed("mainBG");
  EXPECT_EQ(room.x(), entered.x);
  EXPECT_EQ(room.y(), entered.y);
  EXPECT_EQ(room.scaleX(), entered.scaleX);
  EXPECT_EQ(room.scaleY(), entered.scaleY);
  EXPECT_EQ(level().savedView().x, entered.x);
  EXPECT_FALSE(shown(object("dreamMc1")));
  EXPECT_FALSE(shown(object("binMc")));
  driver->wait(1300);
  EXPECT_TRUE(shown(object("dreamMc1")));
  EXPECT_EQ(frameOf("dreamMc1"), 7) << "the intro panel";
  playToWellDone();
}

TEST_F(Cupboard, TheArtKeepsItsContract) {
  const rt::Library* library = game().library();
  ASSERT_NE(library, nullptr);
  for (const std::string& problem : tmpl::checkArtContract(*library, "main", cathouse::CupboardLevel::artContract())) {
    ADD_FAILURE() << problem;
  }
}

// Each stain of a rub has a zone of its own: none covers another, so the first one never stands
// in the way of the next.
TEST_F(Cupboard, EachStainOfARubHasAZoneOfItsOwn) {
  enterFromIcon();
  const std::vector<std::vector<std::string>> rubs = {
      {"mainBG.dirt1", "mainBG.dirt2"}, {"mainBG.dirt3", "mainBG.dirt4"}, {"mainBG.dirt5", "mainBG.dirt6", "mainBG.dirt7"}};
  for (const auto& stains : rubs) {
    for (size_t i = 0; i < stains.size(); ++i) {
      for (size_t j = i + 1; j < stains.size(); ++j) {
        EXPECT_FALSE(object(stains[i]).bounds().overlaps(object(stains[j]).bounds())) << stains[i] << " " << stains[j];
      }
    }
  }
}

}  // namespace
}  // namespace games::testing
