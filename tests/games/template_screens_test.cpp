// The shared screens in all three games, case by case from a table: the music and effects
// toggles, the hover grow, the final page's buttons, the picture's proportions in the saved and
// printed files, presses under the screen wipe, and screenshots of every start and select page
// for the test output.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/headless/render.h"
#include "playnook/settings.h"
#include "tests/games/game_fixture.h"
#include "tests/media/picture_files.h"

namespace games::testing {
namespace {

// One row of expectations per game. The tests read it through GetParam(), so a difference between
// the games belongs in this table and not in a branch of a test. The two volumes are kept apart
// because they can differ: the dog house plays at 0.5 from the toggle but at 0.4 when the select
// page starts the tune.
struct Game {
  GamePages pages;
  bool soundMenu;
  double startVolume;   // the music toggle switching the tune on
  double selectVolume;  // the select page's music player
  // Channel field names in alphabetical order: the test sorts the stops it saw and compares the
  // whole list, so an unsorted or repeated name here fails. Whether "btnsoundChannel" is listed
  // also decides what the one-shot test expects.
  std::vector<std::string> effectsOffStops;
};

const std::vector<Game> kGames = {
    {kCatHousePages, false, 0.4, 0.4, {"dryersoundChannel", "timesoundChannel", "watersoundChannel"}},
    {kDogHousePages, false, 0.5, 0.4, {"btnsoundChannel", "teasoundChannel", "timesoundChannel"}},
    {kHorseFarmPages, true, 0.6, 0.6,
     {"btnsoundChannel", "dryersoundChannel", "showersoundChannel", "teasoundChannel", "timesoundChannel", "watersoundChannel"}},
};

// googletest finds this overload by argument lookup and prints the game's name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const Game& g, std::ostream* os) { *os << g.pages.name; }

class EveryGame : public GameTest, public ::testing::WithParamInterface<Game> {
 protected:
  void SetUp() override { open(GetParam().pages.icon); }
  // The horse-farm toggles sit in the sound menu: open it first.
  void reachToggles() {
    // The visibility check lets press() run several times in one test: once the menu is open,
    // setmenu01 is not clicked again.
    if (GetParam().soundMenu && !game().menubar().visible()) run("click setmenu01");
  }
  void press(const char* name) {
    reachToggles();
    run(std::string("click ") + name);
  }
  void toSelectPage() {
    run(std::string("click ") + GetParam().pages.playButton);
    driver->wait(1000);
  }
  // Reading the driver's sounds also empties its record, so this returns the music events since
  // the previous read and drops the effects of the same batch. A test that needs both must read
  // driver->sounds() itself.
  std::vector<headless::SoundEvent> musicEvents() {
    std::vector<headless::SoundEvent> out;
    for (const auto& e : driver->sounds()) {
      if (e.field == "bgChannel") out.push_back(e);
    }
    return out;
  }
};

TEST_P(EveryGame, TheStartPagesMusicToggleStartsTheMenuTuneAtTheGamesVolume) {
  // A toggle rests on frame 1 when on and on frame 2 when off, so both start switched off here.
  EXPECT_EQ(game().musicToggle().currentFrame(), 2);
  EXPECT_EQ(game().effectsToggle().currentFrame(), 2);
  driver->sounds();
  press("snd1_mc");
  const auto music = musicEvents();
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0].sound, "bg1");
  EXPECT_EQ(music[0].loops, 1000);
  EXPECT_DOUBLE_EQ(music[0].volume, GetParam().startVolume);
  press("snd1_mc");  // and off again
  const auto off = musicEvents();
  ASSERT_EQ(off.size(), 1u);
  EXPECT_EQ(off[0].kind, headless::SoundEvent::Kind::Stop);
}

TEST_P(EveryGame, TheSelectPageSwitchesBothTogglesOnAndRestartsTheMenuTune) {
  // Starts the tune first, so that the select page has something running to stop. Its sounds are
  // then discarded, and the two events checked below come from the page change alone.
  press("snd1_mc");
  driver->sounds();
  toSelectPage();
  EXPECT_EQ(game().musicToggle().currentFrame(), 1);
  EXPECT_EQ(game().effectsToggle().currentFrame(), 1);
  const auto music = musicEvents();
  ASSERT_EQ(music.size(), 2u);  // the running tune stops and starts again from its beginning
  EXPECT_EQ(music[0].kind, headless::SoundEvent::Kind::Stop);
  EXPECT_EQ(music[1].sound, "bg1");
  EXPECT_DOUBLE_EQ(music[1].volume, GetParam().selectVolume);
}

TEST_P(EveryGame, MusicSwitchedOffStaysOffThroughALevelAndSwitchedOnThereItPlaysTheLevelTune) {
  toSelectPage();
  press("snd1_mc");  // off on the select page
  driver->sounds();
  run("goto level2");
  driver->wait(600);
  // Only a Play is forbidden here; a Stop on the way into the level would be harmless.
  for (const auto& e : musicEvents()) EXPECT_NE(e.kind, headless::SoundEvent::Kind::Play);
  press("snd1_mc");
  const auto music = musicEvents();
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0].sound, "bg2");
  // Inside a level the toggle uses the start page's volume, not the select page's: 0.5 rather than
  // 0.4 in the dog house.
  EXPECT_DOUBLE_EQ(music[0].volume, GetParam().startVolume);
}

TEST_P(EveryGame, EffectsOffStopsTheGamesOwnChannels) {
  toSelectPage();
  // The menu is opened before the channels are filled, so press() below needs no extra click
  // between the filling and the toggle.
  reachToggles();
  // Something sounds in every channel field, whether or not the game has a player for it.
  for (rt::Channel* c : {&game().btnsoundChannel, &game().dryersoundChannel, &game().watersoundChannel,
                         &game().timesoundChannel, &game().showersoundChannel, &game().teasoundChannel}) {
    // All six fields get a sound, so the comparison works both ways: a listed channel that plays
    // on fails, and so does an unlisted one that is stopped. In the cat house three of the six
    // must keep sounding. The high loop count keeps them running until the press.
    c->play(game().library()->sound("btn"), 1000);
  }
  driver->sounds();
  press("snd1_mc1");
  std::vector<std::string> stopped;
  for (const auto& e : driver->sounds()) {
    if (e.kind == headless::SoundEvent::Kind::Stop) stopped.push_back(e.field);
  }
  std::sort(stopped.begin(), stopped.end());
  EXPECT_EQ(stopped, GetParam().effectsOffStops);
  EXPECT_EQ(game().effectsToggle().currentFrame(), 2);
}

TEST_P(EveryGame, TwoOneShotsOverlapAndEffectsOffCutsOnlyTheNewerOneWhereItStopsEffects) {
  toSelectPage();
  reachToggles();
  run("move snd1_mc1");  // the roll-over sound comes now, not between the two below and the press
  game().magicsound();
  game().iconsound1();
  std::vector<headless::SoundEvent> events = driver->sounds();
  // Each call ends by recording its own Play, so the last two events belong to the two one-shots,
  // older first. They are told apart by playback id, because a field name alone could not say
  // which of two overlapping sounds was stopped.
  const rt::PlaybackId older = events[events.size() - 2].playback, newer = events.back().playback;
  press("snd1_mc1");
  events = driver->sounds();
  // Where btnsoundChannel is not among the stopped channels, as in the cat house, neither one-shot
  // may be cut; in the other two games only the newer one is.
  const bool cutsEffects = std::count(GetParam().effectsOffStops.begin(), GetParam().effectsOffStops.end(), "btnsoundChannel") > 0;
  auto stops = [&](rt::PlaybackId id) {
    return std::any_of(events.begin(), events.end(), [&](const auto& e) { return e.kind == headless::SoundEvent::Kind::Stop && e.playback == id; });
  };
  EXPECT_FALSE(stops(older));
  EXPECT_EQ(stops(newer), cutsEffects);
}

TEST_P(EveryGame, HoverGrowsTheMusicToggleByATenthTheEffectsToggleByATwentiethAndMouseOutShrinksThem) {
  reachToggles();
  struct Case {
    const char* toggle;
    double grow;
  };
  for (const Case& c : {Case{"snd_mc", 0.10}, Case{"snd_mc1", 0.05}}) {
    SCOPED_TRACE(c.toggle);
    rt::DisplayObject& toggle = driver->find(c.toggle);
    const double beforeX = toggle.scaleX(), beforeY = toggle.scaleY();
    // Takes the pointer off the controls first, so the next move is a real roll-over. The growth
    // is added to the scale, not multiplied: a toggle at 0.8 goes to 0.9, not to 0.88. The tiny
    // tolerance covers the rounding of adding and subtracting it again.
    run("move 400 300");
    run(std::string("move ") + c.toggle);
    EXPECT_NEAR(toggle.scaleX(), beforeX + c.grow, 1e-9);
    EXPECT_NEAR(toggle.scaleY(), beforeY + c.grow, 1e-9);
    run("move 400 300");
    EXPECT_NEAR(toggle.scaleX(), beforeX, 1e-9);
    EXPECT_NEAR(toggle.scaleY(), beforeY, 1e-9);
  }
}

TEST_P(EveryGame, FinalPageButtonsAreSilentWithEffectsOffAndCancelledDialogsChangeNothing) {
  toSelectPage();
  press("snd1_mc1");  // effects off
  if (GetParam().soundMenu) run("click closeBtn");
  run("goto finalPage");
  driver->wait(1500);
  rt::Clip& picture = game().pictureClip();
  const double scaleX = picture.scaleX(), scaleY = picture.scaleY();
  driver->sounds();
  // The answer has to be set before the press that opens the dialog.
  run("answer print cancel");
  run("click printBut");
  run("answer save cancel");
  run("click saveBut");
  for (const auto& e : driver->sounds()) EXPECT_NE(e.kind, headless::SoundEvent::Kind::Play) << e.sound;
  EXPECT_EQ(picture.scaleX(), scaleX);
  EXPECT_EQ(picture.scaleY(), scaleY);
  for (const auto& save : driver->services().saves()) EXPECT_TRUE(save.written.empty()) << save.written;
  for (const auto& job : driver->services().printJobs()) EXPECT_FALSE(job.started || job.sent);
  EXPECT_EQ(label(), "finalPage");
}

// ---- the picture keeps its proportions ----

constexpr uint32_t kCircleColour = 0xFFFF0000;
constexpr double kCircleDiameter = 100;  // in the picture's own coordinates
constexpr rt::Point kCircleCentre{400, 240};

// Maps a point from the space of `object` to the stage and from there into the space of `of`. The
// matrix of `of` must be invertible, so neither of its scales may be zero.
rt::Matrix toOwnCoordinates(const rt::DisplayObject& object, const rt::DisplayObject& of) {
  return of.globalMatrix().inverted() * object.globalMatrix();
}

// Draws a circle into the picture where the piece of art that covers most of it is drawn, through
// every transform between that piece and the picture clip, and hides all the rest of the art.
void leaveOnlyACircle(rt::Clip& picture) {
  std::vector<rt::DisplayObject*> pieces;
  collectDrawn(picture, pieces);
  // Also protects the dereference of max_element below, which has no element to point to in an
  // empty list. A fatal assertion leaves only this function, not the test that called it.
  ASSERT_FALSE(pieces.empty());
  const rt::Rect frame = rt::Rect::xywh(0, 0, 800, 480);
  const auto coveredArea = [&](const rt::DisplayObject* piece) {
    const rt::Rect r = piece->contentBounds(toOwnCoordinates(*piece, picture));
    const double w = std::min(r.x1, frame.x1) - std::max(r.x0, frame.x0);
    const double h = std::min(r.y1, frame.y1) - std::max(r.y0, frame.y0);
    // Both sides are checked before multiplying: a piece ending 100 left of the frame and 50 above
    // it gives -100 and -50, whose product of 5000 would look like a large overlap.
    return w > 0 && h > 0 ? w * h : 0;
  };
  rt::DisplayObject* largest = *std::max_element(pieces.begin(), pieces.end(), [&](auto* a, auto* b) {
    return coveredArea(a) < coveredArea(b);
  });
  for (rt::DisplayObject* piece : pieces) piece->setVisible(false);
  rt::Container& holder = *largest->parent();
  const rt::Matrix toPicture = toOwnCoordinates(holder, picture);
  // The root of the determinant is the holder's average scale. A holder at half size has
  // determinant 0.25 and scale 0.5, so d is 200 and the circle appears 100 wide in the picture. An
  // uneven stretch of 2 by 0.5 has determinant 1 and shows up as 200 x 50, which round() rejects.
  // The absolute value admits mirrored holders, whose determinant is negative.
  const double d = kCircleDiameter / std::sqrt(std::abs(toPicture.determinant()));
  rt::Graphic& circle = holder.addChild(rt::make<rt::Graphic>(std::make_shared<rt::ShapeArtwork>(
      rt::ShapeArtwork::Form::Ellipse, rt::Rect::xywh(-d / 2, -d / 2, d, d), kCircleColour)));
  const rt::Point at = toPicture.inverted().apply(kCircleCentre);
  circle.setPosition(at.x, at.y);
}

// The box of the clearly red pixels of a picture read back from a file.
template <class PixelAt>
rt::Rect redBox(int width, int height, PixelAt&& pixelAt) {
  rt::Rect box;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const media::test::Rgba p = pixelAt(x, y);
      // The limits leave room for JPEG colour loss but drop pale edge pixels: red half mixed with
      // white is about 255, 128, 128 and is not counted. Each hit adds a box one pixel wide, so
      // red in columns 350 to 449 measures 100.
      if (p.r > 200 && p.g < 90 && p.b < 90) box = box.united(rt::Rect::xywh(x, y, 1, 1));
    }
  }
  return box;
}

::testing::AssertionResult round(const rt::Rect& box) {
  // Without this check a picture with no red at all would pass, its box having equal sides of
  // zero.
  if (box.width() < 10) return ::testing::AssertionFailure() << "no circle";
  if (std::abs(box.width() - box.height()) <= 2) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the circle is " << box.width() << " x " << box.height();
}

TEST_P(EveryGame, ACircleInThePictureStaysRoundInTheSavedJpegAndOnPrintedPages) {
  run("goto finalPage");
  driver->wait(1500);
  leaveOnlyACircle(game().pictureClip());

  run("answer save accept");
  run("click saveBut");
  ASSERT_EQ(driver->services().saves().size(), 1u);
  const media::test::DecodedJpeg jpeg = media::test::decodeJpeg(media::test::fileBytes(driver->services().saves()[0].written));
  ASSERT_EQ(jpeg.width, 800);
  const rt::Rect saved = redBox(jpeg.width, jpeg.height, [&](int x, int y) { return jpeg.at(x, y); });
  EXPECT_TRUE(round(saved)) << "in the saved JPEG";
  // Roundness alone would accept a picture shrunk evenly in both directions, so the size is
  // checked as well. The printed pages get no such check, since a narrow page may need a smaller
  // picture.
  EXPECT_NEAR(saved.width(), kCircleDiameter, 2) << "the saved picture is not drawn at its own size";

  // An A4 page, and a page narrower than every game's picture.
  for (const char* page : {"595.28 841.89", "300 400"}) {
    SCOPED_TRACE(page);
    run(std::string("answer print go ") + page);
    run("click printBut");
    const headless::PrintRecord& job = driver->services().printJobs().back();
    ASSERT_FALSE(job.written.empty()) << job.error;
    const auto printed = media::test::pdfPage(job.written, 1);
    ASSERT_NE(printed, nullptr) << "cannot read " << job.written;
    EXPECT_TRUE(round(redBox(printed->width, printed->height, [&](int x, int y) { return media::test::pixel(*printed, x, y); })))
        << "on the printed page";
  }
}

TEST_P(EveryGame, PrintingCostsNoMoreThanThePictureNeeds) {
  run("goto finalPage");
  driver->wait(1500);
  rt::Clip& picture = game().pictureClip();
  // A reference to the driver's own list, so back() is the newest job after each press.
  const auto& jobs = driver->services().printJobs();
  // The largest page a PDF holds: the bitmap is only as large as the picture on it.
  run("answer print go 14400 14400");
  run("click printBut");
  ASSERT_EQ(jobs.back().bitmaps.size(), 1u);
  // Rounds up and allows one more pixel: a picture 640.3 wide may use a bitmap of up to 642.
  EXPECT_LE(jobs.back().bitmaps[0][0], std::ceil(picture.width()) + 1);
  EXPECT_LE(jobs.back().bitmaps[0][1], std::ceil(picture.height()) + 1);

  // A stray invisible dot far below the picture prints a bounded number of pages.
  auto dot = rt::make<rt::Graphic>(std::make_shared<rt::ShapeArtwork>(rt::ShapeArtwork::Form::Rectangle,
                                                                      rt::Rect::xywh(0, 0, 1, 1), 0xFF000000),
                                   "stray");
  dot->setVisible(false);
  dot->setY(3e6);
  // Added only after the bitmap check, whose limits are read from the picture's own size. The dot
  // is fully set up first because the move gives up ownership.
  picture.addChild(std::move(dot));
  run("answer print go");
  run("click printBut");
  EXPECT_TRUE(jobs.back().sent);
  EXPECT_EQ(jobs.back().pages, tmpl::GameRoot::kMaxPrintPages);
  EXPECT_FALSE(jobs.back().written.empty()) << jobs.back().error;
}

// What the launcher draws below its module host: its background, icons and exit button.
void showLauncherBehindTheGame(shell::Main& launcher, bool shown) {
  // Children are drawn in index order, so those before the host lie behind the game. The host and
  // anything above it stay untouched.
  const int host = launcher.childIndex(launcher.host());
  for (int i = 0; i < host; ++i) launcher.childAt(i).setVisible(shown);
}

TEST_P(EveryGame, NoLauncherArtShowsThroughOnAnyScreen) {
  for (const char* screen : {"startPage", "selectPage", "level1", "level2", "level3", "finalPage"}) {
    SCOPED_TRACE(screen);
    run(std::string("goto ") + screen);
    driver->wait(2000);
    const std::optional<rt::Image> shown = headless::render::drawStage(driver->stage());
    // No time passes between the two drawings, so the launcher's art is the only thing that can
    // make them differ. It is shown again before the assertion can leave the test.
    showLauncherBehindTheGame(*app.launcher(), false);
    const std::optional<rt::Image> hidden = headless::render::drawStage(driver->stage());
    showLauncherBehindTheGame(*app.launcher(), true);
    ASSERT_TRUE(shown && hidden);
    int through = 0, firstRow = -1;
    for (size_t i = 0; i < shown->pixels.size(); ++i) {
      if (shown->pixels[i] == hidden->pixels[i]) continue;
      // Only the first differing pixel sets the row: index 1650 in an image 800 wide is row 2.
      if (through++ == 0) firstRow = static_cast<int>(i) / shown->width;
    }
    EXPECT_EQ(through, 0) << through << " pixels of the launcher show, the first on row " << firstRow;
  }
}

TEST_P(EveryGame, EveryScreenIsShotForTheTestOutput) {
  const std::filesystem::path folder = std::filesystem::path(PLAYNOOK_SCREENSHOTS) / GetParam().pages.name;
  std::filesystem::create_directories(folder);
  std::vector<std::filesystem::path> shots = {driver->screenshot(folder / "start.png")};
  toSelectPage();
  driver->wait(3000);  // the cat-house heroine walks to her first door
  shots.push_back(driver->screenshot(folder / "select.png"));
  for (const char* screen : {"level1", "level2", "level3", "finalPage"}) {
    run(std::string("goto ") + screen);
    driver->wait(2000);
    shots.push_back(driver->screenshot(folder / (std::string(screen) + ".png")));
  }
  for (const auto& file : shots) {
    // A blank or single-colour screen compresses to a very small PNG, so the size is a cheap sign
    // that something was drawn.
    EXPECT_GT(std::filesystem::file_size(file), 20000u) << file << " looks empty";
  }
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores. Tests of EveryGame defined further down are included too, since googletest
// expands the suite when it starts up.
INSTANTIATE_TEST_SUITE_P(Games, EveryGame, ::testing::ValuesIn(kGames),
                         [](const ::testing::TestParamInfo<Game>& p) { return std::string(p.param.pages.name); });

// A press 50 ms after a screen change, while the wipe still covers the screen: it reaches the
// control under the wipe exactly as it would without the wipe.
struct PressUnderWipe {
  const char* name;
  const char* icon;
  std::vector<std::string> screenChange;  // from the game's start page
  const char* control;
  const char* effect;
  // Must be false before the press and true after it. A plain function pointer is enough because
  // the lambdas in the table capture nothing.
  bool (*happened)(tmpl::GameRoot& game);
};

const std::vector<PressUnderWipe> kPressesUnderWipe = {
    {"cathouse_start", kCatHouseIcon, {"goto finalPage", "wait 1500", "click replayBut"}, "snd1_mc",
     "the music toggle switches on", [](tmpl::GameRoot& g) { return g.musicToggle().currentFrame() == 1; }},
    {"cathouse_final", kCatHouseIcon, {"goto finalPage"}, "snd1_mc1",
     "the effects toggle switches on", [](tmpl::GameRoot& g) { return g.effectsToggle().currentFrame() == 1; }},
    {"doghouse_select", kDogHouseIcon, {"click playBut"}, "level1Mc",
     "the first level card opens its level", [](tmpl::GameRoot& g) { return g.currentLabel() == "level1"; }},
    {"doghouse_final", kDogHouseIcon, {"goto finalPage"}, "snd1_mc",
     "the music toggle switches on", [](tmpl::GameRoot& g) { return g.musicToggle().currentFrame() == 1; }},
    {"horsefarm_select", kHorseFarmIcon, {"click playBut"}, "iconMc1",
     "the first level icon opens its level", [](tmpl::GameRoot& g) { return g.currentLabel() == "level1"; }},
    {"horsefarm_final", kHorseFarmIcon, {"goto finalPage"}, "setmenu01",
     "the menu button opens the sound menu", [](tmpl::GameRoot& g) { return g.menubar().visible(); }},
};

void PrintTo(const PressUnderWipe& c, std::ostream* os) { *os << c.name; }

class PressesUnderTheWipe : public GameTest, public ::testing::WithParamInterface<PressUnderWipe> {
 protected:
  void SetUp() override { open(GetParam().icon); }
};

TEST_P(PressesUnderTheWipe, APress50msAfterTheScreenChangeReachesTheControlUnderTheWipe) {
  const PressUnderWipe& c = GetParam();
  for (const std::string& command : c.screenChange) run(command);
  driver->wait(50);
  const rt::Point at = driver->find(c.control).bounds().centre();
  // These two assertions keep the result meaningful: without a wipe over the point, or with the
  // effect already there, the press would prove nothing.
  ASSERT_TRUE(game().maskanim().coversPoint(at)) << "the wipe no longer covers " << c.control << " at 50 ms";
  ASSERT_FALSE(c.happened(game())) << c.effect << " before the press";
  driver->click(at);
  EXPECT_TRUE(c.happened(game())) << "a press on " << c.control << " under the wipe does not make " << c.effect;
}

INSTANTIATE_TEST_SUITE_P(Games, PressesUnderTheWipe, ::testing::ValuesIn(kPressesUnderWipe),
                         [](const ::testing::TestParamInfo<PressUnderWipe>& p) { return std::string(p.param.name); });

// The star burst's arms, while they fly and once they have faded out, take no press anywhere on
// the screen: a press goes to what lies under them.
TEST_P(EveryGame, NoPressLandsOnTheStarBurst) {
  // Probes every eighth pixel of an 800 x 600 area, 7500 points in all, and returns the first one
  // that hits the burst so that the failure message names it.
  const auto starsTakeAPress = [&]() -> std::string {
    for (int y = 0; y < 600; y += 8) {
      for (int x = 0; x < 800; x += 8) {
        // The target may be a single arm deep inside the burst, so the search climbs through the
        // parents until it meets starMc or runs out of them.
        for (const rt::DisplayObject* o = &driver->stage().targetAt({double(x), double(y)}); o; o = o->parent()) {
          if (o == &game().starMc()) return std::to_string(x) + ", " + std::to_string(y);
        }
      }
    }
    return "";
  };
  for (const char* screen : {"startPage", "finalPage"}) {
    SCOPED_TRACE(screen);
    run(std::string("goto ") + screen);
    driver->wait(300);
    // Shows that the burst has really started; otherwise the probe would pass on a clip that is
    // not yet flying.
    EXPECT_GE(game().starMc().currentFrame(), 2) << "the burst flies";
    EXPECT_EQ(starsTakeAPress(), "") << "while it flies";
    driver->wait(3000);
    EXPECT_EQ(starsTakeAPress(), "") << "faded out";
  }
}

}  // namespace
}  // namespace games::testing
