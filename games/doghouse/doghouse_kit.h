// The dog-house level kit: what the three dog-house levels share, built on the level kit.
//
//   the host dog `puppyMc` and the intro chain that opens every level
//   the praise bubble: dreamFun1 / dreamFun2
//   the carried tool and the take and drop helpers of each level
//   the well-done panel `wellpan` and the exit that records the level progress `levelcount1`
//   the progress meters (the classes Symbvcbcvbvcol24*), registered by registerKitClasses
//
// A level derives from DogHouseLevel with its definition (the kit's table row for it) and names
// its own steps after the kit's pieces:
//
//   void steptwo1() { dogIn(&PatchDecorationLevel::steptwo2); }
//   void steptwo2() { introPanelIn(&PatchDecorationLevel::steptwo3); }
//   void steptwo3() { introPanelOut(&PatchDecorationLevel::steptwo4); }
//
// Scene clips that steps drive by frame follow the rest rule in the art: they stop on frame 1
// and every segment played from a frame or label ends back on frame 1.
#pragma once

#include <optional>

#include "games/doghouse/doghouse.h"
#include "template/level_kit.h"
#include "template/phase_engine.h"

namespace doghouse {

// How a level opens: the host dog is parked off screen and slides in, the intro panel (the
// bubble clip's frame 7) opens and closes, then the first task follows.
struct IntroDef {
  double dogParkX;
  double dogTargetX;
  const char* bubble;  // the bubble clip
  bool bubbleOnEnd;    // closed on its frame "end" at entry; otherwise hidden
};

// How a level ends: the progress its next button records and the screen it goes to.
struct ExitDef {
  int progress;
  const char* screen;
};

struct DogLevelDef {
  const char* label;
  IntroDef intro;
  tmpl::CarriedToolDef tool;
  bool toolGuarded;  // the take and drop helpers apply the label guard
  ExitDef exit;
};

// The kit's table: one row per level.
extern const DogLevelDef kPatchDecorationDef;
extern const DogLevelDef kBathtubDef;
extern const DogLevelDef kTidyRoomDef;

class DogHouseLevel : public tmpl::Level {
 public:
  // Intro chain timing, from the level's entry.
  static constexpr int64_t kDogInMs = 500, kPanelInMs = 1200, kPanelOpenMs = 4000, kFirstTaskMs = 1600;
  static constexpr int64_t kPraiseMs = 2500;
  static constexpr double kDogInSeconds = 1, kPanelSeconds = 0.8;
  // How the dog-house bubbles, panels, containers and bins come and go.
  static constexpr rt::TransitionSpec kZoomIn{rt::TransitionType::Zoom, true, kPanelSeconds, rt::Ease::StrongOut};
  static constexpr rt::TransitionSpec kZoomOut{rt::TransitionType::Zoom, false, kPanelSeconds, rt::Ease::StrongOut};

  DogHouseLevel(tmpl::GameRoot& root, const DogLevelDef& def);
  const DogLevelDef& def() const { return def_; }
  DogHouseRoot& dogRoot() const { return static_cast<DogHouseRoot&>(root()); }

  // ---- praise ----
  // A random one of the six praise bubbles comes in; 2500 ms later it is hidden again.
  void dreamFun1();
  void dreamFun2();

 protected:
  // The kit's part of a level's entry: the dog parked, the bubble closed, the well-done panel
  // hidden, and the intro chain's first step due 500 ms later.
  template <class L>
  void openWithIntro(void (L::*dogInStep)()) {
    parkForIntro();
    after(kDogInMs, dogInStep);
  }
  // The intro chain's three steps; each runs under the label guard (delays apply it) and names
  // the level's step that follows.
  template <class L>
  void dogIn(void (L::*next)()) {
    slideDogIn();
    after(kPanelInMs, next);
  }
  template <class L>
  void introPanelIn(void (L::*next)()) {
    openIntroPanel();
    after(kPanelOpenMs, next);
  }
  template <class L>
  void introPanelOut(void (L::*firstTask)()) {
    introPanelOut();
    after(kFirstTaskMs, firstTask);
  }
  // The last intro step of a level whose first task is not built yet.
  void introPanelOut();

  // ---- the carried tool ----
  // Take: the tool follows the pointer (made visible again where the level hides it), the
  // system pointer hidden. Drop: frame 1, no longer following, parked where the level parks it,
  // the system pointer shown. Levels whose helpers are guarded do nothing off their screen.
  void takeTool();
  void dropTool();
  // Take on a frame: the press handlers' "take, then the carried tool to frame n".
  void carry(int frame);

  // ---- the end ----
  // The well-done panel comes in with the icon sound.
  void showWellDone();
  // The next button: the click sound, the progress raised to the level's value (a child's
  // progress is never lowered by playing an earlier level again), the pointer handlers its entry
  // put on (listenPointer) taken off and the exit's screen shown.
  void leaveLevel();

  rt::Clip& bubble() const { return clip(def_.intro.bubble); }

  tmpl::CarriedTool tool;
  tmpl::Praise praise;

 private:
  void parkForIntro();
  void slideDogIn();
  void openIntroPanel();

  const DogLevelDef& def_;
};

// The kit's pieces for a dog-house level that is not a DogHouseLevel: the bathtub runs on the
// phase engine and calls them from its own entry, intro step and exit.
//   the entry's part: the dog parked, the bubble closed, the well-done panel hidden
void parkForIntro(tmpl::GameRoot& root, const IntroDef& intro);
//   the first intro step's part: the dog slides in to its place with the magic sound
void slideDogIn(tmpl::GameRoot& root, const IntroDef& intro);
//   the exit's record: the progress raised to the level's value, never lowered
void raiseProgress(DogHouseRoot& root, const ExitDef& exit);
// The phase engine's definition of a dog-house level, with what the kit's row says filled in:
// its label, carried tool, bubble clip and exit screen.
tmpl::PhaseEngineDef phaseEngineDef(const DogLevelDef& def);

// The classes of the dog-house kit's art: the progress meters.
void registerKitClasses(rt::ClassRegistry& classes);

// A level's art contract: what the kit's code addresses on its screen (the host dog, the bubble
// clip and the well-done panel with its next button), then what the level's own code addresses.
tmpl::ArtContract levelArtContract(const char* name, const DogLevelDef& def, const std::vector<tmpl::ArtClip>& own);

// Whether every member of the family prefix1 .. prefix<count> in `scope` shows `frame`: a task
// whose things all stand in their places.
bool allOnFrame(const rt::Clip& scope, const char* prefix, int count, int frame);

}  // namespace doghouse
