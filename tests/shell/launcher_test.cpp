// The launcher: start-up layout, keys, exit, opening and closing games, adverts.
#include <gtest/gtest.h>

#include "tests/shell/shell_fixture.h"

namespace shell::testing {
namespace {

// Tolerance for plain coordinates and scales. Bounds of scaled pictures are compared with 1e-6
// instead.
constexpr double kEps = 1e-9;

// Three icons make a row of two and a row of one. On 800 x 600 the rows start at 0.25 H = 150 and
// 150 + 0.36 H = 366, heights are 0.33 H = 198, and widths are 0.45 W = 360 above and 0.475 W =
// 380 below.
TEST_F(LauncherTest, ThreeIconsStandWhereTheLayoutPutsThem) {
  struct Case {
    int w, h;
    double x[3], y[3], width[3], height;
  };
  // The two upper x values are whole because the running cursor is truncated: 0.05 * 854 = 42.7
  // gives 42, then 42 + 384.3 + 854 / 30 = 454.77 gives 454. The lower icon keeps its fraction,
  // 0.275 * 854 = 234.85.
  for (const Case& c : {Case{800, 600, {40, 426, 220}, {150, 150, 366}, {360, 360, 380}, 198},
                        Case{854, 480, {42, 454, 234.85}, {120, 120, 292.8}, {384.3, 384.3, 405.65}, 158.4}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    start(c.w, c.h);
    for (int i = 0; i < 3; ++i) {
      const rt::Rect b = icon(i + 1).bounds();
      EXPECT_NEAR(b.x0, c.x[i], 1e-6);
      EXPECT_NEAR(b.y0, c.y[i], 1e-6);
      EXPECT_NEAR(b.width(), c.width[i], 1e-6);
      EXPECT_NEAR(b.height(), c.height, 1e-6);
    }
  }
}

// One or two icons fill a single row 0.66 H = 396 high; four share two rows of 198. With four,
// only the upper row is truncated: 26 + 360 + 26.67 = 412.67 becomes 412, while the icon below it
// stays at 413.33.
TEST_F(LauncherTest, OtherIconCountsFollowTheirRows) {
  struct Icon {
    double x, y, w, h;
  };
  struct Case {
    std::vector<std::string> names;
    std::vector<Icon> icons;
  };
  const double W = 800, H = 600;
  // Values are written as formulas so that the truncation stays visible. In the pair, the second
  // icon lands at int(426.67) - 26.67 = 399.33, not at 400.
  const std::vector<Case> cases = {
      {{"a.png"}, {{80 - 0.08 * W, 150, 0.95 * W, 0.66 * H}}},
      // c starts at 0.1 W / 2 = 40; x = c - 0.1 W / 3; then c grows by 1.8 W / 4 + 0.1 W / 3.
      {{"a.png", "b.png"}, {{40 - 80.0 / 3, 150, 0.475 * W, 0.66 * H}, {int(40 + 360 + 80.0 / 3) - 80.0 / 3, 150, 0.475 * W, 0.66 * H}}},
      // The first row starts at the truncated cursor (26), the second at the exact Lx (26.67).
      {{"a.png", "b.png", "c.png", "d.png"},
       {{26, 150, 0.475 * W, 0.33 * H},
        {412, 150, 0.475 * W, 0.33 * H},
        {80.0 / 3, 150 + 0.36 * H, 0.475 * W, 0.33 * H},
        {80.0 / 3 + 360 + 80.0 / 3, 150 + 0.36 * H, 0.475 * W, 0.33 * H}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names.size());
    start(800, 600, c.names);
    for (size_t i = 0; i < c.icons.size(); ++i) {
      const rt::Rect b = icon(int(i) + 1).bounds();
      EXPECT_NEAR(b.x0, c.icons[i].x, 1e-6) << i;
      EXPECT_NEAR(b.y0, c.icons[i].y, 1e-6) << i;
      EXPECT_NEAR(b.width(), c.icons[i].w, 1e-6) << i;
      EXPECT_NEAR(b.height(), c.icons[i].h, 1e-6) << i;
    }
    // The next start() replaces the stage, so the pointer to this launcher is dropped before it
    // goes stale.
    main = nullptr;
  }
}

TEST_F(LauncherTest, AMissingIconPictureLeavesAGapAndCannotBeClicked) {
  // Planted before start(), which only supplies pictures that are absent and so leaves this one
  // alone; decodePicture() then returns null for it.
  services.files["image_main/Pemberlow.png"] = "not a picture";
  start();
  EXPECT_TRUE(icon(2).bounds().empty());
  // The third icon keeps the x it has when all three load, so a picture that fails must not shift
  // the layout.
  EXPECT_NEAR(icon(3).x(), 220, kEps);
  EXPECT_NEAR(icon(1).x(), 40, kEps);
  // With its picture, the second icon would cover x 426 to 786 and y 150 to 348, so this point
  // lies well inside it.
  click({600, 250});  // where the second icon would be
  // Longer than the 800 ms that an opening behind an interstitial takes, so a delayed opening
  // would show up too.
  stage->advance(1000);
  EXPECT_TRUE(modules.requested.empty());
}

TEST_F(LauncherTest, StartUpStacksBackgroundIconsExitStripAndBackdrop) {
  start(854, 480);
  std::vector<std::string> order;
  // Child order is stacking order, with index 0 at the bottom, so this list pins what covers what.
  for (int i = 0; i < main->numChildren(); ++i) order.push_back(main->childAt(i).name());
  EXPECT_EQ(order, (std::vector<std::string>{"background", "icon1", "icon2", "icon3", "Q", "N", "ad"}));
  const rt::Rect bg = named("main.background").bounds();
  // The background fills what the 70 high backdrop leaves free, 70 to 480, and is stretched to the
  // full width.
  EXPECT_NEAR(bg.y0, 70, kEps);
  EXPECT_NEAR(bg.width(), 854, 1e-6);
  EXPECT_NEAR(bg.y1, 480, 1e-6);
  const rt::Rect q = named("main.Q").bounds();
  // The exit button is a square of 0.1 H = 48 in the bottom right corner: 854 - 48 = 806 and 480 -
  // 48 = 432.
  EXPECT_NEAR(q.x0, 806, 1e-9);
  EXPECT_NEAR(q.y0, 432, 1e-9);
  EXPECT_NEAR(q.width(), 48, 1e-9);
  EXPECT_NEAR(q.height(), 48, 1e-9);
  const rt::Rect n = named("main.N").bounds();
  // The strip sits directly below the backdrop, keeps the 31 of its art and is 100 wider than the
  // screen.
  EXPECT_NEAR(n.y0, 70, kEps);
  EXPECT_NEAR(n.height(), 31, kEps);
  EXPECT_NEAR(n.width(), 954, kEps);
  EXPECT_NEAR(named("main.ad").bounds().height(), 70, kEps);
  EXPECT_EQ(ads->bannerAdUnit(), "banner-unit");
  // The banner is looked up from the stage, not under main, so it is no child of the launcher.
  EXPECT_FALSE(named("adBanner").isNull());
  EXPECT_EQ(ads->requestTimes(), (std::vector<int64_t>{0}));  // asked for right after the banner
}

TEST_F(LauncherTest, TheExitButtonStopsAllSoundAndQuits) {
  start();
  click(named("main.Q"));
  EXPECT_TRUE(services.quitAsked);
  ASSERT_FALSE(services.sounds.events.empty());
  EXPECT_EQ(services.sounds.events.back().what, "stopAll");
}

// The stage is rebuilt for each key, because a quit or a sound left from the previous key would
// spoil the counts.
TEST_F(LauncherTest, AnyKeyStopsAllSoundWhileBackMenuAndSearchQuitAlsoWithAGameOpen) {
  for (rt::Key key : {rt::Key::Other, rt::Key::Back, rt::Key::Menu, rt::Key::Search}) {
    SCOPED_TRACE(rt::keyName(key));
    // Clears the sound events and the quit flag along with the files; start() puts the files back.
    services = {};
    start();
    clickIcon(1);
    stage->advance(1);
    ASSERT_NE(module(), nullptr);
    stage->keyDown(key);
    const bool quits = key != rt::Key::Other;
    EXPECT_EQ(services.quitAsked, quits);
    // Nothing clears the events after the icon click, so this also pins that opening a game makes
    // no sound event. A quitting key adds one event to the stopAll that any key causes.
    EXPECT_EQ(services.sounds.events.size(), quits ? 2u : 1u);
    EXPECT_EQ(services.sounds.events.front().what, "stopAll");
    EXPECT_NE(module(), nullptr);  // the key leaves the game where it was
  }
}

// The icon's file name is kept whole, extension included, and ".module" is appended. The host
// reports that name without the "modules/" folder.
TEST_F(LauncherTest, ModuleFilesAreNamedAfterTheIconFileName) {
  start();
  clickIcon(3);
  stage->advance(1);
  EXPECT_EQ(modules.requested, (std::vector<std::string>{"modules/- Wistmoor.png.module"}));
  EXPECT_EQ(main->host().moduleName(), "- Wistmoor.png.module");
}

TEST_F(LauncherTest, AClickWithAnInterstitialReadyOpensTheModule800msLater) {
  // The start-up request goes out at time 0 and is filled 500 ms later, so an interstitial is
  // ready once the clock has passed 500.
  start(800, 600, LauncherDef{}.icons, {.answerDelayMs = 500, .fillRequests = true});
  stage->advance(600);
  ASSERT_TRUE(ads->interstitialReady());
  const int64_t at = stage->now();
  clickIcon(1);
  EXPECT_EQ(ads->shownTimes(), (std::vector<int64_t>{at}));
  // Tests both sides of the limit: at 799 ms nothing has been requested, and one more millisecond
  // both requests and shows the module.
  stage->advance(799);
  EXPECT_TRUE(modules.requested.empty());
  stage->advance(1);
  EXPECT_EQ(modules.requested.size(), 1u);
  EXPECT_NE(module(), nullptr);
  EXPECT_TRUE(ads->interstitialShowing());  // it stays until the child closes it
  click(named("interstitial.interstitialClose"));
  EXPECT_FALSE(ads->interstitialShowing());
}

TEST_F(LauncherTest, AClickWithoutAnInterstitialOpensAtOnceAndPlacesTheHost) {
  start(854, 480);
  clickIcon(2);
  // No time needs to pass: without an interstitial the click only queues the load, and the next
  // advance completes it.
  stage->advance(0);
  ASSERT_NE(module(), nullptr);
  Game1& host = main->host();
  // The 800 x 600 game is stretched to the area below the backdrop: 854 / 800 = 1.0675 across and
  // (480 - 70) / 600 down, so the two scales differ.
  EXPECT_NEAR(host.scaleX(), 1.0675, 1e-12);
  EXPECT_NEAR(host.scaleY(), 410.0 / 600, 1e-12);
  EXPECT_NEAR(host.y(), 70, kEps);
  const rt::Rect s2 = closeButton().bounds();
  // The close button is a square of 0.11 H = 52.8 in the bottom left corner, its top at 480 - 52.8
  // = 427.2.
  EXPECT_NEAR(s2.x0, 0, 1e-9);
  EXPECT_NEAR(s2.y0, 427.2, 1e-9);
  EXPECT_NEAR(s2.width(), 52.8, 1e-9);
  EXPECT_NEAR(s2.height(), 52.8, 1e-9);
  std::vector<std::string> top;
  // The last four children are the topmost. Strip and backdrop have to end up above the game
  // again, or the game would cover them.
  for (int i = main->numChildren() - 4; i < main->numChildren(); ++i) top.push_back(main->childAt(i).name());
  EXPECT_EQ(top, (std::vector<std::string>{"game1", "S2", "N", "ad"}));
}

// An opening at 1000 asks again at 61000 and 121000. Closing the game at 1001 does not cancel
// those ticks, and overlapping openings keep separate ones.
TEST_F(LauncherTest, ReloadRequestsFollowEachOpeningAt60And120Seconds) {
  start();
  const std::vector<int64_t> opened = {1000, 30000, 50000};
  for (int64_t t : opened) {
    stage->advanceTo(t);
    clickIcon(1);
    stage->advance(1);
    click(closeButton());  // closing asks too
  }
  stage->advanceTo(200000);
  std::vector<int64_t> expected = {0};
  for (int64_t t : opened) expected.push_back(t + 1);  // each closing
  for (int64_t t : {61000, 90000, 110000, 121000, 150000, 170000}) expected.push_back(t);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(ads->requestTimes(), expected);
}

TEST_F(LauncherTest, ReloadTicksAskOnlyWhenNoInterstitialIsReady) {
  start(800, 600, LauncherDef{}.icons, {.answerDelayMs = 10, .fillRequests = true});
  stage->advance(100);  // the start-up request is answered
  // Later requests go unfilled, so each tick finds nothing ready and has to ask.
  ads->setFill(false);
  // The ticks count from the opening, not from the click. The clock stands at 101 here, so with
  // the 800 ms delay the game opens at 901 and the ticks fall at 60901 and 120901.
  const int64_t opensAt = stage->now() + Main::INTERSTITIAL_DELAY_MS;
  clickIcon(1);  // shows the ready one, and none is ready afterwards
  click(named("interstitial.interstitialClose"));
  stage->advanceTo(200000);
  EXPECT_EQ(ads->requestTimes(), (std::vector<int64_t>{0, opensAt + 60000, opensAt + 120000}));
  ads->setFill(true);
  click(closeButton());  // none ready: asks
  stage->advance(100);
  click(closeButton());  // nothing to close; the button is gone already
  // Start-up, two ticks and one closing make four; the last click adds none.
  EXPECT_EQ(ads->requestTimes().size(), 4u);
}

TEST_F(LauncherTest, ClosingAsksForAnInterstitialStopsAllSoundAndRemovesOnlyTheCloseButton) {
  start();
  clickIcon(1);
  stage->advance(1);
  // Counted with the game open. Closing may take away the close button alone, so the host stays a
  // child of main even though its module is gone.
  const int before = main->numChildren();
  stage->hideSystemPointer();  // as a game does while a tool is carried
  // Cleared, like the request count taken below, so that the checks see only what closing does.
  services.sounds.events.clear();
  const size_t requests = ads->requestTimes().size();
  click(closeButton());
  EXPECT_EQ(ads->requestTimes().size(), requests + 1);
  ASSERT_EQ(services.sounds.events.size(), 1u);
  EXPECT_EQ(services.sounds.events[0].what, "stopAll");
  EXPECT_EQ(module(), nullptr);
  EXPECT_EQ(main->numChildren(), before - 1);
  EXPECT_TRUE(closeButton().isNull());
  EXPECT_TRUE(stage->systemPointerShown());
  // The icons take clicks again, and the module starts afresh.
  clickIcon(1);
  stage->advance(1);
  // The second opening makes a new clip instead of showing the first one again.
  EXPECT_EQ(modules.made, 2);
  EXPECT_EQ(module()->currentFrame(), 1);
}

TEST_F(LauncherTest, ReopeningKeepsOneStripOneBackdropAndOneHolder) {
  start();
  for (int i = 0; i < 3; ++i) {
    clickIcon(1 + i);
    stage->advance(1);
    click(closeButton());
  }
  int strips = 0, backdrops = 0;
  for (int i = 0; i < main->numChildren(); ++i) {
    strips += main->childAt(i).name() == "N";
    backdrops += main->childAt(i).name() == "ad";
  }
  EXPECT_EQ(strips, 1);
  EXPECT_EQ(backdrops, 1);
  // The one child is the holder: it survives each closing and is reused, so three openings leave
  // one and not three.
  EXPECT_EQ(main->host().numChildren(), 1);
}

TEST_F(LauncherTest, IconClicksAreIgnoredWhileAGameIsOpening) {
  start(800, 600, LauncherDef{}.icons, {.answerDelayMs = 10, .fillRequests = true});
  stage->advance(20);
  clickIcon(1);  // interstitial shown, opening in 800 ms
  // The advert is closed first, so that it cannot be what catches the click on the second icon.
  click(named("interstitial.interstitialClose"));
  clickIcon(2);
  stage->advance(1000);
  clickIcon(3);  // under the host now, but ignored anyway
  stage->advance(10);
  EXPECT_EQ(modules.requested, (std::vector<std::string>{"modules/Harrowdel.png.module"}));
}

TEST_F(LauncherTest, ClosingWhileTheModuleIsLoadingCancelsTheLoad) {
  start();
  clickIcon(1);
  // The close button is there as soon as the icon is clicked, although the load waits for the next
  // advance.
  click(closeButton());  // before the load completed
  stage->advance(100);
  EXPECT_EQ(module(), nullptr);
  // The source logs a path before anything else, so an empty list proves that the load was never
  // started.
  EXPECT_TRUE(modules.requested.empty());
}

TEST_F(LauncherTest, AnUnreadableModuleShowsNothingAndStillCloses) {
  start();
  // Has to follow start(), which marks the modules of its icons as readable.
  modules.readable.clear();
  clickIcon(1);
  stage->advance(1);
  EXPECT_EQ(module(), nullptr);
  ASSERT_FALSE(closeButton().isNull());
  click(closeButton());
  EXPECT_TRUE(closeButton().isNull());
  clickIcon(2);
  stage->advance(1);
  // Both loads fail, yet both are requested: the failed first one does not block the second.
  EXPECT_EQ(modules.requested.size(), 2u);
}

TEST_F(LauncherTest, AModuleThatFailsEndsItsOpeningSoTheIconsWorkAgain) {
  start();
  modules.readable.erase("modules/Harrowdel.png.module");
  clickIcon(1);
  stage->advance(1);
  EXPECT_EQ(module(), nullptr);
  // The icons ignore clicks while an opening is under way, so a failed load has to end it as a
  // successful one does.
  EXPECT_FALSE(main->opening());
  ASSERT_FALSE(closeButton().isNull()) << "the close-game button stays after a failed load";

  clickIcon(2);  // without closing first: the other game opens
  stage->advance(1);
  EXPECT_EQ(modules.requested,
            (std::vector<std::string>{"modules/Harrowdel.png.module", "modules/Pemberlow.png.module"}));
  ASSERT_NE(module(), nullptr);
  int closeButtons = 0;
  for (int i = 0; i < main->numChildren(); ++i) closeButtons += main->childAt(i).name() == "S2";
  // The button left by the failed load must not be joined by a second one, or a single click would
  // not remove them all.
  EXPECT_EQ(closeButtons, 1);
  click(closeButton());
  EXPECT_EQ(module(), nullptr);
  EXPECT_TRUE(closeButton().isNull());
}

}  // namespace
}  // namespace shell::testing
