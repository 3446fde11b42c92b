/*
 * Runs a level of cleaning and decorating tasks from a fixed table of 31 stages and three pointer
 * handlers. A stage moves clips or offers controls; a press then carries a numbered frame of the
 * tool clip, and the release and move handlers read that frame to decide what may happen. Finished
 * pieces are counted, and the last one leads back to the stage machine, directly or after a delay.
 * The counters sit in the root object, so enter clears them. checkNum2 serves all counted tasks in
 * turn, which works because tasks run one at a time and hand it on at zero.
 */
#include "games/doghouse/patch_decoration.h"

#include <string>
#include <vector>

namespace doghouse {

using tmpl::numbered;
using tmpl::View;

namespace {

using Do = PatchDecorationLevel::Do;
using Offer = PatchDecorationLevel::Offer;

const View kRest{400, 240, 1, 1};
const View kZoomed{400, 240, 1.38, 1.38};
// A room zoom takes 3 s and its follow-up waits kAfterRoomMs, 3200 ms, so the next stage starts
// 200 ms after the room has come to rest. Change the two together.
constexpr double kRoomSeconds = 3;
constexpr int64_t kAfterRoomMs = 3200;
// Longer than the 1 s slide of kPanelSlideSeconds, so tools are offered only once the panel stands
// still.
constexpr int64_t kPanelOfferMs = 1300;
constexpr int64_t kAfterPraiseMs = 3000;
constexpr double kPanelIn = 740, kPanelOut = 1200, kProgressIn = 35, kProgressOut = -300;
constexpr double kPanelSlideSeconds = 1, kQuickSlideSeconds = 0.7;

// The close-up each close-up button's arrow frame opens.
struct CloseUp {
  int arrowFrame;
  View view;
};
// The arrow frames must match those of stages 15, 19 and 23. pressCloseUp looks the view up by the
// arrow's current frame, and a frame without a row here leaves the press unhandled.
constexpr CloseUp kCloseUps[] = {
    {5, {148, 270, 1.55, 1.55}},
    {6, {640, 270, 1.55, 1.55}},
    {7, {285, 282, 1.75, 1.75}},
};

// Things the child carries out of the room: their instance names, carried-tool frames and the
// target arrow's frame while one is carried.
struct ItemFamily {
  const char* prefix;  // prefix + number: "vs1", "pp1", "pp01", "sp01"
  int count;
  int firstFrame;  // the carried tool's frame of item 1
  int arrowFrame;  // 0: the arrow stays
  bool hanging;
};
// upFun3 tells what is in hand by the carried frame alone, so the ranges must not overlap: vs uses
// 2-6, pp 7-11, pp0 41-45 and sp0 28-29, while the panel's tools take 12-27.
constexpr ItemFamily kContainerItems{"vs", 5, 2, 2, false};
constexpr ItemFamily kFirstBatch{"pp", 5, 7, 3, false};
constexpr ItemFamily kSecondBatch{"pp0", 5, 41, 4, false};
constexpr ItemFamily kHangingItems{"sp0", 2, 28, 0, true};
constexpr const ItemFamily* kItemFamilies[] = {&kContainerItems, &kFirstBatch, &kSecondBatch, &kHangingItems};

// Tools 1-10: the spots their press moves one frame on (arming a treatment, starting a scrub)
// and, for a scrub, the progress panel's frame that holds its meter.
struct ToolPress {
  std::vector<const char*> spots;
  int meterFrame;  // 0: a treatment
};
// Row n - 1 belongs to tool n. The order of use matters, because a press moves a spot just one
// frame: tool 1 takes dust1 from its stop on 1 to the armed frame 2, the treatment plays it to the
// stop on 25, and tool 2 then takes it to 26, where the scrub begins.
const ToolPress kToolPresses[10] = {
    {{"dust1", "dust2", "dust3", "dust4"}, 0},
    {{"dust1", "dust2", "dust3", "dust4"}, 5},
    {{"dust6"}, 2},
    {{"dust5"}, 0},
    {{"dust5"}, 2},
    {{"dust7", "dust8"}, 0},
    {{"dust7", "dust8"}, 3},
    {{"dust9"}, 0},
    {{"dust9"}, 2},
    {{"dust10"}, 2},
};
constexpr int kToolButtons = 16;         // tool1 .. tool16 on the panel's pages
// Gives frames 12 (tool 1) to 27 (tool 16), right up to the hanging items' first frame, 28. A
// further tool would collide with them.
constexpr int kToolFrameOffset = 11;     // tool n is carried on frame n + 11
constexpr int kFirstDecorationTool = 11;
constexpr int kDecorationArrowFrame = 9;

// Scrub moves by the carried tool's frame: the spots in their order, each advancing while below
// its clean frame; every spot under the tool advances, and the meter once for each.
struct ScrubTask {
  int carriedFrame;
  int tool;
  tmpl::ScrubStep step;
};
tmpl::ScrubStep everySpot(std::vector<const char*> spots, int clean) {
  tmpl::ScrubStep step{{}, tmpl::SpotRule::EverySpot, tmpl::AdvanceOrder::SpotFirst};
  for (const char* spot : spots) step.spots.push_back({spot, "", clean});
  return step;
}
// The clean frames fit the meter lengths in the art contract. For tool 2 a spot goes from 26 to
// 176, 150 frames, and four spots make 600, the length of the bar on panel frame 5. For tool 7 two
// spots make 300, the length of the bar on frame 3. Changing a clean frame puts the meter out of
// step with the spots.
const ScrubTask kScrubs[] = {
    {13, 2, everySpot({"dust1", "dust2", "dust3", "dust4"}, 176)},
    {14, 3, everySpot({"dust6"}, 201)},
    {16, 5, everySpot({"dust5"}, 226)},
    {18, 7, everySpot({"dust7", "dust8"}, 176)},
    {20, 9, everySpot({"dust9"}, 226)},
    {21, 10, everySpot({"dust10"}, 201)},
};

}  // namespace

// The step machine's stages, in order: stage n is row n.
const std::array<PatchDecorationLevel::Stage, 31> PatchDecorationLevel::kStages = {{
    {.what = Do::ContainerOut, .thenMs = 1100},                // 1
    {.what = Do::BinIn, .thenMs = 1200},                       // 2
    {.what = Do::OfferFirstBatch},                             // 3: the fifth piece in calls steptwo6
    {.what = Do::BinOut, .thenMs = 1100},                      // 4
    {.what = Do::PanelIn},                                     // 5: tool 1, treatment of dust1-dust4
    {.what = Do::PanelIn},                                     // 6: tool 2, scrub of dust1-dust4
    {.what = Do::ZoomIn, .thenMs = kAfterRoomMs},              // 7
    {.what = Do::BinIn, .thenMs = 1200},                       // 8
    {.what = Do::OfferSecondBatch},                            // 9
    {.what = Do::BinOut, .thenMs = 1100},                      // 10
    {.what = Do::PanelIn},                                     // 11: tool 3, scrub of dust6
    {.what = Do::PanelIn},                                     // 12: tool 4, treatment of dust5
    {.what = Do::PanelIn},                                     // 13: tool 5, scrub of dust5
    {.what = Do::RoomBack, .thenMs = kAfterRoomMs},            // 14
    {.what = Do::ShowCloseUpButton, .arrowFrame = 5},          // 15
    {.what = Do::PanelIn},                                     // 16: tool 6, treatment of dust7, dust8
    {.what = Do::PanelIn},                                     // 17: tool 7, scrub of dust7, dust8
    {.what = Do::RoomBack, .thenMs = kAfterRoomMs},            // 18
    {.what = Do::ShowCloseUpButton, .arrowFrame = 6},          // 19
    {.what = Do::PanelIn},                                     // 20: tool 8, treatment of dust9
    {.what = Do::PanelIn},                                     // 21: tool 9, scrub of dust9
    {.what = Do::RoomBack, .thenMs = kAfterRoomMs},            // 22
    {.what = Do::ShowCloseUpButton, .arrowFrame = 7},          // 23
    {.what = Do::ShowDoorButton, .arrowFrame = 8},             // 24: the left door opens to its frame 15
    {.what = Do::PanelIn},                                     // 25: tool 10, scrub of dust10
    {.what = Do::PanelIn, .offer = Offer::Decorations11To13},  // 26
    {.what = Do::NextPage},                                    // 27
    {.what = Do::PanelIn, .offer = Offer::Decorations14To16},  // 28
    {.what = Do::ShowDoorButton, .arrowFrame = 71},            // 29: the right door opens to its frame 30
    {.what = Do::OfferHanging},                                // 30
    {.what = Do::WellDone},                                    // 31
}};

PatchDecorationLevel::PatchDecorationLevel(tmpl::GameRoot& root)
    : DogHouseLevel(root, kPatchDecorationDef), zoom(root, {.room = "mainBg", .seconds = kRoomSeconds}) {}

// The art contract lists the buttons by panel page: tools 1-2 on page 1, 3-5 on 2, 6-7 on 3, 8-9
// on 4, 10 on 5, 11-13 on 6 and 14-16 on 7. The panel has to stand on the page of tool n when this
// is called.
rt::Clip& PatchDecorationLevel::toolButton(int n) const { return panel().clip(numbered("tool", n)); }

// ---- entry ----

void PatchDecorationLevel::enter() {
  // A value left from an earlier run would start the stage table midway (checkNum3), offer the
  // wrong tool (checkNum4) or end a count early (checkNum2).
  r().checkNum1 = r().checkNum2 = r().checkNum3 = r().checkNum4 = 0;
  hangingDone.reset();
  openWithIntro(&PatchDecorationLevel::steptwo1);
  progressPanel().setX(kProgressOut);
  panel().setX(kPanelOut);
  rt::Clip& box = room().clip("tubeMc");
  box.setVisible(false);
  for (int n = 1; n <= 5; ++n) box.child(numbered("p", n)).setVisible(false);
  room().child("dustbinMc").setVisible(false);
  for (int n = 1; n <= 6; ++n) room().child(numbered("bot", n)).setVisible(false);
  // A hook stands on 3 while free, on 2 while its item is carried and on 1 once the item hangs.
  // releaseHanging recognises the end by both hooks being on 1, so they have to start on another
  // frame.
  for (int n = 1; n <= 2; ++n) room().clip(numbered("sp", n)).gotoAndStop(3);
  listenPointer(screen(), &PatchDecorationLevel::downFun3, &PatchDecorationLevel::upFun3, &PatchDecorationLevel::mvFun3);
}

// ---- the toy box ----

void PatchDecorationLevel::steptwo4() {
  root().magicsound();
  screen().transitions().start(room().clip("tubeMc"), kZoomIn);
  after(1600, &PatchDecorationLevel::steptwo5);
}

void PatchDecorationLevel::steptwo5() { offerAll(kContainerItems.prefix, kContainerItems.count); }

// Shared by the toys and both rubbish batches. The count rises only while the level shows; the
// fifth piece clears it for the next task and moves the stage machine on after the praise.
void PatchDecorationLevel::steptwo6() {
  if (!showing() || ++r().checkNum2 < 5) return;
  r().checkNum2 = r().checkNum1 = 0;
  dreamFun1();
  root().magicsound();
  after(kAfterPraiseMs, &PatchDecorationLevel::steptwo7);
}

void PatchDecorationLevel::offerAll(const char* prefix, int count) {
  for (int n = 1; n <= count; ++n) tmpl::offerControl(root(), room().child(numbered(prefix, n)));
}

// ---- the step machine ----

void PatchDecorationLevel::steptwo7() {
  // Delays and clip reports can arrive late, so nothing happens once the level no longer shows.
  // After stage 31 the counter equals the table's size and further calls do nothing.
  if (!showing() || r().checkNum3 >= static_cast<int>(kStages.size())) return;
  // The counter rises before the stage runs, because NextPage calls steptwo7 again from inside
  // runStage. Raised afterwards, stage 27 would start itself over and over.
  const Stage& stage = kStages[r().checkNum3++];
  runStage(stage);
  if (stage.thenMs > 0) after(stage.thenMs, &PatchDecorationLevel::steptwo7);
}

void PatchDecorationLevel::runStage(const Stage& stage) {
  rt::Transitions& transitions = screen().transitions();
  rt::Clip& bin = room().clip("dustbinMc");
  switch (stage.what) {
    case Do::ContainerOut:
      root().magicsound();
      transitions.start(room().clip("tubeMc"), kZoomOut);
      break;
    case Do::BinIn:
      root().magicsound();
      transitions.start(bin, kZoomIn);
      break;
    case Do::OfferFirstBatch:
      offerAll(kFirstBatch.prefix, kFirstBatch.count);
      break;
    case Do::BinOut:
      root().magicsound();
      transitions.start(bin, kZoomOut);
      break;
    case Do::PanelIn:
      panelIn(stage.offer);
      break;
    case Do::ZoomIn:
      root().magicsound();
      // The bin went out in stage 4 and comes back in stage 8, so it takes its new size and place
      // for the zoomed room while it is away.
      bin.setScale(0.8);
      bin.setPosition(238, 110);
      zoom.to(kZoomed);
      break;
    case Do::OfferSecondBatch:
      offerAll(kSecondBatch.prefix, kSecondBatch.count);
      break;
    case Do::RoomBack:
      root().magicsound();
      zoom.to(kRest);
      break;
    case Do::ShowCloseUpButton:
      arrow().gotoAndStop(stage.arrowFrame);
      arrow().child("mBtn").setButtonMode(true);
      break;
    case Do::ShowDoorButton:
      arrow().gotoAndStop(stage.arrowFrame);
      // The two door frames name their buttons differently: frame 8 holds mBtn1, frame 71 holds
      // hitbox01. pressDoor accepts both names.
      arrow().child(stage.arrowFrame == 8 ? "mBtn1" : "hitbox01").setButtonMode(true);
      break;
    case Do::NextPage:
      panel().nextFrame();
      // Turning the page takes no time and has no task to wait for, so stage 28 follows in the
      // same call. The stage's thenMs must stay 0, or the machine would be moved on twice.
      steptwo7();
      break;
    case Do::OfferHanging:
      offerAll(kHangingItems.prefix, kHangingItems.count);
      break;
    case Do::WellDone:
      showWellDone();
      break;
  }
}

void PatchDecorationLevel::panelIn(Offer offer) {
  root().magicsound();
  screen().tweens().to(panel(), rt::Property::X, kPanelIn, kPanelSlideSeconds, rt::Ease::StrongOut);
  switch (offer) {
    case Offer::NextTool:
      after(kPanelOfferMs, &PatchDecorationLevel::steptwo8);
      break;
    case Offer::Decorations11To13:
      after(kPanelOfferMs, &PatchDecorationLevel::steptwo13);
      break;
    case Offer::Decorations14To16:
      after(kPanelOfferMs, &PatchDecorationLevel::steptwo14);
      break;
  }
}

// ---- offering tools ----

void PatchDecorationLevel::steptwo8() {
  if (!showing()) return;
  // checkNum4 is the last tool offered. Ten stages bring the panel in with NextTool (5, 6, 11, 12,
  // 13, 16, 17, 20, 21 and 25), which gives tools 1 to 10 in order. Adding or removing such a
  // stage shifts the later tools.
  tmpl::offerControl(root(), toolButton(++r().checkNum4));
  // Tools 3, 5, 9 and 10 share meter frame 2. Passing through frame 1 makes the next
  // progressPanelIn a real change of frame.
  progressPanel().gotoAndStop(1);
}

void PatchDecorationLevel::steptwo13() {
  for (int n = 11; n <= 13; ++n) tmpl::offerControl(root(), toolButton(n), {.frame = 0});
}

void PatchDecorationLevel::steptwo14() {
  for (int n = 14; n <= 16; ++n) tmpl::offerControl(root(), toolButton(n), {.frame = 0});
}

// ---- count steps ----

// A report or a clean spot counts towards its task; the last one ends it.
bool PatchDecorationLevel::counted(int of) {
  // With of = 4 the first three calls leave 1, 2 and 3 and return false; the fourth sets the count
  // back to 0 and returns true. Call it once per finished spot, since asking also counts.
  if (++r().checkNum2 < of) return false;
  r().checkNum2 = 0;
  return true;
}

// Each treatment reports; below the count the tool is handed back for the next spot, and the
// last one puts it away and marks its button done.
bool PatchDecorationLevel::lastTreatment(int of, int toolNumber) {
  // When one release treats both dust7 and dust8, two reports follow: the first puts tool 6 back
  // in hand on frame 17, and the second reaches the count and drops it. That is why the last
  // report calls stopFun although the release has already done so.
  if (!counted(of)) {
    carry(toolNumber + kToolFrameOffset);
    return false;
  }
  stopFun();
  toolButton(toolNumber).gotoAndStop(4);
  return true;
}

void PatchDecorationLevel::steptwo9() {
  if (!showing() || !lastTreatment(4, 1)) return;
  dreamFun1();
  after(kAfterPraiseMs, &PatchDecorationLevel::steptwo7);
}

void PatchDecorationLevel::steptwo11() {
  if (showing() && lastTreatment(2, 6)) after(800, &PatchDecorationLevel::steptwo7);
}

void PatchDecorationLevel::steptwo10() {
  if (showing() && counted(4)) endScrub(2);
}

void PatchDecorationLevel::steptwo12() {
  if (showing() && counted(2)) endScrub(7);
}

void PatchDecorationLevel::steptwo15() {
  if (!showing()) return;
  // The count runs on across both panel pages: it is not cleared at 3, so the second page's
  // decorations count as 4 to 6.
  const int placed = ++r().checkNum2;
  if (placed == 3) {
    dreamFun1();
    screen().tweens().to(panel(), rt::Property::X, kPanelOut, kQuickSlideSeconds, rt::Ease::StrongOut);
    // The wait outlasts the 0.7 s slide, so stage 27 turns the page while the panel is out of the
    // way.
    after(1200, &PatchDecorationLevel::steptwo7);
  } else if (placed == 6) {
    r().checkNum2 = 0;
    dreamFun1();
    screen().tweens().to(panel(), rt::Property::X, kPanelOut, kQuickSlideSeconds, rt::Ease::StrongOut);
    panel().nextFrame();
    after(kAfterPraiseMs, &PatchDecorationLevel::steptwo7);
  }
}

// The end of a scrub: tool 3 is marked done on its page; the others turn the panel to its next
// page.
void PatchDecorationLevel::endScrub(int toolNumber) {
  stopFun();
  dreamFun1();
  progressPanelOut();
  if (toolNumber == 3) {
    toolButton(3).gotoAndStop(4);
  } else {
    // Tools 2, 5, 7, 9 and 10 are the last on their pages, so these turns take the panel from page
    // 1 to page 6, ready for tools 11-13. Tool 3 shares page 2 with tools 4 and 5, which are still
    // to come.
    panel().nextFrame();
  }
  after(kAfterPraiseMs, &PatchDecorationLevel::steptwo7);
}

void PatchDecorationLevel::progressPanelIn(int meterFrame) {
  // The meter belongs to this frame of the panel, and mvFun3 looks up its bar there on the next
  // move, so the frame is set at once and not after the slide.
  progressPanel().gotoAndStop(meterFrame);
  screen().tweens().to(progressPanel(), rt::Property::X, kProgressIn, kQuickSlideSeconds, rt::Ease::StrongOut);
}

void PatchDecorationLevel::progressPanelOut() {
  screen().tweens().to(progressPanel(), rt::Property::X, kProgressOut, kQuickSlideSeconds, rt::Ease::StrongOut);
}

// ---- presses ----

void PatchDecorationLevel::downFun3(const rt::PointerEvent& e) {
  if (e.targetName() == "nxt002") {
    leaveLevel();
    return;
  }
  // The chain stops at the first handler that returns true, so one press starts at most one
  // action.
  pressTool(e) || pressItem(e) || pressCloseUp(e) || pressDoor(e);
}

bool PatchDecorationLevel::pressTool(const rt::PointerEvent& e) {
  const int n = tmpl::pressedMember(e, "tool", kToolButtons);
  if (n == 0) return false;
  rt::Clip& button = toolButton(n);
  root().clicksound();
  carry(n + kToolFrameOffset);
  button.nextFrame();
  // Only tools 1-10 have a row in kToolPresses, so a decoration has to return before the table is
  // read. The arrow's frame 9 holds the hit zone that releaseDecoration tests.
  if (n >= kFirstDecorationTool) {
    // A decoration stays on offer until it is placed.
    arrow().gotoAndStop(kDecorationArrowFrame);
    return true;
  }
  tmpl::withdrawControl(root(), button);
  const ToolPress& press = kToolPresses[n - 1];
  // One frame on arms a fresh spot (1 to 2) or starts the scrub of a treated one (25 to 26).
  for (const char* spot : press.spots) room().clip(spot).nextFrame();
  if (press.meterFrame > 0) {
    root().magicsound();
    progressPanelIn(press.meterFrame);
  }
  root().magicsound();
  screen().tweens().to(panel(), rt::Property::X, kPanelOut, kPanelSlideSeconds, rt::Ease::StrongOut);
  return true;
}

bool PatchDecorationLevel::pressItem(const rt::PointerEvent& e) {
  for (const ItemFamily* family : kItemFamilies) {
    const int n = tmpl::pressedMember(e, family->prefix, family->count);
    if (n == 0) continue;
    const std::string name = numbered(family->prefix, n);
    root().clicksound();
    carry(family->firstFrame + n - 1);
    // The release finds the item again through this number; the family follows from the carried
    // frame.
    r().checkNum1 = n;
    // A hanging item shows its state by frames, and its hook changes with it. The other items are
    // simply hidden while carried, and returnItem shows them again.
    if (family->hanging) {
      room().clip(name).gotoAndStop(3);
      room().clip(numbered("sp", n)).gotoAndStop(2);
    } else {
      room().child(name).setVisible(false);
      arrow().gotoAndStop(family->arrowFrame);
    }
    return true;
  }
  return false;
}

bool PatchDecorationLevel::pressCloseUp(const rt::PointerEvent& e) {
  if (!tmpl::pressedLive(e, "mBtn")) return false;
  // Read before the arrow goes back to frame 1, because the frame is what selects the view.
  const int frame = arrow().currentFrame();
  for (const CloseUp& closeUp : kCloseUps) {
    if (closeUp.arrowFrame != frame) continue;
    root().clicksound();
    root().magicsound();
    zoom.to(closeUp.view);
    arrow().gotoAndStop(1);
    after(kAfterRoomMs, &PatchDecorationLevel::steptwo7);
    return true;
  }
  return false;
}

bool PatchDecorationLevel::pressDoor(const rt::PointerEvent& e) {
  // One clip serves both doors: the first press plays doorMc up to its stop on 15, the second from
  // there to 30. Each stop calls steptwo7 after 700 ms, so nothing is scheduled here.
  if (!tmpl::pressedLive(e, "mBtn1") && !tmpl::pressedLive(e, "hitbox01")) return false;
  root().clicksound();
  arrow().gotoAndStop(1);
  room().clip("doorMc").play();
  return true;
}

// ---- releases ----

void PatchDecorationLevel::upFun3(const rt::PointerEvent&) {
  // The carried frame alone picks the branch. Treatments sit on 12, 15, 17 and 19, which less the
  // offset of 11 are tools 1, 4, 6 and 8; decorations use 22-27.
  const int f = tool.frame();
  if (f >= 2 && f <= 6) {
    releaseToy();
  } else if (f >= 7 && f <= 11) {
    releaseRubbish(kFirstBatch.prefix, "x");
  } else if (f >= 41 && f <= 45) {
    releaseRubbish(kSecondBatch.prefix, "y");
  } else if (f == 28 || f == 29) {
    releaseHanging();
  } else if (f == 12 || f == 15 || f == 17 || f == 19) {
    releaseTreatment(f - kToolFrameOffset);
  } else if (f >= 22 && f <= 27) {
    releaseDecoration();
  }
  // Anything else (a scrub tool) stays in hand.
}

// A toy or a piece of rubbish let go away from where it belongs goes back to where it lay.
void PatchDecorationLevel::returnItem(const char* prefix) {
  room().child(numbered(prefix, r().checkNum1)).setVisible(true);
  arrow().gotoAndStop(1);
  stopFun();
}

void PatchDecorationLevel::releaseToy() {
  rt::Clip& box = room().clip("tubeMc");
  // The hit test needs the tool still in hand, so it comes before stopFun, here and in the other
  // releases.
  if (!tool.over(box)) {
    returnItem(kContainerItems.prefix);
    return;
  }
  stopFun();
  // checkNum1 must be read before steptwo6, which sets it to 0 on the fifth piece.
  box.child(numbered("p", r().checkNum1)).setVisible(true);
  box.clip("star").gotoAndPlay(1);
  arrow().gotoAndStop(1);
  steptwo6();
}

void PatchDecorationLevel::releaseRubbish(const char* prefix, const char* binLabel) {
  rt::Clip& bin = room().clip("dustbinMc");
  if (!tool.over(bin)) {
    returnItem(prefix);
    return;
  }
  stopFun();
  // The label joins the batch's letter and the piece's number: the third piece of the first batch
  // plays from "x3", frame 18 in the art contract. The piece counts at once, without waiting for
  // the bin to finish.
  bin.gotoAndPlay(numbered(binLabel, r().checkNum1));
  arrow().gotoAndStop(1);
  steptwo6();
}

void PatchDecorationLevel::releaseHanging() {
  const int n = r().checkNum1;
  rt::Clip& place = room().clip(numbered("sp", n));
  rt::Clip& item = room().clip(numbered(kHangingItems.prefix, n));
  if (!tool.over(place)) {
    item.gotoAndStop(2);
    place.gotoAndStop(3);
    arrow().gotoAndStop(1);
    stopFun();
    return;
  }
  stopFun();
  place.gotoAndStop(1);
  // Hung up for good: the item takes no more presses.
  tmpl::retireControl(root(), item, 0);
  arrow().gotoAndStop(1);
  // The items may be hung in either order, so the end is read from the hooks' frames and not from
  // a count. The latch lets it through only once; a second pass would call steptwo7 again.
  if (!allOnFrame(room(), "sp", kHangingItems.count, 1) || !hangingDone.once()) return;
  root().magicsound();
  // The room has stayed in the third close-up since stage 23, through the doors and decorations,
  // and goes back only here.
  zoom.to(kRest);
  dreamFun1();
  after(kAfterRoomMs, &PatchDecorationLevel::steptwo7);
}

// A miss leaves the tool in hand, unlike a toy or a decoration. pressTool has already withdrawn
// the button, so a tool put away here could not be taken again. After a hit, the spot's clip plays
// to frame 25 and reports, and that report carries the task on.
void PatchDecorationLevel::releaseTreatment(int toolNumber) {
  switch (toolNumber) {
    case 1: {
      static const tmpl::DropTarget kPatches[] = {{"dust1"}, {"dust2"}, {"dust3"}, {"dust4"}};
      const int hit = tmpl::firstArmedHit(tool, room(), kPatches);
      if (hit < 0) return;
      room().clip(kPatches[hit].target).play();
      stopFun();
      return;
    }
    case 4:
    case 8: {
      rt::Clip& spot = room().clip(toolNumber == 4 ? "dust5" : "dust9");
      // Only frame 2 accepts the drop. On a later frame the treatment has already begun, and
      // playing on would disturb it.
      if (spot.currentFrame() != 2 || !tool.over(spot)) return;
      stopFun();
      toolButton(toolNumber).gotoAndStop(4);
      spot.play();
      return;
    }
    case 6: {
      // Each armed paw print under the tool takes the foam: one release can treat both, so
      // both are found before the tool is put away.
      std::vector<rt::Clip*> hits;
      for (const char* name : {"dust7", "dust8"}) {
        rt::Clip& spot = room().clip(name);
        if (spot.currentFrame() == 2 && tool.over(spot)) hits.push_back(&spot);
      }
      if (hits.empty()) return;
      stopFun();
      for (rt::Clip* spot : hits) spot->play();
      return;
    }
  }
}

void PatchDecorationLevel::releaseDecoration() {
  const int f = tool.frame();
  if (!tool.over(arrow().child("hit"))) {
    arrow().gotoAndStop(1);
    stopFun();
    return;
  }
  // Carried frame 22 is tool 11 and shows bot1; frame 27 is tool 16 and shows bot6.
  room().child(numbered("bot", f - 21)).setVisible(true);
  rt::Clip& button = toolButton(f - kToolFrameOffset);
  button.setFilters({r().mColourMatrix});
  // Only a placed decoration loses its button. After a miss it stays on offer, and the count of
  // six relies on each one being placed once.
  tmpl::withdrawControl(root(), button);
  stopFun();
  room().clip("star1").gotoAndPlay(1);
  arrow().gotoAndStop(1);
  steptwo15();
}

// ---- scrub moves and the tool over the toggles ----

void PatchDecorationLevel::mvFun3(const rt::PointerEvent&) {
  for (const ScrubTask& task : kScrubs) {
    if (!tool.carries(task.carriedFrame)) continue;
    rt::Ref<rt::Clip> meter(progressPanel().clip("bar"));
    tmpl::scrubMove(tool, room(), task.step, meter, [&](int spot) {
      const tmpl::ScrubSpot& s = task.step.spots[spot];
      // Below its clean frame a spot needs no report. At the limit it goes to its count step when
      // the tool has several spots (2 and 7), or ends the scrub at once when it has just one.
      if (room().clip(s.zone).currentFrame() < s.limit) return true;
      if (task.tool == 2) {
        steptwo10();
      } else if (task.tool == 7) {
        steptwo12();
      } else {
        endScrub(task.tool);
      }
      // False once endScrub has dropped the tool; still true after tool 2's or tool 7's earlier
      // spots, so the remaining ones can go on.
      return tool.carries(task.carriedFrame);
    });
    break;
  }
  // Checked anew after the scrub, which may just have emptied the hand.
  if (showing() && !tool.empty()) root().toolOverToggles();
}

// ---- prop clips ----

void PatchDecorationLevel::registerClasses(rt::ClassRegistry& classes) {
  using namespace tmpl;
  using L = PatchDecorationLevel;
  // The treated spots: armed on frame 2 by their tool's press, played from there by a drop;
  // frame 25 reports the treatment.
  classes.add("dus1_172", props({{1, {stop}}, {25, {stop, report(&L::steptwo9)}}}));
  classes.add("dd2_168", props({{1, {stop}}, {25, {stop, report(&L::steptwo11)}}}));
  // Shared by dust5 and dust9. Tools 4 and 8 each treat a single spot, so the report goes straight
  // to the stage machine with no count step between.
  classes.add("dust5_195", props({{1, {stop}}, {25, {stop, report(&L::steptwo7)}}}));
  // The wardrobe: each door's opening ends on a stop that goes on with the level.
  classes.add("door_192", props({{1, {stop}}, {15, {stop, reportAfter(700, &L::steptwo7)}}, {30, {stop, reportAfter(700, &L::steptwo7)}}}));
}

// ---- what the code addresses in the art ----

const tmpl::ArtContract& PatchDecorationLevel::artContract() {
  // Keep this list in step with the tables above: dust1-dust8 are as long as their clean frames in
  // kScrubs, dragMc's 45 frames end with the fifth piece of the second batch (41 + 4), and
  // arrowMc's 71 with the right door's button. The list is built on the first call and reused
  // after that.
  static const tmpl::ArtContract contract = levelArtContract("patch and decoration", kPatchDecorationDef, {
      {.path = "snd_mc"},
      {.path = "snd_mc1"},
      {.path = "panMc", .frames = 7},
      {.path = "panMc@1.tool{1..2}", .frames = 4},
      {.path = "panMc@2.tool{3..5}", .frames = 4},
      {.path = "panMc@3.tool{6..7}", .frames = 4},
      {.path = "panMc@4.tool{8..9}", .frames = 4},
      {.path = "panMc@5.tool10", .frames = 4},
      {.path = "panMc@6.tool{11..13}", .minFrames = 2},
      {.path = "panMc@7.tool{14..16}", .minFrames = 2},
      {.path = "barMc1", .frames = 5},
      {.path = "barMc1@2.bar", .frames = 200, .cls = "Symbvcbcvbvcol24_300"},
      {.path = "barMc1@3.bar", .frames = 300, .cls = "Symbvcbcvbvcol24copy_301"},
      {.path = "barMc1@5.bar", .frames = 600, .cls = "Symbvcbcvbvcol24copy3_303"},
      {.path = "dragMc", .frames = 45},
      {.path = "dragMc@2..29.hitMc"},
      {.path = "dragMc@41..45.hitMc"},
      {.path = "mainBg"},
      {.path = "mainBg.tubeMc"},
      {.path = "mainBg.tubeMc.p{1..5}"},
      {.path = "mainBg.tubeMc.star", .minFrames = 2},
      {.path = "mainBg.dustbinMc", .minFrames = 2,
       .labels = {{"x1", 2}, {"x2", 10}, {"x3", 18}, {"x4", 26}, {"x5", 34},
                  {"y1", 42}, {"y2", 50}, {"y3", 58}, {"y4", 66}, {"y5", 74}}},
      {.path = "mainBg.vs{1..5}", .minFrames = 2},
      {.path = "mainBg.pp{1..5}", .minFrames = 2},
      {.path = "mainBg.pp0{1..5}", .minFrames = 2},
      {.path = "mainBg.sp0{1..2}", .minFrames = 3},
      {.path = "mainBg.sp{1..2}", .frames = 3},
      {.path = "mainBg.dust{1..4}", .frames = 176, .cls = "dus1_172"},
      {.path = "mainBg.dust5", .frames = 226, .cls = "dust5_195"},
      {.path = "mainBg.dust6", .frames = 201},
      {.path = "mainBg.dust{7..8}", .frames = 176, .cls = "dd2_168"},
      {.path = "mainBg.dust9", .frames = 226, .cls = "dust5_195"},
      {.path = "mainBg.dust10", .frames = 201},
      {.path = "mainBg.arrowMc", .frames = 71},
      {.path = "mainBg.arrowMc@5..7.mBtn"},
      {.path = "mainBg.arrowMc@8.mBtn1"},
      {.path = "mainBg.arrowMc@9.hit"},
      {.path = "mainBg.arrowMc@71.hitbox01"},
      {.path = "mainBg.doorMc", .frames = 30, .cls = "door_192"},
      {.path = "mainBg.bot{1..6}"},
      {.path = "mainBg.star1", .minFrames = 2},
  });
  return contract;
}

}  // namespace doghouse
