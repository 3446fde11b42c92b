// Plays a horse-farm level as a child does: what the farm engine's task kinds ask of the child,
// written once for every level's play-through. A level's test writes its story as a table of
// tasks and plays it with `perform`.
//
//   const std::vector<FarmTask> kStory = {{Do::carry, 0, "dustmc.leaf1"}, {Do::scrub, 1, "dustmc.dut1"}};
//   for (const FarmTask& t : kStory) perform(t);
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "games/horsefarm/horsefarm.h"
#include "platform/headless/render.h"
#include "template/art_contract.h"
#include "tests/games/level_play.h"

namespace games::testing {

// How often `sound` was played, and whether loop channel `field` was stopped, in `events`.
inline int playsOf(const std::vector<headless::SoundEvent>& events, const std::string& sound) {
  return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const headless::SoundEvent& e) {
    return e.kind == headless::SoundEvent::Kind::Play && e.sound == sound;
  }));
}
inline bool stops(const std::vector<headless::SoundEvent>& events, const std::string& field) {
  return std::any_of(events.begin(), events.end(), [&](const headless::SoundEvent& e) {
    return e.kind == headless::SoundEvent::Kind::Stop && e.field == field;
  });
}

// What the child does, task by task.
enum class Do {
  dropOnArrow,  // the tool let go over the arrow's zone
  treat,        // the tool let go on a treatment clip
  treatTwins,   // on a treatment clip, and once handed back, on its twin
  scrub,        // rubbed over a zone until the task ends; with a twin (and a third), over each
                // spot until it is clean and then over the last
  stroke,       // one press through the arrow's waypoints in order
  carry,        // pressed, and once in hand, let go over the arrow's zone
  tap,          // a click spot clicked
};
struct FarmTask {
  Do action;
  int tool = 0;        // the tool button pressed first; 0: none
  std::string target;  // where it goes (a clip, a scrub zone, an item or what hands it over)
  std::string twin;    // treatTwins: the second clip; scrub: the second spot
  std::string third;   // scrub: the third spot
};

class FarmPlay : public virtual LevelPlay {
 protected:
  static constexpr int kSpotClean = 201;
  static std::string toolName(int tool) { return "toolset01.tool" + std::to_string(tool); }

  horsefarm::HorseFarmRoot& farm() { return gameAs<horsefarm::HorseFarmRoot>(); }
  int carried() { return frameOf("dragMc"); }
  bool parked() { return carried() == 1; }
  rt::Point centreOf(const std::string& name) { return object(name).bounds().centre(); }
  void pointerAt(headless::PointerAction action, rt::Point p) { driver->pointer(action, p); }
  // Moves the pointer from where it is to `to` in small steps, as a finger slides.
  void slideTo(rt::Point to, int steps = 8) {
    const rt::Point from = driver->stage().pointer();
    for (int i = 1; i <= steps; ++i) {
      pointerAt(headless::PointerAction::Move, {from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
    }
  }
  // The number of the root timeline's pointer listeners: the level's handlers among them.
  size_t rootListeners() {
    const auto* list = game().listeners();
    return list ? list->size() : 0;
  }

  // The sound menu's effects toggle switched off, as a parent does before the level.
  void effectsOff() {
    ASSERT_TRUE(click("setmenu01"));
    ASSERT_TRUE(click("snd1_mc1"));
    ASSERT_TRUE(click("closeBtn"));
    ASSERT_EQ(frameOf("snd_mc1"), 2);
  }
  // With the effects off, nothing but the music sounded in `events`.
  static void expectOnlyTheMusic(const std::vector<headless::SoundEvent>& events) {
    for (const headless::SoundEvent& e : events) {
      EXPECT_FALSE(e.kind == headless::SoundEvent::Kind::Play && e.field != "bgChannel")
          << e.sound << " sounded with the effects off";
    }
  }

  // From the horse-farm's start page on a w x h screen to level `level` (1 to 3) through its
  // level icon, the clock at `fps` frames a second where given; see fromStartPage.
  void toLevel(int level, bool effectsOn, int w, int h, std::optional<int> fps = std::nullopt) {
    open(kHorseFarmIcon, w, h);
    if (fps) driver->stage().clock().setFramesPerSecond(*fps);
    fromStartPage(level, effectsOn);
  }
  // From the start page through the select page to level `level` by its icon, the levels before
  // it counted as done (they are other levels' play-throughs), with the effects on or off.
  void fromStartPage(int level, bool effectsOn = true) {
    if (level > 1) farm().selectNo1 = 1;
    if (level > 2) farm().selectNo2 = 1;
    const std::string icon = "iconMc" + std::to_string(level);
    ASSERT_TRUE(click("playBut"));
    ASSERT_TRUE(waitLive(icon));
    if (!effectsOn) effectsOff();
    ASSERT_TRUE(click(icon));
    ASSERT_EQ(label(), "level" + std::to_string(level));
  }
  // The intro panel's start button, as soon as it is offered.
  void startLevel() {
    ASSERT_TRUE(waitLive("dreamMc.nxt001"));
    expectFingerSized("dreamMc.nxt001");
    ASSERT_TRUE(click("dreamMc.nxt001"));
  }
  // The scene at a level's end: the dirt spots of `dustmc` clean, the treatment clips of `scene`
  // worn off, and each clip of `rest` on its frame.
  void expectLevelEnd(const std::string& scene, const std::vector<std::string>& spots,
                      const std::vector<std::string>& treatments, const std::vector<std::pair<std::string, int>>& rest) {
    for (const std::string& spot : spots) EXPECT_EQ(frameOf("dustmc." + spot), kSpotClean) << spot;
    for (const std::string& clip : treatments) EXPECT_EQ(frameOf(scene + "." + clip), 100) << clip;
    for (const auto& [clip, frame] : rest) EXPECT_EQ(frameOf(clip), frame) << clip;
  }
  // Presses a tool button as soon as it is offered: the tool is then in hand.
  bool takeTool(int tool) {
    if (!waitLive(toolName(tool))) return false;
    expectFingerSized(toolName(tool));
    if (!press(toolName(tool))) return false;
    EXPECT_FALSE(parked()) << "tool " << tool << " was not taken";
    return !parked();
  }

  // ---- the smallest screen ----

  static constexpr double kSeenTop = 101, kSeenBottom = 480;  // 854 x 480 below the banner and its strip
  // On the smallest screen every control the child presses is at least 48 px each way, once it
  // has come in (a panel zooms in, a tool panel slides in).
  void expectFingerSized(const std::string& name) {
    if (driver->stage().width() != 854 || driver->stage().height() != 480) return;
    driver->wait(1000);
    const rt::Rect b = object(name).bounds();
    EXPECT_GE(b.width(), 48) << name;
    EXPECT_GE(b.height(), 48) << name;
  }
  // Offered, finger-sized and wholly on the seen part of an 854 x 480 screen.
  void expectPressableOnTheSeenScreen(const std::string& name) {
    ASSERT_TRUE(waitLive(name));
    const rt::Rect b = object(name).bounds();
    EXPECT_GE(b.width(), 48) << name;
    EXPECT_GE(b.height(), 48) << name;
    EXPECT_GE(b.y0, kSeenTop) << name;
    EXPECT_LE(b.y1, kSeenBottom) << name;
  }

  // ---- looking at the art ----

  // The screen drawn whole, with the pointer up at the top, away from everything.
  rt::Image look() {
    driver->pointer(headless::PointerAction::Move, rt::Point{400, 90});
    return headless::render::drawStage(driver->stage()).value();
  }
  // The share of the pixels of `area` that differ between two looks.
  static double differs(const rt::Image& a, const rt::Image& b, const rt::Rect& area) {
    int differing = 0, all = 0;
    for (int y = std::max(0, int(area.y0)); y < std::min(a.height, int(area.y1)); ++y) {
      for (int x = std::max(0, int(area.x0)); x < std::min(a.width, int(area.x1)); ++x) {
        differing += a.pixels[y * a.width + x] != b.pixels[y * b.width + x];
        ++all;
      }
    }
    return all == 0 ? 0.0 : double(differing) / all;
  }
  // Whether sending `clip` from frame `from` to `to` changes at least `share` of what its bounds
  // cover on the screen: every state the code sets can be seen.
  void expectSeenChange(const std::string& clip, int from, int to, double share = 0.05) {
    SCOPED_TRACE(clip + " " + std::to_string(from) + " -> " + std::to_string(to));
    rt::Clip& c = clipNamed(clip);
    ASSERT_FALSE(c.isNull());
    c.gotoAndStop(from);
    const rt::Image before = look();
    const rt::Rect area = c.bounds();
    c.gotoAndStop(to);
    EXPECT_GT(differs(before, look(), area), share);
    c.gotoAndStop(from);
  }
  // A clip sent from one frame to another: a state the code sets.
  struct FrameChange {
    std::string clip;
    int from, to;
  };
  void expectSeenChanges(const std::vector<FrameChange>& changes, double share = 0.05) {
    for (const FrameChange& c : changes) expectSeenChange(c.clip, c.from, c.to, share);
  }
  // The module's art holds every instance path, frame count, label and class the level's code
  // addresses.
  void expectArtKeeps(const tmpl::ArtContract& contract) {
    const std::vector<std::string> problems = tmpl::checkArtContract(*game().library(), game().symbolName(), contract);
    EXPECT_TRUE(problems.empty()) << problems.front();
  }

  // Down on the first waypoint, through the others in order, and up.
  void stroke(const std::vector<std::string>& waypoints) {
    pointerAt(headless::PointerAction::Down, centreOf("arrowMc." + waypoints.front()));
    for (const std::string& w : waypoints) slideTo(centreOf("arrowMc." + w));
    letGo();
  }

  void perform(const FarmTask& t) {
    if (t.tool != 0 && !takeTool(t.tool)) return;
    switch (t.action) {
      case Do::dropOnArrow:
        ASSERT_TRUE(dropOn("arrowMc.hit"));
        EXPECT_TRUE(parked());
        break;
      case Do::treat:
        ASSERT_TRUE(dropOn(t.target));
        EXPECT_TRUE(parked());
        break;
      case Do::treatTwins:
        ASSERT_TRUE(dropOn(t.target));
        ASSERT_TRUE(waitUntil([&] { return !parked(); }, "the tool handed back for the twin"));
        ASSERT_TRUE(dropOn(t.twin));
        EXPECT_TRUE(parked());
        break;
      case Do::scrub: {
        std::vector<std::string> spots{t.target};
        for (const std::string* more : {&t.twin, &t.third}) {
          if (!more->empty()) spots.push_back(*more);
        }
        for (size_t i = 0; i + 1 < spots.size(); ++i) scrubUntil(spots[i], [&] { return frameOf(spots[i]) == kSpotClean; });
        scrubUntil(spots.back(), [&] { return parked(); });
        letGo();
        break;
      }
      case Do::stroke:
        ASSERT_TRUE(waitShown("arrowMc.hit1"));
        stroke({"hit1", "hit2", "hit3"});
        EXPECT_TRUE(parked()) << "the stroke did not end";
        break;
      case Do::carry:
        ASSERT_TRUE(waitLive(t.target));
        expectFingerSized(t.target);
        ASSERT_TRUE(press(t.target));
        ASSERT_TRUE(waitUntil([&] { return !parked(); }, "something in hand from " + t.target));
        ASSERT_TRUE(dropOn("arrowMc.hit"));
        EXPECT_TRUE(parked());
        break;
      case Do::tap:
        ASSERT_TRUE(waitLive(t.target));
        expectFingerSized(t.target);
        ASSERT_TRUE(click(t.target));
        break;
    }
  }
  // Plays the story's tasks [from, until).
  void play(const std::vector<FarmTask>& story, size_t from, size_t until) {
    for (size_t i = from; i < until && !HasFatalFailure(); ++i) {
      SCOPED_TRACE("task " + std::to_string(i + 1));
      perform(story[i]);
    }
  }
};

}  // namespace games::testing
