/*
 * Drives the module from screen to screen. The action on frame 1 installs a set-up script on each
 * screen's frame and jumps to the start page; from then on a jump to a frame is what runs its
 * script. A script stops the timeline and plays the wipe, and the select page and levels also see
 * to their music before handing over to the game's select page entry or to the level kept for that
 * frame.
 */
#include "template/root_timeline.h"

#include <algorithm>

#include "template/level.h"

namespace tmpl {

// Only a reference to `def` is kept, so the GameDef must outlive the root. gameName is read from
// the parameter because it is initialised before def_.
GameRoot::GameRoot(std::shared_ptr<const rt::Library> library, const rt::Symbol& symbol, const GameDef& def)
    : rt::Clip(std::move(library), symbol), gameName(def.gameName), def_(def) {
  // The module starts once its root timeline exists, before the launcher shows it.
  setFrameAction(1, [this] { moduleStart(); });
}

// Defined here, where Level is a complete type: the unique_ptrs in levels_ could not delete a type
// that is only forward declared.
GameRoot::~GameRoot() = default;

// Frame 5 fills slot 0 and frame 7 slot 2. Setting a frame a second time destroys the level that
// stood there.
void GameRoot::setLevel(int frame, std::unique_ptr<Level> level) {
  if (frame >= 5 && frame <= 7) levels_[frame - 5] = std::move(level);
}

Level* GameRoot::levelOn(int frame) const {
  return frame >= 5 && frame <= 7 ? levels_[frame - 5].get() : nullptr;
}

Level* GameRoot::levelOf(std::string_view label) const {
  for (const auto& l : levels_) {
    if (l && l->label() == label) return l.get();
  }
  return nullptr;
}

void GameRoot::levelEntry(int frame) {
  if (Level* level = levelOn(frame)) level->enter();
}

// Goes by the labels in the definition, not by levels_, so it is true on a level screen even when
// no level was added for it.
bool GameRoot::onLevel() const {
  const std::string& label = currentLabel();
  return std::find(def_.levelLabels.begin(), def_.levelLabels.end(), label) != def_.levelLabels.end();
}

void GameRoot::after(int64_t ms, std::function<void()> step) {
  screen().clock().delay(ms, std::move(step), rt::Ref<rt::DisplayObject>(*this));
}

void GameRoot::offer(rt::DisplayObject& control) {
  control.setButtonMode(true);
  if (rt::Container* c = control.asContainer()) c->setMouseChildren(false);
  control.addListener(rt::EventType::RollOver, this, &GameRoot::itemOverFun);
}

std::vector<std::pair<std::string, int>> GameRoot::screenLabels(const GameDef& def) {
  std::vector<std::pair<std::string, int>> labels{{"startPage", kStartFrame}, {"selectPage", kSelectFrame}};
  // Level k sits right after the select page: k = 0 gives frame 4 + 1 + 0 = 5, k = 2 gives 7.
  for (int k = 0; k < 3; ++k) labels.emplace_back(def.levelLabels[k], kSelectFrame + 1 + k);
  labels.emplace_back("finalPage", kFinalFrame);
  return labels;
}

void GameRoot::moduleStart() {
  setFrameAction(kStartFrame, [this] { startPageSetUp(); });
  setFrameAction(kSelectFrame, [this] { selectPageSetUp(); });
  for (int frame = 5; frame <= 7; ++frame) setFrameAction(frame, [this, frame] { levelSetUp(frame); });
  setFrameAction(kFinalFrame, [this] { finalPageSetUp(); });
  // The jump runs the start page's script at once, so the scripts must already be set.
  gotoAndStop(kStartFrame);
  if (def_.stretchY != 1) setScaleY(def_.stretchY);
  setY(def_.moduleY);
}

void GameRoot::letPointerThrough(rt::Clip& decoration) {
  decoration.setMouseEnabled(false);
  decoration.setMouseChildren(false);
}

void GameRoot::playScreenWipe() {
  rt::Clip& wipe = maskanim();
  letPointerThrough(wipe);
  wipe.gotoAndPlay(2);
}

void GameRoot::startPageSetUp() {
  stop();
  playScreenWipe();
  // The star burst stands from here to the final page; its arms, flying or faded out, are
  // decoration that a press passes through.
  letPointerThrough(starMc());
  resetProgress();
  startPageExtras();
  rt::Clip& play = clip(def_.playButton);
  play.addListener(rt::EventType::Click, this, &GameRoot::playbutfunc);
  play.addListener(rt::EventType::RollOver, this, &GameRoot::itemOverFun);
  if (def_.playButtonCursor) {
    play.setButtonMode(true);
    play.setMouseChildren(false);
  }
  // Hidden so that nothing stands in its final place before inFun brings it in.
  play.setVisible(false);
  clip(def_.titleClip).setVisible(false);
  for (const Figure& f : def_.figures) clip(f.name).setVisible(false);
  scheduleTitleIntro();
  soundStartUp();
}

void GameRoot::scheduleTitleIntro() {
  after(200, [this] { inFun(); });
  starMc().gotoAndPlay(2);
}

void GameRoot::inFun() {
  rt::Transitions& t = screen().transitions();
  t.start(clip(def_.playButton), {rt::TransitionType::Fly, true, 1, rt::Ease::StrongOut, 8});
  for (const Figure& f : def_.figures) t.start(clip(f.name), {rt::TransitionType::Fly, true, 1, rt::Ease::StrongOut, f.startPoint});
  t.start(clip(def_.titleClip), {rt::TransitionType::Zoom, true, 1, rt::Ease::BounceOut});
}

void GameRoot::playbutfunc() {
  clicksound();
  gotoAndStop("selectPage");
}

void GameRoot::selectPageSetUp() {
  // Must come before bg1soundChannel, which stays silent unless the music toggle shows frame 1;
  // soundStartUp left both on frame 2. Each entry thus switches sound on again.
  musicToggle().gotoAndStop(1);
  effectsToggle().gotoAndStop(1);
  stop();
  if (def_.menuMusicBeforeWipe) bg1soundChannel();
  playScreenWipe();
  if (!def_.menuMusicBeforeWipe) bg1soundChannel();
  selectPageEntry();
}

void GameRoot::levelSetUp(int frame) {
  stop();
  playScreenWipe();
  // The horse-farm level music was started by the level icon's press.
  if (!def_.levelMusicFromSelect) bg2soundChannel();
  levelEntry(frame);
}

}  // namespace tmpl
