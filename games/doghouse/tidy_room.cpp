#include "games/doghouse/tidy_room.h"

#include <string>

namespace doghouse {

using tmpl::numbered;
using tmpl::View;

namespace {

using Kind = TidyRoomLevel::Kind;
using L = TidyRoomLevel;

constexpr int kRubbish = 5, kThings = 8, kPutBackTools = 4;
constexpr int kFirstRubbishFrame = 3;     // rubbish t<n> is carried on frame n + 2
constexpr int kFirstThingFrame = 8;       // thing drr<n> on frame n + 7
constexpr int kFirstPutBackFrame = 24;    // put-back tool st0<n> on frame n + 23
constexpr double kBinParked = 700, kBinRaised = 430;
constexpr double kPanelIn = 740, kPanelOut = 1200;
constexpr double kSlideSeconds = 1;
constexpr int64_t kAfterBinMoveMs = 800, kAfterPraiseMs = 3000, kOfferAfterPanelMs = 1000;
constexpr int64_t kBinCheckMs = 600, kThingCheckMs = 300, kDoorMs = 1200;
// How often the bin's end check looks again while the bin still swallows.
constexpr int64_t kBinRestRetryMs = 100;
constexpr int kCleanFrame = 200;     // a dirt spot's clean frame
constexpr int kPourScrubbed = 100;   // a scrub moves a pour clip on up to this frame
constexpr int kPourFrom = 2;         // a pour plays its clip from here

const View kRest{0, 0, 1, 1};
const View kNearTheBed{0, -100, 1.3, 1.3};
const View kNearTheDoor{-230, -130, 1.3, 1.3};

const rt::TransitionSpec kMachineIn{rt::TransitionType::Photo, true, 0.8, rt::Ease::StrongOut};
const rt::TransitionSpec kMachineOut{rt::TransitionType::Fade, false, 0.8, rt::Ease::StrongOut};

}  // namespace

// The icons in the order the panel offers them; each scrub names the panel-in that follows it.
const std::array<TidyRoomLevel::Icon, 8> TidyRoomLevel::kIcons = {{
    {.name = "ic01", .kind = Kind::Scrub, .carried = 16, .pour = nullptr, .arrowFrame = 4, .spot = "dust01",
     .view = kNearTheBed, .dryer = true, .next = &L::funcn10},
    {.name = "ic02", .kind = Kind::Scrub, .carried = 17, .pour = nullptr, .arrowFrame = 5, .spot = "dust02",
     .view = kNearTheDoor, .dryer = true, .machine = true, .next = &L::funcn12},
    {.name = "ic03", .kind = Kind::Pour, .carried = 18, .pour = "liq011", .holderFrame = 2, .view = kNearTheBed},
    {.name = "ic04", .kind = Kind::Scrub, .carried = 19, .pour = "liq011", .arrowFrame = 6, .spot = "dust03",
     .next = &L::funcn16},
    {.name = "ic05", .kind = Kind::Pour, .carried = 20, .pour = "liq012", .holderFrame = 3, .view = kNearTheBed},
    {.name = "ic06", .kind = Kind::Scrub, .carried = 21, .pour = "liq012", .arrowFrame = 7, .spot = "dust04",
     .next = &L::funcn20},
    {.name = "ic07", .kind = Kind::Pour, .carried = 22, .pour = "liq013", .holderFrame = 4, .view = kNearTheBed},
    {.name = "ic08", .kind = Kind::Scrub, .carried = 23, .pour = "liq013", .arrowFrame = 8, .spot = "dust05",
     .next = &L::funcn24},
}};

namespace {

// A scrub move: the carried tool over the arrow's zone advances the meter, the icon's dirt spot
// and, in a pair, the pour clip until it has faded.
tmpl::ScrubStep scrubOf(const TidyRoomLevel::Icon& icon) {
  const std::string room = std::string(definition().pictureClip) + ".";
  tmpl::ScrubSpot spot{.zone = "arrowMc1.hit1", .clip = room + icon.spot};
  if (icon.pour) spot.companions.push_back({room + "liq01." + icon.pour, kPourScrubbed});
  return {{spot}, tmpl::SpotRule::OneSpot, tmpl::AdvanceOrder::MeterFirst};
}

const tmpl::ScrubStep& scrubStepOf(size_t index) {
  static const std::array<tmpl::ScrubStep, 8> steps = [] {
    std::array<tmpl::ScrubStep, 8> s;
    for (size_t i = 0; i < s.size(); ++i) {
      if (TidyRoomLevel::kIcons[i].kind == Kind::Scrub) s[i] = scrubOf(TidyRoomLevel::kIcons[i]);
    }
    return s;
  }();
  return steps[index];
}

}  // namespace

TidyRoomLevel::TidyRoomLevel(tmpl::GameRoot& root)
    : DogHouseLevel(root, kTidyRoomDef), zoom(root, {.room = definition().pictureClip, .seconds = kSlideSeconds}) {}

rt::Clip& TidyRoomLevel::pourClip(const Icon& icon) const { return room().clip("liq01").clip(icon.pour); }

// ---- entry ----

void TidyRoomLevel::enter() {
  binDone.reset();
  thingsDone.reset();
  openWithIntro(&TidyRoomLevel::steptwo1b);
  clip("mach01").setVisible(false);
  room().clip("modelMc11").setVisible(false);
  bin().setY(kBinParked);
  panel().setX(kPanelOut);
  progressPanel().gotoAndStop(1);
  room().setPosition(0, 0);
  room().setScale(1);
  for (int n = 1; n <= kThings; ++n) room().clip(numbered("drr0", n)).gotoAndStop(3);
  listenPointer(screen(), &TidyRoomLevel::downFun31, &TidyRoomLevel::upFun31, &TidyRoomLevel::mvFun31);
}

// ---- the bin ----

void TidyRoomLevel::funcn1() {
  root().magicsound();
  screen().tweens().to(bin(), rt::Property::Y, kBinRaised, kSlideSeconds, rt::Ease::StrongOut);
  after(kAfterBinMoveMs, &TidyRoomLevel::funcn2);
}

void TidyRoomLevel::funcn2() {
  for (int n = 1; n <= kRubbish; ++n) tmpl::offerControl(root(), room().child(numbered("t", n)));
}

// Every piece in the bin checks 600 ms later: once all five are in, nothing is carried and the
// bin rests, the task ends. The check of the last piece waits for a bin that still swallows, so
// that a slow swallow never stalls the level; an earlier check leaves the end to it.
void TidyRoomLevel::funcn3() {
  if (!allOnFrame(room(), "t", kRubbish, 3) || !tool.empty()) return;
  const bool lastPiecesCheck = screen().now() - lastBinDropMs >= kBinCheckMs;
  if (bin().currentFrame() != 1 && !lastPiecesCheck) return;
  whenReady([this] { return bin().currentFrame() == 1; }, kBinRestRetryMs, [this] { finishBin(); });
}

void TidyRoomLevel::finishBin() {
  if (!binDone.once()) return;
  stopDragFunn1();
  arrow().gotoAndStop(1);
  bin().gotoAndStop(1);
  dreamFun1();
  after(kAfterPraiseMs, &TidyRoomLevel::funcn4);
}

void TidyRoomLevel::funcn4() {
  root().magicsound();
  screen().tweens().to(bin(), rt::Property::Y, kBinParked, kSlideSeconds, rt::Ease::StrongOut);
  after(kAfterBinMoveMs, &TidyRoomLevel::funcn5);
}

// ---- the things put back ----

void TidyRoomLevel::funcn5() {
  for (int n = 1; n <= kThings; ++n) tmpl::offerControl(root(), room().child(numbered("drr", n)), {.frame = 4});
}

void TidyRoomLevel::funcn6() {
  if (!allOnFrame(room(), "drr", kThings, 3) || !tool.empty() || !thingsDone.once()) return;
  stopDragFunn1();
  dreamFun1();
  after(kAfterPraiseMs, &TidyRoomLevel::funcn7);
}

// ---- the door ----

void TidyRoomLevel::funcn7() {
  arrow().gotoAndStop(3);
  arrow().child("hit11").setButtonMode(true);
}

// ---- the tool panel ----

void TidyRoomLevel::panelIn(int page, void (TidyRoomLevel::*offer)()) {
  root().panel2sound();
  if (page != kSamePage) panel().gotoAndStop(page);
  screen().tweens().to(panel(), rt::Property::X, kPanelIn, kSlideSeconds, rt::Ease::StrongOut);
  after(kOfferAfterPanelMs, offer);
}

void TidyRoomLevel::panelOut() {
  screen().tweens().to(panel(), rt::Property::X, kPanelOut, kSlideSeconds, rt::Ease::StrongOut);
}

void TidyRoomLevel::offerIcon(int index) { tmpl::offerControl(root(), panel().child(kIcons[index].name)); }

void TidyRoomLevel::funcn25() {
  for (int n = 1; n <= kPutBackTools; ++n) tmpl::offerControl(root(), panel().child(numbered("st0", n)), {.frame = 1});
}

void TidyRoomLevel::funcn26() { showWellDone(); }

// ---- presses ----

void TidyRoomLevel::downFun31(const rt::PointerEvent& e) {
  if (e.targetName() == "nxt002") {
    leaveLevel();
    return;
  }
  pressRubbish(e) || pressThing(e) || pressDoor(e) || pressIcon(e) || pressPutBackTool(e);
}

bool TidyRoomLevel::pressRubbish(const rt::PointerEvent& e) {
  const int n = tmpl::pressedMember(e, "t", kRubbish, 2);
  if (n == 0) return false;
  root().clicksound();
  room().clip(numbered("t", n)).gotoAndStop(3);
  arrow().gotoAndStop(2);
  carry(n + kFirstRubbishFrame - 1);
  return true;
}

bool TidyRoomLevel::pressThing(const rt::PointerEvent& e) {
  const int n = tmpl::pressedMember(e, "drr", kThings, 4);
  if (n == 0) return false;
  root().clicksound();
  room().clip(numbered("drr", n)).gotoAndStop(3);
  room().clip(numbered("drr0", n)).gotoAndStop(2);
  carry(n + kFirstThingFrame - 1);
  return true;
}

bool TidyRoomLevel::pressDoor(const rt::PointerEvent& e) {
  if (!tmpl::pressedLive(e, "hit11")) return false;
  root().clicksound();
  arrow().gotoAndStop(1);
  room().clip("door01").gotoAndStop(2);
  after(kDoorMs, &TidyRoomLevel::funcn8);
  return true;
}

// A pressed icon is taken for good: a second press while the panel slides out would otherwise
// start its task, and its dryer loop, a second time.
bool TidyRoomLevel::pressIcon(const rt::PointerEvent& e) {
  for (const Icon& icon : kIcons) {
    if (!tmpl::pressedLive(e, icon.name, 2)) continue;
    root().clicksound();
    rt::Clip& button = panel().clip(icon.name);
    tmpl::withdrawControl(root(), button);
    if (icon.kind == Kind::Scrub) {
      tmpl::markTaken(button, 3);
      arrow().gotoAndStop(icon.arrowFrame);
      progressPanel().gotoAndStop(3);
      if (icon.machine) {
        clip("mach01").setVisible(false);
        screen().transitions().start(clip("mach01"), kMachineIn);
      }
      if (icon.dryer) root().dryersound();
    } else {
      tmpl::markTaken(button, 4);
      room().clip("liq01").gotoAndStop(icon.holderFrame);
      pourClip(icon).gotoAndStop(1);
    }
    if (icon.view) zoom.to(*icon.view);
    carry(icon.carried);
    root().panelsound();
    panelOut();
    return true;
  }
  return false;
}

bool TidyRoomLevel::pressPutBackTool(const rt::PointerEvent& e) {
  const int n = tmpl::pressedMember(e, "st0", kPutBackTools, 1);
  if (n == 0) return false;
  root().clicksound();
  carry(n + kFirstPutBackFrame - 1);
  room().clip(numbered("tool", n)).gotoAndStop(2);
  panel().clip(numbered("st0", n)).gotoAndStop(2);
  return true;
}

// ---- releases ----

void TidyRoomLevel::upFun31(const rt::PointerEvent&) {
  const int f = tool.frame();
  if (tool.carriesOneOf(kFirstRubbishFrame, kFirstRubbishFrame + kRubbish - 1)) {
    releaseRubbish(f - kFirstRubbishFrame + 1);
  } else if (tool.carriesOneOf(kFirstThingFrame, kFirstThingFrame + kThings - 1)) {
    releaseThing(f - kFirstThingFrame + 1);
  } else if (tool.carriesOneOf(kFirstPutBackFrame, kFirstPutBackFrame + kPutBackTools - 1)) {
    releasePutBackTool(f - kFirstPutBackFrame + 1);
  } else {
    for (const Icon& icon : kIcons) {
      if (icon.kind == Kind::Pour && tool.carries(icon.carried)) releasePour(icon);
    }
  }
  // A scrub tool stays in hand.
}

// Into the bin only while it rests: a piece let go while it still swallows the one before, or
// away from it, goes back to where it lay.
void TidyRoomLevel::releaseRubbish(int n) {
  rt::Clip& piece = room().clip(numbered("t", n));
  if (bin().currentFrame() != 1 || !tool.over(arrow().child("hit1"))) {
    stopDragFunn1();
    arrow().gotoAndStop(1);
    piece.gotoAndStop(2);
    return;
  }
  root().rollsound1();
  root().panelsound();
  bin().gotoAndPlay(numbered("x", n));
  arrow().gotoAndStop(1);
  stopDragFunn1();
  tmpl::retireControl(root(), piece, 0);
  lastBinDropMs = screen().now();
  after(kBinCheckMs, &TidyRoomLevel::funcn3);
}

void TidyRoomLevel::releaseThing(int n) {
  rt::Clip& thing = room().clip(numbered("drr", n));
  rt::Clip& place = room().clip(numbered("drr0", n));
  if (!tool.over(place)) {
    stopDragFunn1();
    thing.gotoAndStop(4);
    place.gotoAndStop(3);
    return;
  }
  root().rollsound1();
  place.gotoAndStop(1);
  stopDragFunn1();
  tmpl::retireControl(root(), thing, 0);
  after(kThingCheckMs, &TidyRoomLevel::funcn6);
}

// Poured only onto its clip while that waits on frame 1; anywhere else the pour stays in hand.
void TidyRoomLevel::releasePour(const Icon& icon) {
  rt::Clip& pour = pourClip(icon);
  if (pour.currentFrame() != 1 || !tool.over(pour.child("hit"))) return;
  root().rollsound1();
  pour.gotoAndPlay(kPourFrom);
  stopDragFunn1();
}

void TidyRoomLevel::releasePutBackTool(int n) {
  rt::Clip& place = room().clip(numbered("tool", n));
  rt::Clip& button = panel().clip(numbered("st0", n));
  if (!tool.over(place)) {
    place.gotoAndStop(1);
    button.gotoAndStop(1);
    stopDragFunn1();
    return;
  }
  stopDragFunn1();
  place.gotoAndStop(3);
  tmpl::retireControl(root(), button, 3);
  if (!allOnFrame(room(), "tool", kPutBackTools, 3)) return;
  root().magicsound();
  dreamFun1();
  root().panel2sound();
  panelOut();
  after(kAfterPraiseMs, &TidyRoomLevel::funcn26);
}

// ---- scrub moves ----

void TidyRoomLevel::mvFun31(const rt::PointerEvent&) {
  for (size_t i = 0; i < kIcons.size(); ++i) {
    const Icon& icon = kIcons[i];
    if (icon.kind != Kind::Scrub || !tool.carries(icon.carried)) continue;
    tmpl::scrubMove(tool, root(), scrubStepOf(i), rt::Ref<rt::Clip>(progressPanel().clip("loadClip")));
    // The meter's last frame sends the progress panel to its frame 2: the scrub is done.
    if (progressPanel().currentFrame() == 2) endScrub(icon);
    return;
  }
}

void TidyRoomLevel::endScrub(const Icon& icon) {
  stopDragFunn1();
  dreamFun1();
  arrow().gotoAndStop(1);
  room().clip(icon.spot).gotoAndStop(kCleanFrame);
  root().panelsound();
  zoom.to(kRest);
  if (icon.machine) screen().transitions().start(clip("mach01"), kMachineOut);
  after(kAfterPraiseMs, icon.next);
}

// ---- prop clips ----

void TidyRoomLevel::registerClasses(rt::ClassRegistry& classes) {
  using namespace tmpl;
  // The progress panel: idle on 1; on 2 (its meter is full) it flies off to the left and fades,
  // and the scrub's loops stop; on 3 it flies in with a fresh meter.
  const rt::TransitionSpec out{rt::TransitionType::Fly, false, 1, rt::Ease::StrongOut, 4};
  const rt::TransitionSpec fade{rt::TransitionType::Fade, false, 1, rt::Ease::StrongOut};
  const rt::TransitionSpec in{rt::TransitionType::Fly, true, 1, rt::Ease::StrongOut, 4};
  classes.add("barMc1copy_568",
              props({{1, {stop}},
                     {2, {stop, transitionOnRoot("barMc", out), transitionOnRoot("barMc", fade), call(&GameRoot::pointsound),
                          stopLoop(&GameRoot::showersoundChannel), stopLoop(&GameRoot::watersoundChannel),
                          stopLoop(&GameRoot::timesoundChannel), stopLoop(&GameRoot::dryersoundChannel)}},
                     {3, {stop, transitionOnRoot("barMc", in)}}}));
  // The pour clips: a pour plays from frame 2, reports at 19 and rests on 20; the scrub after it
  // moves it on from there.
  classes.add("Layer17copy3_91", props({{1, {stop}}, {19, {report(&L::funcn14)}}, {20, {stop}}}));
  classes.add("Layer22copy2_94", props({{1, {stop}}, {19, {report(&L::funcn18)}}, {20, {stop}}}));
  classes.add("Layer22copy3_95", props({{1, {stop}}, {19, {report(&L::funcn22)}}, {20, {stop}}}));
  // The door's opening: 20 frames, then the door stands open.
  classes.add("Symbol59_505", props({{20, {stop, parentToFrame(3)}}}));
}

// ---- what the code addresses in the art ----

const tmpl::ArtContract& TidyRoomLevel::artContract() {
  static const tmpl::ArtContract contract = levelArtContract("tidy room", kTidyRoomDef, {
      {.path = "mach01"},
      {.path = "dustbinMcc1", .minFrames = 2, .labels = {{"x1", 2}, {"x2", 14}, {"x3", 26}, {"x4", 38}, {"x5", 50}}},
      {.path = "arrowMc1", .frames = 8},
      {.path = "arrowMc1@2.hit1"},
      {.path = "arrowMc1@3.hit11"},
      {.path = "arrowMc1@4..8.hit1"},
      {.path = "pan0012", .frames = 6},
      {.path = "pan0012@1.ic01", .frames = 4},
      {.path = "pan0012@2.ic02", .frames = 4},
      {.path = "pan0012@3.ic0{3..4}", .frames = 4},
      {.path = "pan0012@4.ic0{5..6}", .frames = 4},
      {.path = "pan0012@5.ic0{7..8}", .frames = 4},
      {.path = "pan0012@6.st0{1..4}", .frames = 3},
      {.path = "barMc", .frames = 3, .cls = "barMc1copy_568"},
      {.path = "barMc@3.loadClip", .frames = 200, .cls = "Symbvcbcvbvcol24copy8_569"},
      {.path = "dragMc", .minFrames = 27},
      {.path = "dragMc@3..27.hitMc"},
      {.path = "bgScHolder.bgSc"},
      {.path = "bgScHolder.bgSc.t{1..5}", .frames = 3},
      {.path = "bgScHolder.bgSc.drr{1..8}", .frames = 4},
      {.path = "bgScHolder.bgSc.drr0{1..8}", .frames = 3},
      {.path = "bgScHolder.bgSc.door01", .frames = 3},
      {.path = "bgScHolder.bgSc.door01@2.*", .frames = 20, .cls = "Symbol59_505"},
      {.path = "bgScHolder.bgSc.dust0{1..5}", .frames = 200},
      {.path = "bgScHolder.bgSc.liq01", .frames = 4},
      {.path = "bgScHolder.bgSc.liq01@2.liq011", .minFrames = 100, .cls = "Layer17copy3_91"},
      {.path = "bgScHolder.bgSc.liq01@3.liq012", .minFrames = 100, .cls = "Layer22copy2_94"},
      {.path = "bgScHolder.bgSc.liq01@4.liq013", .minFrames = 100, .cls = "Layer22copy3_95"},
      {.path = "bgScHolder.bgSc.liq01@2.liq011.hit"},
      {.path = "bgScHolder.bgSc.liq01@3.liq012.hit"},
      {.path = "bgScHolder.bgSc.liq01@4.liq013.hit"},
      {.path = "bgScHolder.bgSc.tool{1..4}", .frames = 3},
      {.path = "bgScHolder.bgSc.modelMc11"},
  });
  return contract;
}

}  // namespace doghouse
