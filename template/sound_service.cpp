// The sound service of the root timeline: music and effect players, the two toggles, the hover
// grow, the tool-over-control rule and the sound menu.
#include <algorithm>

#include "template/root_timeline.h"

namespace tmpl {
namespace {
constexpr int kLoopCount = 1000;
// Added to the scale, not multiplied: a control at 1 grows to 1.05, the music toggle, which gets
// twice this, to 1.1.
constexpr double kGrow = 0.05;
}  // namespace

const rt::SoundAsset* GameRoot::sound(std::string_view name) const {
  return library() ? library()->sound(name) : nullptr;
}

rt::Clip& GameRoot::musicToggle() const {
  return def_.soundMenu ? menubar().clip("snd_mc") : clip("snd_mc");
}
rt::Clip& GameRoot::effectsToggle() const {
  return def_.soundMenu ? menubar().clip("snd_mc1") : clip("snd_mc1");
}

// play() and musicFun1 pick from this list by field name. bgChannel is left out, so the effects
// toggle never touches the music.
std::array<rt::Channel*, 6> GameRoot::effectChannels() {
  return {&btnsoundChannel, &dryersoundChannel, &watersoundChannel, &timesoundChannel, &showersoundChannel, &teasoundChannel};
}

void GameRoot::soundStartUp() {
  overMc.reset();  // a control still grown keeps its size
  bgChannel = rt::Channel("bgChannel");
  volumeAdjust = 0;
  // The new channel takes over the field name, since loops are matched by it.
  for (rt::Channel* c : effectChannels()) *c = rt::Channel(c->field());
  if (def_.soundMenu) {
    menubar().setVisible(false);
    setmenu01().setVisible(true);
    offer(setmenu01());
    setmenu01().addListener(rt::EventType::Click, this, &GameRoot::setmenuFunc01);
    rt::Clip& close = menubar().clip("closeBtn");
    offer(close);
    close.addListener(rt::EventType::Click, this, &GameRoot::closeBtnFunc01);
  }
  for (rt::Clip* toggle : {&musicToggle(), &effectsToggle()}) {
    toggle->addListener(rt::EventType::RollOver, this, &GameRoot::itemOverFun);
    // Unlike offer(), this leaves the children open to the pointer: music() and musicFun1 wait for
    // a target named snd1_mc or snd1_mc1, which are not the names of the toggles themselves.
    toggle->setButtonMode(true);
  }
  addListener(rt::EventType::Press, this, &GameRoot::music);
  addListener(rt::EventType::Press, this, &GameRoot::musicFun1);
  if (def_.soundMenu) addListener(rt::EventType::Move, this, &GameRoot::move_Fun1);
  if (!def_.toolOverToggleLabels.empty()) addListener(rt::EventType::Move, this, &GameRoot::mmove_Fun);
  // Frame 2 means off and frame 1 on, so the start page is silent until a toggle is pressed.
  musicToggle().gotoAndStop(2);
  effectsToggle().gotoAndStop(2);
  // The channel fields were renewed above without a stop; this ends whatever was sounding without
  // needing them.
  screen().services().sound().stopAll();
}

// ---- music ----

void GameRoot::bg1soundChannel() {
  // Stops before the toggle test, so the previous screen's track ends even when no new one may
  // start.
  bgChannel.stop();
  if (musicToggle().currentFrame() != 1) return;
  volumeAdjust = def_.musicVolume;
  bgChannel.play(sound("bg1"), kLoopCount, volumeAdjust);
}

void GameRoot::bg2soundChannel() {
  bgChannel.stop();
  if (musicToggle().currentFrame() != 1) return;
  volumeAdjust = def_.musicVolume;
  bgChannel.play(sound("bg2"), kLoopCount, volumeAdjust);
}

void GameRoot::music(const rt::PointerEvent& e) {
  if (e.targetName() != "snd1_mc") return;
  rt::Clip& toggle = musicToggle();
  // One test on the frame read once: two tests in a row would switch off and on again.
  if (toggle.currentFrame() == 1) {
    bgChannel.stop();
    toggle.gotoAndStop(2);
  } else {
    // Switching on by hand uses toggleVolume, while a screen's own start uses musicVolume.
    volumeAdjust = def_.toggleVolume;
    bgChannel.play(sound(onLevel() ? "bg2" : "bg1"), kLoopCount, volumeAdjust);
    toggle.gotoAndStop(1);
  }
}

// ---- effects ----

void GameRoot::play(Player player) {
  if (effectsToggle().currentFrame() == 2) return;
  auto def = std::find_if(def_.players.begin(), def_.players.end(), [&](const PlayerDef& p) { return p.player == player; });
  if (def == def_.players.end()) return;
  const rt::SoundAsset* asset = sound(def->sound);
  if (def->loop == nullptr) {
    // All one-shot effects share this channel; loops go to the field their definition names.
    btnsoundChannel.play(asset);
    return;
  }
  for (rt::Channel* c : effectChannels()) {
    if (c->field() != def->loop) continue;
    // A loop still sounding in its field would be lost to every later stop: end it first.
    if (c->sounding()) c->stop();
    c->play(asset, kLoopCount);
  }
}

void GameRoot::musicFun1(const rt::PointerEvent& e) {
  if (e.targetName() != "snd1_mc1") return;
  rt::Clip& toggle = effectsToggle();
  if (toggle.currentFrame() == 1) {
    toggle.gotoAndStop(2);
    for (rt::Channel* c : effectChannels()) {
      // Only the channels listed in effectsOffStops are cut; a sound on another channel plays to
      // its end.
      if (std::find(def_.effectsOffStops.begin(), def_.effectsOffStops.end(), c->field()) != def_.effectsOffStops.end()) c->stop();
    }
    return;
  }
  toggle.gotoAndStop(1);
  auto shower = def_.showerToolFrames.find(currentLabel());
  // Switching effects on while the carried tool shows its shower frame for this screen restarts
  // the shower sound. The toggle must already be on frame 1, or play() would return at once.
  if (shower != def_.showerToolFrames.end() && dragMc().currentFrame() == shower->second) showersound1();
}

// ---- hover grow ----

void GameRoot::itemOverFun(const rt::PointerEvent& e) {
  if (def_.hoverSound) rollsound();
  // The object the listener was added to, which is the one to grow, even if the pointer is over a
  // part inside it.
  rt::DisplayObject* control = e.currentTarget.get();
  if (control == nullptr) return;
  overMc = *control;
  const double grow = control == &musicToggle() ? 2 * kGrow : kGrow;
  control->setScaleX(control->scaleX() + grow);
  control->setScaleY(control->scaleY() + grow);
  onScreen(rt::EventType::MouseOut, this, &GameRoot::outFun);
}

void GameRoot::outFun() {
  rt::DisplayObject* control = overMc.get();
  if (control != nullptr) {
    // Must mirror the step in itemOverFun; a different amount would leave the control a little
    // larger or smaller after each hover.
    const double shrink = control == &musicToggle() ? 2 * kGrow : kGrow;
    control->setScaleX(control->scaleX() - shrink);
    control->setScaleY(control->scaleY() - shrink);
  }
  overMc.reset();
  offScreen(rt::EventType::MouseOut, this, &GameRoot::outFun);
}

// ---- tool over a sound control ----

bool GameRoot::toolOverControl(const rt::DisplayObject& control) const {
  return dragMc().clip("hitMc").hitTestObject(control);
}

// Tool and system pointer change together, so that one of them shows at a time.
void GameRoot::carryToolHidden(bool hidden) {
  dragMc().setVisible(!hidden);
  hidden ? screen().showSystemPointer() : screen().hideSystemPointer();
}

void GameRoot::mmove_Fun() {
  const auto& labels = def_.toolOverToggleLabels;
  if (std::none_of(labels.begin(), labels.end(), [this](const char* l) { return showing(l); })) return;
  toolOverToggles();
}

void GameRoot::toolOverToggles() {
  rt::Clip& tool = dragMc();
  if (tool.isNull()) return;
  // Being over either toggle is enough to hide the tool. Away from both, a tool on frame 1 is left
  // as it is and the system pointer is not taken away.
  if (toolOverControl(musicToggle()) || toolOverControl(effectsToggle())) {
    carryToolHidden(true);
  } else if (tool.currentFrame() != 1) {
    carryToolHidden(false);
  }
}

void GameRoot::move_Fun1() {
  if (!onLevel()) return;
  rt::Clip& tool = dragMc();
  if (tool.isNull()) return;
  // An open menu hides the tool wherever it is; with the menu closed, only being over the menu's
  // button does. Frames 1 and 2 are both left alone otherwise.
  if (menubar().visible() || toolOverControl(setmenu01())) {
    carryToolHidden(true);
  } else if (tool.currentFrame() != 1 && tool.currentFrame() != 2) {
    carryToolHidden(false);
  }
}

// ---- the sound menu ----

void GameRoot::setmenuFunc01() {
  setmenu01().setVisible(false);
  menubar().setVisible(true);
  clicksound();
  rt::Clip& tool = dragMc();
  // Hides the tool with the press itself, without waiting for the next move to reach move_Fun1.
  if (!tool.isNull() && tool.currentFrame() != 1) carryToolHidden(true);
}

void GameRoot::closeBtnFunc01() {
  setmenu01().setVisible(true);
  menubar().setVisible(false);
  clicksound();
  rt::Clip& tool = dragMc();
  // Applies the same frame test as move_Fun1, so closing the menu and the next move agree on
  // whether the tool shows.
  if (!tool.isNull() && tool.currentFrame() != 1 && tool.currentFrame() != 2) carryToolHidden(false);
}

}  // namespace tmpl
