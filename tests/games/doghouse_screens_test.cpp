// The dog-house screens as a child meets them, played through the real app and the built module:
// the start page, the toggles, the level cards, the final page and the portal links, and the art
// they rely on -- states that look different, controls on screen and large enough, a wipe and a
// star burst that clear away.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "games/doghouse/doghouse.h"

namespace {

using games::testing::GameTest;
using games::testing::kDogHouseIcon;

// The module fills the screen below the launcher's 70-pixel banner; its design pixel is
// 530 / 600 screen pixels high.
constexpr double kScreenW = 800, kScreenH = 600, kModuleTop = 70;
constexpr double kDesignPixelHigh = (kScreenH - kModuleTop) / 600;
constexpr int kWipeFrames = 12;  // half a second at 24 frames a second

class DogHouseTest : public GameTest {
 protected:
  void SetUp() override { open(kDogHouseIcon); }

  rt::Clip& clip(const char* name) { return game().clip(name); }
  int frame(const char* name) { return clip(name).currentFrame(); }
  doghouse::DogHouseRoot& root() { return gameAs<doghouse::DogHouseRoot>(); }

  // Goes to a screen and lets its wipe and entrances end.
  void show(const std::string& label) {
    run("goto " + label);
    driver->wait(1500);
  }
  // The select page as the level progress `levelcount` shows it, reached from a level as a
  // level's end reaches it.
  void showSelect(int levelcount) {
    show("level1");
    root().levelcount1 = levelcount;
    show("selectPage");
  }

  using GameTest::played;
  bool played(const std::string& sound) { return count(played(), sound) > 0; }

  rt::Rect screenBounds(const char* name) { return driver->find(name).bounds(); }
  // What a press at the centre of the named object lands on.
  const rt::DisplayObject& pressedAtCentreOf(const char* name) {
    return driver->stage().targetAt(screenBounds(name).centre());
  }

  // The root drawn in its own coordinates, as a picture to compare looks in.
  rt::Image rootPicture() {
    std::optional<rt::Image> image = driver->services().drawToBitmap(game(), 800, 480, 0xFFFFFFFF);
    EXPECT_TRUE(image.has_value());
    return image.value_or(rt::Image{});
  }
  // The share of pixels that differ between two pictures inside a box of root coordinates.
  static double difference(const rt::Image& a, const rt::Image& b, const rt::Rect& box) {
    int differing = 0, total = 0;
    for (int y = std::max(0, int(box.y0)); y < std::min(a.height, int(box.y1)); ++y) {
      for (int x = std::max(0, int(box.x0)); x < std::min(a.width, int(box.x1)); ++x) {
        ++total;
        if (a.pixels[y * a.width + x] != b.pixels[y * b.width + x]) ++differing;
      }
    }
    return total == 0 ? 0 : double(differing) / total;
  }
  // The box a clip covers in root coordinates.
  rt::Rect rootBox(rt::Clip& c) {
    const rt::Rect s = c.bounds();
    const rt::Point a = game().globalToLocal({s.x0, s.y0}), b = game().globalToLocal({s.x1, s.y1});
    return rt::Rect{a.x, a.y, b.x, b.y};
  }
  // The looks of a clip's frames, each compared with the others inside the clip's box.
  void expectFramesLookDifferent(const char* name) {
    rt::Clip& c = clip(name);
    std::vector<rt::Image> looks;
    for (int f = 1; f <= c.totalFrames(); ++f) {
      c.gotoAndStop(f);
      looks.push_back(rootPicture());
    }
    const rt::Rect box = rootBox(c);
    for (size_t i = 0; i < looks.size(); ++i) {
      for (size_t j = i + 1; j < looks.size(); ++j) {
        EXPECT_GT(difference(looks[i], looks[j], box), 0.05)
            << name << ": frames " << i + 1 << " and " << j + 1 << " look alike";
      }
    }
  }
};

// ---- start page ----

TEST_F(DogHouseTest, StartPageShowsTitlePuppyAndPlayButtonSilentlyWithBothTogglesOff) {
  EXPECT_EQ(label(), "startPage");
  for (const char* name : {"title", "modelMc", "playBut"}) {
    EXPECT_TRUE(clip(name).visible()) << name;
    EXPECT_EQ(&pressedAtCentreOf(name), &clip(name)) << name << " is covered or draws nothing at its centre";
  }
  EXPECT_EQ(frame("snd_mc"), 2);
  EXPECT_EQ(frame("snd_mc1"), 2);
  EXPECT_EQ(played(), std::vector<std::string>{}) << "the star burst's gift sound plays with effects off";
}

TEST_F(DogHouseTest, PlayButtonPulsesOnAndStaysPressableEachTimeItsLoopComesRound) {
  rt::Clip& play = clip("playBut");
  std::vector<int> seen;
  for (int i = 0; i < 30; ++i) {
    driver->frames(1);
    seen.push_back(play.currentFrame());
  }
  EXPECT_NE(std::find(seen.begin(), seen.end(), 1), seen.end()) << "the loop never came back to frame 1";
  EXPECT_GT(*std::max_element(seen.begin(), seen.end()), 12) << "the play button does not animate";
  EXPECT_TRUE(play.buttonMode());
  EXPECT_FALSE(play.mouseChildren());
  driver->click("playBut");
  EXPECT_EQ(label(), "selectPage");
}

// ---- sound toggles ----

TEST_F(DogHouseTest, TogglesSwitchOnAndOffUnderThePressAndShowTheirState) {
  for (const char* toggle : {"snd_mc", "snd_mc1"}) {
    SCOPED_TRACE(toggle);
    driver->click(toggle);
    EXPECT_EQ(frame(toggle), 1);
    driver->click(toggle);
    EXPECT_EQ(frame(toggle), 2);
  }
  driver->click("snd_mc");
  EXPECT_TRUE(played("bg1")) << "the music toggle does not start the menu tune";
  driver->click("snd_mc1");
  driver->click("playBut");
  EXPECT_TRUE(played("btns")) << "with effects on, the play button does not click";
}

TEST_F(DogHouseTest, ToggleStatesLookDifferent) {
  expectFramesLookDifferent("snd_mc");
  expectFramesLookDifferent("snd_mc1");
}

TEST_F(DogHouseTest, TogglesKeepTheirStateFromScreenToScreen) {
  driver->click("snd_mc1");
  const rt::Clip* effects = &clip("snd_mc1");
  driver->click("playBut");
  driver->wait(1000);
  EXPECT_EQ(&clip("snd_mc1"), effects) << "the effects toggle was made anew on the select page";
  driver->click("snd_mc");  // select page: on -> off
  driver->click("level1Mc");
  driver->wait(1000);
  EXPECT_EQ(frame("snd_mc"), 2) << "music switched off on the select page is on again in the level";
}

// ---- select page ----

TEST_F(DogHouseTest, LevelCardsShowTheStatesOfTheLevelProgressAndOpenTheirLevels) {
  struct Case {
    int levelcount;
    int frames[3];
  };
  const char* cards[3] = {"level1Mc", "level2Mc", "level3Mc"};
  const char* levels[3] = {"level1", "level2", "level3"};
  for (Case c : {Case{1, {2, 1, 1}}, Case{2, {3, 2, 1}}, Case{3, {3, 3, 2}}}) {
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE("levelcount1 " + std::to_string(c.levelcount) + ", " + cards[i]);
      showSelect(c.levelcount);
      EXPECT_EQ(frame(cards[i]), c.frames[i]);
      driver->click(cards[i]);
      EXPECT_EQ(label(), c.frames[i] == 1 ? "selectPage" : levels[i]);
    }
  }
}

TEST_F(DogHouseTest, LevelCardsLookLockedPlayableAndDone) {
  driver->click("playBut");
  driver->wait(1000);
  for (const char* card : {"level1Mc", "level2Mc", "level3Mc"}) expectFramesLookDifferent(card);
}

TEST_F(DogHouseTest, PressOnAPlayableCardReleasedElsewhereOpensNothing) {
  driver->click("playBut");
  driver->wait(1000);
  driver->down("level1Mc");
  driver->pointer(headless::PointerAction::Up, rt::Point{400, 560});
  EXPECT_EQ(label(), "selectPage");
}

// ---- the art on screen ----

// Every control lies on the visible screen, at least 48 design pixels each way, and takes a
// press at its centre. The toggles stand on every screen besides the controls listed.
TEST_F(DogHouseTest, ControlsAreOnScreenLargeEnoughAndPressable) {
  struct Screen {
    const char* label;
    std::vector<const char*> controls;
  };
  const std::vector<Screen> screens = {
      {"startPage", {"playBut"}},
      {"selectPage", {"level1Mc", "logoLink", "moreLink"}},
      {"level1", {"logoLink", "moreLink"}},
      {"level2", {"logoLink", "moreLink"}},
      {"level3", {"logoLink", "moreLink"}},
      {"finalPage", {"printBut", "saveBut", "replayBut"}},
  };
  for (Screen s : screens) {
    show(s.label);
    s.controls.insert(s.controls.end(), {"snd_mc", "snd_mc1"});
    for (const char* name : s.controls) {
      SCOPED_TRACE(std::string(s.label) + ": " + name);
      const rt::Rect b = screenBounds(name);
      EXPECT_GE(b.x0, 0);
      EXPECT_LE(b.x1, kScreenW);
      EXPECT_GE(b.y0, kModuleTop);
      EXPECT_LE(b.y1, kScreenH);
      EXPECT_GE(b.width(), 48);
      EXPECT_GE(b.height(), 48 * kDesignPixelHigh);
      const rt::DisplayObject& pressed = pressedAtCentreOf(name);
      EXPECT_TRUE(&pressed == &driver->find(name) || pressed.parent() == &driver->find(name))
          << "a press at its centre lands on " << pressed.name();
    }
  }
}

TEST_F(DogHouseTest, TheControlsAtTheTopStandOnThePlainWallOfEveryRoom) {
  for (const char* room : {"level1", "level2", "level3"}) {
    SCOPED_TRACE(room);
    show(room);
    for (const char* control : {"logoLink", "moreLink", "snd_mc", "snd_mc1"}) {
      EXPECT_EQ(shareOverBackdrop(screenBounds(control), {control}), 0) << control << " stands on more than the wall";
    }
  }
}

TEST_F(DogHouseTest, TheLogoLinkShowsTheMakersPurpleBadgeNotAHouseButton) {
  show("selectPage");
  driver->pointer(headless::PointerAction::Move, rt::Point{400, 300});
  const rt::Rect logo = screenBounds("logoLink");
  const std::optional<rt::Image> screen = headless::render::drawStage(driver->stage());
  ASSERT_TRUE(screen.has_value());
  // The makers' badge is purple in every game; the launcher's home button is green, the old
  // logo was an orange house.
  int purple = 0, all = 0;
  for (int y = int(logo.y0); y < int(logo.y1); ++y) {
    for (int x = int(logo.x0); x < int(logo.x1); ++x) {
      const uint32_t p = screen->pixels[y * screen->width + x];
      const int r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
      purple += std::abs(r - 0x7E) < 24 && std::abs(g - 0x57) < 24 && std::abs(b - 0xC2) < 24;
      ++all;
    }
  }
  EXPECT_GT(double(purple) / all, 0.2) << "the logo is not the makers' purple badge";
}

TEST_F(DogHouseTest, TheWellDoneCardsRimShowsWholeRoundItsSunRays) {
  show("finalPage");
  rt::Clip& card = clip("finaltext3");
  const std::optional<rt::Image> screen = headless::render::drawStage(driver->stage());
  ASSERT_TRUE(screen.has_value());
  // The middle of the card's blue rim, in its own coordinates: 6 px in from the outer edge.
  std::vector<rt::Point> rim;
  for (int x = -110; x <= 110; x += 10) rim.insert(rim.end(), {{double(x), -115}, {double(x), 107}});
  for (int y = -90; y <= 80; y += 10) rim.insert(rim.end(), {{-130, double(y)}, {130, double(y)}});
  for (rt::Point p : rim) {
    const rt::Point at = card.localToGlobal(p);
    const uint32_t pixel = screen->pixels[int(at.y) * screen->width + int(at.x)];
    const int r = pixel >> 16 & 0xFF, g = pixel >> 8 & 0xFF, b = pixel & 0xFF;
    EXPECT_TRUE(std::abs(r - 0x3D) < 30 && std::abs(g - 0x8B) < 30 && std::abs(b - 0xFD) < 30)
        << "the rim at " << p.x << ", " << p.y << " is covered";
  }
}

TEST_F(DogHouseTest, WipeCoversEveryScreenChangeBrieflyAndRestsEmpty) {
  for (const char* screen : {"selectPage", "level1", "level2", "level3", "finalPage", "startPage"}) {
    SCOPED_TRACE(screen);
    run(std::string("goto ") + screen);
    EXPECT_GE(frame("maskanim"), 2);
    EXPECT_GT(clip("maskanim").bounds().width(), 0) << "the wipe draws nothing while it plays";
    EXPECT_NE(&driver->stage().targetAt({kScreenW / 2, (kScreenH + kModuleTop) / 2}), &clip("maskanim"))
        << "the wipe takes a press at the screen's middle";
    driver->frames(kWipeFrames);
    EXPECT_EQ(frame("maskanim"), 1);
    EXPECT_EQ(clip("maskanim").bounds().width(), 0) << "the wipe still shows at rest";
  }
}

TEST_F(DogHouseTest, StarBurstOnTheFinalPagePlaysTheGiftSoundOnceAndClearsAway) {
  show("selectPage");  // switches the effects on
  sounds();
  run("goto finalPage");
  EXPECT_EQ(frame("starMc"), 2);
  driver->frames(40);
  const std::vector<std::string> names = played();
  EXPECT_EQ(std::count(names.begin(), names.end(), "gift"), 1);
  EXPECT_EQ(frame("starMc"), 30);
  EXPECT_EQ(clip("starMc").bounds().width(), 0) << "stars remain after the burst";
}

// ---- final page ----

TEST_F(DogHouseTest, FinalPageShowsTheLevelsRoomFramedWithPanelAndButtonsBesideIt) {
  show("level3");
  rt::Clip* room = &game().pictureClip();
  ASSERT_FALSE(room->clip("modelMc11").isNull()) << "the room has no figure";
  room->clip("modelMc11").setVisible(false);  // as the level hides the figure
  show("finalPage");
  ASSERT_EQ(&game().pictureClip(), room) << "the final page shows another room than the level's";
  EXPECT_TRUE(room->clip("modelMc11").visible());
  // The room stays at rest as the level left it; its holder frames it at 0.55.
  EXPECT_EQ(room->scaleX(), 1);
  EXPECT_EQ(room->scaleY(), 1);
  // On the screen the room is drawn at 0.55 of the design both ways: its true proportions.
  const rt::Matrix onScreen = room->globalMatrix();
  EXPECT_NEAR(onScreen.a, 0.55, 1e-9);
  EXPECT_NEAR(onScreen.d, 0.55 * kDesignPixelHigh, 1e-9);
  const rt::Rect picture = room->bounds();
  for (const char* name : {"finaltext3", "printBut", "saveBut", "replayBut"}) {
    EXPECT_FALSE(picture.overlaps(screenBounds(name))) << name << " covers the picture";
  }
}

TEST_F(DogHouseTest, RoomPictureFillsTheSavedPictureFromItsOwnOrigin) {
  show("finalPage");
  std::optional<rt::Image> saved = driver->services().drawToBitmap(game().pictureClip(), 800, 480, 0xFFFFFFFF);
  ASSERT_TRUE(saved.has_value());
  for (rt::Point corner : {rt::Point{0, 0}, {799, 0}, {0, 479}, {799, 479}}) {
    EXPECT_NE(saved->pixels[int(corner.y) * saved->width + int(corner.x)], 0xFFFFFFFFu)
        << "the room leaves the corner at " << corner.x << ", " << corner.y << " empty";
  }
}

TEST_F(DogHouseTest, FinalPagePrintsTheRoomAndGivesItBackItsSize) {
  struct Case {
    double pageW, pageH;
    int pages;
  };
  show("finalPage");
  // The room is 800 x 480 at its own scale 1: narrowed to 600 x 360 on a 600-point page and to
  // 220 x 132 on a 220-point page.
  for (Case c : {Case{600, 800, 1}, Case{220, 100, 2}}) {
    SCOPED_TRACE(std::to_string(c.pageW) + " x " + std::to_string(c.pageH));
    run("answer print go " + std::to_string(c.pageW) + " " + std::to_string(c.pageH));
    driver->click("printBut");
    const headless::PrintRecord& job = driver->services().printJobs().back();
    EXPECT_TRUE(job.sent);
    EXPECT_EQ(job.pages, c.pages);
    EXPECT_EQ(game().pictureClip().scaleX(), 1);
    EXPECT_EQ(game().pictureClip().scaleY(), 1);
  }
}

TEST_F(DogHouseTest, FinalPageSavesThePictureUnderTheGamesTitle) {
  show("finalPage");
  run("answer save accept");
  driver->click("saveBut");
  ASSERT_EQ(driver->services().saves().size(), 1u);
  const headless::SaveRecord& save = driver->services().saves().back();
  EXPECT_EQ(save.proposedName, "Brandoweth.jpg");
  EXPECT_TRUE(std::filesystem::exists(save.written)) << save.error;
  EXPECT_GT(save.bytes, 0u);
}

TEST_F(DogHouseTest, ReplayStartsOverWithAFreshStartPageAndOnlyTheFirstLevel) {
  showSelect(3);
  show("finalPage");
  driver->click("replayBut");
  EXPECT_EQ(label(), "startPage");
  EXPECT_FALSE(clip("title").visible()) << "the title shows before its intro";
  EXPECT_EQ(frame("snd_mc"), 2);
  EXPECT_EQ(frame("snd_mc1"), 2);
  driver->wait(1500);
  EXPECT_TRUE(clip("title").visible());
  driver->click("playBut");
  driver->wait(1000);
  EXPECT_EQ(frame("level1Mc"), 2);
  EXPECT_EQ(frame("level2Mc"), 1);
  EXPECT_EQ(frame("level3Mc"), 1);
}

// ---- portal links ----

TEST_F(DogHouseTest, PortalLinksOpenThePortalFromEveryScreenOfPlay) {
  struct Case {
    const char* link;
    const char* content;
  };
  size_t opened = 0;
  for (const char* screen : {"selectPage", "level1", "level2", "level3"}) {
    show(screen);
    for (Case c : {Case{"logoLink", "ingame|logo"}, Case{"moreLink", "ingame|more"}}) {
      SCOPED_TRACE(std::string(screen) + ": " + c.link);
      driver->click(c.link);
      driver->click(c.link);
      ASSERT_EQ(driver->urls().size(), opened + 2) << "two clicks do not open two windows";
      const std::string& url = driver->urls().back();
      EXPECT_NE(url.find(std::string("utm_content=") + c.content + "&"), std::string::npos) << url;
      EXPECT_NE(url.find("utm_campaign=brandoweth&"), std::string::npos) << url;
      opened += 2;
    }
  }
  for (const char* screen : {"startPage", "finalPage"}) {
    show(screen);
    EXPECT_TRUE(clip("logoLink").isNull() && clip("moreLink").isNull()) << "links stand on " << screen;
  }
}

}  // namespace
