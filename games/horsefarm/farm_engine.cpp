/*
 * Runs a farm level from its definition table, so that a level mostly supplies rows of tools,
 * carries, strokes and click spots. Pointer events are routed by the frame the tool clip carries,
 * which tells a stroke, a tool task and a carried item apart. When a task ends, finish() sets the
 * next page and tool and starts a timer for the next step; treatment clips, the stroke effects,
 * the painted door and the bin go on through their registered clip classes instead. Clip frames
 * double as state: a spot, treatment clip or stroke item on frame 2 is ready for use.
 */
#include "games/horsefarm/farm_engine.h"

#include "games/horsefarm/horsefarm.h"

namespace horsefarm {
namespace {

using Use = ToolTask::Use;

// Tool buttons: 2 offered, 3 taken, 4 used up. The door tool 15 and the shower tool 19 keep
// their offered look when taken (they take no more presses all the same).
constexpr int kTaken = 3, kUsedUp = 4;
bool keepsOfferedLook(int tool) { return tool == 15 || tool == 19; }

// Dirt spots are clean on frame 201, the trough full on 200; treatment clips worn off on 100;
// a treatment clip and a stroke item wait on frame 2.
constexpr int kSpotClean = 201, kTroughFull = 200, kWornOff = 100, kPrepared = 2;
// The progress panel's frame for a meter of one, two or three targets.
int meterFrame(size_t targets) { return 1 + static_cast<int>(targets); }

// The praise enters 500 ms after the task's end and hides 2500 ms later, at 3000 ms, which is also
// when the step after the praise is due. Changing one of the three means changing the others with
// it.
constexpr int64_t kStepMs = 1000, kPraiseInMs = 500, kPraiseNextMs = 3000, kPraiseShowsMs = 2500;

bool scrubs(const ToolTask& t) { return t.use == Use::scrub || t.use == Use::shower; }

}  // namespace

// A page or tool of 0 means "leave as it is" to finish(): handOut(0, 17) keeps the page and moves
// on to tool 17.
Then handOut(int page, int tool) { return {page, tool, Then::Next::handOut}; }
Then praise(int page, int tool, Step next) { return {page, tool, Then::Next::praise, next}; }
// Page and tool stay unchanged here, so the step that follows picks its own where it needs them,
// as a step built on pageHandOut() does.
Then praise(Step next) { return praise(0, 0, next); }
Then stepAfter(int ms, Step next) { return {0, 0, Then::Next::step, next, ms}; }

std::vector<tmpl::ArtClip> engineArt(const FarmLevelDef& def) {
  const std::string intro = std::to_string(def.introFrame), wellDone = std::to_string(def.wellDoneFrame);
  // The meters have 199 frames per target plus one: 200, 399 and 598. A dirt spot prepared on
  // frame 2 likewise has 199 frames to go until it is clean on 201.
  std::vector<tmpl::ArtClip> art = {
      {.path = "dragMc", .frames = 65},
      {.path = "dragMc@1..65.hitMc"},
      {.path = "dragMc@30,41.ani", .minFrames = 13, .cls = "Group11_97"},
      {.path = "barMc1", .frames = 4, .cls = "loader_297"},
      {.path = "barMc1@2.bar", .frames = 200, .cls = "Symbol4copy_204"},
      {.path = "barMc1@3.bar", .frames = 399, .cls = "Symbol4copy2_205"},
      {.path = "barMc1@4.bar", .frames = 598, .cls = "Symbol4copy3_298"},
      {.path = "dreamMc", .minFrames = 13, .labels = {{"end", 7}}, .cls = "DreamPanel"},
      {.path = "dreamMc@" + intro + ".nxt001"},
      {.path = "dreamMc@" + wellDone + ".nxt002"},
      {.path = "horsemc", .frames = 3},
      {.path = "starMc"},
  };
  if (def.foal) art.push_back({.path = "horsemc1"});
  return art;
}

tmpl::ArtContract levelArtContract(const char* name, const FarmLevelDef& def, const std::vector<tmpl::ArtClip>& own) {
  tmpl::ArtContract contract{name, def.label, engineArt(def)};
  contract.clips.insert(contract.clips.end(), own.begin(), own.end());
  return contract;
}

FarmLevel::FarmLevel(tmpl::GameRoot& root, const FarmLevelDef& def)
    : Level(root, def.label),
      def_(def),
      tool_(root, {.clip = "dragMc", .hitArea = "hitMc", .parkX = kParkX, .showOnTake = true}),
      praise_(root, {.bubble = "dreamMc",
                     .sound = tmpl::Player::icon1,
                     .in = {rt::TransitionType::Zoom, true, kZoomSeconds, rt::Ease::StrongOut}}) {
  // Each scrub's spots in their order: the spot through its own zone or its whole bounds, up to
  // clean, the meter first and then the spot, and the linked treatment clips up to worn off.
  for (const ToolTask& t : def_.tools) {
    tmpl::ScrubStep s{{}, tmpl::SpotRule::EverySpot, tmpl::AdvanceOrder::MeterFirst};
    // The shower's target is the trough's water, reached through the arrow's zone. It is not
    // listed in the task's own spots, which matters wherever spots are counted or indexed.
    if (t.use == Use::shower) s.spots.push_back({"arrowMc.hit", spotPath("water01"), kTroughFull});
    for (const ScrubTarget& target : t.spots) {
      // With its own zone, dut51 is hit through bgmc12.dustmc.dut51.hitMc, while the clip that
      // advances is still bgmc12.dustmc.dut51.
      tmpl::ScrubSpot spot{spotPath(target.spot) + (target.ownZone ? ".hitMc" : ""), spotPath(target.spot), kSpotClean};
      for (const char* clip : target.linked) spot.companions.push_back({scenePath(clip), kWornOff});
      s.spots.push_back(std::move(spot));
    }
    // An entry is added for every tool, empty for those that do not scrub, so that scrubs_ and
    // def_.tools share one index. scrubMove() relies on this.
    scrubs_.push_back(std::move(s));
  }
}

// The cast is unchecked: a farm level must be built with a HorseFarmRoot.
HorseFarmRoot& FarmLevel::farm() const { return static_cast<HorseFarmRoot&>(root()); }

// ---- lookups ----

std::string FarmLevel::scenePath(const char* child) const { return std::string(def_.scene) + "." + child; }
// Dirt and props lie one level deeper than the treatment clips: dut1 is bgmc12.dustmc.dut1, but
// sp1 is bgmc12.sp1.
std::string FarmLevel::spotPath(const char* spot) const { return std::string(def_.scene) + ".dustmc." + spot; }
rt::Clip& FarmLevel::scene() const { return clip(def_.scene); }
rt::Clip& FarmLevel::dustmc() const { return scene().clip("dustmc"); }
rt::Clip& FarmLevel::toolButton(int tool) const { return toolset01().clip("tool" + std::to_string(tool)); }

void FarmLevel::slideX(rt::DisplayObject& o, double x) {
  screen().tweens().to(o, rt::Property::X, x, kSlideSeconds, rt::Ease::StrongOut);
}
void FarmLevel::slideY(rt::DisplayObject& o, double y) {
  screen().tweens().to(o, rt::Property::Y, y, kSlideSeconds, rt::Ease::StrongOut);
}

void FarmLevel::after(int64_t ms, Step next) {
  // A null step schedules nothing, so a definition may leave a step out.
  if (next != nullptr) Level::after(ms, [this, next] { (this->*next)(); });
}

// ---- entry and exit ----

void FarmLevel::enter() {
  dustbin01().gotoAndStop(1);
  dustbin01().setY(kBinOut);
  toolset01().setX(kToolPanelOut);
  horsemc().gotoAndStop(1);
  horsemc().setX(kAnimalOut);
  barMc1().gotoAndStop(1);
  barMc1().setX(kBarOut);
  // The basket counts backwards: frame 2 is its state at the start, and basketFilled() puts it on
  // frame 1.
  dustmc().clip("basketmc1").gotoAndStop(2);
  dreamMc().gotoAndStop("end");
  farm().toolval = 0;
  // The level's own entry comes after the shared resets, so they cannot overwrite what it sets.
  ownEntry();
  after(kStepMs, def_.intro);
  listenPointer(root(), &FarmLevel::downFun, &FarmLevel::upFun, &FarmLevel::moveFun);
}

void FarmLevel::introPanelIn() {
  root().panelsound();
  horsemc().gotoAndStop(def_.animal);
  slideX(horsemc(), kAnimalIn);
  if (def_.foal) slideX(clip("horsemc1"), kFoalIn);
  // The frame has to be set before the button is looked up, because nxt001 belongs to the intro
  // frame.
  dreamMc().gotoAndStop(def_.introFrame);
  dreamMc().clip("nxt001").addListener(rt::EventType::MouseOver, &root(), &tmpl::GameRoot::itemOverFun);
  screen().transitions().start(dreamMc(), {rt::TransitionType::Zoom, true, kZoomSeconds, rt::Ease::StrongOut});
}

void FarmLevel::startButton(rt::DisplayObject& button) {
  root().clicksound();
  // downFun() ignores targets that are not in button mode, so a second click cannot schedule
  // animalsOut again.
  button.setButtonMode(false);
  root().panelsound();
  screen().transitions().start(dreamMc(), {rt::TransitionType::Zoom, false, kZoomSeconds, rt::Ease::StrongOut});
  after(kStepMs, def_.animalsOut);
}

void FarmLevel::animalsOut() {
  root().panelsound();
  slideX(horsemc(), kAnimalOut);
  if (def_.foal) slideX(clip("horsemc1"), kFoalOut);
  after(kStepMs, def_.firstTask);
}

void FarmLevel::animalIn() {
  root().panelsound();
  slideX(horsemc(), kAnimalIn);
  after(kStepMs, def_.wellDone);
}

void FarmLevel::wellDonePanel() {
  root().panelsound();
  // The field is a pointer to a member of the root, null for a level that keeps no progress. It is
  // set to 1, not counted up, so playing the level again changes nothing.
  if (def_.progress != nullptr) farm().*def_.progress = 1;
  dreamMc().gotoAndStop(def_.wellDoneFrame);
  root().starMc().gotoAndPlay(2);
  dreamMc().clip("nxt002").addListener(rt::EventType::MouseOver, &root(), &tmpl::GameRoot::itemOverFun);
  root().iconsound1();
  screen().transitions().start(dreamMc(), {rt::TransitionType::Zoom, true, kZoomSeconds, rt::Ease::StrongOut});
}

// The next button leaves the level: its handlers go, so nothing of it reacts any more.
void FarmLevel::nextButton(rt::DisplayObject& button) {
  root().clicksound();
  button.setButtonMode(false);
  unlistenPointer();
  root().gotoAndStop(def_.leaveTo);
}

// ---- engine routines ----

void FarmLevel::startFun() { tool_.follow(); }
void FarmLevel::stopFun() { tool_.release(); }

void FarmLevel::dreamFun1() {
  praise_.show(tmpl::Praise::anyOf(screen().random(), 6));
  root().panelsound();
  slideX(horsemc(), kAnimalIn);
  after(kPraiseShowsMs, &FarmLevel::dreamFun2);
}

void FarmLevel::dreamFun2() {
  praise_.hide();
  root().panelsound();
  slideX(horsemc(), kAnimalOut);
}

// Serves a treatment with two clips. treatmentDrop() let the tool go on the first clip, so it is
// taken up again here and the twin made ready: sp21 is registered with frame 5, which is tool 3's,
// and sp22.
void FarmLevel::toolReArm(int frame, const char* twin) {
  tool_.take(frame);
  scene().clip(twin).gotoAndStop(kPrepared);
}

// ---- tool hand-out ----

void FarmLevel::pageHandOut(int page, int tool) {
  root().panelsound();
  toolset01().gotoAndStop(page);
  farm().toolval = tool;
  slideX(toolset01(), kToolPanelIn);
  after(kStepMs, def_.offer);
}

// Page and toolval must already be set, normally by finish(); pageHandOut() is the variant that
// sets both itself.
void FarmLevel::toolHandOut() {
  root().panelsound();
  slideX(toolset01(), kToolPanelIn);
  after(kStepMs, def_.offer);
}

// The panel must stand on a page that holds this tool's button, since the buttons belong to single
// pages.
void FarmLevel::toolOffer() { tmpl::offerControl(root(), toolButton(farm().toolval)); }

// Page and tool change at once, while the panel is still out of sight after toolPick(). With
// handOut(2, 3) the panel turns to page 2 and toolval becomes 3; after 1000 ms the panel slides
// in, and 1000 ms later tool 3 is offered.
void FarmLevel::finish(const Then& then) {
  if (then.page != 0) toolset01().gotoAndStop(then.page);
  if (then.tool != 0) farm().toolval = then.tool;
  switch (then.next) {
    case Then::Next::none:
      break;
    case Then::Next::handOut:
      after(kStepMs, def_.handOut);
      break;
    case Then::Next::praise:
      // Both timers run from the task's end, so the next step does not wait for the praise to
      // report back.
      after(kPraiseInMs, &FarmLevel::dreamFun1);
      after(kPraiseNextMs, then.step);
      break;
    case Then::Next::step:
      after(then.ms, then.step);
      break;
  }
}

// ---- handlers ----

bool FarmLevel::listening() const { return showing() && !root().menubar().visible(); }

void FarmLevel::downFun(const rt::PointerEvent& e) {
  // While the menu bar shows, all three handlers return at once, and a release then leaves the
  // tool in hand.
  if (!listening()) return;
  // There is no return here: a stroke may start anywhere on the screen, and the press still goes
  // on to the button checks.
  if (tool_.carries(kStrokeMarker)) strokePress();
  rt::DisplayObject* pressed = e.target.get();
  if (pressed == nullptr || !pressed->buttonMode()) return;
  const std::string& name = pressed->name();
  if (name == "nxt001") return startButton(*pressed);
  if (name == "nxt002") return nextButton(*pressed);
  for (const CarryItem& c : def_.carries) {
    if (c.press != nullptr && name == c.press) return carryPick(c);
  }
  for (const ClickSpot& c : def_.clicks) {
    if (name == c.name) return clickSpotPressed(c);
  }
  // The number follows the four letters of the prefix, so "tool15" gives 15. A number without a
  // row in the table finds no task and the press is ignored.
  if (name.starts_with("tool") && pressed->parent() == &toolset01()) {
    if (const ToolTask* t = taskOfTool(std::atoi(name.c_str() + 4))) toolPick(*t, *pressed);
  }
}

void FarmLevel::upFun(const rt::PointerEvent&) {
  if (!listening()) return;
  if (tool_.carries(kStrokeMarker)) {
    farm().starthit1 = 0;  // the waypoints count only within one press
    return;
  }
  if (const ToolTask* t = taskInHand()) {
    // These two uses react to a release. A scrubbing or showering tool stays in hand when the
    // button comes up and is let go in scrubEnd().
    if (t->use == Use::dropOnArrow) dropOnArrow(*t);
    if (t->use == Use::treatment) treatmentDrop(*t);
    return;
  }
  if (const CarryItem* c = itemInHand()) carryDrop(*c);
}

void FarmLevel::moveFun(const rt::PointerEvent&) {
  if (!listening()) return;
  if (tool_.carries(kStrokeMarker)) return strokeMove();
  size_t index = 0;
  if (const ToolTask* t = taskInHand(&index); t && scrubs(*t)) scrubMove(index);
}

const ToolTask* FarmLevel::taskOfTool(int tool) const {
  for (const ToolTask& t : def_.tools) {
    if (t.tool == tool) return &t;
  }
  return nullptr;
}

// The carried frame alone identifies the task, so frames must be unique among the tools and must
// not be reused by a carry: upFun() asks the tools first, and a carry sharing a tool's frame would
// never be dropped. The index is written only when a task is found.
const ToolTask* FarmLevel::taskInHand(size_t* index) const {
  for (size_t i = 0; i < def_.tools.size(); ++i) {
    if (!tool_.carries(def_.tools[i].frame)) continue;
    if (index != nullptr) *index = i;
    return &def_.tools[i];
  }
  return nullptr;
}

const CarryItem* FarmLevel::itemInHand() const {
  for (const CarryItem& c : def_.carries) {
    if (tool_.carries(c.frame)) return &c;
  }
  return nullptr;
}

bool FarmLevel::overArrowZone(int frame) const {
  const tmpl::DropTarget zone[] = {{"arrowMc", "arrowMc.hit", frame}};
  // With one zone in the list, index 0 is the only possible hit.
  return tmpl::firstArmedHit(tool_, root(), zone) == 0;
}

// ---- tool pick ----

void FarmLevel::toolPick(const ToolTask& t, rt::DisplayObject& button) {
  root().clicksound();
  tool_.take(t.frame);
  tmpl::retireControl(root(), button, keepsOfferedLook(t.tool) ? 0 : kTaken);
  switch (t.use) {
    case Use::scrub:
      for (const ScrubTarget& s : t.spots) dustmc().clip(s.spot).gotoAndStop(kPrepared);
      break;
    case Use::treatment:
      // Only the first clip is made ready. A twin waits for toolReArm(), which keeps the two in
      // order.
      scene().clip(t.clips.front()).gotoAndStop(kPrepared);
      break;
    case Use::dropOnArrow:
      arrowMc().gotoAndStop(t.arrow);
      break;
    case Use::shower:
      break;
  }
  root().panelsound();
  slideX(toolset01(), kToolPanelOut);
  if (scrubs(t)) {
    // The shower counts as one target because its spot list is empty, giving frame 2; the broom's
    // three spots give frame 4.
    barMc1().gotoAndStop(meterFrame(t.use == Use::shower ? 1 : t.spots.size()));
    slideX(barMc1(), kBarIn);
  }
  if (t.use == Use::shower) {
    root().showersound1();
    arrowMc().gotoAndStop(t.arrow);
  }
}

// ---- scrub ----

void FarmLevel::scrubMove(size_t index) {
  const ToolTask& task = def_.tools[index];
  const tmpl::ScrubStep& step = scrubs_[index];
  tmpl::scrubMove(tool_, root(), step, rt::Ref<rt::Clip>(barMc1().clip("bar")), [&](int spot) {
    rt::Clip& held = tool_.clip();
    // A spraying tool puffs as it scrubs.
    if (rt::Clip& ani = held.clip("ani"); ani.currentFrame() == 1) ani.gotoAndPlay(2);
    // A turn of 0 is a real one, bringing the broom upright for dut53 after 180 for dut51 and
    // dut52; a negative turn leaves the rotation alone. The range check covers the shower, whose
    // spot 0 has no entry in the task.
    if (spot < static_cast<int>(task.spots.size()) && task.spots[spot].turn >= 0) held.setRotation(task.spots[spot].turn);
    // The meter's last frame sent the panel back to frame 1 within this advance.
    if (barMc1().currentFrame() != 1) return true;
    scrubEnd(task);
    return false;
  });
}

void FarmLevel::scrubEnd(const ToolTask& t) {
  // One clip shows all the tools, so a turn left on it would carry over to the next one.
  tool_.clip().setRotation(0);
  stopFun();
  barMc1().gotoAndStop(1);
  for (const ScrubTarget& s : t.spots) {
    // The meter decides when the scrub ends, so spots and linked clips are put on their last
    // frames however far each had come.
    dustmc().clip(s.spot).gotoAndStop(kSpotClean);
    for (const char* linked : s.linked) scene().clip(linked).gotoAndStop(kWornOff);
  }
  slideX(barMc1(), kBarOut);
  if (t.use == Use::shower) {
    dustmc().clip("water01").gotoAndStop(kTroughFull);
    arrowMc().gotoAndStop(1);
  }
  finish(t.then);
}

// ---- drops ----

void FarmLevel::dropOnArrow(const ToolTask& t) {
  if (!overArrowZone(t.arrow)) return;  // elsewhere the tool stays in hand
  stopFun();
  arrowMc().gotoAndStop(1);
  // For tool 7 this puts dd1 on frame 2, the frame that holds its effect clip and that strokeEnd()
  // looks for.
  if (t.readies != nullptr) dustmc().clip(t.readies).gotoAndStop(kPrepared);
  if (t.dropped != nullptr) (this->*t.dropped)();
  finish(t.then);
}

void FarmLevel::treatmentDrop(const ToolTask& t) {
  std::vector<tmpl::DropTarget> clips;
  for (const char* c : t.clips) clips.push_back({scenePath(c), "", kPrepared});
  // With sp21 and sp22, a hit on the first gives 0 + 1, not 2, so the button keeps its look for
  // the second drop; a hit on sp22 gives 2 and marks it used up.
  const int hit = tmpl::firstArmedHit(tool_, root(), clips);
  if (hit < 0) return;
  // Nothing here calls finish(): the clip's registered class leads on, either to the next tool or
  // back to toolReArm().
  clip(clips[hit].target).play();
  stopFun();
  // A single clip or the twin was the tool's last drop.
  if (hit + 1 == static_cast<int>(clips.size())) tmpl::markTaken(toolButton(t.tool), kUsedUp);
}

// ---- the door sequence, the basket, the bin, the box and the mend ----

void FarmLevel::doorOpened() {
  root().magicsound();
  dustmc().clip("doormc1").gotoAndStop(2);
  arrowMc().gotoAndStop(1);
}

void FarmLevel::doorOiled() {
  dustmc().clip("doormc1").gotoAndStop(3);
  root().magicsound();
  // Tool 17 is handed out on the same page, so button 16 comes back into view and must look used
  // up.
  tmpl::markTaken(toolButton(16), kUsedUp);
}

// The door continues from frame 3, where doorOiled() left it. Tool 17 has no follow-up of its own
// in the table; the door clip's class goes on to the hand-out.
void FarmLevel::doorPainted() { dustmc().clip("doormc1").gotoAndPlay(4); }

void FarmLevel::basketFilled() {
  dustmc().clip("basketmc1").gotoAndStop(1);
  root().magicsound();
}

// The carry of dd2 has no follow-up either: the bin clip's class leads to the step that calls
// binOut().
void FarmLevel::intoTheBin() { dustbin01().gotoAndPlay(2); }

void FarmLevel::boxOnItsShelf() {
  root().magicsound();
  dustmc().clip("box1").gotoAndStop(3);
}

void FarmLevel::mended() {
  dustmc().clip("doormc").gotoAndStop(2);
  root().magicsound();
}

// ---- click spots and carries ----

void FarmLevel::offerClickSpot(int arrowFrame, const char* spot) {
  // The arrow frame comes first because the spot exists on that frame alone: hit11 on 2, hit12 on
  // 5.
  arrowMc().gotoAndStop(arrowFrame);
  tmpl::offerControl(root(), arrowMc().clip(spot), {.frame = 0, .hoverGrow = false});
}

void FarmLevel::clickSpotPressed(const ClickSpot& spot) {
  // The row's handler is called without a null check, so a click spot must name one.
  root().clicksound();
  (this->*spot.pressed)();
  finish(spot.then);
}

void FarmLevel::carryPick(const CarryItem& c) {
  root().clicksound();
  tool_.take(c.frame);
  dustmc().clip(c.item).gotoAndStop(c.carried);
  arrowMc().gotoAndStop(c.dropArrow);
}

void FarmLevel::carryDrop(const CarryItem& c) {
  // The zone is tested before stopFun(), while the tool is still in hand at the place of the
  // release.
  const bool delivered = overArrowZone(c.dropArrow);
  stopFun();
  rt::Clip& item = dustmc().clip(c.item);
  if (!delivered) {
    // A miss restores the state before the pick: the straw returns to frame 3 with arrow 11, the
    // box to frame 1 with arrow 2.
    item.gotoAndStop(c.missFrame);
    arrowMc().gotoAndStop(c.missArrow);
    // A click spot is made anew with its arrow frame: it is offered again.
    if (rt::Clip& spot = c.press ? arrowMc().clip(c.press) : rt::Clip::null(); !spot.isNull()) {
      tmpl::offerControl(root(), spot, {.frame = 0, .hoverGrow = false});
    }
    return;
  }
  arrowMc().gotoAndStop(1);
  // This applies to dd1 and dd2, which are their own buttons. The box is picked up through hit11
  // on the arrow, which is gone once the arrow leaves that frame.
  if (c.press != nullptr && std::string_view(c.press) == c.item) tmpl::markTaken(item, 0);  // delivered: no more presses
  if (c.readies != nullptr) dustmc().clip(c.readies).gotoAndStop(kPrepared);
  if (c.delivered != nullptr) (this->*c.delivered)();
  if (c.deliveredItem != nullptr) (this->*c.deliveredItem)(c);
  finish(c.then);
}

void FarmLevel::offerStrokeItem(const char* item, int arrowFrame) {
  arrowMc().gotoAndStop(arrowFrame);
  // Frame 3 is also the missFrame of both bundles, so a dropped bundle looks offered again.
  tmpl::offerControl(root(), dustmc().clip(item), {.frame = 3});
}

void FarmLevel::binIn() {
  root().panelsound();
  slideY(dustbin01(), kBinIn);
}

void FarmLevel::binOut(const Then& then) {
  root().panelsound();
  dustbin01().gotoAndStop(1);
  slideY(dustbin01(), kBinOut);
  finish(then);
}

// ---- stroke ----

void FarmLevel::strokeStep(int arrowFrame) { handOver(kStrokeMarker, arrowFrame); }

void FarmLevel::handOver(int frame, int arrowFrame) {
  tool_.take(frame);
  screen().showSystemPointer();  // it shows under a pointer the child still sees
  arrowMc().gotoAndStop(arrowFrame);
}

void FarmLevel::strokePress() {
  root().clicksound();
  farm().starthit1 = 1;
}

void FarmLevel::strokeMove() {
  // The waypoints count in the order hit1, hit2, hit3, at most one per move. Crossing hit2 first
  // does nothing, and at 0, before a press or after a release, no waypoint counts.
  int& progress = farm().starthit1;
  if (progress == 1 && tool_.over(arrowMc().clip("hit1"))) {
    progress = 2;
  } else if (progress == 2 && tool_.over(arrowMc().clip("hit2"))) {
    progress = 3;
  } else if (progress == 3 && tool_.over(arrowMc().clip("hit3"))) {
    strokeEnd();
  }
}

void FarmLevel::strokeEnd() {
  farm().starthit1 = 0;
  stopFun();
  root().magicsound();
  for (const StrokeItem& s : def_.strokes) {
    rt::Clip& item = dustmc().clip(s.item);
    // Only the item on frame 2 plays. At the second stroke dd1 still stands on its carried frame 4
    // while its delivery has put dd2 on 2, so the hay alone rolls up.
    if (item.currentFrame() == kPrepared) item.clip(s.effect).gotoAndPlay(2);
  }
  arrowMc().gotoAndStop(1);
}

}  // namespace horsefarm
