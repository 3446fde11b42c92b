// The phase engine on a small fixture game, in the two ways it is configured: as the cat-house
// cupboard runs it and as the dog-house bathtub does, each difference a field of the definition.
// The same level class (a bin step of two pieces, a treatment step and a rub, a rub that the
// meter's last frame ends, a put-back) runs with either definition and is played by pointer input.
#include <algorithm>
#include <string>
#include <vector>

#include "template/phase_engine.h"
#include "tests/template/fixture_game.h"

namespace tmpl::testing {
namespace {

// Frames 5 and 6 hold the same children, so one library serves both definitions. The bin rests on
// frame 1; a swallow from frame 3 returns there at 6 and one from 7 returns at 40, which makes the
// second much longer. The panel shows the first two tools on frame 1, the third on 2 and the thing
// to put back on 3. The arrow's zone exists on frame 2 alone. meter9 has more frames than the rub
// uses, while meterEnds is full at frame 10.
inline constexpr const char* kPhaseLibrary = R"json(
{
  "format": 1,
  "game": "phasetest",
  "root": "main",
  "symbols": {
    "main": {
      "frames": 8,
      "class": "PhaseRoot",
      "labels": { "startPage": 3, "selectPage": 4, "level3": 5, "level2": 6, "level1": 7, "finalPage": 8 },
      "children": [
        { "symbol": "room", "name": "mainBG", "frames": "5..6" },
        { "symbol": "bin", "name": "binMc", "frames": "5..6", "x": 700, "y": 400 },
        { "symbol": "arrow", "name": "arrowMc1", "frames": "5..6" },
        { "symbol": "panel", "name": "pan001", "frames": "5..6", "x": 700, "y": 100 },
        { "symbol": "progress", "name": "barMc", "frames": "5..6", "x": 400, "y": 20 },
        { "symbol": "bubble", "name": "dreamMc1", "frames": "5..6", "x": 400, "y": 300 },
        { "symbol": "wellDone", "name": "wellpan", "frames": "5..6", "x": 400, "y": 450 },
        { "symbol": "carried", "name": "dragMc1", "frames": "5..6", "x": 1600 },
        { "symbol": "carried", "name": "dragMc", "frames": "5..6", "x": 1200 }
      ]
    },
    "rect": { "shape": "rect", "box": [-30, -30, 60, 60], "color": "#FF3366FF" },
    "button": { "frames": 3, "actions": { "1..3": "stop" }, "children": [ { "symbol": "rect" } ] },
    "piece": { "frames": 3, "actions": { "1..3": "stop" }, "children": [ { "symbol": "rect" } ] },
    "place": { "frames": 5, "actions": { "1..5": "stop" }, "children": [ { "symbol": "rect" } ] },
    "dirt": { "frames": 10, "actions": { "1": "stop" }, "children": [ { "symbol": "rect" } ] },
    "foam1": { "frames": 10, "class": "FoamOne", "children": [ { "symbol": "rect" } ] },
    "foam2": { "frames": 10, "class": "FoamTwo", "children": [ { "symbol": "rect" } ] },
    "room": {
      "children": [
        { "symbol": "piece", "name": "t1", "x": 100, "y": 420 },
        { "symbol": "piece", "name": "t2", "x": 200, "y": 420 },
        { "symbol": "foam1", "name": "fclean1", "x": 100, "y": 100 },
        { "symbol": "foam2", "name": "fclean2", "x": 250, "y": 100 },
        { "symbol": "dirt", "name": "dirt1", "x": 100, "y": 250 },
        { "symbol": "dirt", "name": "dirt2", "x": 250, "y": 250 },
        { "symbol": "place", "name": "tool1", "x": 500, "y": 250 }
      ]
    },
    "bin": {
      "frames": 40,
      "actions": { "1..2": "stop", "6": "gotoAndStop 1", "40": "gotoAndStop 1" },
      "children": [ { "symbol": "rect" } ]
    },
    "arrow": {
      "frames": 4,
      "actions": { "1..4": "stop" },
      "children": [ { "shape": "rect", "name": "hit1", "frames": 2, "box": [650, 350, 100, 100], "color": "#00000000" } ]
    },
    "panel": {
      "frames": 3,
      "actions": { "1..3": "stop" },
      "children": [
        { "symbol": "button", "name": "ic02", "frames": 1 },
        { "symbol": "button", "name": "ic03", "frames": 1, "y": 80 },
        { "symbol": "button", "name": "ic04", "frames": 2 },
        { "symbol": "button", "name": "st01", "frames": 3 }
      ]
    },
    "meter9": { "frames": 20, "actions": { "1": "stop" }, "children": [ { "symbol": "rect" } ] },
    "meterEnds": { "frames": 10, "class": "EndingMeter", "children": [ { "symbol": "rect" } ] },
    "progress": {
      "frames": 2,
      "actions": { "1..2": "stop" },
      "children": [
        { "symbol": "meter9", "name": "loaderClip12", "frames": 1 },
        { "symbol": "meterEnds", "name": "loaderClip11", "frames": 2 }
      ]
    },
    "bubble": { "frames": 7, "actions": { "1..7": "stop" }, "children": [ { "shape": "ellipse", "box": [-60, -40, 120, 80], "color": "#FFFFFFFF" } ] },
    "wellDone": { "children": [ { "symbol": "button", "name": "nxt002" } ] },
    "carried": {
      "frames": 30,
      "actions": { "1..30": "stop" },
      "children": [ { "shape": "rect", "name": "hit", "box": [-10, -10, 20, 20], "color": "#00000000", "frames": "2.." } ]
    }
  }
}
)json";

enum class Flavour { Cupboard, Bathtub };
// GoogleTest finds this printer by argument-dependent lookup, so it must stay in the namespace of
// Flavour; with it, failures show a word instead of raw bytes.
void PrintTo(Flavour f, std::ostream* os) { *os << (f == Flavour::Cupboard ? "cupboard" : "bathtub"); }
// These are frames of the carried clip, which has 30. They lie clear of frame 1, where the hand is
// empty, and of the bin pieces, whose frames start at 2, so the frame alone tells what is being
// carried.
constexpr int kFoamTool = 11, kRubTool = 12, kSecondRubTool = 15, kThing = 19;

// The fields set before the branch are shared, and each branch fills in what differs. The ten
// flags leave room for 3 and 4, used by the foams, and 5, used by the cupboard's put-back.
PhaseEngineDef definitionOf(Flavour f) {
  PhaseEngineDef d;
  d.hiddenOnEntry = {"binMc", "dreamMc1", "pan001", "barMc", "wellpan"};
  d.lastPhase = 3;
  d.flags = 10;
  if (f == Flavour::Cupboard) {
    d.label = "level3";
    d.carried = {.clip = "dragMc1", .hitArea = "hit", .parkX = std::nullopt};
    // The plain release has no park position here, so the tool stays where it is let go, and the
    // end of a rub sends it to 1600 instead. In the other branch the rub's end is an ordinary
    // release, which parks at 1200.
    d.rubEndParks = true;
    d.parkX = 1600;
    // The swallow frames belong to the pieces in order: t1 starts the bin at 3 and t2 at 7. A rest
    // frame of 0 means the check does not wait for the bin, so the step ends 1000 ms after the
    // last piece even while the long swallow plays.
    d.bin = {.pieces = 2, .firstCarried = 2, .swallowFrames = {3, 7}, .flyPoint = 6, .pressFrame = 2,
             .openAfterMs = 1000, .offerAfterMs = 900, .checkDelayMs = 1000, .restFrame = 0};
    d.nextNeedsCursor = true;
    d.nextLabel = "finalPage";
  } else {
    d.label = "level2";
    d.carried = {.clip = "dragMc", .hitArea = "hit", .parkX = 1200};
    d.rubEndParks = false;
    // Rest frame 1 makes the check, due 500 ms after the last piece, wait until the bin is back on
    // frame 1. After the long swallow this is later than the 500 ms; after the short one the delay
    // decides.
    d.bin = {.pieces = 2, .firstCarried = 2, .swallowFrames = {3, 7}, .flyPoint = 4, .outSeconds = 1,
             .pressFrame = 1, .openAfterMs = 0, .offerAfterMs = 900, .checkDelayMs = 500, .restFrame = 1};
    d.nextNeedsCursor = false;
    d.nextLabel = "selectPage";
  }
  return d;
}

PlaceStepDef putBackOf(Flavour f) {
  // The cupboard keeps a flag per thing; the bathtub's places tell by their frame.
  const std::vector<PlaceItem> items = {{"pan001.st01", "mainBG.tool1", kThing, f == Flavour::Cupboard ? 5 : 0}};
  if (f == Flavour::Cupboard) {
    // A filled place shows frame 5 and the flag records it. The check runs 500 ms after the
    // placement, and nothing is said about misses, so a missed drop leaves the thing in hand.
    return {.items = items, .takeSound = Player::bubble, .itemTakenFrame = 2, .itemPlacedFrame = 3,
            .placeLitFrame = 4, .placeFilledFrame = 5, .checkDelayMs = 500};
  }
  // Without a flag the place's frame has to carry the state: 3 empty, 2 lit while the thing is
  // carried, 1 filled. A miss puts the place back to 3 and the thing's button to 1, and with no
  // check delay the placement ends the step directly.
  return {.items = items, .takeSound = Player::click, .placeSound = std::nullopt, .itemTakenFrame = 2,
          .itemPlacedFrame = 3, .placeLitFrame = 2, .placeFilledFrame = 1, .missReturns = true,
          .itemReturnFrame = 1, .placeEmptyFrame = 3, .checkDelayMs = 0};
}

// One level class for both definitions: its phases and report steps are the level's own.
class FixturePhases : public PhaseEngine {
 public:
  // The base is built first, so it gets its definition from the parameter f and not from the
  // member flavour, which has no value yet at that point. The tables that follow capture this,
  // which is sound because the engine they are stored in is part of the same object.
  FixturePhases(GameRoot& root, Flavour f) : PhaseEngine(root, definitionOf(f)), flavour(f) {
    setTools({{.button = "ic02", .carried = kFoamTool, .sound = Player::bubble},
              {.button = "ic03", .carried = kRubTool, .progressFrame = 1, .meter = "barMc.loaderClip12",
               .keepsHandCursor = f == Flavour::Cupboard},
              {.button = "ic04", .carried = kSecondRubTool, .progressFrame = 2, .meter = "barMc.loaderClip11"}});
    // A foam takes a drop on its frame 1, where it starts. Once treated it stands on frame 5, so a
    // second drop on it finds no armed target.
    setDrops({{kFoamTool, {{"mainBG.fclean1", "", 1}, {"mainBG.fclean2", "", 1}}}});
    // The bathtub's rub end flies the progress panel out at once.
    setRubs({{kRubTool, {{{.zone = "mainBG.dirt1", .limit = 10}}}, "barMc.loaderClip12", 10, {{"mainBG.dirt2", 4}},
              [this] { stani1(); }, 1000, f == Flavour::Bathtub ? 6 : 0},
             {kSecondRubTool, {{{.zone = "mainBG.dirt2"}}}, "barMc.loaderClip11"}});
    // The returned handle is kept because the foams' reports need it to ask for the check. The
    // step is complete when flags 3 and 4 are both set, and its callback then offers the rub tool.
    foams = addTreatStep({.flags = {3, 4}, .carried = kFoamTool, .page = 1}, [this] { offerRub(); });
    putBack = addPlaceStep(putBackOf(f), [this] { putBackDone(); });
  }

  // Called by the first foam's frame 5. The flag must be set before the check, since the check
  // reads it: after one foam the tool is handed back, and after both the step completes. step2
  // does the same for the second foam with flag 4.
  void step1() {
    setFlag(3);
    checkTreatStep(foams);
  }
  void step2() {
    setFlag(4);
    checkTreatStep(foams);
  }
  void offerFoam() { offerTool("ic02"); }
  // Both buttons are on the same page of the panel, so the used one has to be turned off when the
  // next is offered, or it could still be pressed.
  void offerRub() {
    offerTool("ic03");
    toolOff("ic02");
  }
  void offerSecondRub() { offerTool("ic04"); }
  void offerPutBack() { offerPlaceItems(putBack); }
  // The thing leaves the hand at once and the phase ends 500 ms later. Together with the
  // put-back's own check delay this makes 500 + 500 = 1000 ms after the placement for the cupboard
  // and 0 + 500 = 500 ms for the bathtub.
  void putBackDone() {
    release();
    after(500, &PhaseEngine::stani1);
  }
  // The host starts 500 ms after entry and the intro follows 1200 ms after that, at 1700 ms. The
  // count lets a test see that this ran once for the bathtub and not at all for the cupboard.
  void hostIn() {
    ++hostEntrances;
    after(1200, &PhaseEngine::steptwo2a);
  }

  const Flavour flavour;
  int progress = 0;
  int hostEntrances = 0;

 protected:
  // The bathtub's host comes in first, and the intro panel 1200 ms after it.
  void begin() override {
    // The bathtub skips the engine's own beginning and joins its sequence later, through hostIn.
    // Calling the base here as well would start the intro a second time.
    if (flavour == Flavour::Bathtub) {
      after(500, &FixturePhases::hostIn);
    } else {
      PhaseEngine::begin();
    }
  }
  // The bin step comes before phase 1 and is run by the engine, so it has no case here. The first
  // argument is the panel's frame and the second is the offer made once the panel is in; it must
  // name buttons that exist on that frame.
  void startPhase(int phase) override {
    switch (phase) {
      case 1: return panelIn(1, &FixturePhases::offerFoam);
      case 2: return panelIn(2, &FixturePhases::offerSecondRub);
      case 3: return panelIn(3, &FixturePhases::offerPutBack);
    }
  }
  void recordProgress() override { progress = 1; }

 private:
  // The handles stay -1 until the constructor has registered the steps, so nothing may report or
  // offer a put-back before then.
  int foams = -1, putBack = -1;
};

// The definition is built on the first call and shared afterwards. It is a function, not a
// variable, so that it can be passed to the root as a template argument.
const GameDef& phaseGameDef() {
  static const GameDef def = [] {
    GameDef d;
    d.gameName = "phasetest";
    d.moduleY = 0;
    d.players = {{Player::click, "click"}, {Player::magic, "magic"}, {Player::bubble, "bubble"},
                 {Player::panel2, "panel2"}, {Player::icon1, "icon1"}};
    return d;
  }();
  return def;
}

// 5 and 6 are the frames labelled level3 and level2 in the library. They must agree with the label
// in each definition, as the level is guarded by its label.
template <Flavour F>
using PhaseRoot = FixtureRoot<phaseGameDef, FixturePhases, F == Flavour::Cupboard ? 5 : 6, F>;

// The static registry exists once per flavour, because each instantiation of the template has its
// own. Both bind the same name PhaseRoot to a different root class, so they could not share one
// registry.
template <Flavour F>
const rt::ClassRegistry& phaseClasses() {
  static const rt::ClassRegistry classes = [] {
    rt::ClassRegistry r;
    r.add<PhaseRoot<F>>("PhaseRoot");
    // A drop starts the foam from frame 1; it stops on 5 and reports there. Stopping on that frame
    // also keeps it off its armed frame, so it takes no further drops.
    r.add("FoamOne", props({{1, {stop}}, {5, {stop, report(&FixturePhases::step1)}}, {10, {stop}}}));
    r.add("FoamTwo", props({{1, {stop}}, {5, {stop, report(&FixturePhases::step2)}}, {10, {stop}}}));
    // Reached through the engine, not through the level's class or the game's root.
    r.add("EndingMeter", meterClass({.atEnd = {report(&PhaseEngine::stani1)}}));
    return r;
  }();
  return classes;
}

class PhaseEngineTest : public FixtureGame, public ::testing::WithParamInterface<Flavour> {
 protected:
  // The registry and the label to open must belong to the same flavour, or the level would not be
  // found. The sounds of the entry are thrown away at the end, so tests hear only what they cause.
  void SetUp() override {
    const Flavour f = GetParam();
    const rt::ClassRegistry& classes =
        f == Flavour::Cupboard ? phaseClasses<Flavour::Cupboard>() : phaseClasses<Flavour::Bathtub>();
    start(kPhaseLibrary, "phasetest", classes, soundsOf(phaseGameDef()), f == Flavour::Cupboard ? "level3" : "level2");
    level = root->level<FixturePhases>();
    ASSERT_NE(level, nullptr);
    played();
  }
  bool cupboard() const { return GetParam() == Flavour::Cupboard; }
  const char* carried() const { return cupboard() ? "dragMc1" : "dragMc"; }
  int carriedFrame() { return frameOf(carried()); }

  // What a child does.
  void press(const std::string& path) { stage.pointerDown(centreOf(path)); }
  // The finger is lifted where it already is; a release elsewhere would also count as a move and
  // could change what is hit.
  void release() { stage.pointerUp(stage.pointer()); }
  void dropOn(const std::string& path) {
    stage.pointerMove(centreOf(path));
    release();
  }
  void tap(const std::string& path) {
    press(path);
    release();
  }
  // The tool in hand carried to `path` with the finger down.
  void carryTo(const std::string& path) {
    // A tool taken by a tap is in hand with the finger up, and a drop is read from the release.
    // The finger therefore goes down again at the current pointer before the move.
    stage.pointerDown(stage.pointer());
    dropOn(path);
  }
  // The moves alternate 3 to the left and right of the centre. The dirt is 60 wide and the tool's
  // hit area 20, so all of them stay on it and n moves make n scrubs.
  void rub(const std::string& path, int moves) {
    const rt::Point c = centreOf(path);
    for (int i = 0; i < moves; ++i) stage.pointerMove({c.x + (i % 2 ? 3 : -3), c.y});
  }
  // The flags alone would miss a button that is hidden or covered, so the topmost object at its
  // centre must also be the button itself. A clip whose child takes the press is not live either.
  bool live(const std::string& path) {
    rt::DisplayObject& o = root->find(path);
    return o.buttonMode() && o.mouseEnabled() && &stage.targetAt(o.bounds().centre()) == &o;
  }
  void playBinStep() {
    stage.advance(9000);  // the intro, the bin in, the pieces offered
    for (const char* piece : {"mainBG.t1", "mainBG.t2"}) {
      ASSERT_TRUE(live(piece)) << piece;
      // The arrow's zone exists only on frame 2 of the arrow, so its centre can be read only once
      // the arrow shows that frame; the press has to come first. A failed assertion leaves this
      // helper but not the test that called it.
      press(piece);
      dropOn("arrowMc1.hit1");
    }
  }
  // From the end of a task to the next phase's first offer: the end check or the bin at rest,
  // the delay to the phase end, the praise, the panel in and the offer.
  void toNextPhase() { stage.advance(7000); }
  // The first tap puts the tool in hand. After the first foam's report it is given back without
  // another tap, so the second foam needs only a carry. 400 ms covers a foam's run from frame 1 to
  // its report on frame 5.
  void playFoams() {
    ASSERT_TRUE(live("pan001.ic02"));
    tap("pan001.ic02");
    carryTo("mainBG.fclean1");
    stage.advance(400);  // the first foam reports: the tool is handed back
    ASSERT_EQ(carriedFrame(), kFoamTool);
    carryTo("mainBG.fclean2");
    stage.advance(400);
  }
  // Through the bin step and the foams to the rub tool taken.
  void takeRubTool() {
    playBinStep();
    toNextPhase();
    playFoams();
    // The rub tool is offered some time after the last foam's report, not at once, so the tap must
    // wait for it.
    stage.advance(1600);
    tap("pan001.ic03");
  }
  void playToPutBack() {
    takeRubTool();
    // Nine moves take both the dirt and the meter from frame 1 to 10, the frame that ends the rub.
    rub("mainBG.dirt1", 9);
    toNextPhase();
    tap("pan001.ic04");
    rub("mainBG.dirt2", 9);
    toNextPhase();
  }

  FixturePhases* level = nullptr;
};

TEST_P(PhaseEngineTest, PlaysFromItsIntroThroughEveryPhaseToItsNextButton) {
  // 1250 ms lies just after the cupboard's intro at 1200 and well before the bathtub's at 500 +
  // 1200 = 1700, while the host, due at 500, has already come in.
  stage.advance(1250);
  EXPECT_EQ(root->findClip("dreamMc1").visible(), cupboard()) << "the intro panel 1200 ms after entry, or after the host";
  EXPECT_EQ(level->hostEntrances, cupboard() ? 0 : 1);
  playBinStep();
  toNextPhase();
  EXPECT_EQ(level->toolCount, 1);
  playFoams();
  stage.advance(1600);
  ASSERT_TRUE(live("pan001.ic03"));
  tap("pan001.ic03");
  // Eight moves bring the meter to frame 9, one short of the end, and the tool must still be in
  // hand. The ninth reaches 10, which takes the tool away and sends dirt2 to frame 4.
  rub("mainBG.dirt1", 8);
  EXPECT_EQ(carriedFrame(), kRubTool);
  rub("mainBG.dirt1", 1);
  EXPECT_EQ(carriedFrame(), 1) << "the meter's end frame ended the rub";
  EXPECT_EQ(frameOf("mainBG.dirt2"), 4) << "the rub's end frames";
  toNextPhase();
  EXPECT_EQ(level->toolCount, 2);
  ASSERT_TRUE(live("pan001.ic04"));
  tap("pan001.ic04");
  // dirt2 starts on frame 4 and reaches its last frame, 10, after six moves. It has no limit, so
  // the remaining three still advance the meter, which goes from 1 to 10 and reports from there.
  rub("mainBG.dirt2", 9);
  EXPECT_EQ(carriedFrame(), 1) << "the meter's own last frame called stani1";
  toNextPhase();
  EXPECT_EQ(level->toolCount, 3);
  ASSERT_TRUE(live("pan001.st01"));
  press("pan001.st01");
  dropOn("mainBG.tool1");
  toNextPhase();
  // The count goes one beyond the last phase, 3, and at that point the next button is offered
  // instead of another panel.
  EXPECT_EQ(level->toolCount, 4);
  ASSERT_TRUE(live("wellpan.nxt002"));
  tap("wellpan.nxt002");
  EXPECT_EQ(level->progress, 1);
  EXPECT_EQ(root->currentLabel(), cupboard() ? "finalPage" : "selectPage");
}

TEST_P(PhaseEngineTest, TheBinStepEndsAtItsCheckOrOnceTheBinRestsAfterIt) {
  playBinStep();
  rt::Clip& bin = root->findClip("binMc");
  EXPECT_EQ(bin.currentFrame(), 7) << "the second piece's swallow, 34 frames long";
  // This stops 10 ms before the check is due, 1000 or 500 ms after the last piece. The 20 ms that
  // follow carry the clock just past it.
  stage.advance(cupboard() ? 990 : 490);
  EXPECT_FALSE(stage.transitions().running(bin));
  stage.advance(20);
  // The cupboard's check ends the step at once; the bathtub's waits for the bin to rest.
  EXPECT_EQ(stage.transitions().running(bin), cupboard());
  if (!cupboard()) {
    // The swallow from frame 7 must play out before the bin stands on frame 1. The extra second
    // covers the rest of it and the retries of the check.
    stage.advance(1000);
    EXPECT_EQ(bin.currentFrame(), 1);
    EXPECT_TRUE(stage.transitions().running(bin)) << "retried until the bin rested";
  }
  toNextPhase();
  EXPECT_EQ(level->toolCount, 1);
}

// The last two pieces go in within the check's delay, so the first one's check finds them all
// in: the step still ends only the delay after the last piece (whose swallow is short).
TEST_P(PhaseEngineTest, TheBinStepEndsNoEarlierThanItsCheckDelayAfterTheLastPiece) {
  const int64_t delay = cupboard() ? 1000 : 500;
  stage.advance(9000);
  press("mainBG.t2");
  dropOn("arrowMc1.hit1");
  // The second piece goes in 200 ms before the first one's check is due. That check then finds
  // both pieces in, and ending the step there would cut the last piece's own delay short.
  stage.advance(delay - 200);
  press("mainBG.t1");
  dropOn("arrowMc1.hit1");
  rt::Clip& bin = root->findClip("binMc");
  // For the cupboard this is 800 + 990 = 1790 ms after the first piece, far past that piece's
  // check at 1000, but 10 ms before the last one's. t1 uses the short swallow, so the bin is at
  // rest and cannot be what holds the step back.
  stage.advance(delay - 10);
  EXPECT_EQ(bin.currentFrame(), 1) << "the last piece's swallow is over";
  EXPECT_FALSE(stage.transitions().running(bin)) << "the step ended on the earlier piece's check";
  stage.advance(20);
  EXPECT_TRUE(stage.transitions().running(bin));
  toNextPhase();
  EXPECT_EQ(level->toolCount, 1);
}

TEST_P(PhaseEngineTest, ARubsEndFliesTheProgressPanelOutAtOnceWhereItsTableSaysSo) {
  takeRubTool();
  // The panel's entrance has to be over first; otherwise a running transition after the rub could
  // be the entrance and not the exit.
  stage.advance(1100);  // the progress panel is in
  rt::Clip& panel = root->findClip("barMc");
  ASSERT_TRUE(panel.visible());
  ASSERT_FALSE(stage.transitions().running(panel));
  rub("mainBG.dirt1", 9);
  EXPECT_EQ(stage.transitions().running(panel), !cupboard());
}

TEST_P(PhaseEngineTest, ATreatmentStepHandsTheToolBackUntilEveryTargetReportedAndCompletesOnce) {
  playBinStep();
  toNextPhase();
  played();
  tap("pan001.ic02");
  carryTo("mainBG.fclean1");
  EXPECT_EQ(carriedFrame(), 1) << "let go on the foam";
  stage.advance(400);
  EXPECT_EQ(carriedFrame(), kFoamTool) << "handed back at the report";
  // The foam is on frame 5 now, not on the armed frame 1. The drop therefore misses, and a missed
  // treatment leaves the tool in hand, so no new take is needed before the next carry.
  carryTo("mainBG.fclean1");
  EXPECT_EQ(carriedFrame(), kFoamTool) << "a treated target takes no drop";
  carryTo("mainBG.fclean2");
  stage.advance(400);
  EXPECT_EQ(carriedFrame(), 1);
  // Flag 4 is already set, so the check finds the step complete a second time. It must not run the
  // completion again, which would play the sound and schedule the next offer twice.
  level->step2();  // a late second report
  const std::vector<std::string> sounds = played();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "magic"), 1) << "complete once";
  EXPECT_FALSE(live("pan001.ic03"));
  stage.advance(1600);
  EXPECT_TRUE(live("pan001.ic03"));
  EXPECT_FALSE(root->find("pan001.ic02").buttonMode()) << "the used tool off";
}

TEST_P(PhaseEngineTest, ToolButtonsGiveUpTheirHandCursorAtThePressUnlessTheyKeepIt) {
  takeRubTool();
  EXPECT_EQ(root->find("pan001.ic03").buttonMode(), cupboard());
  EXPECT_FALSE(root->find("pan001.ic03").mouseEnabled()) << "taken: no more presses either way";
  EXPECT_EQ(frameOf("pan001.ic03"), 3);
}

TEST_P(PhaseEngineTest, ARubsEndParksTheToolOrLetsItGoAsTheDefinitionSays) {
  takeRubTool();
  rub("mainBG.dirt1", 9);
  // 1600 is the definition's parkX for the end of a rub; 1200 is the carried tool's own park
  // position, used by an ordinary release.
  EXPECT_EQ(clip(carried()).x(), cupboard() ? 1600 : 1200);
}

TEST_P(PhaseEngineTest, APutBackMissKeepsTheThingInHandOrSendsItBack) {
  playToPutBack();
  ASSERT_EQ(level->toolCount, 3);
  played();
  press("pan001.st01");
  EXPECT_EQ(played(), std::vector<std::string>{cupboard() ? "bubble" : "click"});
  EXPECT_EQ(frameOf("mainBG.tool1"), cupboard() ? 4 : 2) << "lit";
  // dirt1 serves as a place that takes no thing: it lies at x 100, far from the target at x 500.
  dropOn("mainBG.dirt1");
  if (cupboard()) {
    EXPECT_EQ(carriedFrame(), kThing) << "still in hand";
    EXPECT_EQ(frameOf("mainBG.tool1"), 4);
    carryTo("mainBG.tool1");
  } else {
    EXPECT_EQ(carriedFrame(), 1);
    EXPECT_EQ(frameOf("mainBG.tool1"), 3) << "empty again";
    EXPECT_EQ(frameOf("pan001.st01"), 1);
    ASSERT_TRUE(live("pan001.st01")) << "it can be taken again";
    press("pan001.st01");
    // The sound of taking the thing again is cleared here, so that the empty list below shows that
    // the placement itself makes no sound.
    played();
    dropOn("mainBG.tool1");
  }
  EXPECT_EQ(frameOf("mainBG.tool1"), cupboard() ? 5 : 1) << "filled";
  EXPECT_EQ(played(), cupboard() ? std::vector<std::string>{"panel2"} : std::vector<std::string>{});
  EXPECT_FALSE(root->find("pan001.st01").mouseEnabled()) << "placed: no more presses";
  // The cupboard's check runs 500 ms after the placement; the bathtub's placement ends the step.
  stage.advance(cupboard() ? 990 : 490);
  EXPECT_FALSE(root->findClip("dreamMc1").visible());
  stage.advance(20);
  EXPECT_TRUE(root->findClip("dreamMc1").visible()) << "the praise of the phase end";
}

TEST_P(PhaseEngineTest, TheNextButtonWantsItsHandCursorOnlyWhereTheDefinitionSaysSo) {
  playBinStep();
  // The panel is made visible by hand, so the button can be reached while the engine has not yet
  // offered it. The press arrives in both flavours; the cupboard refuses it for want of button
  // mode and stays on level3.
  root->find("wellpan").setVisible(true);  // shown before its time, without its hand cursor
  tap("wellpan.nxt002");
  EXPECT_EQ(root->currentLabel(), cupboard() ? "level3" : "selectPage");
}

INSTANTIATE_TEST_SUITE_P(Flavours, PhaseEngineTest, ::testing::Values(Flavour::Cupboard, Flavour::Bathtub),
                         [](const ::testing::TestParamInfo<Flavour>& info) {
                           // The names become part of the test names, for which GoogleTest accepts
                           // only letters, digits and underscores, and they must differ between
                           // the parameters.
                           return info.param == Flavour::Cupboard ? std::string("Cupboard") : std::string("Bathtub");
                         });

}  // namespace
}  // namespace tmpl::testing
