// Plays the cat-house cupboard level through pointer input alone: presses, moves and releases at
// points found from the display tree, waiting on the virtual clock for what the child would
// wait for. Shared by the level's tests and the whole-game play-through.
#pragma once

#include <functional>
#include <string>

#include "tests/games/game_fixture.h"

namespace games::testing {

class CupboardPlayer {
 public:
  explicit CupboardPlayer(headless::Driver& driver) : d_(driver) {}

  rt::Clip& clip(const std::string& name) { return dynamic_cast<rt::Clip&>(d_.find(name)); }
  // Whether `name` stands on the screen, offered: it has the hand cursor.
  bool live(const std::string& name) {
    try {
      const rt::DisplayObject& o = d_.find(name);
      if (!o.buttonMode()) return false;
      for (const rt::DisplayObject* up = &o; up != nullptr; up = up->parent()) {
        if (!up->visible()) return false;
      }
      return &d_.stage().targetAt(o.bounds().centre()) == &o;
    } catch (const headless::CommandError&) {
      return false;  // not on the screen (yet)
    }
  }

  // Advances the clock until `ready` holds; fails with the screen's state after 15 s of nothing.
  bool waitFor(const std::function<bool()>& ready, const std::string& what, int64_t limitMs = 15000) {
    for (int64_t waited = 0; waited <= limitMs; waited += 50) {
      if (ready()) return true;
      d_.wait(50);
    }
    ADD_FAILURE() << "nothing live for " << limitMs << " ms waiting for " << what << "; screen: " << d_.tree().dump();
    return false;
  }
  bool waitLive(const std::string& name) { return waitFor([&] { return live(name); }, name + " to be offered"); }
  // Waits until a moving clip (a zooming room, a flying panel) has come to rest.
  void settle(int ms = 1100) { d_.wait(ms); }

  rt::Point centre(const std::string& name) { return d_.find(name).bounds().centre(); }
  // Presses what `name` shows once it is offered, and keeps the pointer down.
  bool press(const std::string& name) {
    if (!waitLive(name)) return false;
    d_.down(name);
    return true;
  }
  // Takes a tool button: a press and a release on it.
  bool take(const std::string& name) {
    if (!waitLive(name)) return false;
    const rt::Point at = d_.down(name);
    d_.pointer(headless::PointerAction::Up, at);
    return true;
  }
  // Carries what is held over to `target` in a few moves and lets go there.
  void dropOn(const std::string& target) {
    const rt::Point from = d_.stage().pointer(), to = centre(target);
    for (int i = 1; i <= 4; ++i) {
      d_.pointer(headless::PointerAction::Move, {from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4});
    }
    d_.pointer(headless::PointerAction::Up, to);
  }

  // Rubs back and forth over `zone` until `done` holds (at most `moves` moves).
  void rub(const std::string& zone, const std::function<bool()>& done, int moves = 400) {
    const rt::Point c = centre(zone);
    for (int i = 0; i < moves && !done(); ++i) {
      d_.pointer(headless::PointerAction::Move, {c.x + (i % 2 ? 4 : -4), c.y + (i % 3 - 1) * 2.0});
    }
  }
  void rubClean(const std::string& stain, int cleanFrame = 100) {
    rub(stain, [&] { return clip(stain).currentFrame() >= cleanFrame; });
  }
  // Rubs until the meter's own last frame ends the phase (the tool is let go).
  void rubUntilReleased(const std::string& zone) {
    rub(zone, [&] { return clip("dragMc1").currentFrame() == 1; });
  }
  // A tool of the panel taken and rubbed over each stain in turn until each is clean.
  void rubStains(const std::string& tool, std::initializer_list<const char*> stains) {
    if (!take(tool)) return;
    for (const char* s : stains) rubClean(s);
  }
  // A drop tool taken and dropped on each target; each report hands the tool back.
  void dropOnEach(const std::string& tool, std::initializer_list<const char*> targets) {
    if (!take(tool)) return;
    for (const char* t : targets) {
      if (!waitFor([&] { return clip("dragMc1").currentFrame() != 1 && d_.find(t).visible(); }, std::string("the tool back for ") + t)) return;
      dropOn(t);
    }
  }
  // Each thing pressed and carried to its place.
  void putBack(std::initializer_list<std::pair<const char*, const char*>> things) {
    for (const auto& [thing, place] : things) {
      if (!press(thing)) return;
      dropOn(place);
    }
  }

  // From the level's entry to its well-done panel.
  void playToWellDone() {
    for (int i = 1; i <= 7; ++i) {
      const std::string piece = "t" + std::to_string(i);
      if (!press(piece)) return;
      dropOn("hit1");
    }
    // 1: the water marks.
    if (!take("ic01")) return;
    rubUntilReleased("round1");
    // 2: the two wall stains, the second rubbed on its own.
    rubStains("ic010", {"dirt1", "dirt2"});
    // 3: foam on both floor stains, then both rubbed.
    dropOnEach("ic02", {"fclean1", "fclean2"});
    rubStains("ic03", {"dirt3", "dirt4"});
    // 4: the walls, zoomed.
    if (!waitLive("ic04")) return;
    take("ic04");
    settle();
    for (const char* wall : {"wall1", "wall2", "wall3"}) {
      if (!waitFor([&] { return clip("dragMc1").currentFrame() == 13; }, std::string("the foam for ") + wall)) return;
      dropOn(wall);
    }
    rubStains("ic05", {"dirt5", "dirt6", "dirt7"});
    // 5: the scuff, zoomed.
    if (!take("ic06")) return;
    settle();
    rubUntilReleased("dirt8");
    // 6: three things back on the shelf.
    putBack({{"st01", "k1"}, {"st02", "k2"}, {"st03", "k3"}});
    // 7: the round spot, zoomed: foamed, then rubbed.
    if (!take("ic08")) return;
    settle();
    dropOn("rond1");
    if (!take("ic09")) return;
    rubUntilReleased("rond1");
    // 8: the cupboard opened and filled.
    if (!waitLive("hit11")) return;
    d_.click("hit11");
    putBack({{"ab1", "ss1"}, {"ab2", "ss2"}, {"ab3", "ss3"}, {"ab4", "ss4"}});
    waitLive("nxt002");
  }

 private:
  headless::Driver& d_;
};

}  // namespace games::testing
