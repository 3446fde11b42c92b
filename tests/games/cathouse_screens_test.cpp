// The cat-house game's screens as a child meets them: the start page, the sound toggles, the
// hallway with its level icons and the heroine's walk, the rooms, the final page and the portal
// links, played headless through the real module file.
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "games/cathouse/cathouse.h"
#include "tests/games/game_fixture.h"
#include "tests/media/picture_files.h"

namespace games::testing {
namespace {

// Pictures are drawn over this colour, and whiteShare() counts pixels of exactly this value, so
// places nothing was drawn on show up as white.
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr int kDesignWidth = 800, kDesignHeight = 600;
// The launcher's banner and the strip under it cover the screen's top 101 pixels.
constexpr double kCoveredTop = 101;

// Opens the game on its start page and measures it in two coordinate systems. bounds() and presses
// use screen pixels, while x(), y() and designPicture() use the 800 x 600 design, so the two must
// not be mixed without the designPerScreen factors.
class CatHouseScreens : public GameTest {
 protected:
  void SetUp() override { open(kCatHouseIcon); }

  cathouse::CatHouseRoot& root() { return gameAs<cathouse::CatHouseRoot>(); }
  // The cast is to a reference, so a name that belongs to something other than a clip throws and
  // fails the test at once.
  rt::Clip& clip(const std::string& name) { return dynamic_cast<rt::Clip&>(driver->find(name)); }
  int frameOf(const std::string& name) { return clip(name).currentFrame(); }

  // Goes to a screen as its own screen change would, and lets its wipe and intro end.
  void show(const std::string& label, int settleMs = 1500) {
    run("goto " + label);
    driver->wait(settleMs);
  }

  // The root timeline drawn in its own 800 x 600 design coordinates, on white.
  rt::Image designPicture() {
    // ASSERT can't be used in a function that returns a value, so a failed drawing is recorded
    // here and the test goes on with an empty image.
    auto picture = driver->services().drawToBitmap(game(), kDesignWidth, kDesignHeight, kWhite);
    EXPECT_TRUE(picture.has_value());
    return picture.value_or(rt::Image{});
  }

  // The object a press at a screen point lands on.
  rt::DisplayObject& pressTarget(rt::Point p) { return driver->stage().targetAt(p); }

  // Design pixels per screen pixel, across and down.
  double designPerScreenX() { return 1 / game().globalMatrix().a; }
  // The inverse of the game's scale on the stage. With the game shown at half size this is 2, so a
  // control 24 screen pixels high counts as 48 design pixels.
  double designPerScreenY() { return 1 / game().globalMatrix().d; }
};

// An object counts as within itself, so a press that lands on the control directly passes as well
// as one on a child of it.
bool within(const rt::DisplayObject& object, const rt::DisplayObject& ancestor) {
  for (const rt::DisplayObject* o = &object; o != nullptr; o = o->parent()) {
    if (o == &ancestor) return true;
  }
  return false;
}

// The share of the pixels of `area` (design coordinates) that look different in two pictures.
double changedShare(const rt::Image& a, const rt::Image& b, rt::Rect area) {
  auto channelGap = [](uint32_t p, uint32_t q, int shift) {
    return std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF));
  };
  int changed = 0, total = 0;
  for (int y = static_cast<int>(area.y0); y < static_cast<int>(area.y1); ++y) {
    for (int x = static_cast<int>(area.x0); x < static_cast<int>(area.x1); ++x) {
      const size_t at = static_cast<size_t>(y) * a.width + x;
      const uint32_t p = a.pixels.at(at), q = b.pixels.at(at);
      ++total;
      // The gaps of the three colour channels are added and alpha is ignored. A difference of 16
      // in each makes 48 and is still the same; 17 in each makes 51 and counts as changed.
      if (channelGap(p, q, 0) + channelGap(p, q, 8) + channelGap(p, q, 16) > 48) ++changed;
    }
  }
  // An area without pixels gives 0 instead of a division by zero, so the tests that ask for a
  // minimum change fail on it.
  return total == 0 ? 0 : static_cast<double>(changed) / total;
}

double whiteShare(const rt::Image& image) {
  size_t white = 0;
  for (uint32_t p : image.pixels) white += p == kWhite;
  // An empty image counts as all white, so a drawing that came out empty can't pass as a finished
  // scene.
  return image.pixels.empty() ? 1 : static_cast<double>(white) / image.pixels.size();
}

// ---- start page ----

TEST_F(CatHouseScreens, StartPageEndsItsIntroWithTitleHeroineAndPlayButtonOnScreenAndBothTogglesOff) {
  EXPECT_EQ(label(), "startPage");
  for (const char* shown : {"titleMc", "MoE1", "playbut"}) {
    SCOPED_TRACE(shown);
    EXPECT_TRUE(clip(shown).visible());
    const rt::Rect b = clip(shown).bounds();
    EXPECT_FALSE(b.empty());
    EXPECT_GE(b.x0, 0);
    EXPECT_LE(b.x1, driver->stage().width());
    EXPECT_GE(b.y0, kCoveredTop);
    EXPECT_LE(b.y1, driver->stage().height());
  }
  // The heroine slid in from off screen and stands right of the play button.
  EXPECT_DOUBLE_EQ(clip("MoE1").x(), 675);
  EXPECT_GT(clip("MoE1").bounds().x0, clip("playbut").bounds().x1);
  // Frame 2 is the off look of a toggle and frame 1 the on look.
  EXPECT_EQ(frameOf("snd_mc"), 2);
  EXPECT_EQ(frameOf("snd_mc1"), 2);
  // With both toggles off, nothing since the opening may have started to play; other kinds of
  // event are allowed.
  for (const headless::SoundEvent& e : sounds()) EXPECT_NE(e.kind, headless::SoundEvent::Kind::Play) << e.sound;
}

// ---- sound toggles ----

TEST_F(CatHouseScreens, TogglesSitSideBySideAndLookOnOrOff) {
  const rt::Rect effects = clip("snd_mc1").bounds(), musicBox = clip("snd_mc").bounds();
  EXPECT_DOUBLE_EQ(clip("snd_mc1").x(), 20);
  EXPECT_DOUBLE_EQ(clip("snd_mc").x(), 70);
  EXPECT_LE(effects.x1, musicBox.x0);
  for (const char* toggle : {"snd_mc", "snd_mc1"}) {
    SCOPED_TRACE(toggle);
    rt::Clip& t = clip(toggle);
    // Measured in the toggle's own coordinates, so the stage's scale plays no part in the 48.
    const rt::Rect own = t.localBounds();
    EXPECT_GE(own.width(), 48);
    EXPECT_GE(own.height(), 48);
    // Setting the frame by hand changes the look without a press. Only the toggle's own square is
    // compared, as the rest of the page would dilute the share.
    t.gotoAndStop(1);
    const rt::Image on = designPicture();
    t.gotoAndStop(2);
    const rt::Image off = designPicture();
    EXPECT_GT(changedShare(on, off, rt::Rect::xywh(t.x(), t.y(), own.width(), own.height())), 0.2);
  }
}

TEST_F(CatHouseScreens, PressingAnywhereOnAToggleSwitchesIt) {
  struct Toggle {
    const char* name;
    const char* press;
  };
  for (const Toggle& toggle : {Toggle{"snd_mc", "snd1_mc"}, Toggle{"snd_mc1", "snd1_mc1"}}) {
    const rt::Rect b = clip(toggle.name).bounds();
    // The centre and points near the four corners of the round face.
    const double dx = b.width() * 0.3, dy = b.height() * 0.3;
    const rt::Point c = b.centre();
    for (rt::Point p : {c, rt::Point{c.x - dx, c.y - dy}, rt::Point{c.x + dx, c.y - dy}, rt::Point{c.x - dx, c.y + dy},
                        rt::Point{c.x + dx, c.y + dy}}) {
      SCOPED_TRACE(std::string(toggle.name) + " at " + std::to_string(p.x) + "," + std::to_string(p.y));
      // The press lands on the button inside the toggle, which has its own name, while the frame
      // that changes is the outer clip's.
      EXPECT_EQ(pressTarget(p).name(), toggle.press);
      const int before = frameOf(toggle.name);
      driver->click(p);
      // 3 - before swaps 1 and 2. The frame is read again before each press, since the five
      // presses flip the toggle back and forth.
      EXPECT_EQ(frameOf(toggle.name), 3 - before);
    }
  }
}

TEST_F(CatHouseScreens, MusicToggleStartsTheMenuTuneAndEffectsToggleLetsThePlayButtonClick) {
  sounds();
  driver->click("snd1_mc");
  std::vector<headless::SoundEvent> events = sounds();
  ASSERT_FALSE(events.empty());
  // The last event is the one checked, so the tune must be what the press ends on.
  EXPECT_EQ(events.back().sound, "bg1");
  EXPECT_DOUBLE_EQ(events.back().volume, 0.4);

  driver->click("snd1_mc1");
  driver->click("playbut");
  bool clicked = false;
  // The screen change may bring sounds of its own, so the click is looked for anywhere in the log.
  for (const headless::SoundEvent& e : sounds()) clicked = clicked || e.sound == "btns";
  EXPECT_TRUE(clicked);
  EXPECT_EQ(label(), "selectPage");
}

// ---- screen wipe and star burst ----

TEST_F(CatHouseScreens, EveryScreenChangeCoversTheScreenOpensFromTheMiddleAndClearsWithinHalfASecond) {
  for (const char* screen : {"selectPage", "level3", "level2", "level1", "finalPage", "startPage"}) {
    SCOPED_TRACE(screen);
    // No wait follows, because the wipe must be measured while it still covers the whole screen
    // below the banner.
    run(std::string("goto ") + screen);
    rt::Clip& wipe = clip("maskanim");
    const rt::Rect covered = wipe.bounds();
    EXPECT_LE(covered.x0, 0);
    EXPECT_GE(covered.x1, driver->stage().width());
    EXPECT_LE(covered.y0, kCoveredTop);
    EXPECT_GE(covered.y1, driver->stage().height());
    const rt::Point middle{driver->stage().width() / 2.0, driver->stage().height() / 2.0};
    driver->frames(3);
    // Three frames in, the middle must already be open while the wipe may still cover the edges.
    EXPECT_FALSE(wipe.coversPoint(middle));
    driver->wait(500);
    // At rest the wipe is back on frame 1 and draws nothing; otherwise it would stay over the new
    // screen.
    EXPECT_EQ(wipe.currentFrame(), 1);
    EXPECT_TRUE(wipe.bounds().empty());
  }
}

TEST_F(CatHouseScreens, StarBurstFliesOutOnTheFinalPageThenRestsDrawingNothing) {
  driver->click("snd1_mc1");  // effects on, so the burst's gift sound can be heard
  sounds();
  run("goto finalPage");
  driver->frames(10);
  rt::Clip& burst = clip("starMc");
  EXPECT_GT(burst.currentFrame(), 1);
  const rt::Rect flying = burst.bounds();
  EXPECT_GT(flying.width(), 200);
  EXPECT_GT(flying.height(), 100);
  driver->wait(2000);
  // The burst rests on frame 35, an empty frame. Together with the single gift sound below, this
  // shows that it ran once and did not loop.
  EXPECT_EQ(burst.currentFrame(), 35);
  EXPECT_TRUE(burst.bounds().empty());
  int gifts = 0;
  for (const headless::SoundEvent& e : sounds()) gifts += e.sound == "gift";
  EXPECT_EQ(gifts, 1);
}

// ---- select page ----

TEST_F(CatHouseScreens, LevelIconsLookLockedPlayableAndDone) {
  show("selectPage", 1000);
  for (const char* icon : {"iconMc1", "iconMc2", "iconMc3"}) {
    SCOPED_TRACE(icon);
    rt::Clip& c = clip(icon);
    // A square of 150 around the icon's position, in the design coordinates that designPicture()
    // uses.
    const rt::Rect area = rt::Rect::xywh(c.x() - 75, c.y() - 75, 150, 150);
    std::vector<rt::Image> looks;
    // Frames 1, 2 and 3 are locked, playable and done, stored in looks[0] to looks[2].
    for (int frame = 1; frame <= 3; ++frame) {
      c.gotoAndStop(frame);
      looks.push_back(designPicture());
    }
    EXPECT_GT(changedShare(looks[0], looks[1], area), 0.3) << "locked and playable";
    EXPECT_GT(changedShare(looks[1], looks[2], area), 0.1) << "playable and done";
    EXPECT_GT(changedShare(looks[0], looks[2], area), 0.3) << "locked and done";
  }
}

TEST_F(CatHouseScreens, TheHeroineWalksToTheIconSheMakesPlayableWhichOpensItsLevel) {
  // One row for each stage of the game. With one level done, the heroine stops on frame 112 at
  // iconMc2, the icons show done, playable, locked (3, 2, 1), and a press opens level1.
  struct Case {
    int levelsDone;
    int stopFrame;
    const char* playable;
    std::array<int, 3> iconFrames;
    const char* level;
  };
  const Case cases[] = {
      {0, 55, "iconMc1", {2, 1, 1}, "level2"},
      {1, 112, "iconMc2", {3, 2, 1}, "level1"},
      {2, 300, "iconMc3", {3, 3, 2}, "level3"},
  };
  const char* icons[] = {"iconMc1", "iconMc2", "iconMc3"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playable);
    // Both flags are written in every round because the rounds share one game. One level done
    // gives 1 and 0, two give 1 and 1. They must be set before the screen change so that the
    // hallway opens in that state.
    root().selectNo1 = c.levelsDone >= 1;
    root().selectNo2 = c.levelsDone >= 2;
    run("goto selectPage");
    if (c.levelsDone == 0) {
      EXPECT_LT(clip("NimsaMc").bounds().centre().x, clip("iconMc1").bounds().x0) << "she starts at the left";
    }
    driver->wait(500);
    // While she is still walking no icon may answer, not even the one she is heading for.
    for (const char* icon : icons) EXPECT_FALSE(clip(icon).buttonMode()) << icon << " before the walk";

    // Looks every 100 ms for up to 15 seconds. Frames go by between two looks, so the loop relies
    // on her resting on the stop frame; the assertion after it tells an arrival from a timeout.
    for (int waited = 0; frameOf("NimsaMc") != c.stopFrame && waited < 15000; waited += 100) driver->wait(100);
    ASSERT_EQ(frameOf("NimsaMc"), c.stopFrame);
    const rt::Rect walker = clip("NimsaMc").bounds(), target = clip(c.playable).bounds();
    // Her centre must be between the icon's left and right edges, yet her box may not touch any
    // icon, so she stands above or below it.
    EXPECT_GT(walker.centre().x, target.x0);
    EXPECT_LT(walker.centre().x, target.x1);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(frameOf(icons[i]), c.iconFrames[i]) << icons[i];
      EXPECT_FALSE(walker.overlaps(clip(icons[i]).bounds())) << "she stands clear of " << icons[i];
      EXPECT_EQ(clip(icons[i]).buttonMode(), icons[i] == std::string(c.playable)) << icons[i];
    }

    // Presses on the other icons, locked or done, do nothing.
    for (const char* icon : icons) {
      // The names are compared as strings, since comparing the two pointers would compare
      // addresses. The playable icon is left for last because its press leaves the hallway.
      if (icon == std::string(c.playable)) continue;
      driver->click(icon);
      EXPECT_EQ(label(), "selectPage") << icon;
    }
    driver->click(c.playable);
    EXPECT_EQ(label(), c.level);
  }
}

// ---- controls can be pressed where they are drawn ----

TEST_F(CatHouseScreens, EveryControlIsBigEnoughOnScreenAndUncoveredWhereItIsDrawn) {
  struct Screen {
    const char* label;
    int settleMs;
    std::vector<const char*> controls;
  };
  // The waits let each screen's intro finish before anything is measured. Only iconMc1 is listed
  // for the hallway, as it is the one a new game makes playable.
  const std::vector<Screen> screens = {
      {"startPage", 2500, {"playbut", "snd_mc", "snd_mc1"}},
      {"selectPage", 3500, {"iconMc1", "logoBtn", "moreBtn", "snd_mc", "snd_mc1"}},
      {"level3", 1000, {"logoBtn", "moreBtn", "snd_mc", "snd_mc1"}},
      {"level2", 1000, {"logoBtn", "moreBtn", "snd_mc", "snd_mc1"}},
      {"level1", 1000, {"logoBtn", "moreBtn", "snd_mc", "snd_mc1"}},
      {"finalPage", 2500, {"printBut", "saveBut", "replayBut", "snd_mc", "snd_mc1"}},
  };
  for (const Screen& s : screens) {
    show(s.label, s.settleMs);
    for (const char* name : s.controls) {
      SCOPED_TRACE(std::string(s.label) + " " + name);
      rt::DisplayObject& control = driver->find(name);
      const rt::Rect b = control.bounds();
      // bounds() is in screen pixels, so it is converted to design pixels before the comparison
      // with 48; the edge checks below stay in screen pixels.
      EXPECT_GE(b.width() * designPerScreenX(), 48);
      EXPECT_GE(b.height() * designPerScreenY(), 48);
      EXPECT_GE(b.x0, 0);
      EXPECT_LE(b.x1, driver->stage().width());
      EXPECT_GE(b.y0, kCoveredTop);
      EXPECT_LE(b.y1, driver->stage().height());
      const rt::Point c = b.centre();
      // A quarter of the size is halfway from the centre to an edge, so the five points form a
      // cross well inside the control. One covered by another object fails here even if its centre
      // is free.
      const double dx = b.width() * 0.25, dy = b.height() * 0.25;
      for (rt::Point p : {c, rt::Point{c.x - dx, c.y}, rt::Point{c.x + dx, c.y}, rt::Point{c.x, c.y - dy}, rt::Point{c.x, c.y + dy}}) {
        EXPECT_TRUE(within(pressTarget(p), control)) << "a press at " << p.x << "," << p.y << " lands on "
                                                     << pressTarget(p).name();
      }
    }
  }
}

// ---- portal links ----

TEST_F(CatHouseScreens, TheControlsAtTheTopStandOnThePlainWallOfTheHallwayAndThePartyRoom) {
  const std::vector<std::string> toggles = {"snd_mc", "snd_mc1"}, all = {"snd_mc", "snd_mc1", "logoBtn", "moreBtn"};
  for (const char* screen : {"selectPage", "finalPage"}) {
    SCOPED_TRACE(screen);
    show(screen, 2000);
    // The pointer is put in mid-screen, away from the controls at the top.
    driver->pointer(headless::PointerAction::Move, rt::Point{400, 300});
    // The portal links stand in the hallway and the rooms, not on the final page.
    for (const std::string& control : std::string(screen) == "finalPage" ? toggles : all) {
      // The control is named in the second argument so that its own drawing isn't counted;
      // anything else over the wall makes the share more than 0.
      EXPECT_EQ(shareOverBackdrop(driver->find(control).bounds(), {control}), 0) << control << " stands on more than the wall";
    }
  }
}

TEST_F(CatHouseScreens, TheFinalPagesPartyIsWholeAtTheScreensRightEdge) {
  show("finalPage", 2000);
  // A strip down the right edge of the wall, from under the launcher's strip to the skirting.
  const rt::Rect edge{796, kCoveredTop, 800, game().localToGlobal({0, 460}).y};
  EXPECT_EQ(shareOverBackdrop(edge, {}), 0) << "a piece of the party is cut at the right edge";
}

TEST_F(CatHouseScreens, PortalLinksOpenThePortalFromTheHallwayAndEveryRoom) {
  struct Link {
    const char* name;
    const char* content;
  };
  // Counts the links opened over all screens, since urls() keeps growing. Each press must add
  // exactly one, which makes eight by the end.
  size_t opened = 0;
  for (const char* screen : {"selectPage", "level3", "level2", "level1"}) {
    show(screen, 1000);
    for (const Link& link : {Link{"logoBtn", "utm_content=ingame|logo"}, Link{"moreBtn", "utm_content=ingame|more"}}) {
      SCOPED_TRACE(std::string(screen) + " " + link.name);
      EXPECT_TRUE(clip(link.name).buttonMode());
      driver->click(link.name);
      // This has to stop the test on failure, because back() on an empty list is undefined.
      ASSERT_EQ(driver->urls().size(), ++opened);
      const std::string& url = driver->urls().back();
      EXPECT_NE(url.find(link.content), std::string::npos) << url;
      EXPECT_NE(url.find("utm_campaign=quillamore"), std::string::npos) << url;
      EXPECT_EQ(label(), screen);
    }
  }
}

// ---- final page ----

TEST_F(CatHouseScreens, ThePictureIsAFinishedSceneFillingTheSavedSize) {
  show("finalPage");
  rt::Clip& picture = clip("bgMc");
  // Own coordinates leave out the scale the picture is shown at, so this is the size that gets
  // saved.
  const rt::Rect own = picture.localBounds();
  EXPECT_NEAR(own.x0, 0, 1);
  EXPECT_NEAR(own.y0, 0, 1);
  EXPECT_NEAR(own.width(), 800, 1);
  EXPECT_NEAR(own.height(), 480, 1);
  auto drawn = driver->services().drawToBitmap(picture, 800, 480, kWhite);
  ASSERT_TRUE(drawn.has_value());
  // The picture is drawn over white, so gaps stay white. Fewer than 19,200 of its 384,000 pixels
  // may be.
  EXPECT_LT(whiteShare(*drawn), 0.05);
  // Shown scaled down, so that the buttons fit beside it.
  EXPECT_LT(picture.bounds().x1, clip("printBut").bounds().x0);
}

TEST_F(CatHouseScreens, SaveOffersTheWholePictureAsAJpegUnderTheGamesTitle) {
  show("finalPage");
  // The answer to the save dialog is set before the press that opens it.
  run("answer save accept");
  driver->click("saveBut");
  const auto& saves = driver->services().saves();
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0].proposedName, "Quillamore.jpg");
  // The file is read only after it is known to have been written, and the error is shown if it
  // wasn't.
  ASSERT_FALSE(saves[0].written.empty()) << saves[0].error;
  const media::test::DecodedJpeg saved = media::test::decodeJpeg(media::test::fileBytes(saves[0].written));
  EXPECT_EQ(saved.width, 800);
  EXPECT_EQ(saved.height, 480);
  EXPECT_EQ(label(), "finalPage");
}

TEST_F(CatHouseScreens, PrintSendsThePictureAndGivesItBackItsSize) {
  struct Case {
    double pageWidth, pageHeight;
    int pages;
  };
  show("finalPage");
  rt::Clip& picture = clip("bgMc");
  // The scale is noted before any printing, so each round is compared with the scale first shown
  // and not with what the last print left behind.
  const double scale = picture.scaleX();
  // A page narrower than the shown picture prints it at page width; 800 x 480 at 200 wide is
  // 120 high, two pages of 60.
  for (const Case& c : {Case{595.28, 841.89, 1}, Case{400, 300, 1}, Case{200, 60, 2}}) {
    SCOPED_TRACE(c.pageWidth);
    // The page size is set anew for each press. On a 400 x 300 page the picture is at most 400
    // wide and therefore at most 240 high, which fits on one page.
    run("answer print go " + std::to_string(c.pageWidth) + " " + std::to_string(c.pageHeight));
    driver->click("printBut");
    // Jobs pile up over the rounds, so the last one belongs to this press.
    const headless::PrintRecord& job = driver->services().printJobs().back();
    EXPECT_TRUE(job.sent);
    EXPECT_EQ(job.pages, c.pages);
    EXPECT_FALSE(job.written.empty()) << job.error;
    EXPECT_DOUBLE_EQ(picture.scaleX(), scale);
    EXPECT_DOUBLE_EQ(picture.scaleY(), scale);
  }
}

TEST_F(CatHouseScreens, ReplayStartsOverWithTogglesOffAndOnlyTheFirstLevelOffered) {
  // The flags stand as if two levels were done. If replay left them set, the hallway would show
  // the icons as 3, 3, 2 instead of the 2, 1, 1 expected below.
  root().selectNo1 = 1;
  root().selectNo2 = 1;
  show("finalPage");
  driver->click("replayBut");
  EXPECT_EQ(label(), "startPage");
  EXPECT_EQ(frameOf("snd_mc"), 2);
  EXPECT_EQ(frameOf("snd_mc1"), 2);
  EXPECT_FALSE(clip("playbut").visible()) << "hidden until the intro shows it again";
  // Long enough for the intro to bring the play button back; it can't be pressed before that.
  driver->wait(2500);
  driver->click("playbut");
  // Gives the heroine time to reach the first icon, because it becomes playable through her walk
  // and not on entering the hallway.
  driver->wait(4000);
  EXPECT_EQ(label(), "selectPage");
  EXPECT_EQ(frameOf("iconMc1"), 2);
  EXPECT_EQ(frameOf("iconMc2"), 1);
  EXPECT_EQ(frameOf("iconMc3"), 1);
}

}  // namespace
}  // namespace games::testing
