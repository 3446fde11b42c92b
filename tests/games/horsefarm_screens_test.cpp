// The horse-farm game's shared screens as a child meets them: the start page, the sound menu,
// the select page, the screen wipe, the star burst and the final page, played through the real
// app, its built module and pointer input on the virtual clock. What is checked is what the art
// must hold for the screens to work: names, places, frames, and states that can be told apart.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "games/horsefarm/horsefarm.h"
#include "platform/headless/render.h"
#include "tests/games/game_fixture.h"
#include "tests/media/picture_files.h"

namespace {

using games::testing::GameTest;
using headless::SoundEvent;

// Where the module is seen: below the launcher's banner and its strip of pennants.
const rt::Rect kSeen{0, 101, 800, 600};
// The least width and height, in stage units, that expectPressable accepts for a control.
constexpr double kMinTarget = 48;

// Touching edges count as inside, so a piece that ends exactly at the edge of kSeen passes.
bool inside(const rt::Rect& inner, const rt::Rect& outer) {
  return inner.x0 >= outer.x0 && inner.y0 >= outer.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
}

// The share of the pixels of `area` that clearly differ between two pictures of the screen.
double differingShare(const rt::Image& a, const rt::Image& b, const rt::Rect& area) {
  // Each picture is indexed by its own width at the same x and y, so the two must show the stage
  // at one scale and `area` must lie within both. Fractions are cut off, and the right and bottom
  // edges are left out.
  int differing = 0, all = 0;
  for (int y = static_cast<int>(area.y0); y < static_cast<int>(area.y1); ++y) {
    for (int x = static_cast<int>(area.x0); x < static_cast<int>(area.x1); ++x) {
      const uint32_t p = a.pixels[y * a.width + x], q = b.pixels[y * b.width + x];
      bool differs = false;
      // Only the three colour bytes are compared, not the top one. One channel more than 24 apart
      // is enough: 100 against 124 still counts as the same, 100 against 125 as different.
      for (int shift = 0; shift < 24; shift += 8) {
        const int d = static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF);
        differs = differs || d > 24 || d < -24;
      }
      differing += differs;
      ++all;
    }
  }
  // An area without pixels gives 0, which fails a "looks different" check but passes a "looks the
  // same" one.
  return all == 0 ? 0 : static_cast<double>(differing) / all;
}

// All three colour bytes must reach 235; the top byte is ignored.
bool nearlyWhite(uint32_t pixel) {
  for (int shift = 0; shift < 24; shift += 8) {
    if (((pixel >> shift) & 0xFF) < 235) return false;
  }
  return true;
}

// Returns the events themselves rather than a count, so that a test can go on to check the channel
// and the volume of a play.
std::vector<SoundEvent> playsOf(const std::vector<SoundEvent>& events, const std::string& sound) {
  std::vector<SoundEvent> plays;
  for (const SoundEvent& e : events) {
    if (e.kind == SoundEvent::Kind::Play && e.sound == sound) plays.push_back(e);
  }
  return plays;
}

class HorseFarmScreens : public GameTest {
 protected:
  void SetUp() override { open(games::testing::kHorseFarmIcon); }

  horsefarm::HorseFarmRoot& farm() { return gameAs<horsefarm::HorseFarmRoot>(); }
  rt::DisplayObject& named(const std::string& name) { return driver->find(name); }
  // A wrong kind of object marks the test as failed but does not stop it: the caller goes on with
  // the null clip, since a function that returns a reference cannot use the ASSERT macros.
  rt::Clip& clipNamed(const std::string& name) {
    rt::Clip* clip = named(name).asClip();
    if (clip == nullptr) ADD_FAILURE() << name << " is not a clip";
    return clip ? *clip : rt::Clip::null();
  }
  int frameOf(const std::string& name) { return clipNamed(name).currentFrame(); }
  rt::Rect boundsOf(const std::string& name) { return named(name).bounds(); }
  rt::Image screen() { return headless::render::drawStage(driver->stage()).value(); }
  // The pointer goes somewhere harmless, so that no control stays grown under it.
  void pointerAway() { driver->pointer(headless::PointerAction::Move, rt::Point{400, 90}); }

  // A control a child can see whole and hit with a finger.
  void expectPressable(const std::string& name) {
    // These are EXPECTs, so one run reports every way in which a control falls short. Nothing is
    // pressed here; only the visible flag, the place and the size are looked at.
    const rt::Rect b = boundsOf(name);
    EXPECT_TRUE(named(name).visible()) << name;
    EXPECT_TRUE(inside(b, kSeen)) << name << " reaches outside the seen screen";
    EXPECT_GE(b.width(), kMinTarget) << name;
    EXPECT_GE(b.height(), kMinTarget) << name;
  }

  // From the start page, with this progress, to the select page as a child gets there.
  void toSelectPage(int selectNo1, int selectNo2) {
    // The progress is written before the page is entered, so that the icons come up in the
    // matching frames. The second of waiting lets the wipe, which takes half a second, run out. A
    // failed ASSERT here leaves only this helper, and the calling test carries on.
    farm().selectNo1 = selectNo1;
    farm().selectNo2 = selectNo2;
    driver->click("playBut");
    driver->wait(1000);
    ASSERT_EQ(label(), "selectPage");
  }
  // Needs the menu shut: while it is open, setmenu01 is hidden.
  void openSoundMenu() {
    driver->click("setmenu01");
    ASSERT_TRUE(named("menubar").visible());
  }
};

// ---- start page ----

TEST_F(HorseFarmScreens, StartPageShowsEmblemPlayButtonAndFiguresWithTheSoundOff) {
  for (const char* piece : {"title", "modelMc", "modelMc1", "giftBox"}) {
    EXPECT_TRUE(named(piece).visible()) << piece;
    EXPECT_TRUE(inside(boundsOf(piece), kSeen)) << piece << " reaches outside the seen screen";
  }
  expectPressable("playBut");
  expectPressable("setmenu01");
  EXPECT_FALSE(named("menubar").visible());
  // Frame 2 of a toggle means off and frame 1 means on.
  EXPECT_EQ(frameOf("snd_mc"), 2);
  EXPECT_EQ(frameOf("snd_mc1"), 2);
  EXPECT_EQ(frameOf("giftBox"), 1);
  for (const SoundEvent& e : sounds()) EXPECT_NE(e.kind, SoundEvent::Kind::Play) << e.sound;
}

TEST_F(HorseFarmScreens, TheStartPagesFiguresStandClearOfTheEmblemAndThePlayButton) {
  for (const char* figure : {"modelMc", "modelMc1"}) {
    for (const char* other : {"title", "playBut"}) {
      EXPECT_FALSE(boundsOf(figure).overlaps(boundsOf(other))) << figure << " overlaps " << other;
    }
  }
}

TEST_F(HorseFarmScreens, ReplayedStartPageFliesTheFiguresInAfresh) {
  // The resting places are noted before leaving the page; both the flight and the landing below
  // are measured against them.
  const rt::Rect horse = boundsOf("modelMc"), foal = boundsOf("modelMc1"), play = boundsOf("playBut");
  run("goto finalPage");
  driver->wait(1500);
  driver->click("replayBut");
  ASSERT_EQ(label(), "startPage");
  // Checked before the clock moves on: on re-entry the four pieces are hidden until the intro
  // starts.
  for (const char* piece : {"title", "playBut", "modelMc", "modelMc1"}) EXPECT_FALSE(named(piece).visible()) << piece;

  driver->wait(300);  // the intro started 200 ms after entry and is on its way
  // At 300 ms the intro has run for about 100 ms, so each piece must still be short of its resting
  // place; a longer wait could let it arrive and fail these strict comparisons.
  EXPECT_LT(boundsOf("modelMc").x1, horse.x1) << "the horse comes in from the left";
  EXPECT_GT(boundsOf("modelMc1").x0, foal.x0) << "the foal comes in from the right";
  EXPECT_GT(boundsOf("playBut").y0, play.y0) << "the play button comes up from below";

  driver->wait(1500);
  // The landing must be exact, so that replaying does not shift the figures a little each time.
  EXPECT_DOUBLE_EQ(boundsOf("modelMc").x0, horse.x0);
  EXPECT_DOUBLE_EQ(boundsOf("modelMc1").x0, foal.x0);
  EXPECT_EQ(frameOf("snd_mc"), 2);
  EXPECT_EQ(frameOf("snd_mc1"), 2);
}

TEST_F(HorseFarmScreens, GiftPopsOnceAndRestsShut) {
  rt::Clip& gift = clipNamed("giftBox");
  // Looked up anew at each call, so the value follows the lid from frame to frame. A smaller y is
  // higher on the screen.
  auto lidY = [&gift] { return gift.childAt(gift.numChildren() - 1).y(); };  // the lid is on top
  const double shut = lidY();
  gift.gotoAndPlay(2);  // nothing on the start page plays it: it is decoration
  driver->frames(5);
  EXPECT_LT(lidY(), shut - 30) << "the lid pops up";
  // With the 5 frames before, 25 have passed by now: the clip must have run through, gone back to
  // frame 1 and stopped there, not started a second round.
  driver->frames(20);
  EXPECT_EQ(gift.currentFrame(), 1);
  EXPECT_FALSE(gift.isPlaying());
  EXPECT_DOUBLE_EQ(lidY(), shut);
}

// ---- the sound menu ----

TEST_F(HorseFarmScreens, SoundMenuOpensBelowItsButtonAndCloses) {
  // Measured while the button still shows, since opening the menu hides it. The controls may begin
  // up to 10 units above its top edge.
  const rt::Rect button = boundsOf("setmenu01");
  openSoundMenu();
  EXPECT_FALSE(named("setmenu01").visible());
  for (const char* control : {"closeBtn", "snd_mc", "snd_mc1"}) {
    expectPressable(control);
    EXPECT_GE(boundsOf(control).y0, button.y0 - 10) << control << " stands below the menu button";
  }
  EXPECT_LT(boundsOf("snd_mc").y1, boundsOf("snd_mc1").y0) << "the toggles stand one under the other";

  driver->click("closeBtn");
  EXPECT_FALSE(named("menubar").visible());
  EXPECT_TRUE(named("setmenu01").visible());
}

TEST_F(HorseFarmScreens, PressingAToggleSwitchesItAndShowsWhichWay) {
  struct Case {
    const char* hit;
    const char* toggle;
  };
  // The part that takes the press and the clip that shows the state have different names: the
  // click goes to `hit`, the frame is read from `toggle`.
  for (const Case& c : {Case{"snd1_mc", "snd_mc"}, Case{"snd1_mc1", "snd_mc1"}}) {
    SCOPED_TRACE(c.toggle);
    // The first case leaves the menu open, so only the first round has to open it.
    if (!named("menubar").visible()) openSoundMenu();
    pointerAway();
    const rt::Rect area = boundsOf(c.toggle);
    // The sound is off when the game opens, so this first picture shows the off state. It is
    // compared with the picture after one press and with the one after two.
    const rt::Image off = screen();

    driver->click(c.hit);
    EXPECT_EQ(frameOf(c.toggle), 1);
    pointerAway();
    const rt::Image on = screen();
    EXPECT_GT(differingShare(off, on, area), 0.2) << "on and off look alike";

    driver->click(c.hit);
    EXPECT_EQ(frameOf(c.toggle), 2);
    pointerAway();
    EXPECT_LT(differingShare(off, screen(), area), 0.01) << "off looks different the second time";
  }
}

TEST_F(HorseFarmScreens, MusicToggleOnTheStartPagePlaysAndStopsTheMenuTune) {
  openSoundMenu();
  // Takes out the events gathered so far, so that the next call returns only what the press
  // caused.
  sounds();
  driver->click("snd1_mc");
  const std::vector<SoundEvent> started = playsOf(sounds(), "bg1");
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].field, "bgChannel");
  EXPECT_DOUBLE_EQ(started[0].volume, 0.6);

  driver->click("snd1_mc");
  bool stopped = false;
  // The stop is recognised by its channel, the one the tune was started on above.
  for (const SoundEvent& e : sounds()) stopped = stopped || (e.kind == SoundEvent::Kind::Stop && e.field == "bgChannel");
  EXPECT_TRUE(stopped);
}

TEST_F(HorseFarmScreens, SoundMenuOpenedOnTheSelectPageStaysOpenIntoTheLevel) {
  toSelectPage(0, 0);
  openSoundMenu();
  driver->click("snd1_mc");  // music off
  driver->click("iconMc1");
  ASSERT_EQ(label(), "level1");
  driver->wait(600);
  EXPECT_TRUE(named("menubar").visible());
  EXPECT_FALSE(named("setmenu01").visible());
  // The music switched off on the select page must stay off when the level opens, while the
  // effects, which were not pressed, show as on.
  EXPECT_EQ(frameOf("snd_mc"), 2);
  EXPECT_EQ(frameOf("snd_mc1"), 1);
}

// ---- select page ----

struct Progress {
  // Progress is held for the first two levels. Each one done opens the next icon, so 1, 1 makes
  // the third playable.
  int selectNo1, selectNo2;
  std::array<int, 3> frames;  // of iconMc1..3: 1 locked, 2 playable, 3 done
  const char* press;          // a pressable icon, and the level it opens
  const char* level;
};

class HorseFarmSelect : public HorseFarmScreens, public ::testing::WithParamInterface<Progress> {};

TEST_P(HorseFarmSelect, LevelIconsShowTheProgressAndOpenTheirLevels) {
  const Progress& p = GetParam();
  toSelectPage(p.selectNo1, p.selectNo2);
  for (int i = 0; i < 3; ++i) {
    const std::string icon = "iconMc" + std::to_string(i + 1);
    EXPECT_EQ(frameOf(icon), p.frames[i]) << icon;
    EXPECT_EQ(named(icon).buttonMode(), p.frames[i] != 1) << icon << ": only a locked icon keeps the arrow";
    expectPressable(icon);
  }
  // Runs only where the third icon is locked; a playable one would leave the page before `press`
  // could be tried.
  if (p.frames[2] == 1) {
    driver->click("iconMc3");
    EXPECT_EQ(label(), "selectPage") << "a locked icon does nothing";
  }
  driver->click(p.press);
  EXPECT_EQ(label(), p.level);
}

INSTANTIATE_TEST_SUITE_P(Progress, HorseFarmSelect,
                         ::testing::Values(Progress{0, 0, {2, 1, 1}, "iconMc1", "level1"},
                                           // a done level can be played again
                                           Progress{1, 0, {3, 2, 1}, "iconMc1", "level1"},
                                           Progress{1, 1, {3, 3, 2}, "iconMc3", "level3"}));

// Whether a point of a level icon's own coordinates lies in its card's window: 138 x 118 about
// the icon's centre, with corners of radius 18 (icon-card.svg).
bool inCardWindow(double x, double y) {
  // dx and dy tell how far a point lies beyond the straight part of the sides, which ends at 51
  // across and 41 down. If either is 0 or less, no corner is involved. At 60, 50 both are 9, and
  // 81 + 81 = 162 is within 18 squared, 324: inside. At 65, 55 both are 14, and 392 is more:
  // outside, though within the 138 x 118 box.
  constexpr double kHalfW = 69, kHalfH = 59, kCorner = 18;
  const double dx = std::abs(x) - (kHalfW - kCorner), dy = std::abs(y) - (kHalfH - kCorner);
  if (std::abs(x) > kHalfW || std::abs(y) > kHalfH) return false;
  return dx <= 0 || dy <= 0 || dx * dx + dy * dy <= kCorner * kCorner;
}

TEST_F(HorseFarmScreens, EachLevelIconsToolStaysInsideItsCard) {
  // With both levels done no icon is locked, so each is checked in a state in which it can be
  // pressed.
  toSelectPage(1, 1);
  for (const char* name : {"iconMc1", "iconMc2", "iconMc3"}) {
    SCOPED_TRACE(name);
    const rt::Clip& icon = clipNamed(name);
    const rt::DisplayObject* tool = nullptr;
    // The tool is known by the ending of its symbol's name, not by its position among the icon's
    // children.
    for (int i = 0; i < icon.numChildren(); ++i) {
      if (icon.childAt(i).symbolName().ends_with("Tool")) tool = &icon.childAt(i);
    }
    ASSERT_NE(tool, nullptr) << "the icon shows no tool";
    // The tool alone, drawn in the icon's coordinates from -100, -100.
    constexpr int kSize = 200;
    // The tool's own matrix applies first, then the shift by 100, 100, which puts the icon's
    // centre in the middle of the image. The loop below undoes that shift: pixel 100, 100 stands
    // for the point 0.5, 0.5 of the icon.
    const rt::Matrix toImage = rt::Matrix{1, 0, 0, 1, kSize / 2.0, kSize / 2.0} * tool->matrix();
    const std::optional<rt::Image> drawn = headless::render::drawObject(*tool, toImage, kSize, kSize, 0);
    ASSERT_TRUE(drawn.has_value());
    int outside = 0;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        // The ground is transparent, so alpha alone tells where the tool is. The faintest edge
        // pixels, up to 16 of 255, are let pass.
        const bool drawnHere = (drawn->pixels[y * kSize + x] >> 24) > 16;
        outside += drawnHere && !inCardWindow(x + 0.5 - kSize / 2.0, y + 0.5 - kSize / 2.0);
      }
    }
    EXPECT_EQ(outside, 0) << "pixels of the tool lie beyond the card's window";
  }
}

TEST_F(HorseFarmScreens, LockedPlayableAndDoneIconsLookDifferent) {
  // Icon 2 in its three states: locked at first, playable after level 1, done after level 2.
  std::vector<rt::Image> looks;
  rt::Rect area;
  for (auto [selectNo1, selectNo2] : {std::pair{0, 0}, {1, 0}, {1, 1}}) {
    farm().selectNo1 = selectNo1;
    farm().selectNo2 = selectNo2;
    // The detour through level1 makes the select page be entered anew each time; from the second
    // round on the test already stands on it.
    run("goto level1");
    run("goto selectPage");
    driver->wait(1000);
    pointerAway();
    // The area is measured once, in the locked state, so that all three comparisons cover the same
    // pixels.
    if (looks.empty()) area = boundsOf("iconMc2");
    looks.push_back(screen());
  }
  EXPECT_GT(differingShare(looks[0], looks[1], area), 0.2) << "locked and playable look alike";
  // The limit is far lower than for the other two pairs: these states need only differ in a small
  // part of the icon.
  EXPECT_GT(differingShare(looks[1], looks[2], area), 0.02) << "playable and done look alike";
  EXPECT_GT(differingShare(looks[0], looks[2], area), 0.2) << "locked and done look alike";
}

// ---- screen wipe and star burst ----

TEST_F(HorseFarmScreens, WipeCoversTheScreenOpensFromTheMiddleAndClearsInHalfASecond) {
  const rt::Point middle{400, 330};
  driver->click("playBut");
  EXPECT_EQ(frameOf("maskanim"), 2);
  // The arguments are the other way round than elsewhere: here the seen screen must lie inside the
  // wipe.
  EXPECT_TRUE(inside(kSeen, boundsOf("maskanim"))) << "the wipe covers the whole screen";
  const rt::Image shut = screen();
  driver->frames(5);
  const rt::Image opening = screen();
  // 5 and 7 make 12 frames, half a second at 24 frames a second.
  driver->frames(7);
  EXPECT_EQ(frameOf("maskanim"), 1);
  EXPECT_TRUE(boundsOf("maskanim").empty()) << "the wipe's rest frame draws nothing";
  const rt::Image open = screen();
  const rt::Rect centre = rt::Rect::xywh(middle.x - 40, middle.y - 40, 80, 80);
  // The open screen serves as the measure for both: the shut wipe must differ from it in more than
  // half of the middle, while after 5 frames the middle must already look as it will at the end.
  EXPECT_GT(differingShare(shut, open, centre), 0.5) << "the shut wipe hides the middle";
  EXPECT_LT(differingShare(opening, open, centre), 0.05) << "the middle is clear early";
}

TEST_F(HorseFarmScreens, StarBurstFliesOutFadesAndRestsOnTheFinalPage) {
  run("goto finalPage");
  rt::Clip& burst = clipNamed("starMc");
  EXPECT_EQ(burst.currentFrame(), 2);
  const double start = burst.bounds().width();
  driver->frames(10);
  EXPECT_GT(burst.bounds().width(), 3 * start) << "the stars fly out";
  driver->wait(2000);
  EXPECT_EQ(burst.currentFrame(), 30);
  EXPECT_FALSE(burst.isPlaying());
  // The burst rests on its last frame with its pieces still in place, so each must have faded out
  // completely to be unseen.
  for (int i = 0; i < burst.numChildren(); ++i) EXPECT_EQ(burst.childAt(i).alpha(), 0) << "piece " << i + 1 << " still shows";
}

// ---- final page ----

TEST_F(HorseFarmScreens, FinalPageShowsRosettePictureAndButtonsApart) {
  run("goto finalPage");
  driver->wait(2000);
  pointerAway();
  const char* buttons[] = {"printBut", "saveBut", "replayBut", "moreBut"};
  for (const char* b : buttons) expectPressable(b);
  // The moreBut tile is left out here: it has to be pressable, but its width and its distance from
  // the picture are not checked.
  for (const char* b : {"printBut", "saveBut", "replayBut"}) {
    EXPECT_NEAR(boundsOf(b).width(), 90, 10) << b;
    EXPECT_FALSE(boundsOf(b).overlaps(boundsOf("bgSc"))) << b << " covers the picture";
    EXPECT_FALSE(boundsOf(b).overlaps(boundsOf("finaltext3"))) << b << " covers the rosette";
  }
  EXPECT_FALSE(boundsOf("finaltext3").overlaps(boundsOf("bgSc")));
  EXPECT_TRUE(inside(boundsOf("bgSc"), kSeen));
  EXPECT_TRUE(inside(boundsOf("finaltext3"), kSeen));
  // At this scale the picture, 800 wide, shows 440 wide.
  EXPECT_NEAR(clipNamed("bgSc").scaleX(), 0.55, 0.01);
}

TEST_F(HorseFarmScreens, PrintFitsThePictureToThePageAndGivesItBack) {
  struct Case {
    double pageWidth, pageHeight;
    int pages;
  };
  // The picture shows 440 x 225.6: it fits an A4 page; a 200 x 100 page narrows it to
  // 200 x 120, two pages high.
  run("goto finalPage");
  driver->wait(1500);
  rt::Clip& picture = clipNamed("bgSc");
  for (const Case& c : {Case{595.28, 841.89, 1}, Case{200, 100, 2}}) {
    SCOPED_TRACE(c.pageWidth);
    // Read before the click, because printing may narrow the picture to the page; afterwards both
    // scales must be back exactly.
    const double scaleX = picture.scaleX(), scaleY = picture.scaleY();
    // The dialog's answer has to be laid ready before the click that asks for it.
    driver->answerPrint({true, c.pageWidth, c.pageHeight});
    driver->click("printBut");
    ASSERT_FALSE(driver->services().printJobs().empty());
    // The records pile up over the two cases, so the last one belongs to this click.
    const headless::PrintRecord& job = driver->services().printJobs().back();
    EXPECT_TRUE(job.sent);
    EXPECT_EQ(job.pages, c.pages);
    EXPECT_DOUBLE_EQ(picture.scaleX(), scaleX);
    EXPECT_DOUBLE_EQ(picture.scaleY(), scaleY);
  }
}

TEST_F(HorseFarmScreens, SaveOffersTheWholeFinishedPicture) {
  run("goto finalPage");
  driver->wait(1500);
  driver->answerSave({headless::SaveAnswer::Kind::Accept, {}});
  driver->click("saveBut");
  ASSERT_EQ(driver->services().saves().size(), 1u);
  const headless::SaveRecord& saved = driver->services().saves()[0];
  EXPECT_EQ(saved.proposedName, "Tolvenmark.jpg");
  ASSERT_FALSE(saved.written.empty()) << saved.error;
  const media::test::DecodedJpeg jpeg = media::test::decodeJpeg(media::test::fileBytes(saved.written));
  EXPECT_EQ(jpeg.width, 800);
  EXPECT_EQ(jpeg.height, 480);

  // The picture is a finished scene to its very edges: nothing of the white ground shows.
  const std::optional<rt::Image> picture = driver->services().drawToBitmap(clipNamed("bgSc"), 800, 480, 0xFFFFFFFF);
  ASSERT_TRUE(picture.has_value());
  // The four corners and the middle of each side; 799 and 479 are the last column and row. A spot
  // the scene leaves open would show the white ground it is drawn on.
  for (auto [x, y] : {std::pair{0, 0}, {799, 0}, {0, 479}, {799, 479}, {400, 0}, {400, 479}, {0, 240}, {799, 240}}) {
    EXPECT_FALSE(nearlyWhite(picture->pixels[y * picture->width + x])) << "white at " << x << ", " << y;
  }
}

TEST_F(HorseFarmScreens, ReplayStartsOverWithOnlyTheFirstLevelOpen) {
  // Both levels are marked as done first; otherwise the icons would show 2, 1, 1 even if replay
  // reset nothing.
  farm().selectNo1 = farm().selectNo2 = 1;
  run("goto finalPage");
  driver->wait(1500);
  driver->click("replayBut");
  ASSERT_EQ(label(), "startPage");
  // The play button is hidden when the page is entered again, so the intro has to finish before it
  // can be clicked.
  driver->wait(2000);
  driver->click("playBut");
  driver->wait(1000);
  EXPECT_EQ(frameOf("iconMc1"), 2);
  EXPECT_EQ(frameOf("iconMc2"), 1);
  EXPECT_EQ(frameOf("iconMc3"), 1);
}

TEST_F(HorseFarmScreens, MoreGamesTileOpensThePortalOnEveryClick) {
  run("goto finalPage");
  driver->wait(1500);
  // Two clicks must give two addresses: the tile stays usable after its first use.
  driver->click("moreBut");
  driver->click("moreBut");
  ASSERT_EQ(driver->urls().size(), 2u);
  // Only the fixed parts of the address are compared; what follows utm_medium and utm_source is
  // left open.
  for (const std::string& url : driver->urls()) {
    EXPECT_NE(url.find("?utm_content=endscreen|more&utm_medium="), std::string::npos) << url;
    EXPECT_NE(url.find("&utm_campaign=tolvenmark&utm_source="), std::string::npos) << url;
  }
  EXPECT_EQ(label(), "finalPage");
}

}  // namespace
