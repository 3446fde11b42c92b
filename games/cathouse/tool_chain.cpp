/*
 * Gives a level its shared moves: handing out tools, binning pieces, scrubbing, and sliding the
 * panels in and out around a task. Press and drop helpers report whether they acted (a bool, or -1
 * for a drop that hit nothing), so a level's handlers can try them one after another. The carried
 * tool is the main shared state: a take fills it, drops and scrubs compare against it, and a
 * release empties it. hintIn and meterIn also note which side panels came in, and complete() reads
 * those notes to send the same panels out. parkForEntry has to run on each entry, because it
 * resets both the places and the notes.
 */
#include "games/cathouse/tool_chain.h"

#include "games/cathouse/cathouse.h"

namespace cathouse {
namespace {

// Slide times are in seconds, as the tweens take them.
constexpr double kPanelSeconds = 0.8;
constexpr double kBinSeconds = 1;
constexpr int kToolOffered = 2, kToolDone = 3, kToolTaken = 4;
constexpr int kPieceOffered = 2;
constexpr int kBinOpen = 2;
constexpr int kVacuumIdle = 1, kVacuumRunning = 2;
constexpr int kIntroFrame = 2, kWellDoneFrame = 1;

// The third value is the length, one second. The same start point serves both ways, so a clip
// flown out with it leaves by the side it came from.
rt::TransitionSpec fly(bool in, int startPoint, rt::Ease ease) {
  return {rt::TransitionType::Fly, in, 1, ease, startPoint};
}

}  // namespace

// The bases and helpers are built from the parameter, not from names_, because names_ is declared
// last in the class and is not yet filled when they are initialised.
ToolChainLevel::ToolChainLevel(tmpl::GameRoot& root, const ToolChainNames& names)
    : Level(root, names.label),
      tool(root, {.clip = "dragMc", .hitArea = "hitMc", .parkX = kParkX}),
      praise(root, praiseAt(names.praise, 4)),
      zoom(root, {.room = names.room}),
      names_(names) {}

tmpl::PraiseDef ToolChainLevel::praiseAt(const char* bubble, int startPoint) {
  return {.bubble = bubble,
          .sound = tmpl::Player::correct,
          .in = fly(true, startPoint, rt::Ease::BounceOut),
          .out = fly(false, startPoint, rt::Ease::BounceOut)};
}

void ToolChainLevel::slide(rt::DisplayObject& panel, double x, double seconds) {
  screen().tweens().to(panel, rt::Property::X, x, seconds, rt::Ease::StrongOut);
}

// ---- entry, exit and intro ----

void ToolChainLevel::parkForEntry() {
  // Places are set at once, without a tween, so panels left anywhere by an earlier visit start
  // from the same spot. The bin starts at -500, further out than the -300 it later slides away to.
  bin().setX(kBinEntry);
  clip(names_.praise).gotoAndStop("end");
  toolPanel().setX(kToolPanel.entry);
  hintPanel().setX(kHintPanel.entry);
  progressPanel().setX(kProgressPanel.entry);
  vacuum().setX(kVacuum.entry);
  message().setVisible(false);
  zoom.saveView();
  // A visit left in the middle of a task may leave these set; the next complete() would then slide
  // out panels that never came in.
  hintShown_ = meterShown_ = false;
  hintOut_ = kHintFromLeft.out;
}

void ToolChainLevel::leave() {
  root().rollsound();
  // A level with no progress flag leaves the member pointer null. Otherwise the cast needs the
  // root to be a CatHouseRoot, which owns the flag.
  if (names_.progress != nullptr) static_cast<CatHouseRoot&>(root()).*names_.progress = 1;
  unlistenPointer();
  root().gotoAndStop("selectPage");
}

void ToolChainLevel::showIntro() {
  root().panel2sound();
  message().gotoAndStop(kIntroFrame);
  screen().transitions().start(message(), {rt::TransitionType::Zoom, true, 1, rt::Ease::StrongOut});
}

bool ToolChainLevel::closeIntro(const rt::PointerEvent& e, const char* startButton) {
  if (!tmpl::pressedLive(e, startButton)) return false;
  root().rollsound();
  // With the button mode off, a second press during the one-second fade fails the live test above
  // and cannot start the next step twice.
  e.target->setButtonMode(false);
  screen().transitions().start(message(), {rt::TransitionType::Fade, false, 1, rt::Ease::StrongOut});
  return true;
}

// ---- tools ----

void ToolChainLevel::offerTool(const char* button) { offerTool(levelToolPanel(), button); }

void ToolChainLevel::offerTool(const ToolPanel& panel, const char* button) {
  tmpl::offerControl(root(), clip(panel.name).find(button), {.frame = kToolOffered});
}

// Nothing changes until the press test passes, so a level can offer the same event to a whole
// table of takes. Zero or null fields of the take are skipped: one with carried 107, two armed
// clips, hint 1 and meter 2 fills the hand, arms both clips and brings in both side panels, but
// leaves arrow, dryer and zoom alone.
bool ToolChainLevel::takeTool(const rt::PointerEvent& e, const ToolTake& take) {
  if (!tmpl::pressedLive(e, take.button, kToolOffered)) return false;
  root().rollsound();
  if (take.carried != 0) tool.take(take.carried);
  tmpl::markTaken(*e.target, kToolTaken);
  root().dressupsound();
  // Held by value because levelToolPanel() returns a temporary; a pointer or plain reference to it
  // would not do here.
  const ToolPanel panel = take.panel != nullptr ? *take.panel : levelToolPanel();
  slide(clip(panel.name), take.panelOut.value_or(panel.places.out), kPanelSeconds);
  const rt::Clip& armScope = take.armIn != nullptr ? clip(take.armIn) : room();
  for (const auto& [path, frame] : take.arm) armScope.findClip(path).gotoAndStop(frame);
  if (take.arrow != 0) arrow().gotoAndStop(take.arrow);
  if (take.hint != 0) hintIn(take.hint, take.hintAt != nullptr ? *take.hintAt : kHintFromLeft);
  if (take.meter != 0) meterIn(take.meter);
  if (take.dryer) root().dryersound();
  if (take.zoom) zoom.to(*take.zoom);
  return true;
}

// With three targets, the first and second reports hand the tool back and return false, and the
// third returns true with the hand left empty. A fourth would do neither, since the count has
// passed the target.
bool ToolChainLevel::treated(int& counter, int targets, int carried) {
  if (++counter < targets) {
    rearm(carried);
    return false;
  }
  return counter == targets;
}

// ---- bin step ----

void ToolChainLevel::binIn() {
  root().dressupsound();
  slideBinIn(levelBin());
}

void ToolChainLevel::slideBinIn(const BinPlaces& bin) { slide(clip(bin.name), bin.in, kBinSeconds); }

void ToolChainLevel::showArrowButton(int frame, const char* button) { showArrowButton(arrow(), frame, button); }

void ToolChainLevel::showArrowButton(rt::Clip& arrow, int frame, const char* button) {
  arrow.gotoAndStop(frame);
  arrow.find(button).setButtonMode(true);
}

bool ToolChainLevel::pressArrowButton(const rt::PointerEvent& e, const char* button, int frame) {
  return pressArrowButton(e, arrow(), button, frame);
}

bool ToolChainLevel::pressArrowButton(const rt::PointerEvent& e, rt::Clip& arrow, const char* button, int frame) {
  // The frame is compared as well as the button, so a press counts only at the stage that showed
  // it. Going to frame 1 then makes a repeated press fail.
  if (!tmpl::pressedLive(e, button) || arrow.currentFrame() != frame) return false;
  arrow.gotoAndStop(1);
  return true;
}

void ToolChainLevel::openBin() { openBin(levelBin()); }

void ToolChainLevel::openBin(const BinPlaces& bin) { clip(bin.name).gotoAndStop(kBinOpen); }

void ToolChainLevel::offerPieces(std::span<const BinPiece> pieces) {
  for (const BinPiece& p : pieces) tmpl::offerControl(root(), room().find(p.piece), {.frame = kPieceOffered});
}

bool ToolChainLevel::takePiece(const rt::PointerEvent& e, std::span<const BinPiece> pieces, int zoneFrame) {
  for (const BinPiece& p : pieces) {
    rt::DisplayObject& piece = room().find(p.piece);
    // The pressed object itself must be this offered piece: a lookup by name could find another.
    if (e.target.get() != &piece || !piece.buttonMode()) continue;
    root().rollsound();
    tool.take(p.carried);
    arrow().gotoAndStop(zoneFrame);
    // The piece is hidden while the carried tool shows it. Its button mode stays on, which lets a
    // piece that missed the bin be picked up again.
    piece.setVisible(false);
    return true;
  }
  return false;
}

bool ToolChainLevel::dropPiece(std::span<const BinPiece> pieces, const char* zone) {
  return dropPiece(pieces, zone, levelBin());
}

bool ToolChainLevel::dropPiece(std::span<const BinPiece> pieces, const char* zone, const BinPlaces& bin) {
  for (const BinPiece& p : pieces) {
    if (!tool.carries(p.carried)) continue;
    rt::DisplayObject& piece = room().find(p.piece);
    // The hit must be measured before releaseTool(), which parks the tool away from the bin, and
    // before the arrow returns to frame 1, since the drop zone can be part of the arrow's own
    // frame.
    const bool hit = tool.over(object(zone));
    hit ? root().rollsound() : root().wrongsound();
    releaseTool();
    if (hit) {
      // A binned piece stays hidden from its take and stops receiving presses, so it cannot be
      // counted twice.
      piece.setMouseEnabled(false);
      clip(bin.name).gotoAndStop(p.binFrame);
    } else {
      piece.setVisible(true);
    }
    arrow().gotoAndStop(1);
    return hit;
  }
  return false;
}

bool ToolChainLevel::countPiece(int& counter, int pieces) { return countPiece(counter, pieces, levelBin()); }

bool ToolChainLevel::countPiece(int& counter, int pieces, const BinPlaces& bin) {
  // Equality rather than "at least" makes the end fire once: with five pieces, calls one to four
  // return false, the fifth sends the bin out, and a sixth would return false again.
  if (++counter != pieces) return false;
  if (bin.soundOut) root().dressupsound();
  slide(clip(bin.name), bin.out, kBinSeconds);
  return true;
}

// ---- drops and scrubs ----

int ToolChainLevel::dropTool(std::span<const tmpl::DropTarget> targets, int treatedFrame) {
  return dropTool(targets, treatedFrame, room());
}

// The index returned is the position in `targets`, so a caller can tell which one was treated. On
// a miss nothing is released and the child can try again with the same tool.
int ToolChainLevel::dropTool(std::span<const tmpl::DropTarget> targets, int treatedFrame, const rt::Container& scope) {
  const int hit = tmpl::firstArmedHit(tool, scope, targets);
  if (hit < 0) return -1;
  root().rollsound();
  releaseTool();
  if (treatedFrame != 0) scope.findClip(targets[hit].target).gotoAndStop(treatedFrame);
  return hit;
}

int ToolChainLevel::dropToolAndPlay(std::span<const tmpl::DropTarget> targets, int fromFrame,
                                    const rt::Container& scope) {
  // Passing 0 leaves the target's frame alone, so the play below is the one thing that moves it.
  const int hit = dropTool(targets, 0, scope);
  if (hit >= 0) scope.findClip(targets[hit].target).gotoAndPlay(fromFrame);
  return hit;
}

void ToolChainLevel::hintIn(int frame, const HintPlaces& places) {
  rt::Clip& hint = hintPanel();
  if (places.from) hint.setX(*places.from);
  hint.gotoAndStop(frame);
  slide(hint, places.x, kPanelSeconds);
  if (places.y) screen().tweens().to(hint, rt::Property::Y, *places.y, kPanelSeconds, rt::Ease::StrongOut);
  hintShown_ = true;
  // Each hint can leave by its own side, so its exit is kept here for the complete() that ends the
  // task.
  hintOut_ = places.out;
}

void ToolChainLevel::meterIn(int frame) {
  // The frame comes first because the task's meter is a child of that frame, and scrub() looks it
  // up by name inside the panel.
  progressPanel().gotoAndStop(frame);
  slide(progressPanel(), kProgressPanel.in, kPanelSeconds);
  meterShown_ = true;
}

void ToolChainLevel::scrub(const ScrubTask& task) { scrub(task, room()); }

void ToolChainLevel::scrub(const ScrubTask& task, const rt::Container& scope) {
  // This test also guards the meter lookup: the meter need not exist on the panel's current frame
  // when another tool is carried. It lets a level pass all its scrub tasks on each pointer move.
  if (!tool.carries(task.carried)) return;
  tmpl::scrubMove(tool, scope, task.step, progressPanel().findClip(task.meter));
}

bool ToolChainLevel::allClean(const ScrubTask& task, tmpl::Latch& latch) const {
  // The latch is asked second on purpose. A report that comes while another spot is still dirty
  // stops at the label test and does not use up the single completion.
  return tmpl::allShowLabel(room(), task.step, "end") && latch.once();
}

// ---- the vacuum ----

bool ToolChainLevel::takeVacuum(const rt::PointerEvent& e, const char* button) {
  // This differs from takeTool in that the hand stays empty: the vacuum slides in idle, and the
  // nozzle is picked up later in startVacuum().
  if (!tmpl::pressedLive(e, button, kToolOffered)) return false;
  root().rollsound();
  tmpl::markTaken(*e.target, kToolTaken);
  root().dressupsound();
  slide(toolPanel(), kToolPanel.out, kPanelSeconds);
  vacuum().gotoAndStop(kVacuumIdle);
  slide(vacuum(), kVacuum.in, kPanelSeconds);
  return true;
}

void ToolChainLevel::startVacuum(int carried, int hint, int meter) {
  root().rollsound();
  arrow().gotoAndStop(1);
  screen().hideSystemPointer();
  root().dryersound();
  tool.take(carried);
  vacuum().gotoAndStop(kVacuumRunning);
  // Going through hintIn and meterIn, rather than sliding the panels directly, records them so
  // that complete() takes them out again.
  root().dressupsound();
  hintIn(hint);
  meterIn(meter);
}

void ToolChainLevel::putVacuumAway() {
  root().rollsound();
  arrow().gotoAndStop(1);
  root().dressupsound();
  slide(vacuum(), kVacuum.out, kPanelSeconds);
}

// ---- step end ----

void ToolChainLevel::complete(rt::Channel* loop) {
  root().dressupsound();
  if (loop != nullptr) loop->stop();
  releaseTool();
  // Panels the task did not bring in are left where they are. Clearing both notes afterwards keeps
  // the next task, which may have no hint or meter, from sliding them again.
  if (meterShown_) slide(progressPanel(), kProgressPanel.out, kPanelSeconds);
  if (hintShown_) slide(hintPanel(), hintOut_, kPanelSeconds);
  hintShown_ = meterShown_ = false;
}

void ToolChainLevel::praiseIn(int frame) { praise.show(frame); }

void ToolChainLevel::praiseOutAndPanelIn(int page, const char* doneButton) {
  praise.hide();
  panelIn(page, doneButton);
}

void ToolChainLevel::panelIn(int page, const char* doneButton) { panelIn(levelToolPanel(), page, doneButton); }

void ToolChainLevel::panelIn(const ToolPanel& panel, int page, const char* doneButton) {
  root().panel2sound();
  rt::Clip& p = clip(panel.name);
  // The page is set before the lookup, because the done button has to be found among that page's
  // children.
  p.gotoAndStop(page);
  if (doneButton != nullptr) p.findClip(doneButton).gotoAndStop(kToolDone);
  slide(p, panel.places.in, kPanelSeconds);
}

void ToolChainLevel::showDone(const char* button) { toolPanel().findClip(button).gotoAndStop(kToolDone); }

void ToolChainLevel::timerIn(int frame) {
  root().dressupsound();
  timerHolder().gotoAndStop(frame);
  screen().transitions().start(timerHolder(), fly(true, 6, rt::Ease::StrongOut));
}

void ToolChainLevel::timerOut() {
  screen().transitions().start(timerHolder(), fly(false, 6, rt::Ease::StrongOut));
}

void ToolChainLevel::showWellDone() {
  // Intro and well-done panel are two frames of the same clip: frame 2 opens the level and frame 1
  // closes it.
  message().gotoAndStop(kWellDoneFrame);
  screen().transitions().start(message(), fly(true, 6, rt::Ease::StrongOut));
}

}  // namespace cathouse
