// A small game for the level kit's tests: a module written in the format's own JSON, with one
// level screen holding a carried tool, a room of dirt spots, a progress meter, a target arrow, a
// tool panel and a praise bubble, run by a root timeline and a level built from the kit.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "template/level_kit.h"
#include "tests/template/fixture_game.h"

namespace tmpl::testing {

// The level's children stand only on root frame 5, which is "level1". Spots 1 and 2 overlap,
// covering x 100 to 200 and 150 to 250, while spot 3 stands apart at 400; the stains overlap
// likewise. A stain has its "hit" on frames 2 and 4 only, and the carried tool has no hitMc on
// frame 1. The bubble is empty on its last frame. Tests of the kit and of the art contract rely on
// these numbers, so a change here affects both.
inline constexpr const char* kKitLibrary = R"json(
{
  "format": 1,
  "game": "kittest",
  "root": "main",
  "symbols": {
    "main": {
      "frames": 8,
      "class": "KitRoot",
      "labels": { "startPage": 3, "selectPage": 4, "level1": 5, "level2": 6, "level3": 7, "finalPage": 8 },
      "children": [
        { "symbol": "room", "name": "room", "frames": 5 },
        { "symbol": "meter", "name": "meter", "frames": 5, "x": 600, "y": 20 },
        { "symbol": "arrow", "name": "arrow", "frames": 5, "x": 400, "y": 300 },
        { "symbol": "panel", "name": "panel", "frames": 5, "x": 20, "y": 450 },
        { "symbol": "bubble", "name": "bubble", "frames": 5, "x": 300, "y": 100 },
        { "symbol": "carried", "name": "dragMc", "frames": 5, "x": 1200 }
      ]
    },
    "carried": {
      "frames": 20,
      "actions": { "1..20": "stop" },
      "children": [ { "shape": "rect", "name": "hitMc", "box": [-10, -10, 20, 20], "color": "#00000000", "frames": "2.." } ]
    },
    "spot": {
      "frames": 150,
      "labels": { "end": 150 },
      "class": "KitSpot",
      "children": [ { "shape": "ellipse", "box": [0, 0, 100, 100], "color": "#FF886644",
                      "keys": { "1": { "alpha": 1 }, "150": { "alpha": 0 } } } ]
    },
    "stain": {
      "frames": 4,
      "actions": { "1..4": "stop" },
      "children": [
        { "shape": "rect", "name": "hit", "box": [0, 0, 100, 100], "color": "#00000000", "frames": 2 },
        { "shape": "rect", "name": "hit", "box": [0, 0, 100, 100], "color": "#00000000", "frames": 4 },
        { "symbol": "spot", "name": "aa", "frames": 4 }
      ]
    },
    "foam": {
      "frames": 125,
      "actions": { "1": "stop" },
      "children": [ { "shape": "rect", "box": [0, 0, 10, 10], "color": "#FFFFFFFF" } ]
    },
    "room": {
      "children": [
        { "symbol": "spot", "name": "spot1", "x": 100, "y": 100 },
        { "symbol": "spot", "name": "spot2", "x": 150, "y": 100 },
        { "symbol": "spot", "name": "spot3", "x": 400, "y": 100 },
        { "symbol": "stain", "name": "stain1", "x": 100, "y": 250 },
        { "symbol": "stain", "name": "stain2", "x": 150, "y": 250 },
        { "symbol": "foam", "name": "foam", "x": 100, "y": 250 },
        { "symbol": "button", "name": "tool1", "x": 600, "y": 300 }
      ]
    },
    "meter": {
      "frames": 300,
      "class": "KitMeter",
      "children": [ { "shape": "rect", "box": [0, 0, 50, 10], "color": "#FF00FF00",
                      "keys": { "1": { "scaleX": 0 }, "300": { "scaleX": 1 } } } ]
    },
    "arrow": {
      "frames": 3,
      "actions": { "1..3": "stop" },
      "children": [
        { "shape": "rect", "name": "zone", "box": [0, 0, 60, 60], "color": "#00000000", "frames": 2 },
        { "shape": "rect", "name": "push", "box": [0, 0, 60, 60], "color": "#FF0000FF", "frames": 3 }
      ]
    },
    "button": {
      "frames": 4,
      "actions": { "1..4": "stop" },
      "children": [
        { "shape": "rect", "box": [0, 0, 60, 60], "color": "#FF3366FF" },
        { "shape": "rect", "name": "icon", "box": [10, 10, 40, 40], "color": "#FFFFFFFF" }
      ]
    },
    "panel": {
      "frames": 2,
      "class": "KitPanel",
      "actions": { "1..2": "stop" },
      "children": [
        { "symbol": "button", "name": "tool1" },
        { "symbol": "button", "name": "tool2", "x": 80 }
      ]
    },
    "bubble": {
      "frames": 7,
      "labels": { "end": 7 },
      "actions": { "1..7": "stop" },
      "children": [ { "shape": "ellipse", "box": [0, 0, 120, 80], "color": "#FFFFFFFF", "frames": "..6" } ]
    }
  }
}
)json";

// The level of the fixture: the kit's pieces, a move handler that scrubs `step`, and the spots'
// reports counted (a report may end the task and release the tool, as task ends do).
class KitLevel : public Level {
 public:
  // The names are those of the root's children in the JSON, and parkX repeats the x of 1200 at
  // which dragMc is placed, beyond the right edge of the 800 wide stage.
  explicit KitLevel(GameRoot& root)
      : Level(root, "level1"),
        tool(root, {.clip = "dragMc", .hitArea = "hitMc", .parkX = 1200}),
        praise(root, {.bubble = "bubble", .sound = Player::correct,
                      .in = {rt::TransitionType::Fly, true, 1, rt::Ease::BounceOut, 4},
                      .out = rt::TransitionSpec{rt::TransitionType::Fly, false, 1, rt::Ease::BounceOut, 4}}),
        zoom(root, {.room = "room"}) {}

  // Starts the level's state again: the report count and the latch are reset, whereas `advanced`,
  // `delayedSteps` and `meterEnds` keep their totals.
  void enter() override {
    // Registers the method under a name, so that it can be referred to by that name as a step.
    defineStep("stepAfterDelay", &KitLevel::stepAfterDelay);
    reports = 0;
    cleanLatch.reset();
    // Saves the view on entry, before any handler of this level can run.
    zoom.saveView();
    listen(screen(), rt::EventType::Move, this, &KitLevel::moveFun);
  }
  void moveFun() {
    // Moves count only while the tool carries `scrubFrame`; what scrubMove() returns is added up
    // so that a test can read the progress.
    if (tool.carries(scrubFrame)) advanced += scrubMove(tool, clip("room"), step, clip("meter"));
  }
  // Called from a spot's last frame. The report is counted before the tool is released, so the
  // count is right whichever way the flag is set.
  void spotClean() {
    ++reports;
    // Releasing here happens in the middle of a report, and so possibly while a scrub over several
    // overlapping spots is still being worked through.
    if (releaseOnReport) tool.release();
  }
  void stepAfterDelay() { ++delayedSteps; }
  void meterFull() { ++meterEnds; }

  using Level::after;
  using Level::clip;
  using Level::whenReady;

  CarriedTool tool;
  Praise praise;
  RoomZoom zoom;
  Latch cleanLatch;
  ScrubStep step;
  // A test can set another value to see moves with the wrong tool being ignored.
  int scrubFrame = 5;
  int advanced = 0;
  int reports = 0;
  int delayedSteps = 0;
  int meterEnds = 0;
  bool releaseOnReport = false;
};

// A function and not a plain object, because FixtureRoot takes the definition as a function
// pointer in its template arguments. The static is built once, so each caller gets the same
// definition.
inline const GameDef& kitDef() {
  static const GameDef def = [] {
    GameDef d;
    d.gameName = "kittest";
    d.moduleY = 0;
    // soundsOf() reads the sound names from this list, so a player added here gets its sound in
    // the fixture's library as well. The dryer also names a channel of its own.
    d.players = {{Player::roll, "btn"}, {Player::correct, "correct"}, {Player::spray, "spray1"},
                 {Player::dryer, "dryer", "dryersoundChannel"}};
    return d;
  }();
  return def;
}

using KitRoot = FixtureRoot<kitDef, KitLevel, 5>;

// Ties the class names in the JSON to code; each "class" there needs an entry of the same
// spelling. Being static, the registry outlives the module loads that are handed a pointer to it.
inline const rt::ClassRegistry& kitClasses() {
  static const rt::ClassRegistry classes = [] {
    rt::ClassRegistry r;
    // Its level is registered on root frame 5, which has to stay equal to the "level1" label in
    // the JSON.
    r.add<KitRoot>("KitRoot");
    // The spot's symbol has no stop actions, so these stops hold it: on frame 1 until it is
    // scrubbed, and on frame 150, its "end", where it also reports itself clean.
    r.add("KitSpot", props({{1, {stop}}, {150, {stop, report(&KitLevel::spotClean)}}}));
    r.add("KitPanel", props({{2, {offerChild("tool2")}}}));
    // The last tick, 300, is the meter's last frame, and the end report goes to meterFull(). The
    // guard is the label of the level's screen.
    r.add("KitMeter", meterClass({.ticks = {10, 20, 300}, .guard = "level1", .atEnd = {report(&KitLevel::meterFull)}}));
    return r;
  }();
  return classes;
}

class KitTest : public FixtureGame {
 protected:
  // Shows "level1" first and then fetches the level, so each test begins with a newly loaded game
  // on the level's screen.
  void SetUp() override {
    start(kKitLibrary, "kittest", kitClasses(), soundsOf(kitDef()), "level1");
    level = root->level<KitLevel>();
    ASSERT_NE(level, nullptr);
  }

  // Owned by the root timeline; the fixture only borrows it.
  KitLevel* level = nullptr;
};

}  // namespace tmpl::testing
