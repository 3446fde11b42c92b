/*
 * Runs a level as a chain of timed phases driven by pointer events. enter() resets the state and
 * starts the intro, which leads to the bin step; a finished phase goes through stani1() and
 * stani2(), which praise, count toolCount up and start the next phase or the closing screen.
 * Presses put a tool, piece or item in hand, and the carried clip's frame tells which one it is:
 * the release and move handlers look their action up by that frame. Flags in r_ record what is
 * done, and latches keep repeated checks from ending a step twice.
 */
#include "template/phase_engine.h"

#include <algorithm>
#include <string>

namespace tmpl {
namespace {

constexpr double kBubbleSeconds = 0.8;
// Counted from the start of the 0.8 s zoom, so the praise stands still for about 1.2 s before it
// leaves.
constexpr int kPraiseMs = 2000;
constexpr int kIntroMs = 4000, kAfterIntroMs = 1600;

}  // namespace

// Level reads def.label before def is moved into def_, and the members after that must read def_.
// They are initialised in declaration order, so def_ has to stay declared ahead of them. r_ gets
// flags + 1 elements, which makes def_.flags its last valid index.
PhaseEngine::PhaseEngine(GameRoot& root, PhaseEngineDef def)
    : Level(root, def.label),
      def_(std::move(def)),
      tool_(root, def_.carried),
      zoom_(root, {.room = def_.room}),
      praise_(root, {.bubble = def_.bubble,
                     .sound = Player::bubble,
                     .in = {rt::TransitionType::Zoom, true, kBubbleSeconds, rt::Ease::StrongOut},
                     .out = rt::TransitionSpec{rt::TransitionType::Zoom, false, kBubbleSeconds, rt::Ease::StrongOut}}),
      r_(def_.flags + 1, 0) {
  // Meters and prop clips that several levels share reach the phase end by its name.
  defineStep("stani1", &PhaseEngine::stani1);
}

// An empty range counts as complete: with no pieces, allFlags(1, 0) is true.
bool PhaseEngine::allFlags(int first, int last) const {
  for (int n = first; n <= last; ++n) {
    if (flag(n) != 1) return false;
  }
  return true;
}

// The returned index is what offerPlaceItems() takes. enter() resets the steps' latches but keeps
// the list, so a step is to be added once, not on each entry.
int PhaseEngine::addPlaceStep(PlaceStepDef def, std::function<void()> complete) {
  placeSteps_.push_back({std::move(def), std::move(complete), {}});
  return static_cast<int>(placeSteps_.size()) - 1;
}

int PhaseEngine::addTreatStep(TreatStepDef def, std::function<void()> next) {
  treatSteps_.push_back({std::move(def), std::move(next), {}});
  return static_cast<int>(treatSteps_.size()) - 1;
}

// ---- entry ----

void PhaseEngine::enter() {
  for (const char* path : def_.hiddenOnEntry) object(path).setVisible(false);
  // The bubble only shows: a press while it zooms away reaches the control under it.
  clip(def_.bubble).setMouseChildren(false);
  clip(def_.bubble).setMouseEnabled(false);
  toolCount = 0;
  std::fill(r_.begin(), r_.end(), 0);
  phaseEnd_.reset();
  binDone_.reset();
  for (PlaceStep& step : placeSteps_) step.done.reset();
  for (TreatStep& step : treatSteps_) step.done.reset();
  zoom_.saveView();
  entryExtras();
  begin();
  listenAll(true);
}

// The four screen-wide handlers, registered on entry and removed only by the next button.
void PhaseEngine::listenAll(bool on) {
  using Handler = void (PhaseEngine::*)(const rt::PointerEvent&);
  static constexpr std::pair<rt::EventType, Handler> kHandlers[] = {
      {rt::EventType::Press, &PhaseEngine::downFun_002},
      {rt::EventType::Click, &PhaseEngine::clickFun_002},
      {rt::EventType::Release, &PhaseEngine::upFun_002},
      {rt::EventType::Move, &PhaseEngine::mvFun_002}};
  for (const auto& [type, handler] : kHandlers) {
    if (on) {
      listen(screen(), type, this, handler);
    } else {
      unlisten(screen(), type, this, handler);
    }
  }
}

// With firstStepMs at 1000, the bubble comes at 1000 ms, leaves at 5000 and the bin flies in at
// 6600.
void PhaseEngine::begin() { after(def_.firstStepMs, &PhaseEngine::steptwo2a); }

// ---- intro ----

void PhaseEngine::steptwo2a() {
  root().magicsound();
  rt::Clip& bubble = clip(def_.bubble);
  bubble.gotoAndStop(def_.introFrame);
  zoomClip(bubble, true, kBubbleSeconds);
  after(kIntroMs, &PhaseEngine::steptwo3a);
}

void PhaseEngine::steptwo3a() {
  root().magicsound();
  zoomClip(clip(def_.bubble), false, kBubbleSeconds);
  after(kAfterIntroMs, &PhaseEngine::func1);
}

// ---- bin step ----

void PhaseEngine::func1() {
  root().magicsound();
  fly(clip(def_.binClip), true, def_.bin.flyPoint, def_.bin.inSeconds);
  if (def_.bin.openAfterMs > 0) {
    after(def_.bin.openAfterMs, &PhaseEngine::func2);
  } else {
    after(def_.bin.offerAfterMs, &PhaseEngine::func12);
  }
}

void PhaseEngine::func2() {
  clip(def_.binClip).gotoAndStop(def_.bin.pressFrame);
  after(def_.bin.offerAfterMs, &PhaseEngine::func12);
}

void PhaseEngine::func12() {
  for (int i = 1; i <= def_.bin.pieces; ++i) {
    rt::Clip& piece = clip(std::string(def_.room) + "." + numbered("t", i));
    // Frame 2 is set here because makePressable() leaves the frame alone.
    piece.gotoAndStop(2);
    makePressable(piece, true);
  }
}

void PhaseEngine::takePiece(int piece) {
  root().bubblesound();
  rt::Clip& p = clip(std::string(def_.room) + "." + numbered("t", piece));
  markTaken(p, 3);
  clip(def_.arrow).gotoAndStop(2);
  clip(def_.binClip).gotoAndStop(def_.bin.pressFrame);
  // Each piece has its own carried frame: with firstCarried 2, piece 3 shows frame 4, and
  // upFun_002() turns 4 back into 3.
  tool_.take(def_.bin.firstCarried + piece - 1);
}

void PhaseEngine::dropPiece(int piece) {
  rt::Clip& arrow = clip(def_.arrow);
  // Tested before anything moves: release() puts the tool on its empty frame, where there is no
  // hit area left to overlap.
  const bool hit = tool_.over(arrow.find("hit1"));
  arrow.gotoAndStop(1);
  rt::Clip& p = clip(std::string(def_.room) + "." + numbered("t", piece));
  if (!hit) {
    p.gotoAndStop(2);
    makePressable(p, true);
    tool_.release();
    return;
  }
  root().panel2sound();
  const std::vector<int>& frames = def_.bin.swallowFrames;
  if (piece - 1 < static_cast<int>(frames.size())) clip(def_.binClip).gotoAndPlay(frames[piece - 1]);
  tool_.release();
  setFlag(piece);
  lastPieceAt_ = screen().now();
  after(def_.bin.checkDelayMs, &PhaseEngine::func3);
}

void PhaseEngine::func3() {
  // Say checkDelayMs is 1000 and the last two pieces land at 0 and 400 ms. The check at 1000 finds
  // all flags set but 1000 < 1400, so it leaves; the one at 1400 goes on.
  if (!allFlags(1, def_.bin.pieces)) return;
  // The check of an earlier piece finds them all in when the last went in within its delay: the
  // step waits for the last piece's own check.
  if (screen().now() < lastPieceAt_ + def_.bin.checkDelayMs) return;
  if (def_.bin.restFrame == 0) {
    binStepComplete();
    return;
  }
  // A slow swallow never stalls the level: the check waits for the bin to come to rest.
  const int rest = def_.bin.restFrame;
  whenReady([this, rest] { return clip(def_.binClip).currentFrame() == rest; }, 100, [this] { binStepComplete(); });
}

void PhaseEngine::binStepComplete() {
  if (!binDone_.once()) return;
  tool_.release();
  fly(clip(def_.binClip), false, def_.bin.flyPoint, def_.bin.outSeconds);
  clip(def_.arrow).gotoAndStop(1);
  after(def_.bin.stani1AfterMs, &PhaseEngine::stani1);
}

// ---- phase end ----

void PhaseEngine::stani1() {
  // The latch stays shut through the praise, so a second report in those 2 seconds cannot skip a
  // phase. The label is tested here as well because a direct call comes without the guard of
  // after() or callStep().
  if (!showing() || !phaseEnd_.once()) return;
  zoom_.back();
  tool_.release();
  praise_.show(Praise::roundedOfSix(screen().random()));
  after(kPraiseMs, &PhaseEngine::stani2);
}

void PhaseEngine::stani2() {
  praise_.hide();
  ++toolCount;
  // Reopened before startPhase(), so that the new phase can report its own end.
  phaseEnd_.reset();
  screen().showSystemPointer();
  // With lastPhase 2, the first two ends start phases 1 and 2 and the third, at toolCount 3, shows
  // the closing screen.
  if (toolCount > def_.lastPhase) {
    wellDone();
  } else {
    startPhase(toolCount);
  }
}

void PhaseEngine::wellDone() {
  root().iconsound1();
  zoomClip(clip(def_.wellDone), true, kBubbleSeconds);
  makePressable(clip(def_.wellDone).find(def_.nextButton), false);
}

void PhaseEngine::nextButton() {
  root().clicksound();
  recordProgress();
  // The handlers sit on the screen, not on this level's clips, so they would go on firing on the
  // next label.
  listenAll(false);
  root().gotoAndStop(def_.nextLabel);
}

// ---- handlers ----

void PhaseEngine::downFun_002(const rt::PointerEvent& e) {
  if (const int piece = pressedMember(e, "t", def_.bin.pieces)) return takePiece(piece);
  for (const PhaseTool& t : tools_) {
    if (pressedLive(e, t.button)) return takeTool(t);
  }
  for (PlaceStep& step : placeSteps_) {
    for (const PlaceItem& item : step.def.items) {
      // The press carries just the instance name: "room.shelf.cup" is cut to "cup". Without a dot,
      // rfind gives npos, npos + 1 wraps to 0 and the whole string stays.
      const std::string_view name = std::string_view(item.item).substr(std::string_view(item.item).rfind('.') + 1);
      if (pressedLive(e, name)) return takeItem(step, item);
    }
  }
}

void PhaseEngine::clickFun_002(const rt::PointerEvent& e) {
  // With nextNeedsCursor set, the click counts only while the button has its hand cursor, which
  // wellDone() gives it.
  if (e.targetName() == def_.nextButton && (!def_.nextNeedsCursor || e.target->buttonMode())) return nextButton();
  onClick(e);
}

void PhaseEngine::upFun_002(const rt::PointerEvent&) {
  const int carried = tool_.frame();
  // With firstCarried 2 and 5 pieces, frames 2 to 6 stand for pieces 1 to 5. The empty frame 1
  // gives 0 and is no piece.
  const int piece = carried - def_.bin.firstCarried + 1;
  if (piece >= 1 && piece <= def_.bin.pieces) return dropPiece(piece);
  for (PlaceStep& step : placeSteps_) {
    for (const PlaceItem& item : step.def.items) {
      if (item.carried == carried) return dropItem(step, item);
    }
  }
  for (const PhaseDrop& drop : drops_) {
    // The first entry for the carried frame decides alone; later ones with the same frame are
    // never tried.
    if (drop.carried != carried) continue;
    const int hit = firstArmedHit(tool_, root(), drop.targets);
    if (hit < 0) return;  // the tool stays in hand
    root().panel2sound();
    rt::Clip& target = clip(drop.targets[hit].target);
    tool_.release();
    target.gotoAndPlay(2);
    return;
  }
}

void PhaseEngine::mvFun_002(const rt::PointerEvent&) {
  const int carried = tool_.frame();
  for (const PhaseRub& rub : rubs_) {
    if (rub.carried != carried) continue;
    rt::Ref<rt::Clip> meter(clip(rub.meter));
    if (scrubMove(tool_, root(), rub.step, meter) > 0) endRubIfDone(rub);
    return;
  }
}

void PhaseEngine::endRubIfDone(const PhaseRub& rub) {
  // The meter has to stand exactly on endFrame; a rub with endFrame 0 is never ended from here.
  if (rub.endFrame == 0 || clip(rub.meter).currentFrame() != rub.endFrame) return;
  if (def_.rubEndParks) {
    park();
  } else {
    release();
  }
  if (rub.progressOutTo > 0) progressOut(rub.progressOutTo, 1);
  for (const auto& [path, frame] : rub.endFrames) clip(path).gotoAndStop(frame);
  if (rub.then) after(rub.thenAfterMs, rub.then);
}

// ---- treatment steps ----

void PhaseEngine::checkTreatStep(int index) {
  if (index < 0 || index >= static_cast<int>(treatSteps_.size())) return;
  TreatStep& step = treatSteps_[index];
  // One missing flag keeps the step open and goes to rearm() with the step's tool instead.
  for (int flag : step.def.flags) {
    if (this->flag(flag) != 1) return rearm(step.def.carried);
  }
  if (!step.done.once()) return;
  root().magicsound();
  release();
  // A page of 0 brings the panel back on the page it last showed.
  if (step.def.page > 0) {
    panelIn(step.def.page, step.def.panelSeconds);
  } else {
    panelBackIn(step.def.panelSeconds);
  }
  if (step.next) after(step.def.nextAfterMs, step.next);
}

// ---- tools ----

void PhaseEngine::takeTool(const PhaseTool& t) {
  if (t.sound) root().playSound(*t.sound);
  if (t.zoom) zoom_.to(*t.zoom);
  rt::Clip& button = clip(std::string(def_.toolPanel) + "." + t.button);
  // A taken button takes no more presses, whatever its hand cursor says.
  if (!t.keepsHandCursor) withdrawControl(root(), button);
  markTaken(button, 3);
  for (const char* path : t.show) object(path).setVisible(true);
  for (const auto& [path, frame] : t.frames) clip(path).gotoAndStop(frame);
  tool_.take(t.carried);
  panelOut(t.panelOutSeconds);
  if (t.progressFrame > 0) {
    rt::Clip& progress = clip(def_.progressPanel);
    progress.gotoAndStop(t.progressFrame);
    if (t.meter) clip(t.meter).gotoAndStop(1);
    fly(progress, true, t.progressFrom, 1);
  }
  if (t.onTake) t.onTake();
}

// ---- place steps ----

void PhaseEngine::offerPlaceItems(int step) {
  if (step < 0 || step >= static_cast<int>(placeSteps_.size())) return;
  for (const PlaceItem& item : placeSteps_[step].def.items) makePressable(object(item.item), placeSteps_[step].def.hoverGrow);
}

void PhaseEngine::takeItem(PlaceStep& step, const PlaceItem& item) {
  root().playSound(step.def.takeSound);
  markTaken(clip(item.item), step.def.itemTakenFrame);
  clip(item.place).gotoAndStop(step.def.placeLitFrame);
  tool_.take(item.carried);
}

void PhaseEngine::dropItem(PlaceStep& step, const PlaceItem& item) {
  rt::Clip& place = clip(item.place);
  // A kept thing stays on its carried frame, so the next release comes back here and tests again.
  if (!tool_.over(place)) {
    if (!step.def.missReturns) return;  // the thing stays in hand, its place lit
    place.gotoAndStop(step.def.placeEmptyFrame);
    rt::Clip& thing = clip(item.item);
    thing.gotoAndStop(step.def.itemReturnFrame);
    makePressable(thing, step.def.hoverGrow);
    tool_.release();
    return;
  }
  if (step.def.placeSound) root().playSound(*step.def.placeSound);
  place.gotoAndStop(step.def.placeFilledFrame);
  if (step.def.itemPlacedFrame > 0) clip(item.item).gotoAndStop(step.def.itemPlacedFrame);
  clip(def_.arrow).gotoAndStop(1);
  tool_.release();
  setFlag(item.flag);
  // The delayed check keeps the index, as a reference into the vector would dangle if adding a
  // step made it reallocate meanwhile.
  const int index = static_cast<int>(&step - placeSteps_.data());
  if (step.def.checkDelayMs == 0) {
    checkPlaceStep(step);
  } else {
    after(step.def.checkDelayMs, [this, index] { checkPlaceStep(placeSteps_[index]); });
  }
}

void PhaseEngine::checkPlaceStep(PlaceStep& step) {
  for (const PlaceItem& item : step.def.items) {
    // Items without a flag are judged by their place's frame, so that place must still show
    // placeFilledFrame when the check runs.
    const bool placed = item.flag > 0 ? flag(item.flag) == 1 : clip(item.place).currentFrame() == step.def.placeFilledFrame;
    if (!placed) return;
  }
  if (step.done.once() && step.complete) step.complete();
}

// ---- helpers ----

void PhaseEngine::fly(rt::DisplayObject& c, bool in, int startPoint, double seconds) {
  screen().transitions().start(c, {rt::TransitionType::Fly, in, seconds, rt::Ease::StrongOut, startPoint});
}

void PhaseEngine::zoomClip(rt::DisplayObject& c, bool in, double seconds) {
  screen().transitions().start(c, {rt::TransitionType::Zoom, in, seconds, rt::Ease::StrongOut});
}

void PhaseEngine::panelIn(int page, double seconds) {
  rt::Clip& panel = clip(def_.toolPanel);
  panel.gotoAndStop(page);
  fly(panel, true, 6, seconds);
}

void PhaseEngine::panelBackIn(double seconds) { fly(clip(def_.toolPanel), true, 6, seconds); }

void PhaseEngine::panelOut(double seconds) { fly(clip(def_.toolPanel), false, 6, seconds); }

void PhaseEngine::progressOut(int startPoint, double seconds) { fly(clip(def_.progressPanel), false, startPoint, seconds); }

void PhaseEngine::progressFadeOut(double seconds) {
  screen().transitions().start(clip(def_.progressPanel), {rt::TransitionType::Fade, false, seconds, rt::Ease::StrongOut});
}

void PhaseEngine::offerTool(const char* button) {
  rt::Clip& b = clip(std::string(def_.toolPanel) + "." + button);
  b.gotoAndStop(2);
  makePressable(b, false);
}

void PhaseEngine::toolOff(const char* button) {
  rt::Clip& b = clip(std::string(def_.toolPanel) + "." + button);
  withdrawControl(root(), b);
  b.setMouseEnabled(false);
}

// Frame 0 keeps whatever frame the caller has set. Pointer events are turned on separately because
// markTaken() and toolOff() switch them off and offerControl() leaves that alone.
void PhaseEngine::makePressable(rt::DisplayObject& control, bool hoverGrow) {
  offerControl(root(), control, {.frame = 0, .hoverGrow = hoverGrow});
  control.setMouseEnabled(true);
}

}  // namespace tmpl
