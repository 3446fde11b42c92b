// The cat-house tool-chain engine on a small level of its own: an intro panel, a bin step with two
// pieces, a scrub step over two puddles under the one-spot rule, a drop step with a treatment and
// a timer, and the vacuum, chained as the two tool-chain levels chain theirs, played by pointer;
// and a second set of props beside the level's (a tool panel, a bin, a hint place, a praise
// bubble), as a level with a second room part has.
#include <algorithm>
#include <string>
#include <vector>

#include "games/cathouse/tool_chain.h"
#include "tests/template/fixture_game.h"

namespace cathouse {
namespace {

// Holds a small clip library as JSON, a level class that plays it, and the tests that drive that
// level with pointer events and virtual time. The library's frames carry the contract: drop zones
// and buttons exist on particular frames, so a helper that shows a frame also makes its zone or
// button available. Pointer handlers in the level pass presses, moves and releases to the engine,
// and clips reaching an end frame report back to the level through the class table, which starts
// the next step. The tests then read frames, positions and sounds. A number changed in the
// library, the level's tables or the waits usually has to change in the others too.
constexpr const char* kChainLibrary = R"json(
{
  "format": 1, "game": "chaintest", "root": "main",
  "symbols": {
    "main": {
      "frames": 8, "class": "ChainRoot",
      "labels": { "startPage": 3, "selectPage": 4, "level1": 5, "level2": 6, "level3": 7, "finalPage": 8 },
      "children": [
        { "symbol": "room", "name": "bgT", "frames": 5 },
        { "symbol": "toolPanel", "name": "dustPanel", "frames": 5 },
        { "symbol": "panel3", "name": "hintMc", "frames": 5, "y": 100 },
        { "symbol": "progress", "name": "loadMc", "frames": 5, "y": 100 },
        { "symbol": "panel3", "name": "vacumMc", "frames": 5, "y": 400 },
        { "symbol": "bin", "name": "dustBinMc", "frames": 5, "y": 450 },
        { "symbol": "arrow", "name": "arrMc", "frames": 5 },
        { "symbol": "bubble", "name": "drmSc", "frames": 5, "x": 300, "y": 200 },
        { "symbol": "message", "name": "finaltext", "frames": 5, "x": 400, "y": 300 },
        { "symbol": "timerHolder", "name": "timerMc", "frames": 5, "x": 600, "y": 300 },
        { "symbol": "inset", "name": "inset", "frames": 5 },
        { "symbol": "toolPanel2", "name": "dustPanel1", "frames": 5, "x": 1100 },
        { "symbol": "bin2", "name": "dustBinMc1", "frames": 5, "x": 1200, "y": 450 },
        { "symbol": "bubble", "name": "drmSc1", "frames": 5, "x": 500, "y": 200 },
        { "symbol": "carried", "name": "dragMc", "frames": 5, "x": 1200 }
      ]
    },
    "box": { "shape": "rect", "box": [-30, -30, 60, 60], "color": "#FF5599CC" },
    "inset": { "children": [ { "symbol": "insetDirt", "name": "dirt", "x": 650, "y": 500 },
      { "symbol": "bottle", "name": "bottle", "x": 450, "y": 200 } ] },
    "insetDirt": { "frames": 20, "actions": { "1..20": "stop" }, "children": [ { "symbol": "box" } ] },
    "bottle": { "frames": 10, "actions": { "1..2": "stop", "10": "stop" }, "children": [ { "symbol": "box" } ] },
    "carried": { "frames": 15, "actions": { "1..15": "stop" },
      "children": [ { "shape": "rect", "name": "hitMc", "box": [-8, -8, 16, 16], "color": "#00000000", "frames": "2.." } ] },
    "piece": { "frames": 2, "actions": { "1..2": "stop" }, "children": [ { "symbol": "box" } ] },
    "puddle": { "frames": 20, "labels": { "end": 20 }, "class": "ChainPuddle", "children": [ { "symbol": "box" } ] },
    "treatment": { "frames": 8, "class": "ChainTreatment", "children": [ { "symbol": "box" } ] },
    "stain": { "frames": 3, "actions": { "1..3": "stop" }, "children": [
      { "shape": "rect", "name": "hit", "box": [-30, -30, 60, 60], "color": "#00000000", "frames": 2 },
      { "symbol": "treatment", "frames": 3 } ] },
    "room": { "children": [
      { "symbol": "piece", "name": "dus1", "x": 100, "y": 100 },
      { "symbol": "piece", "name": "dus2", "x": 200, "y": 100 },
      { "symbol": "puddle", "name": "water1", "x": 300, "y": 300 },
      { "symbol": "puddle", "name": "water2", "x": 330, "y": 300 },
      { "symbol": "stain", "name": "Fdust1", "x": 500, "y": 100 },
      { "symbol": "piece", "name": "frdu1", "x": 100, "y": 200 },
      { "symbol": "piece", "name": "frdu2", "x": 200, "y": 200 } ] },
    "button": { "frames": 4, "actions": { "1..4": "stop" }, "children": [ { "symbol": "box" }, { "symbol": "box", "name": "face" } ] },
    "toolPanel": { "frames": 2, "actions": { "1..2": "stop" }, "children": [
      { "symbol": "button", "name": "toolSc1", "y": 200, "frames": 1 },
      { "symbol": "button", "name": "toolSc2", "y": 300, "frames": 1 },
      { "symbol": "button", "name": "toolSc3", "y": 200, "frames": 2 } ] },
    "toolPanel2": { "frames": 2, "actions": { "1..2": "stop" }, "children": [
      { "symbol": "button", "name": "toolMc1", "y": 200, "frames": 1 },
      { "symbol": "button", "name": "toolMc2", "y": 300, "frames": 1 } ] },
    "panel3": { "frames": 3, "actions": { "1..3": "stop" }, "children": [ { "symbol": "box" } ] },
    "meter": { "frames": 40, "class": "ChainMeter", "children": [ { "symbol": "box" } ] },
    "progress": { "frames": 2, "actions": { "1..2": "stop" }, "children": [ { "symbol": "meter", "name": "ldM1", "frames": 2 } ] },
    "bin": { "frames": 4, "actions": { "1..4": "stop" }, "children": [ { "symbol": "box" },
      { "symbol": "box", "name": "dus2", "x": 30, "frames": 3 } ] },
    "bin2": { "frames": 4, "actions": { "1..4": "stop" }, "children": [ { "symbol": "box" } ] },
    "arrow": { "frames": 5, "actions": { "1..5": "stop" }, "children": [
      { "symbol": "box", "name": "hitAc1", "x": 400, "y": 500, "frames": 2 },
      { "shape": "rect", "name": "hitAc2", "box": [0, 400, 100, 100], "color": "#00000000", "frames": 3 },
      { "symbol": "box", "name": "hitAc3", "x": 480, "y": 400, "frames": 4 },
      { "symbol": "box", "name": "hitAc4", "x": 480, "y": 400, "frames": 5 } ] },
    "bubble": { "frames": 6, "labels": { "end": 6 }, "actions": { "1..6": "stop" }, "children": [ { "symbol": "box", "frames": "..5" } ] },
    "message": { "frames": 2, "class": "ChainMessage", "children": [ { "symbol": "button", "name": "nextBut1", "frames": 2 } ] },
    "timer": { "frames": 30, "class": "ChainTimer", "children": [ { "symbol": "box" } ] },
    "timerHolder": { "frames": 2, "actions": { "1..2": "stop" }, "children": [ { "symbol": "timer", "frames": 2 } ] }
  }
}
)json";

// All but the first and last entries are instance names of children in "main". "level1" is the
// frame label that the timer's report also uses, and 73 is the x at which the bin comes to rest.
const ToolChainNames kChainNames{"level1", "dustPanel", "hintMc", "loadMc", "vacumMc", "dustBinMc",
                                 "arrMc", "drmSc", "finaltext", "bgT", "timerMc", 73};

// A level on the engine: its tables and its steps, as a tool-chain level writes them.
class ChainLevel : public ToolChainLevel {
 public:
  // The engine's own bubble comes through kChainNames; the second is built here from its clip name
  // and start point 6, which brings it in from the right. It is built after the base, so praiseAt
  // can be called on a finished ToolChainLevel.
  explicit ChainLevel(tmpl::GameRoot& root)
      : ToolChainLevel(root, kChainNames), secondPraise(root, praiseAt("drmSc1", 6)) {}

  // Piece name, then the dragMc frame shown while it is carried, then the bin frame shown after a
  // hit: dus1 is carried on frame 2 and leaves the bin on frame 3.
  static constexpr BinPiece kPieces[] = {{"dus1", 2, 3}, {"dus2", 3, 4}};
  // Taking it puts dragMc on 5 and both puddles on 2. The carried frame must match the 5 in
  // kPuddles, as that number ties the scrub to this tool.
  inline static const ToolTake kMop{.button = "toolSc1", .carried = 5, .arm = {{"water1", 2}, {"water2", 2}}, .hint = 2, .meter = 2};
  // Arming matters here: the stain's "hit" child exists on frame 2 alone, so an unarmed Fdust1 has
  // no zone for the drop to find.
  inline static const ToolTake kSpray{.button = "toolSc2", .carried = 6, .arm = {{"Fdust1", 2}}};
  // Each puddle goes from its armed frame 2 to the limit 20, which is 18 steps. Two puddles move
  // the meter from 1 to 1 + 18 + 18 = 37, within its 40 frames. The limit is also the frame on
  // which ChainPuddle reports, so a lower limit would leave the step without its end.
  inline static const ScrubTask kPuddles{5, {{{"water1", "", 20}, {"water2", "", 20}}, tmpl::SpotRule::OneSpot}, "ldM1"};
  inline static const tmpl::DropTarget kStain[] = {{"Fdust1", "Fdust1.hit"}};
  // A drop target and a scrub spot outside the room, in a clip of their own.
  inline static const tmpl::DropTarget kInsetDirt[] = {{"dirt", ""}};
  // The limit 12 lies below the clip's 20 frames, so a test can tell stopping at the limit from
  // running out of frames.
  inline static const ScrubTask kInsetScrub{9, {{{"dirt", "", 12}}}, "ldM1"};
  // The second set of props: a tool panel, a bin of its own for two more pieces, a hint place.
  inline static const ToolPanel kSecondPanel{"dustPanel1", {1100, 700, 1200}};
  // The bin rests at 600 and leaves to 1100. The false turns off the dress-up sound for this bin.
  inline static const BinPlaces kSecondBin{"dustBinMc1", 600, 1100, false};
  // The hint starts at x 600, rests at 500, 150 and leaves to x 700. The start differs from the
  // resting place so that the jump and the slide can be checked apart.
  static constexpr HintPlaces kSecondHint{600, 500, 150, 700};
  // The carried frames 10 and 11 differ from those of kPieces, while bin frames 3 and 4 are reused
  // because they turn a different bin.
  static constexpr BinPiece kSecondPieces[] = {{"frdu1", 10, 3}, {"frdu2", 11, 4}};
  // A take from the second panel to an out place of its own, its hint coming in at the second place.
  inline static const ToolTake kWiper{.button = "toolMc2", .carried = 12, .hint = 3, .meter = 2,
                                      .panel = &kSecondPanel, .panelOut = 1000, .hintAt = &kSecondHint};
  // A take that arms a clip of the inset, whose drop plays the clip's treatment from frame 3.
  inline static const ToolTake kSprayer{.button = "toolMc1", .carried = 13, .arm = {{"bottle", 2}},
                                        .panel = &kSecondPanel, .armIn = "inset"};
  inline static const tmpl::DropTarget kBottle[] = {{"bottle"}};

  // Runs again on each entry by label, so whatever a step leaves behind has to be put back here.
  // The three pointer handlers added here are taken off again by leave().
  void enter() override {
    parkForEntry();
    // The second bubble is not among kChainNames, so it is parked by hand. Its "end" is frame 6,
    // and its box covers frames 1 to 5, so nothing shows there.
    clip("drmSc1").gotoAndStop("end");
    count = secondCount = 0;
    // The latch goes with the counts: puddleClean hands it to allClean, and a new entry must begin
    // with it unset.
    puddlesDone.reset();
    after(500, &ChainLevel::intro);
    listenPointer(screen(), &ChainLevel::down, &ChainLevel::up, &ChainLevel::move);
    // The name must equal the one ChainTimer reports, since that link is made by text and not by a
    // member pointer.
    defineStep("timerDone", &ChainLevel::timerDone);
  }
  void intro() { showIntro(); }
  // The arrow button appears 600 ms after the bin starts, while the one-second slide is still
  // under way.
  void binStart() {
    binIn();
    after(600, [this] { showArrowButton(2, "hitAc1"); });
  }
  // Each press is offered to all the helpers in turn, with no record here of the current step.
  // What is offered or shown at the time decides which one answers, so a new step needs a button
  // or piece that no other step shares.
  void down(const rt::PointerEvent& e) {
    if (closeIntro(e, "nextBut1")) after(500, &ChainLevel::binStart);
    if (pressArrowButton(e, "hitAc1", 2)) {
      openBin();
      after(600, [this] { offerPieces(kPieces); });
    }
    // The 3 is the arrMc frame holding hitAc2, the drop zone. It must be shown while a piece is in
    // hand, or up() would have no zone to test against.
    takePiece(e, kPieces, 3);
    takeTool(e, kMop);
    takeTool(e, kSpray);
    if (takeVacuum(e, "toolSc3")) after(500, [this] { showArrowButton(4, "hitAc3"); });
    // Frame 4 is where hitAc3 exists, shown 500 ms after the vacuum tool is taken. The first
    // argument, 7, is the frame dragMc goes to.
    if (pressArrowButton(e, "hitAc3", 4)) startVacuum(7, 1, 2);
    takePiece(e, kSecondPieces, 3);
    takeTool(e, kWiper);
    takeTool(e, kSprayer);
  }
  // A release is tried against both piece tables and the three tool drops. The carries() checks
  // keep a tool from being dropped on another tool's target, and a result of zero or more is the
  // index of the target hit.
  void up() {
    // The hit is judged by the arrow's zone, not the bin's shape: the resting bin's centre, 73,
    // 450, lies within hitAc2's 0 to 100 by 400 to 500. A miss returns false, so no count is
    // scheduled.
    if (dropPiece(kPieces, "arrMc.hitAc2")) after(600, &ChainLevel::countStep);
    if (tool.carries(6) && dropTool(kStain, 3) >= 0) ++drops;
    if (tool.carries(8) && dropTool(kInsetDirt, 4, clip("inset")) >= 0) ++drops;
    // Both piece calls use the same zone; the table and the bin argument keep the sets apart, so a
    // piece of this set turns dustBinMc1 and leaves dustBinMc alone.
    if (dropPiece(kSecondPieces, "arrMc.hitAc2", kSecondBin)) after(600, &ChainLevel::countSecond);
    // Unlike dropTool, this leaves the target playing. The bottle has no stop between frames 3 and
    // 9, so it runs on to frame 10.
    if (tool.carries(13) && dropToolAndPlay(kBottle, 3, clip("inset")) >= 0) ++drops;
  }
  // No carries() check is needed, because each task holds the carried frame it belongs to: 5 for
  // the puddles, 9 for the inset.
  void move() {
    scrub(kPuddles);
    scrub(kInsetScrub, clip("inset"));
  }
  // countPiece adds one and answers true on reaching 2, when it also sends the bin out. The praise
  // follows 500 ms later, so it comes 600 + 500 = 1100 ms after the last hit.
  void countStep() {
    if (countPiece(count, 2)) after(500, [this] { praiseIn(1); });
  }
  // The answer is dropped because nothing follows this bin. The call still matters, as it sends
  // the second bin away at the second piece.
  void countSecond() { countPiece(secondCount, 2, kSecondBin); }
  // Called by each puddle on its frame 20, from inside the scrub that moved it there. The first
  // report finds the other puddle still on frame 2 and returns; the second ends the task.
  void puddleClean() {
    if (!allClean(kPuddles, puddlesDone)) return;
    complete();
    // Naming toolSc1 marks it done, on frame 3, as the panel returns. The page must be 1, since
    // that button does not exist on page 2.
    after(500, [this] { panelIn(1, "toolSc1"); });
  }
  // Called by the treatment clip's last frame. The using declaration for the base's treated keeps
  // its counting overload callable, which this declaration would otherwise hide.
  void treated() { timerIn(2); }
  void timerDone() { timerOut(); }

  using ToolChainLevel::complete;
  using ToolChainLevel::leave;
  using ToolChainLevel::offerPieces;
  using ToolChainLevel::offerTool;
  using ToolChainLevel::openBin;
  using ToolChainLevel::panelIn;
  using ToolChainLevel::praise;
  using ToolChainLevel::showDone;
  using ToolChainLevel::showWellDone;
  using ToolChainLevel::slideBinIn;
  using ToolChainLevel::tool;
  using ToolChainLevel::treated;

  tmpl::Praise secondPraise;
  // drops goes up on any of the three tool drops in up(); it is not among the counts enter() sets
  // back.
  int count = 0, secondCount = 0, drops = 0;
  tmpl::Latch puddlesDone;
};

// Built on first use, because FixtureRoot takes the function itself as a template argument. The
// names given to the players are the strings the tests expect from played(), and the dryer entry
// also names the channel that the vacuum test looks at on the root.
const tmpl::GameDef& chainDef() {
  static const tmpl::GameDef d = [] {
    tmpl::GameDef g;
    g.moduleY = 0;
    g.players = {{tmpl::Player::roll, "btn"},      {tmpl::Player::click, "btns"},  {tmpl::Player::dressup, "dress"},
                 {tmpl::Player::wrong, "wrong"},   {tmpl::Player::correct, "correct"}, {tmpl::Player::panel2, "panel2"},
                 {tmpl::Player::dryer, "dryer", "dryersoundChannel"}};
    return g;
  }();
  return d;
}
using ChainRoot = tmpl::testing::FixtureRoot<chainDef, ChainLevel, 5>;

// Attaches frame actions to the library's class names. These actions are what chain the steps, so
// each reporting frame has to match the length or limit used elsewhere.
const rt::ClassRegistry& chainClasses() {
  static const rt::ClassRegistry r = [] {
    using namespace tmpl;
    rt::ClassRegistry c;
    c.add<ChainRoot>("ChainRoot");
    // Frame 20 is both the scrub limit in kPuddles and the end of the clip, so the last rub
    // triggers the report.
    c.add("ChainPuddle", props({{1, {stop}}, {20, {stop, report(&ChainLevel::puddleClean)}}}));
    // There is no stop on frame 1, so the treatment starts playing as soon as stain frame 3 brings
    // it in, and its report on frame 8 starts the timer.
    c.add("ChainTreatment", props({{8, {stop, report(&ChainLevel::treated)}}}));
    c.add("ChainMeter", meterClass({.ticks = {}}));
    // nextBut1 exists on frame 2 alone, so it is offered there; the well-done panel uses frame 1
    // and has no button.
    c.add("ChainMessage", props({{1, {stop}}, {2, {offerChild("nextBut1")}}}));
    c.add("ChainTimer", props({{30, {stop, reportByName("level1", "timerDone")}}}));
    return c;
  }();
  return r;
}

class ToolChain : public tmpl::testing::FixtureGame {
 protected:
  // The game starts directly on level1, so enter() has run before the test body and the 500 ms
  // intro delay is already counting.
  void SetUp() override {
    start(kChainLibrary, "chaintest", chainClasses(), tmpl::testing::soundsOf(chainDef()), "level1");
    level = root->level<ChainLevel>();
  }
  // The press comes without a move before it, so the hover sound is heard as part of the same
  // press.
  void pressAt(const std::string& path) {
    const rt::Point p = centreOf(path);
    stage.pointerDown(p);
    stage.pointerUp(p);
  }
  // The waits follow the chain: 500 ms to the intro plus 1000 for its zoom, then 500 to binStart
  // plus 600 to the arrow, then 600 until the pieces are offered. By then the bin has had 1200 ms
  // for its one-second slide and is at rest.
  void openTheBin() {
    stage.advance(1500);
    pressAt("finaltext.nextBut1");
    stage.advance(500 + 600);
    pressAt("arrMc.hitAc1");
    stage.advance(600);
  }
  // The centre is read while the piece is still in the room, and the move comes before the release
  // so that what is in hand has reached `to` when the drop is judged.
  void carry(const std::string& piece, rt::Point to) {
    stage.pointerDown(centreOf(piece));
    stage.pointerMove(to);
    stage.pointerUp(to);
  }
  // The tool panel slides in on `page` and offers `button`, as a step end does.
  void offer(int page, const char* button) {
    level->panelIn(page);
    // Lets the slide finish first, so that a later centreOf finds the button at its resting place.
    stage.advance(900);
    level->offerTool(button);
  }
  // The second tool panel slid in on page 1, offering `button`.
  void offerSecond(const char* button) {
    level->panelIn(ChainLevel::kSecondPanel, 1);
    stage.advance(900);
    level->offerTool(ChainLevel::kSecondPanel, button);
  }
  // A stage without a listener list counts as zero rather than being dereferenced.
  size_t screenListeners() { return stage.listeners() ? stage.listeners()->size() : 0; }
  ChainLevel* level = nullptr;
};

TEST_F(ToolChain, TheIntroPanelComesInAndItsStartButtonClosesItOnce) {
  EXPECT_FALSE(clip("finaltext").visible());
  EXPECT_DOUBLE_EQ(clip("dustPanel").x(), kToolPanel.entry);
  EXPECT_DOUBLE_EQ(clip("dustBinMc").x(), kBinEntry);
  EXPECT_EQ(clip("drmSc").currentLabel(), "end");
  stage.advance(500);
  EXPECT_TRUE(clip("finaltext").visible());
  EXPECT_EQ(frameOf("finaltext"), 2);
  // Reading the sounds also clears them, so each check covers what was heard since the last one;
  // bare calls to played() in other tests throw earlier sounds away.
  EXPECT_EQ(played(), (std::vector<std::string>{"panel2"}));
  stage.advance(1000);  // zoomed in
  pressAt("finaltext.nextBut1");
  EXPECT_EQ(played(), (std::vector<std::string>{"btn", "btn"})) << "the hover grow's roll, then the press's";
  pressAt("finaltext.nextBut1");
  EXPECT_TRUE(played().empty()) << "a second press does nothing";
  stage.advance(1000);
  EXPECT_FALSE(clip("finaltext").visible());
  // 1000 + 600 = 1600 ms since the close, past the 500 ms delay and the one-second slide.
  stage.advance(600);
  EXPECT_DOUBLE_EQ(clip("dustBinMc").x(), 73) << "the bin came in 500 ms after the close, in 1 s";
}

TEST_F(ToolChain, ABinHitBinsThePieceAMissPutsItBackAndTheLastOneSendsTheBinOut) {
  openTheBin();
  EXPECT_EQ(frameOf("dustBinMc"), 2);
  EXPECT_EQ(frameOf("bgT.dus1"), 2) << "offered";
  const rt::Point overBin = centreOf("dustBinMc");
  played();
  carry("bgT.dus1", {600, 500});  // a miss
  EXPECT_EQ(played(), (std::vector<std::string>{"btn", "btn", "wrong"})) << "hover, take, miss";
  EXPECT_TRUE(clip("bgT.dus1").visible());
  EXPECT_TRUE(clip("bgT.dus1").buttonMode()) << "still offered";
  EXPECT_EQ(frameOf("arrMc"), 1);
  // Longer than the 600 ms count delay, so a count wrongly scheduled by the miss would have shown
  // by now.
  stage.advance(700);
  EXPECT_EQ(level->count, 0) << "a miss does not count";

  carry("bgT.dus1", overBin);
  EXPECT_FALSE(clip("bgT.dus1").visible());
  EXPECT_FALSE(clip("bgT.dus1").mouseEnabled());
  EXPECT_EQ(frameOf("dustBinMc"), 3) << "the piece's bin frame";
  EXPECT_TRUE(stage.systemPointerShown());
  stage.advance(600);
  EXPECT_EQ(level->count, 1) << "counted 600 ms after the hit";
  // The bin's frame shows a sparkle named like the piece still offered: a press on it is a press
  // on the sparkle, which is no offered piece.
  ASSERT_FALSE(clip("dustBinMc.dus2").isNull());
  stage.pointerDown(centreOf("dustBinMc.dus2"));
  EXPECT_EQ(frameOf("dragMc"), 1) << "nothing taken";
  stage.pointerUp(centreOf("dustBinMc.dus2"));
  carry("bgT.dus2", overBin);
  EXPECT_EQ(frameOf("dustBinMc"), 4);
  // Stopping one millisecond short and then stepping over it pins the delay at exactly 600 ms.
  stage.advance(599);
  EXPECT_EQ(level->count, 1);
  stage.advance(1);
  EXPECT_EQ(level->count, 2);
  stage.advance(1100);
  EXPECT_DOUBLE_EQ(clip("dustBinMc").x(), kBinOut);
  EXPECT_EQ(frameOf("drmSc"), 1) << "praised 500 ms after the count";
}

TEST_F(ToolChain, AToolTakeSetsItsTaskUpAndTheOneSpotScrubEndsOnTheLastPuddle) {
  offer(1, "toolSc1");
  EXPECT_EQ(frameOf("dustPanel.toolSc1"), 2);
  played();
  // The move separates the hover from the press, so the three sounds can be read in order. On a
  // tool button, frame 2 means offered, 4 taken and 3 done.
  stage.pointerMove(centreOf("dustPanel.toolSc1"));
  stage.pointerDown(centreOf("dustPanel.toolSc1"));
  EXPECT_EQ(played(), (std::vector<std::string>{"btn", "btn", "dress"})) << "the hover grow's roll, the take's roll, dress-up";
  EXPECT_EQ(frameOf("dustPanel.toolSc1"), 4);
  EXPECT_FALSE(clip("dustPanel.toolSc1").mouseEnabled());
  EXPECT_EQ(frameOf("dragMc"), 5);
  EXPECT_EQ(frameOf("bgT.water1"), 2);
  EXPECT_EQ(frameOf("hintMc"), 2);
  EXPECT_EQ(frameOf("loadMc"), 2);
  stage.pointerUp(centreOf("dustPanel.toolSc1"));
  stage.advance(900);
  EXPECT_DOUBLE_EQ(clip("dustPanel").x(), kToolPanel.out);
  EXPECT_DOUBLE_EQ(clip("hintMc").x(), kHintPanel.in);
  EXPECT_DOUBLE_EQ(clip("loadMc").x(), kProgressPanel.in);

  // Both puddles under the tool: only the first below its limit advances.
  const rt::Point both{330, 300};
  // The x alternates between 330 and 331 so that each event is a real move. Eighteen moves take
  // water1 from 2 to 20 and the meter from 1 to 19.
  for (int i = 0; i < 18; ++i) stage.pointerMove({both.x + (i % 2), both.y});
  EXPECT_EQ(frameOf("bgT.water1"), 20);
  EXPECT_EQ(frameOf("bgT.water2"), 2);
  EXPECT_EQ(frameOf("loadMc.ldM1"), 19);
  EXPECT_EQ(frameOf("dragMc"), 5) << "the first puddle's report finds the second dirty";
  for (int i = 0; i < 18; ++i) stage.pointerMove({both.x + (i % 2), both.y});
  EXPECT_EQ(frameOf("bgT.water2"), 20);
  EXPECT_EQ(frameOf("loadMc.ldM1"), 37);
  EXPECT_EQ(frameOf("dragMc"), 1) << "the last puddle's report completed the task inside the move";
  EXPECT_TRUE(stage.systemPointerShown());
  stage.advance(900);
  EXPECT_DOUBLE_EQ(clip("hintMc").x(), kHintPanel.out);
  EXPECT_DOUBLE_EQ(clip("loadMc").x(), kProgressPanel.out);
  stage.advance(500);
  EXPECT_EQ(frameOf("dustPanel.toolSc1"), 3) << "done, back on its own page";
  stage.advance(900);
  EXPECT_DOUBLE_EQ(clip("dustPanel").x(), kToolPanel.in);
}

TEST_F(ToolChain, ADropToolStaysInHandOffItsTargetAndNothingIsCarriedUntilTheTimerReports) {
  offer(1, "toolSc2");
  // The release in this press is already a miss, as it happens over the button and not the stain;
  // the tool must survive it.
  pressAt("dustPanel.toolSc2");
  ASSERT_EQ(frameOf("dragMc"), 6);
  stage.pointerMove({700, 500});
  stage.pointerUp({700, 500});
  EXPECT_EQ(frameOf("dragMc"), 6) << "a miss keeps the tool in hand";
  EXPECT_FALSE(stage.systemPointerShown());
  stage.pointerMove(centreOf("bgT.Fdust1"));
  stage.pointerUp(centreOf("bgT.Fdust1"));
  EXPECT_EQ(level->drops, 1);
  EXPECT_EQ(frameOf("bgT.Fdust1"), 3);
  EXPECT_EQ(frameOf("dragMc"), 1);
  stage.advance(400);  // the treatment plays to its report frame
  EXPECT_EQ(frameOf("timerMc"), 2);
  EXPECT_TRUE(clip("timerMc").visible());
  stage.advance(1500);  // the timer runs to its end and reports by name
  stage.advance(1100);
  EXPECT_FALSE(clip("timerMc").visible()) << "flown out";
}

TEST_F(ToolChain, TheVacuumComesInRunsWithItsLoopAndGoesAway) {
  offer(2, "toolSc3");
  pressAt("dustPanel.toolSc3");
  EXPECT_EQ(frameOf("dragMc"), 1) << "the vacuum tool carries nothing";
  stage.advance(900);
  EXPECT_DOUBLE_EQ(clip("vacumMc").x(), kVacuum.in);
  EXPECT_EQ(frameOf("arrMc"), 4);
  pressAt("arrMc.hitAc3");
  EXPECT_EQ(frameOf("vacumMc"), 2);
  EXPECT_EQ(frameOf("dragMc"), 7);
  EXPECT_TRUE(root->dryersoundChannel.sounding());
  EXPECT_FALSE(stage.systemPointerShown());
}

TEST_F(ToolChain, DropsAndScrubsReachClipsOutsideTheRoomInTheScopeTheyAreGiven) {
  const rt::Point dirt = centreOf("inset.dirt");
  // No take arms this clip, so the test sets the frame itself and then puts the tool in hand
  // directly.
  clip("inset.dirt").gotoAndStop(2);  // armed
  stage.pointerMove({100, 500});
  level->tool.take(8);
  stage.pointerMove(dirt);
  stage.pointerUp(dirt);
  EXPECT_EQ(level->drops, 1);
  EXPECT_EQ(frameOf("inset.dirt"), 4);
  EXPECT_EQ(frameOf("dragMc"), 1);

  level->tool.take(9);
  // The meter exists on frame 2 of loadMc alone, and with no take to show it, the test does.
  clip("loadMc").gotoAndStop(2);
  // Two moves more than needed: 4 to 12 is eight steps, so the last two must change neither the
  // clip nor the meter, which ends on 1 + 8 = 9.
  for (int i = 0; i < 10; ++i) stage.pointerMove({dirt.x + (i % 2), dirt.y});
  EXPECT_EQ(frameOf("inset.dirt"), 12) << "advanced up to its limit";
  EXPECT_EQ(frameOf("loadMc.ldM1"), 9) << "once for each of its eight frames";
}

TEST_F(ToolChain, AButtonShowsDoneOnItsPageAndTheWellDonePanelFliesInFromTheRight) {
  level->panelIn(1);
  level->showDone("toolSc2");
  EXPECT_EQ(frameOf("dustPanel.toolSc2"), 3);
  level->showWellDone();
  EXPECT_EQ(frameOf("finaltext"), 1);
  EXPECT_TRUE(clip("finaltext").visible());
  EXPECT_GT(clip("finaltext").x(), 400) << "on its way in from the middle right";
  stage.advance(1100);
  EXPECT_DOUBLE_EQ(clip("finaltext").x(), 400);
}

TEST_F(ToolChain, ATreatmentCountHandsTheToolBackBeforeTheLastTreatmentAndAnswersTrueAtTheLastOnly) {
  int counter = 0;
  for (int report = 1; report <= 4; ++report) {
    SCOPED_TRACE("report " + std::to_string(report));
    // Emptying the hand each round means a frame 6 afterwards can come only from treated(). With a
    // total of 3, reports 1 and 2 give the tool back, 3 answers true, and 4 is counted but answers
    // false.
    level->tool.release();
    EXPECT_EQ(level->treated(counter, 3, 6), report == 3);
    EXPECT_EQ(counter, report);
    EXPECT_EQ(frameOf("dragMc"), report < 3 ? 6 : 1) << (report < 3 ? "handed back" : "left parked");
  }
}

TEST_F(ToolChain, LeavingTakesTheLevelsPointerHandlersOffAndShowsTheSelectPage) {
  const size_t inLevel = screenListeners();
  played();
  level->leave();
  EXPECT_EQ(played(), (std::vector<std::string>{"btn"}));
  EXPECT_EQ(root->currentLabel(), "selectPage");
  // The three are the down, up and move handlers from enter().
  EXPECT_EQ(screenListeners(), inLevel - 3);
  root->gotoAndStop("level1");
  EXPECT_EQ(screenListeners(), inLevel) << "entered again, the level has one set of handlers";
}

// ---- a second set of props ----

TEST_F(ToolChain, ASecondToolPanelOffersItsButtonsAndATakeSlidesItAndTheHintToTheirOwnPlaces) {
  offerSecond("toolMc2");
  EXPECT_DOUBLE_EQ(clip("dustPanel1").x(), 700);
  EXPECT_DOUBLE_EQ(clip("dustPanel").x(), kToolPanel.entry) << "the level's panel stays where it is";
  EXPECT_EQ(frameOf("dustPanel1.toolMc2"), 2);
  pressAt("dustPanel1.toolMc2");
  EXPECT_EQ(frameOf("dragMc"), 12);
  EXPECT_EQ(frameOf("dustPanel1.toolMc2"), 4);
  EXPECT_EQ(frameOf("hintMc"), 3);
  EXPECT_DOUBLE_EQ(clip("hintMc").x(), 600) << "put at the second hint place's start at once";
  stage.advance(900);
  EXPECT_DOUBLE_EQ(clip("dustPanel1").x(), 1000) << "the take's own out place, not the panel's";
  EXPECT_DOUBLE_EQ(clip("dustPanel").x(), kToolPanel.entry);
  EXPECT_DOUBLE_EQ(clip("hintMc").x(), 500);
  EXPECT_DOUBLE_EQ(clip("hintMc").y(), 150);
  EXPECT_DOUBLE_EQ(clip("loadMc").x(), kProgressPanel.in);

  // Takes no hint place as argument, yet the hint must leave to 700: the place given by the take
  // is still in force when the task completes.
  level->complete();
  stage.advance(900);
  EXPECT_DOUBLE_EQ(clip("hintMc").x(), 700) << "out to the second hint place's out";
  EXPECT_DOUBLE_EQ(clip("loadMc").x(), kProgressPanel.out);
  level->panelIn(ChainLevel::kSecondPanel, 1, "toolMc2");
  EXPECT_EQ(frameOf("dustPanel1.toolMc2"), 3) << "done";
  stage.advance(900);
  EXPECT_DOUBLE_EQ(clip("dustPanel1").x(), 700);
}

TEST_F(ToolChain, ATakeArmsTheClipsOfTheClipItNamesAndItsDropPlaysTheTargetFromItsTreatment) {
  offerSecond("toolMc1");
  pressAt("dustPanel1.toolMc1");
  ASSERT_EQ(frameOf("dragMc"), 13);
  EXPECT_EQ(frameOf("inset.bottle"), 2) << "armed in the inset";
  EXPECT_DOUBLE_EQ(clip("dustPanel1").x(), 700);
  stage.advance(900);
  EXPECT_DOUBLE_EQ(clip("dustPanel1").x(), 1200) << "the panel's own out place";
  played();
  stage.pointerMove({700, 550});
  stage.pointerUp({700, 550});
  EXPECT_EQ(frameOf("dragMc"), 13) << "a miss keeps the tool in hand";
  EXPECT_EQ(frameOf("inset.bottle"), 2);
  EXPECT_TRUE(played().empty());

  const rt::Point bottle = centreOf("inset.bottle");
  stage.pointerMove(bottle);
  stage.pointerUp(bottle);
  EXPECT_EQ(played(), (std::vector<std::string>{"btn"}));
  EXPECT_EQ(frameOf("dragMc"), 1);
  EXPECT_EQ(level->drops, 1);
  EXPECT_EQ(frameOf("inset.bottle"), 3);
  EXPECT_TRUE(clip("inset.bottle").isPlaying()) << "its treatment plays on";
  stage.advance(1000);
  EXPECT_EQ(frameOf("inset.bottle"), 10);
}

TEST_F(ToolChain, ASecondBinTakesItsPiecesOnItsOwnFramesAndGoesOutWithoutTheDressUpSound) {
  played();
  // Opening comes before the slide, so the bin is already on frame 2 as it moves.
  level->openBin(ChainLevel::kSecondBin);
  level->slideBinIn(ChainLevel::kSecondBin);
  EXPECT_TRUE(played().empty()) << "it slides in without a sound";
  stage.advance(1100);
  EXPECT_EQ(frameOf("dustBinMc1"), 2);
  EXPECT_DOUBLE_EQ(clip("dustBinMc1").x(), 600);
  EXPECT_DOUBLE_EQ(clip("dustBinMc").x(), kBinEntry) << "the level's bin stays parked";
  level->offerPieces(ChainLevel::kSecondPieces);
  for (const BinPiece& p : ChainLevel::kSecondPieces) {
    const std::string piece = std::string("bgT.") + p.piece;
    SCOPED_TRACE(piece);
    stage.pointerDown(centreOf(piece));
    ASSERT_EQ(frameOf("dragMc"), p.carried);
    ASSERT_EQ(frameOf("arrMc"), 3);
    // Looked up after the take, because hitAc2 exists only while arrMc is on frame 3. Its centre
    // is far from this bin's x of 600, which shows that the zone alone decides the hit.
    const rt::Point zone = centreOf("arrMc.hitAc2");
    stage.pointerMove(zone);
    stage.pointerUp(zone);
    EXPECT_EQ(frameOf("dragMc"), 1);
    EXPECT_EQ(frameOf("dustBinMc1"), p.binFrame);
    EXPECT_EQ(frameOf("dustBinMc"), 1);
    stage.advance(600);
  }
  EXPECT_EQ(level->secondCount, 2);
  const std::vector<std::string> sounds = played();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "dress"), 0);
  stage.advance(1100);
  EXPECT_DOUBLE_EQ(clip("dustBinMc1").x(), 1100);
}

TEST_F(ToolChain, EachPraiseBubbleComesWithTheCorrectSoundFromItsOwnSideAndGoesBackThere) {
  struct Case {
    const char* bubble;
    tmpl::Praise* praise;
    bool fromTheRight;  // start point 6; 4 is the left
  };
  for (const Case& c : {Case{"drmSc", &level->praise, false}, Case{"drmSc1", &level->secondPraise, true}}) {
    SCOPED_TRACE(c.bubble);
    rt::Clip& bubble = clip(c.bubble);
    // Read before show(), which moves the bubble to its starting side.
    const double restX = bubble.x(), restY = bubble.y();
    played();
    c.praise->show(2);
    EXPECT_EQ(played(), (std::vector<std::string>{"correct"}));
    EXPECT_EQ(bubble.currentFrame(), 2);
    EXPECT_TRUE(bubble.visible());
    EXPECT_EQ(bubble.x() > restX, c.fromTheRight);
    // Needed beside the check above: for the left bubble, "not greater than restX" would also hold
    // if it had not moved at all.
    EXPECT_NE(bubble.x(), restX);
    EXPECT_DOUBLE_EQ(bubble.y(), restY);
    stage.advance(1100);
    EXPECT_DOUBLE_EQ(bubble.x(), restX);
    c.praise->hide();
    // A short step catches the bubble on its way, where its side can still be told; after the full
    // flight it is hidden.
    stage.advance(100);
    EXPECT_EQ(bubble.x() > restX, c.fromTheRight) << "on its way out to the same side";
    EXPECT_NE(bubble.x(), restX);
    stage.advance(1000);
    EXPECT_FALSE(bubble.visible());
  }
}

}  // namespace
}  // namespace cathouse
