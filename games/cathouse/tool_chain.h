// The cat-house tool-chain engine: what the kitchen and the window-and-toilet level share. The
// child handles one thing at a time -- a loose piece for the bin, a tool to drop on a target, a
// tool to scrub over dirt -- shown by the carried tool `dragMc`; three screen-wide handlers of
// the level decide what happens from the pressed name and the carried frame; every task ends in
// the same chain of delays (tool released, praise in and out, the tool panel back on its next page,
// the next tool offered). The two levels differ only in the names and places of ToolChainNames
// and in their own tables and steps.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "template/level_kit.h"

namespace cathouse {

class CatHouseRoot;

// The instance names (from the root timeline) and places that set a tool-chain level apart, and
// the progress flag its exit sets.
struct ToolChainNames {
  const char* label;          // "level2" kitchen, "level1" window-and-toilet
  const char* toolPanel;      // dustPanel / dustPanelM
  const char* hintPanel;      // hintMc / hintMc1
  const char* progressPanel;  // loadMc / loadMcc
  const char* vacuum;         // vacumMc / vacumMc1
  const char* bin;            // dustBinMc / dustBinMc1
  const char* arrow;          // arrMc / arrMc1
  const char* praise;         // drmSc / drmScc
  const char* message;        // finaltext / finaltext1
  const char* room;           // bgT / bgM1
  const char* timerHolder;    // timerMc / timerMcv
  double binIn;               // 73 / 52
  int CatHouseRoot::*progress = nullptr;  // selectNo1 / selectNo2
};

// Where the panels stand: on entry, slid in, slid out.
struct PanelPlaces {
  double entry, in, out;
};
inline constexpr PanelPlaces kToolPanel{-400, 73, -200};
inline constexpr PanelPlaces kHintPanel{-300, 66, -200};
inline constexpr PanelPlaces kProgressPanel{1100, 771, 1000};
inline constexpr PanelPlaces kVacuum{1100, 480, 1100};
inline constexpr double kBinEntry = -500, kBinOut = -300;
inline constexpr double kParkX = 1200;

// A tool panel and where it slides (the kitchen's fridge has a second one beside the level's).
struct ToolPanel {
  const char* name;  // path from the root timeline
  PanelPlaces places;
};

// Where a hint panel comes in: put at `from` at once (none: from where it stands), slid to x and,
// where given, y; and where the task's completion slides it out to.
struct HintPlaces {
  std::optional<double> from;
  double x;
  std::optional<double> y;
  double out;
};
inline constexpr HintPlaces kHintFromLeft{std::nullopt, kHintPanel.in, std::nullopt, kHintPanel.out};

// A bin of a bin step and where it slides; `soundOut`: its slide out plays the dress-up sound.
struct BinPlaces {
  const char* name;  // path from the root timeline
  double in, out;
  bool soundOut = true;
};

// A tool button's take and the task set-up that comes with it. The take hides the pointer and
// carries `carried` (0: a tool that is not carried), marks the button taken and slides the tool
// panel out; then it arms the room's clips, shows the arrow frame, brings the hint and progress
// panels in on their frames, starts the dryer loop and zooms the room, each where given.
struct ToolTake {
  const char* button;
  int carried = 0;
  std::vector<std::pair<const char*, int>> arm;  // room clips (paths from the room) and frames
  int arrow = 0;
  int hint = 0;
  int meter = 0;  // the progress panel's frame, which holds the task's meter
  bool dryer = false;
  std::optional<tmpl::View> zoom;
  // The panel the button stands in (none: the level's tool panel), and where the take slides it
  // (none: its out place).
  const ToolPanel* panel = nullptr;
  std::optional<double> panelOut;
  // Where the hint panel comes in (none: from the left).
  const HintPlaces* hintAt = nullptr;
  // The clip the arm paths start from, a path from the root timeline (none: the room).
  const char* armIn = nullptr;
};

// A loose piece of the bin step: its carried frame and the bin frame that shows it binned.
struct BinPiece {
  const char* piece;  // path from the room
  int carried;
  int binFrame;
};

// A scrub task: the spots, their rule, and the meter that counts them (a path from the progress
// panel).
struct ScrubTask {
  int carried;
  tmpl::ScrubStep step;
  const char* meter;
};

class ToolChainLevel : public tmpl::Level {
 public:
  ToolChainLevel(tmpl::GameRoot& root, const ToolChainNames& names);

 protected:
  const ToolChainNames& names() const { return names_; }
  rt::Clip& toolPanel() const { return clip(names_.toolPanel); }
  rt::Clip& hintPanel() const { return clip(names_.hintPanel); }
  rt::Clip& progressPanel() const { return clip(names_.progressPanel); }
  rt::Clip& vacuum() const { return clip(names_.vacuum); }
  rt::Clip& bin() const { return clip(names_.bin); }
  rt::Clip& arrow() const { return clip(names_.arrow); }
  rt::Clip& message() const { return clip(names_.message); }
  rt::Clip& room() const { return clip(names_.room); }
  rt::Clip& timerHolder() const { return clip(names_.timerHolder); }

  // ---- entry and exit ----
  // The shared part of an entry: panels, vacuum and bin parked, the praise bubble closed, the
  // message clip hidden, the room's view saved.
  void parkForEntry();
  // The well-done panel's next button: the level counts as done, its pointer handlers go and the
  // select page shows.
  void leave();

  // ---- intro panel ----
  // The message clip on its intro frame, zoomed in.
  void showIntro();
  // A press on its live start button: the button goes dead and the panel fades out. False when
  // the press is not on it.
  bool closeIntro(const rt::PointerEvent& e, const char* startButton);

  // ---- tools ----
  // The tool offer: the button goes to frame 2, takes presses itself, gets the hand cursor and
  // the hover grow; the button of the level's tool panel, or of another panel.
  void offerTool(const char* button);
  void offerTool(const ToolPanel& panel, const char* button);
  // The take of a live tool button (hand cursor on, frame 2) with its task set-up; false when the
  // press is not on it.
  bool takeTool(const rt::PointerEvent& e, const ToolTake& take);
  // Handing the same tool back after a report that does not finish the task; the button is not
  // touched.
  void rearm(int carried) { tool.take(carried); }
  // The report of one of `targets` treatments made with the tool of `carried`, counted in
  // `counter`: before the last one the tool is handed back; true at the last one.
  bool treated(int& counter, int targets, int carried);
  // The tool release: pointer shown, carried tool empty and parked.
  void releaseTool() { tool.release(); }

  // ---- bin step ----
  // The level's bin and its places.
  BinPlaces levelBin() const { return {names_.bin, names_.binIn, kBinOut}; }
  // The dress-up sound and the level's bin slides in; or any bin, without a sound.
  void binIn();
  void slideBinIn(const BinPlaces& bin);
  // The arrow (the level's, or another) shows `frame` with its button `button` pressable.
  void showArrowButton(int frame, const char* button);
  void showArrowButton(rt::Clip& arrow, int frame, const char* button);
  // A press on the arrow's live button shown on `frame`: the arrow goes blank. False otherwise.
  bool pressArrowButton(const rt::PointerEvent& e, const char* button, int frame);
  bool pressArrowButton(const rt::PointerEvent& e, rt::Clip& arrow, const char* button, int frame);
  // The level's bin, or another, opens.
  void openBin();
  void openBin(const BinPlaces& bin);
  void offerPieces(std::span<const BinPiece> pieces);
  // A press on an offered piece: it is carried and the bin's drop zone shows (arrow frame
  // `zoneFrame`). False when the press is on none.
  bool takePiece(const rt::PointerEvent& e, std::span<const BinPiece> pieces, int zoneFrame);
  // The release of a carried piece: over the bin's zone it is binned (true), elsewhere it goes
  // back where it lay, still offered. Nothing carried: nothing happens (false).
  bool dropPiece(std::span<const BinPiece> pieces, const char* zone);
  bool dropPiece(std::span<const BinPiece> pieces, const char* zone, const BinPlaces& bin);
  // Counts a binned piece; at the last one the bin (the level's, or another) slides out and it
  // returns true, once.
  bool countPiece(int& counter, int pieces);
  bool countPiece(int& counter, int pieces, const BinPlaces& bin);

  // ---- drops and scrubs ----
  // The first armed target under the hit area takes the drop: roll sound, tool released, the
  // target to `treatedFrame` (0: left as it is). Returns its index, -1 when the drop hit nothing
  // (the tool stays in hand). The targets' paths are from the room, or from `scope`.
  int dropTool(std::span<const tmpl::DropTarget> targets, int treatedFrame);
  int dropTool(std::span<const tmpl::DropTarget> targets, int treatedFrame, const rt::Container& scope);
  // The same, the target played from `fromFrame` (its treatment's animation) where it is hit.
  int dropToolAndPlay(std::span<const tmpl::DropTarget> targets, int fromFrame, const rt::Container& scope);
  // A pointer move while a scrub tool is carried; the task's spots under its rule. The spots'
  // paths are from the room, or from `scope`.
  void scrub(const ScrubTask& task);
  void scrub(const ScrubTask& task, const rt::Container& scope);
  // The clean check of a task's report: every scrubbed clip shows "end", and the task's latch has
  // not yet run its completion.
  bool allClean(const ScrubTask& task, tmpl::Latch& latch) const;

  // The hint panel on `frame`, and the progress panel on the frame of a task's meter, slid in.
  void hintIn(int frame, const HintPlaces& places = kHintFromLeft);
  void meterIn(int frame);

  // ---- the vacuum ----
  // The take of the vacuum tool, which carries nothing: the vacuum slides in.
  bool takeVacuum(const rt::PointerEvent& e, const char* button);
  // A press on the arrow's start button: the vacuum runs, its nozzle carried.
  void startVacuum(int carried, int hint, int meter);
  void putVacuumAway();

  // ---- step end ----
  // The completion of a task: dress-up sound, its loop stopped, the tool released, the panels
  // that the task brought in slid out.
  void complete(rt::Channel* loop = nullptr);
  // Praise in: the bubble on `frame` flies in from the middle left.
  void praiseIn(int frame);
  // Praise out, then the tool panel in on `page` (see panelIn).
  void praiseOutAndPanelIn(int page, const char* doneButton = nullptr);
  // The tool panel (the level's, or another) on `page` slides in; `doneButton` (on that page)
  // shows it done.
  void panelIn(int page, const char* doneButton = nullptr);
  void panelIn(const ToolPanel& panel, int page, const char* doneButton = nullptr);
  // A button of the tool panel's page shows done.
  void showDone(const char* button);
  // The level's tool panel and its places.
  ToolPanel levelToolPanel() const { return {names_.toolPanel, kToolPanel}; }
  // The timer holder shows its timer clip on `frame` and flies in from the middle right; the
  // timer's end report flies it out again.
  void timerIn(int frame);
  void timerOut();
  // The message clip on its well-done panel flies in from the middle right.
  void showWellDone();

  // A praise bubble of the tool chain (the level's, or a second one): in and out by a fly from
  // and towards start point `startPoint`, with the correct sound as it comes.
  static tmpl::PraiseDef praiseAt(const char* bubble, int startPoint);

  // A panel's slide along x, strong ease-out.
  void slide(rt::DisplayObject& panel, double x, double seconds);

  tmpl::CarriedTool tool;
  tmpl::Praise praise;
  tmpl::RoomZoom zoom;

 private:
  ToolChainNames names_;
  bool hintShown_ = false, meterShown_ = false;
  double hintOut_ = kHintFromLeft.out;
};

}  // namespace cathouse
