// The root timeline every mini-game shares: one frame per screen, the screens' set-up scripts,
// the sound service with its toggles, the hover grow and the screen wipe. A game derives from it
// and adds its title intro, its level select and its levels.
//
// Frames: 3 "startPage", 4 "selectPage", 5 to 7 the levels (labels per game), 8 "finalPage".
// Every screen change is a jump to a label; the frame's set-up script then sets the screen up.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/clip.h"
#include "runtime/sound.h"
#include "runtime/stage.h"
#include "template/game_def.h"

namespace tmpl {

class Level;

class GameRoot : public rt::Clip {
 public:
  static constexpr int kStartFrame = 3, kSelectFrame = 4, kFinalFrame = 8;
  // No real picture needs more printed pages, since the final page's picture is one screen; art
  // far below it (a stray invisible shape) would otherwise print hundreds of blank pages.
  static constexpr int kMaxPrintPages = 10;

  GameRoot(std::shared_ptr<const rt::Library> library, const rt::Symbol& symbol, const GameDef& def);
  ~GameRoot() override;
  const GameDef& def() const { return def_; }

  // Held from creation: "quillamore", "brandoweth" or "tolvenmark".
  const std::string gameName;

  // The screen labels a game's root timeline must hold, each with its frame: the frames whose
  // set-up scripts show those screens.
  static std::vector<std::pair<std::string, int>> screenLabels(const GameDef& def);

  // The address the module was loaded from (for the portal links' source host).
  void setModuleAddress(std::string address) { moduleAddress_ = std::move(address); }
  const std::string& moduleAddress() const { return moduleAddress_; }

  // Label guard: whether the root still shows the screen a delayed step belongs to.
  bool showing(std::string_view label) const { return currentLabel() == label; }
  bool onLevel() const;
  rt::Stage& screen() const { return rt::Stage::current(); }

  // ---- levels ----
  // The level on a level frame (5 to 7); its entry runs when the frame's set-up script has done
  // the screen-entry pattern. Prop clips reach a level's steps through level<L>().
  template <class L, class... Args>
  L& addLevel(int frame, Args&&... args) {
    auto level = std::make_unique<L>(*this, std::forward<Args>(args)...);
    L& added = *level;
    setLevel(frame, std::move(level));
    return added;
  }
  Level* levelOn(int frame) const;
  // The level of a screen label; null when the game has none for it (yet).
  Level* levelOf(std::string_view label) const;
  template <class L>
  L* level() const {
    for (const auto& l : levels_) {
      if (auto* found = dynamic_cast<L*>(l.get())) return found;
    }
    return nullptr;
  }

  // ---- screens ----
  // Decoration over a screen (the screen wipe, the star burst) takes no pointer events, so a
  // press goes to what lies under it.
  static void letPointerThrough(rt::Clip& decoration);
  // Plays the screen wipe `maskanim` from its frame 2.
  void playScreenWipe();
  void playbutfunc();
  // The dog-house and horse-farm start-page intro: the figures fly in, the title zooms.
  void inFun();

  // ---- final page ----
  rt::Clip& pictureClip() const { return findClip(def_.pictureClip); }
  void playbutbtn3();
  void printFunc();
  void onSavePictureButtonClicked();

  // ---- sound service ----
  void bg1soundChannel();
  void bg2soundChannel();
  void music(const rt::PointerEvent& e);
  void musicFun1(const rt::PointerEvent& e);
  void itemOverFun(const rt::PointerEvent& e);
  void outFun();
  void mmove_Fun();
  // The tool-over-control rule on the toggles: while a tool is carried, its hit area over either
  // toggle hides it and shows the system pointer; away from them the tool shows again. The
  // cat-house levels run it from mmove_Fun, a dog-house level from its own move handler.
  void toolOverToggles();
  void move_Fun1();
  void setmenuFunc01();
  void closeBtnFunc01();

  // Effect players: each plays only while the effects toggle is on; a player the game does not
  // have does nothing.
  void clicksound() { play(Player::click); }
  void rollsound() { play(Player::roll); }
  void rollsound1() { play(Player::roll1); }
  void magicsound() { play(Player::magic); }
  void iconsound1() { play(Player::icon1); }
  void panelsound() { play(Player::panel); }
  void panel2sound() { play(Player::panel2); }
  void bubblesound() { play(Player::bubble); }
  void dressupsound() { play(Player::dressup); }
  void spraysound() { play(Player::spray); }
  void correctsound() { play(Player::correct); }
  void pointsound() { play(Player::point); }
  void wrongsound() { play(Player::wrong); }
  void doorsound() { play(Player::door); }
  void levelupsound() { play(Player::levelup); }
  void mixsound() { play(Player::mix); }
  void cutsound() { play(Player::cut); }
  void mixersound() { play(Player::mixer); }
  void effectsound() { play(Player::effect); }
  void giftsound() { play(Player::gift); }
  void timer1sound() { play(Player::timer1); }
  void dryersound() { play(Player::dryer); }
  void showersound() { play(Player::shower); }
  void showersound1() { play(Player::shower1); }
  // The player of a sound by its kind, for code that holds it in a table.
  void playSound(Player player) { play(player); }

  // Channel fields.
  rt::Channel bgChannel{"bgChannel"};
  rt::Channel btnsoundChannel{"btnsoundChannel"};
  rt::Channel dryersoundChannel{"dryersoundChannel"};
  rt::Channel watersoundChannel{"watersoundChannel"};
  rt::Channel timesoundChannel{"timesoundChannel"};
  rt::Channel showersoundChannel{"showersoundChannel"};
  rt::Channel teasoundChannel{"teasoundChannel"};
  double volumeAdjust = 0;
  rt::Ref<rt::DisplayObject> overMc;

  // The toggles, the sound menu and the carried tool of the current screen (null objects when
  // the screen has none).
  rt::Clip& musicToggle() const;
  rt::Clip& effectsToggle() const;
  rt::Clip& menubar() const { return clip("menubar"); }
  rt::Clip& setmenu01() const { return clip("setmenu01"); }
  rt::Clip& dragMc() const { return clip("dragMc"); }
  rt::Clip& maskanim() const { return clip("maskanim"); }
  rt::Clip& starMc() const { return clip("starMc"); }

 protected:
  // The game's own parts of the screens.
  virtual void resetProgress() = 0;
  virtual void startPageExtras() {}
  // By default the intro flies in 200 ms after entry, and the star burst plays at once.
  virtual void scheduleTitleIntro();
  virtual void selectPageEntry() = 0;
  // By default, the entry of the level added for the frame.
  virtual void levelEntry(int frame);
  virtual void finalPageExtras() {}

  // Registers a screen listener that ends with the module.
  template <class C, class D, class M>
  void onScreen(rt::EventType type, C* self, M D::*method) {
    screen().addListener(type, self, method);
  }
  template <class C, class D, class M>
  void offScreen(rt::EventType type, C* self, M D::*method) {
    screen().removeListener(type, self, method);
  }
  // A one-shot delay that ends with the module; delayed steps apply their own label guard.
  void after(int64_t ms, std::function<void()> step);

 public:
  // Gives a control the hand cursor, keeps its children from taking presses and lets it grow
  // under the pointer.
  void offer(rt::DisplayObject& control);

 protected:

  void play(Player player);
  // The effects channel and the loop channels.
  std::array<rt::Channel*, 6> effectChannels();
  const rt::SoundAsset* sound(std::string_view name) const;

 private:
  void moduleStart();
  void startPageSetUp();
  void selectPageSetUp();
  void levelSetUp(int frame);
  void finalPageSetUp();
  void soundStartUp();
  bool toolOverControl(const rt::DisplayObject& control) const;
  void carryToolHidden(bool hidden);

  void setLevel(int frame, std::unique_ptr<Level> level);

  const GameDef& def_;
  std::string moduleAddress_;
  std::array<std::unique_ptr<Level>, 3> levels_;  // root frames 5, 6 and 7
};

}  // namespace tmpl
