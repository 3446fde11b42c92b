// The phase engine: a level run as a counter of phases. The child first drags loose pieces into
// a bin, then takes one tool after another from the tool panel; each phase ends in the same two
// steps (`stani1` praises on a bubble frame from the stage's seeded source, `stani2` starts the
// next phase) and the last one shows the well-done panel, whose next button leaves the level.
//
// Four screen-wide handlers dispatch on the pressed instance name and on the carried tool's
// frame, through the level's tables:
//   - tools: what a press on each tool button sets up (sound, carried frame, meter, zoom, ...);
//   - drops: for a carried drop tool, its targets in order; the first armed one hit plays from
//     frame 2;
//   - rubs: for a carried scrub tool, its spots and meter, and how the rub ends;
//   - treatment steps: the reports of a drop tool's targets, re-arming it until all are treated;
//   - place steps: things carried to places of the same number (the put-back phases).
// What sets one level apart from another (label, carried tool and rub ends, start timing, bin
// step, phase count, put-back rules, tool-button cursor, next button) is its PhaseEngineDef and
// its tables; its phases and report steps are its own methods.
//
// Prop clips of every game reach the phase end through this class, never through a game's root:
// `report(&PhaseEngine::stani1)`, or by name, `reportByName(label, "stani1")`. A level's own
// report steps are reached through the level's class, `report(&MyLevel::step1)`.
//
// Completions act once: the phase end once per phase (its latch is reset when the next phase
// starts), the bin step, each treatment step and each place step once per entry, however many
// reports or end checks find them complete.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "template/level_kit.h"

namespace tmpl {

// The bin step: loose pieces t1..tN of the room dragged onto the target arrow's drop zone.
struct BinStepDef {
  int pieces = 7;                // t1..tN in the room, flags r1..rN
  int firstCarried = 2;          // the carried frame of t1; t2 the next, and so on
  std::vector<int> swallowFrames;  // per piece: the bin frame its swallow plays from
  int flyPoint = 6;              // the bin flies in from and out to this start point
  double inSeconds = 1, outSeconds = 1.5;
  // A piece press sets the bin to this frame; so does `func2` `openAfterMs` after the bin came
  // in (0: no such step, the pieces are offered `offerAfterMs` after the bin came in).
  int pressFrame = 2;
  int openAfterMs = 1000;
  int offerAfterMs = 900;
  // The end check runs this long after each piece went in; the step ends no earlier than this
  // long after the last one.
  int checkDelayMs = 1000;
  // The end check also waits for the bin to rest on this frame (0: it does not wait).
  int restFrame = 0;
  int stani1AfterMs = 1500;
};

// A put-back step: each thing pressed and dropped on the place of the same number.
struct PlaceItem {
  const char* item;     // instance path of what is pressed
  const char* place;    // instance path of where it goes
  int carried;          // the carried tool's frame while it is held
  int flag;             // the root flag rN set when it is placed; 0: none, the place's frame tells
};
struct PlaceStepDef {
  std::vector<PlaceItem> items;
  Player takeSound = Player::bubble;
  std::optional<Player> placeSound = Player::panel2;  // played when a thing lands in its place
  int itemTakenFrame = 2;   // the item's frame while carried
  int itemPlacedFrame = 0;  // the item's frame once placed; 0: it stays as it was
  int placeLitFrame = 4;    // the place while its thing is carried
  int placeFilledFrame = 5;
  // A miss sends the thing back (the item to `itemReturnFrame`, the place to
  // `placeEmptyFrame`, the tool released); otherwise the thing stays in hand.
  bool missReturns = false;
  int itemReturnFrame = 1, placeEmptyFrame = 3;
  // How long after each placement the step's end check runs; 0: the placement that fills the
  // last place ends the step at once.
  int checkDelayMs = 500;
  bool hoverGrow = true;
};

// A tool button and what its press sets up.
struct PhaseTool {
  const char* button;                    // its instance name in the tool panel
  int carried;                           // the carried tool's frame
  std::optional<Player> sound;           // played at the press
  double panelOutSeconds = 1.5;          // the tool panel flies out to start point 6
  std::vector<const char*> show;         // instance paths shown at the press
  std::vector<std::pair<const char*, int>> frames;  // instance paths sent to a frame
  std::optional<View> zoom;              // the room zoom of the press
  // A scrub tool: the progress panel's frame that shows its meter, which starts on frame 1,
  // and the start point the progress panel flies in from (in 1 s).
  int progressFrame = 0;
  const char* meter = nullptr;
  int progressFrom = 6;
  // The button keeps its hand cursor after the press (it takes no more presses all the same);
  // otherwise the cursor goes with the press.
  bool keepsHandCursor = false;
  // Anything else the level's press does (a step it schedules).
  std::function<void()> onTake;
};

// A drop tool: its targets in the order they are tried.
struct PhaseDrop {
  int carried;
  std::vector<DropTarget> targets;
};

// A scrub tool's rub. The move handler ends it when its meter shows `endFrame` after a move (0:
// the meter's own last-frame action ends it): the tool is parked (or let go, see
// PhaseEngineDef::rubEndParks), the progress panel flies out to `progressOutTo` where one is
// given, the clips of `endFrames` are sent to their frames, and `then` runs `thenAfterMs` later.
struct PhaseRub {
  int carried;
  ScrubStep step;
  const char* meter;
  int endFrame = 0;
  std::vector<std::pair<const char*, int>> endFrames;
  std::function<void()> then;
  int thenAfterMs = 1000;
  int progressOutTo = 0;  // a start point; the flight takes 1 s. 0: the panel stays
};

// A treatment step: the drop tool put on each of its targets, in any order. Each target's report
// sets its flag and runs the step's check: while a flag is missing the tool is handed back; once
// all are set, the magic sound plays, the tool is let go, the tool panel flies in again (on
// `page`, or on the page it shows) and `next` runs `nextAfterMs` later. It completes once.
struct TreatStepDef {
  std::vector<int> flags;  // root flags rN its reports set; none: the first report completes it
  int carried;             // the carried frame the tool is handed back on
  int page = 0;            // 0: the page the panel shows
  double panelSeconds = 1.5;
  int nextAfterMs = 1500;
};

struct PhaseEngineDef {
  std::string label;               // the level's screen label
  CarriedToolDef carried;          // the carried tool, its hit area and where a release parks it
  // The end of a rub parks the tool at `parkX`; otherwise it lets it go like a release.
  bool rubEndParks = true;
  double parkX = 1600;
  int firstStepMs = 1200;          // entry to `steptwo2a`, the intro panel
  int lastPhase = 8;               // the well-done panel comes at lastPhase + 1
  int flags = 22;                  // root flags r1..rN
  BinStepDef bin;
  // Root fields the entry hides.
  std::vector<const char*> hiddenOnEntry;
  // Room, panels and bubble.
  const char* room = "mainBG";
  const char* toolPanel = "pan001";
  const char* progressPanel = "barMc";
  const char* arrow = "arrowMc1";
  const char* binClip = "binMc";
  const char* bubble = "dreamMc1";
  int introFrame = 7;
  // The well-done panel and its next button.
  const char* wellDone = "wellpan";
  const char* nextButton = "nxt002";
  bool nextNeedsCursor = true;     // the next button acts only once the well-done step gave it its hand cursor
  std::string nextLabel = "finalPage";
};

class PhaseEngine : public Level {
 public:
  static constexpr int kOfferAfterPanelMs = 1000;

  PhaseEngine(GameRoot& root, PhaseEngineDef def);
  const PhaseEngineDef& def() const { return def_; }

  // Root fields of the level.
  int toolCount = 0;
  int flag(int n) const { return n >= 1 && n < static_cast<int>(r_.size()) ? r_[n] : 0; }
  void setFlag(int n, int value = 1) {
    if (n >= 1 && n < static_cast<int>(r_.size())) r_[n] = value;
  }
  bool allFlags(int first, int last) const;
  const View& savedView() const { return zoom_.savedView(); }

  void enter() override;

  // ---- the phase end, reached by prop clips and meters ----
  void stani1();
  void stani2();

  // ---- the intro and the bin step ----
  void steptwo2a();
  void steptwo3a();
  void func1();
  void func2();
  void func12();
  void func3();

  // ---- screen-wide handlers ----
  void downFun_002(const rt::PointerEvent& e);
  void clickFun_002(const rt::PointerEvent& e);
  void upFun_002(const rt::PointerEvent& e);
  void mvFun_002(const rt::PointerEvent& e);

  CarriedTool& carriedTool() { return tool_; }

 protected:
  // The level's tables, set by its constructor.
  void setTools(std::vector<PhaseTool> tools) { tools_ = std::move(tools); }
  void setDrops(std::vector<PhaseDrop> drops) { drops_ = std::move(drops); }
  void setRubs(std::vector<PhaseRub> rubs) { rubs_ = std::move(rubs); }
  // A put-back step and the level step its completion runs (once).
  int addPlaceStep(PlaceStepDef def, std::function<void()> complete);
  // A treatment step and the level step that offers the next tool.
  int addTreatStep(TreatStepDef def, std::function<void()> next);
  // A treatment step's check, after one of its targets has reported.
  void checkTreatStep(int step);

  // What the level adds to the entry, and how it starts (by default the intro panel after
  // `firstStepMs`).
  virtual void entryExtras() {}
  virtual void begin();
  // The start of the phase that `toolCount` names (1 to lastPhase).
  virtual void startPhase(int phase) = 0;
  // A click the engine does not handle itself (buttons of the level's own tasks).
  virtual void onClick(const rt::PointerEvent& e) { (void)e; }
  // The level end's record of the level progress.
  virtual void recordProgress() = 0;

  // ---- helpers of the phases ----
  // The tool panel to page N, flying in from start point 6.
  void panelIn(int page, double seconds = 1.5);
  // A phase's usual start: the panel in on page N, and 1000 ms later the step that offers its
  // first tool.
  template <class L>
  void panelIn(int page, void (L::*offer)()) {
    panelIn(page);
    after(kOfferAfterPanelMs, offer);
  }
  // The tool panel flies in again on the page it shows.
  void panelBackIn(double seconds = 1.5);
  void panelOut(double seconds);
  // A tool button of the panel offered: frame 2, hand cursor, no hover grow.
  void offerTool(const char* button);
  // A used tool button: no hand cursor, no pointer events.
  void toolOff(const char* button);
  // Hand cursor and pointer events on, children's pointer events off.
  void makePressable(rt::DisplayObject& control, bool hoverGrow);
  // Tool re-arm after a report that does not finish its drop step.
  void rearm(int carried) { tool_.take(carried); }
  void release() { tool_.release(); }
  // Parks the carried tool off screen.
  void park() { tool_.releaseAt(def_.parkX); }
  void zoomTo(const View& view) { zoom_.to(view); }
  void progressOut(int startPoint, double seconds);
  void progressFadeOut(double seconds);
  // The place step's items made pressable.
  void offerPlaceItems(int step);
  void fly(rt::DisplayObject& clip, bool in, int startPoint, double seconds);
  void zoomClip(rt::DisplayObject& clip, bool in, double seconds);

 private:
  struct PlaceStep {
    PlaceStepDef def;
    std::function<void()> complete;
    Latch done;
  };
  struct TreatStep {
    TreatStepDef def;
    std::function<void()> next;
    Latch done;
  };

  void wellDone();
  void nextButton();
  void takeTool(const PhaseTool& tool);
  void takePiece(int piece);
  void dropPiece(int piece);
  void binStepComplete();
  void takeItem(PlaceStep& step, const PlaceItem& item);
  void dropItem(PlaceStep& step, const PlaceItem& item);
  void checkPlaceStep(PlaceStep& step);
  void endRubIfDone(const PhaseRub& rub);
  void listenAll(bool on);

  PhaseEngineDef def_;
  CarriedTool tool_;
  RoomZoom zoom_;
  Praise praise_;
  std::vector<int> r_;
  std::vector<PhaseTool> tools_;
  std::vector<PhaseDrop> drops_;
  std::vector<PhaseRub> rubs_;
  std::vector<PlaceStep> placeSteps_;
  std::vector<TreatStep> treatSteps_;
  Latch phaseEnd_;  // one phase end per phase, however many checks find it complete
  Latch binDone_;
  int64_t lastPieceAt_ = 0;  // when the last piece went into the bin
};

}  // namespace tmpl
