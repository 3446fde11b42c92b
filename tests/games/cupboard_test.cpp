// The cat-house cupboard level as a child plays it: seven pieces into the bin, eight tool phases
// and the well-done panel, through pointer input alone on the virtual clock; and the edge cases
// of its phase engine.
#include <algorithm>
#include <filesystem>
#include <set>

#include "games/cathouse/cathouse.h"
#include "games/cathouse/cupboard.h"
#include "template/art_contract.h"
#include "tests/games/cupboard_play.h"

namespace games::testing {
namespace {

class Cupboard : public GameTest {
 protected:
  void SetUp() override { open(kCatHouseIcon); }

  // The level's screen as its own screen change shows it, with the effects toggle as asked.
  void enterLevel(bool effects = true) {
    if (effects) {
      driver->click("snd1_mc1");
      driver->click("snd1_mc");
    }
    run("goto level3");
    sounds();
  }
  cathouse::CupboardLevel& level() { return *game().level<cathouse::CupboardLevel>(); }
  rt::Clip& clip(const std::string& name) { return dynamic_cast<rt::Clip&>(driver->find(name)); }
  CupboardPlayer player() { return CupboardPlayer(*driver); }
  bool played(const std::string& sound) {
    std::vector<headless::SoundEvent> events = sounds();
    return std::any_of(events.begin(), events.end(),
                       [&](const headless::SoundEvent& e) { return e.kind == headless::SoundEvent::Kind::Play && e.sound == sound; });
  }
  void screenshot(const std::string& name) {
    std::filesystem::create_directories(PLAYNOOK_SCREENSHOTS);
    driver->screenshot(std::filesystem::path(PLAYNOOK_SCREENSHOTS) / name);
  }
  // Plays the bin step to its end.
  void playBinStep(CupboardPlayer& p) {
    for (int i = 1; i <= 7; ++i) {
      ASSERT_TRUE(p.press("t" + std::to_string(i)));
      p.dropOn("hit1");
    }
  }
};

TEST_F(Cupboard, PlayedFromEntryToTheFinalPageWithEffectsOnAndOff) {
  for (bool effects : {true, false}) {
    SCOPED_TRACE(effects ? "effects on" : "effects off");
    if (!effects) {
      TearDown();
      SetUp();
    }
    enterLevel(effects);
    CupboardPlayer p = player();
    if (effects) {
      p.waitLive("t1");
      screenshot("cupboard_entry.png");
    }
    p.playToWellDone();
    ASSERT_TRUE(p.live("nxt002"));
    EXPECT_EQ(level().toolCount, 9);
    if (effects) {
      p.settle(900);  // the praise gone, the panel in
      screenshot("cupboard_well_done.png");
    }
    std::vector<headless::SoundEvent> events = sounds();
    const bool anyEffect = std::any_of(events.begin(), events.end(), [](const headless::SoundEvent& e) {
      return e.kind == headless::SoundEvent::Kind::Play && e.field == "btnsoundChannel";
    });
    EXPECT_EQ(anyEffect, effects);
    driver->click("nxt002");
    EXPECT_EQ(label(), "finalPage");
    EXPECT_EQ(gameAs<cathouse::CatHouseRoot>().selectNo3, 1);
  }
}

TEST_F(Cupboard, BinStepEndsASecondAfterTheSeventhPieceInAnyOrderAndT7SwallowsLikeT2) {
  enterLevel();
  CupboardPlayer p = player();
  for (int i : {7, 3, 1, 6, 2, 5, 4}) {
    ASSERT_TRUE(p.press("t" + std::to_string(i)));
    p.dropOn("hit1");
    if (i == 7) {
      EXPECT_EQ(clip("binMc").currentFrame(), 15);
    }
  }
  // The check a second after the last piece ends the step: the bin flies out, then the praise.
  driver->wait(990);
  EXPECT_TRUE(clip("binMc").visible());
  EXPECT_FALSE(driver->stage().transitions().running(clip("binMc")));
  driver->wait(20);
  EXPECT_TRUE(driver->stage().transitions().running(clip("binMc")));
  driver->wait(1500 + 2000);
  EXPECT_EQ(level().toolCount, 1);
}

TEST_F(Cupboard, APieceDroppedOffTheBinComesBackAndCanBeTakenAgain) {
  enterLevel();
  CupboardPlayer p = player();
  ASSERT_TRUE(p.press("t1"));
  p.dropOn("k2");  // the shelf, far from the bin
  EXPECT_EQ(clip("t1").currentFrame(), 2);
  EXPECT_EQ(level().flag(1), 0);
  EXPECT_EQ(clip("dragMc1").currentFrame(), 1);
  ASSERT_TRUE(p.press("t1"));
  p.dropOn("hit1");
  EXPECT_EQ(level().flag(1), 1);
}

TEST_F(Cupboard, TwoEndChecksWithinOneDelayAdvanceOnePhase) {
  enterLevel();
  CupboardPlayer p = player();
  // The last two pieces go in within the second of the end check: both checks find the step
  // complete.
  for (int i = 1; i <= 6; ++i) {
    ASSERT_TRUE(p.press("t" + std::to_string(i)));
    p.dropOn("hit1");
  }
  driver->wait(1200);
  ASSERT_TRUE(p.press("t7"));
  p.dropOn("hit1");
  driver->wait(8000);
  EXPECT_EQ(level().toolCount, 1);
  EXPECT_TRUE(p.live("ic01"));
}

TEST_F(Cupboard, AToolButtonTakesNoSecondPress) {
  enterLevel();
  CupboardPlayer p = player();
  playBinStep(p);
  ASSERT_TRUE(p.waitLive("ic01"));
  const rt::Point at = p.centre("ic01");
  driver->pointer(headless::PointerAction::Down, at);
  driver->pointer(headless::PointerAction::Up, at);
  EXPECT_FALSE(driver->find("ic01").buttonMode());
  EXPECT_EQ(clip("dragMc1").currentFrame(), 9);
}

TEST_F(Cupboard, TheSecondFoamHidesAndTakesNoDropForItsFirst1800Ms) {
  enterLevel();
  CupboardPlayer p = player();
  playBinStep(p);
  ASSERT_TRUE(p.take("ic01"));
  p.rubUntilReleased("round1");
  p.rubStains("ic010", {"dirt1", "dirt2"});
  ASSERT_TRUE(p.take("ic02"));
  EXPECT_FALSE(clip("fclean2").visible());
  p.dropOn("fclean2");
  EXPECT_EQ(clip("fclean2").currentFrame(), 1);
  EXPECT_EQ(clip("dragMc1").currentFrame(), 11);  // still in hand
  driver->wait(1800);
  EXPECT_TRUE(clip("fclean2").visible());
  p.dropOn("fclean2");
  EXPECT_GT(clip("fclean2").currentFrame(), 1);
}

TEST_F(Cupboard, AMoveOverACleanFirstStainDoesNothingEvenOverADirtySecond) {
  enterLevel();
  CupboardPlayer p = player();
  playBinStep(p);
  ASSERT_TRUE(p.take("ic01"));
  p.rubUntilReleased("round1");
  ASSERT_TRUE(p.take("ic010"));
  p.rubClean("dirt1");
  // A point where the hit area covers both stains: between them.
  const rt::Rect a = driver->find("dirt1").bounds(), b = driver->find("dirt2").bounds();
  const int meter = clip("loaderClip12").currentFrame();
  const int dirt2 = clip("dirt2").currentFrame();
  const rt::Point between{(a.x1 + b.x0) / 2, (std::max(a.y0, b.y0) + std::min(a.y1, b.y1)) / 2};
  for (int i = 0; i < 6; ++i) driver->pointer(headless::PointerAction::Move, {between.x + (i % 2), between.y});
  const rt::Rect hit = clip("hit").bounds();
  ASSERT_TRUE(hit.overlaps(a) && hit.overlaps(b)) << "the point does not cover both stains";
  EXPECT_EQ(clip("loaderClip12").currentFrame(), meter);
  EXPECT_EQ(clip("dirt2").currentFrame(), dirt2);
  // On its own, the second stain rubs.
  p.rub("dirt2", [] { return false; }, 4);
  EXPECT_EQ(clip("dirt2").currentFrame(), dirt2 + 4);
}

TEST_F(Cupboard, ReplayStartsTheLevelAgainFromTheIntroWithEveryFlagClearAndTheRoomAtItsSavedView) {
  enterLevel();
  CupboardPlayer p = player();
  p.playToWellDone();
  driver->click("nxt002");
  ASSERT_EQ(label(), "finalPage");
  run("goto level3");
  EXPECT_EQ(level().toolCount, 0);
  for (int n = 1; n <= 22; ++n) EXPECT_EQ(level().flag(n), 0) << "r" << n;
  rt::Clip& room = clip("mainBG");
  EXPECT_DOUBLE_EQ(room.x(), level().savedView().x);
  EXPECT_DOUBLE_EQ(room.scaleX(), level().savedView().scaleX);
  EXPECT_FALSE(clip("dreamMc1").visible());
  driver->wait(1300);
  EXPECT_TRUE(clip("dreamMc1").visible());
  EXPECT_EQ(clip("dreamMc1").currentFrame(), 7);
}

TEST_F(Cupboard, TheArtKeepsItsContract) {
  const rt::Library* library = game().library();
  ASSERT_NE(library, nullptr);
  for (const std::string& problem : tmpl::checkArtContract(*library, "main", cathouse::CupboardLevel::artContract())) {
    ADD_FAILURE() << problem;
  }
}

}  // namespace
}  // namespace games::testing
