// Plays a level the way a child does: presses, moves and releases at points found from the display
// tree, on the virtual clock. It never calls a step or sets a field; it only looks.
//
//   class KitchenPlay : public LevelPlay { ... };
//   waitLive("dustPanel.toolSc1");     // offered: shown, hand cursor, pressable where it stands
//   press("dustPanel.toolSc1");        // at a point inside it where a press really lands on it
//   scrubUntil("bgT.water1", [&] { return frameOf("bgT.water1") == 150; });
//   dropOn("arrMc.hitAc2");            // move there and release
//
// A wait that finds nothing live for 15 s of virtual time fails with a dump of the screen: the
// root label, the carried tool's frame and every named object with its frame, look and flags.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "platform/headless/inspect.h"
#include "tests/games/game_fixture.h"

namespace games::testing {

// The folder, made when missing, in the test output where a level's play-through writes its
// screenshots: screens/<game>/<level>.
inline std::filesystem::path screenshotFolder(const std::string& game, const std::string& level) {
  const std::filesystem::path folder = std::filesystem::path(PLAYNOOK_SCREENSHOTS) / game / level;
  std::filesystem::create_directories(folder);
  return folder;
}

// What a level's play-through is played on: with the effects on and off, and on the flattest
// screen the app is made for, where it measures every control the child presses too.
struct PlayOn {
  const char* name;
  bool effects;
  int width, height;
};
inline void PrintTo(const PlayOn& p, std::ostream* os) { *os << p.name; }
inline constexpr PlayOn kPlaysOn[] = {
    {"EffectsOn", true, 800, 600}, {"EffectsOff", false, 800, 600}, {"EffectsOn854x480", true, 854, 480}};
inline std::string playOnName(const ::testing::TestParamInfo<PlayOn>& info) { return info.param.name; }

class LevelPlay : public GameTest {
 protected:
  static constexpr int64_t kPatienceMs = 15000;
  static constexpr int kFrameMs = 1000 / rt::kFramesPerSecond;

  // ---- looking ----

  // The one object whose dotted instance path ends with `name`; null when none or several.
  rt::DisplayObject* lookUp(const std::string& name) {
    auto found = headless::objectsNamed(driver->stage(), name);
    return found.size() == 1 ? found.front() : nullptr;
  }
  rt::DisplayObject& object(const std::string& name) {
    rt::DisplayObject* o = lookUp(name);
    return o ? *o : rt::DisplayObject::null();
  }
  rt::Clip& clipNamed(const std::string& name) {
    rt::Clip* c = object(name).asClip();
    return c ? *c : rt::Clip::null();
  }
  int frameOf(const std::string& name) { return clipNamed(name).currentFrame(); }
  bool shown(const rt::DisplayObject& o) {
    for (const rt::DisplayObject* p = &o; p != nullptr; p = p->parent()) {
      if (!p->visible() || p->alpha() <= 0) return false;
    }
    return !o.isNull();
  }
  bool onScreen(const rt::Rect& r) {
    return !r.empty() && r.x1 > 0 && r.y1 > 0 && r.x0 < driver->stage().width() && r.y0 < driver->stage().height();
  }

  // A point inside the object where a press lands on it (or on a part of it that passes the
  // press up to it); none when no such point is on screen.
  std::optional<rt::Point> pressPoint(const rt::DisplayObject& target) {
    const rt::Rect b = target.bounds();
    if (!onScreen(b)) return std::nullopt;
    auto lands = [&](rt::Point p) {
      for (const rt::DisplayObject* o = &driver->stage().targetAt(p); o != nullptr; o = o->parent()) {
        if (o == &target) return true;
      }
      return false;
    };
    const rt::Point centre = b.centre();
    if (lands(centre)) return centre;
    constexpr int kSteps = 8;
    for (int j = 1; j < kSteps; ++j) {
      for (int i = 1; i < kSteps; ++i) {
        const rt::Point p{b.x0 + b.width() * i / kSteps, b.y0 + b.height() * j / kSteps};
        if (p.x >= 0 && p.y >= 0 && p.x < driver->stage().width() && p.y < driver->stage().height() && lands(p)) return p;
      }
    }
    return std::nullopt;
  }
  // Offered and pressable: shown, on screen, hand cursor on, and a press lands on it.
  bool live(const std::string& name) {
    rt::DisplayObject* o = lookUp(name);
    return o && shown(*o) && o->buttonMode() && pressPoint(*o).has_value();
  }

  // ---- waiting ----

  // Advances the clock frame by frame until `ready` holds; fails with the screen's state when it
  // has not after 15 s of virtual time.
  bool waitUntil(const std::function<bool()>& ready, const std::string& what) {
    for (int64_t waited = 0; waited <= kPatienceMs; waited += kFrameMs) {
      if (ready()) return true;
      driver->wait(kFrameMs);
    }
    ADD_FAILURE() << "nothing live for " << kPatienceMs / 1000 << " s while waiting for " << what << "\n" << screenState();
    return false;
  }
  bool waitLive(const std::string& name) { return waitUntil([&] { return live(name); }, name + " to be offered"); }
  bool waitShown(const std::string& name) {
    return waitUntil([&] {
      rt::DisplayObject* o = lookUp(name);
      return o && shown(*o) && onScreen(o->bounds());
    }, name + " to show");
  }
  bool waitFrame(const std::string& name, int frame) {
    return waitUntil([&] { return frameOf(name) == frame; }, name + " to show frame " + std::to_string(frame));
  }

  // ---- pointer ----

  // Press, release or click where a press really lands on the object; a failure when none.
  bool press(const std::string& name) { return act(name, headless::PointerAction::Down); }
  bool click(const std::string& name) { return act(name, headless::PointerAction::Click); }
  // Waits until the control is offered, then presses it (and lets go, for a click). Where the
  // play measures its controls, each must be at least 48 pixels both ways on the screen.
  void pressOffered(const std::string& name, bool andLetGo) {
    if (!waitLive(name)) return;
    if (measureControls) {
      // Measured once it has come to rest where it stands.
      rt::Rect b = object(name).bounds();
      for (int frame = 0; frame < 48; ++frame) {
        driver->wait(kFrameMs);
        const rt::Rect now = object(name).bounds();
        if (now.x0 == b.x0 && now.y0 == b.y0 && now.x1 == b.x1 && now.y1 == b.y1) break;
        b = now;
      }
      EXPECT_GE(b.width(), 48) << name;
      EXPECT_GE(b.height(), 48) << name;
    }
    andLetGo ? click(name) : press(name);
  }
  bool measureControls = false;

  // Moves to the centre of the object's bounds (a zone need not take presses).
  bool moveTo(const std::string& name) {
    rt::DisplayObject* o = lookUp(name);
    if (o == nullptr || o->bounds().empty()) {
      ADD_FAILURE() << "nothing to move to: " << name << "\n" << screenState();
      return false;
    }
    driver->pointer(headless::PointerAction::Move, o->bounds().centre());
    return true;
  }
  // Moves over the zone and lets go there: a drop.
  bool dropOn(const std::string& zone) {
    if (!moveTo(zone)) return false;
    driver->pointer(headless::PointerAction::Up, driver->stage().pointer());
    return true;
  }
  // Lets go where the pointer is.
  void letGo() { driver->pointer(headless::PointerAction::Up, driver->stage().pointer()); }
  // Rubs the carried tool to and fro over the zone until `done` holds, a frame of virtual time
  // passing every few moves as it does under a child's hand; fails after `maxMoves`.
  int scrubUntil(const std::string& zone, const std::function<bool()>& done, int maxMoves = 3000) {
    rt::Ref<rt::DisplayObject> target;
    for (int moves = 0; moves < maxMoves; ++moves) {
      if (done()) return moves;
      if (!target) target = lookUp(zone);
      if (!target) break;
      const rt::Rect b = target->bounds();
      const double dx = (moves % 2 ? 1 : -1) * std::min(4.0, b.width() / 4);
      driver->pointer(headless::PointerAction::Move, {b.centre().x + dx, b.centre().y});
      if (moves % 3 == 2) driver->frames(1);
    }
    ADD_FAILURE() << "scrubbing " << zone << " did not finish\n" << screenState();
    return maxMoves;
  }

  // ---- the screen's state, for failures ----

  std::string screenState() {
    std::ostringstream out;
    const headless::State s = driver->state();
    out << "t " << s.t << " ms, label " << s.label.value_or("-") << ", system pointer "
        << (s.cursor ? "shown" : "hidden") << "\n";
    describe(driver->stage(), 0, out);
    return out.str();
  }

 private:
  bool act(const std::string& name, headless::PointerAction action) {
    rt::DisplayObject* o = lookUp(name);
    std::optional<rt::Point> at = o ? pressPoint(*o) : std::nullopt;
    if (!at) {
      ADD_FAILURE() << "no point of " << name << " takes a press\n" << screenState();
      return false;
    }
    driver->pointer(action, *at);
    return true;
  }
  void describe(const rt::DisplayObject& o, int depth, std::ostringstream& out) {
    const rt::Container* c = const_cast<rt::DisplayObject&>(o).asContainer();
    if (!o.name().empty()) {
      const rt::Clip* clip = const_cast<rt::DisplayObject&>(o).asClip();
      const rt::Rect b = o.bounds();
      out << std::string(2 * depth, ' ') << o.name();
      if (clip) out << " frame " << clip->currentFrame() << "/" << clip->totalFrames();
      if (!o.visible()) out << " hidden";
      if (o.buttonMode()) out << " hand";
      if (!o.mouseEnabled()) out << " no-mouse";
      if (!b.empty()) out << " [" << int(b.x0) << "," << int(b.y0) << " " << int(b.x1) << "," << int(b.y1) << "]";
      out << "\n";
      ++depth;
    }
    if (c == nullptr || !o.visible()) return;
    for (int i = 0; i < c->numChildren(); ++i) describe(c->childAt(i), depth, out);
  }
};

}  // namespace games::testing
