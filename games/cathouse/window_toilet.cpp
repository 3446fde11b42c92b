/*
 * Plays the window-and-toilet level as one long chain of small delayed steps. A pointer handler
 * matches a press or a drop and moves a dirt clip to a new frame; the clip's registered frame
 * actions then report back, and the report starts the next steps. A typical task runs complete(),
 * praise in, praise out with the tool panel, then the next tool offered. Where several clips share
 * one report, a check of all of them and a latch let the chain go on once. The tables at the top
 * tie each tool's carried frame to its button, targets and meter, so those numbers must agree
 * across them.
 */
#include "games/cathouse/window_toilet.h"

#include <vector>

#include "games/cathouse/cathouse.h"

namespace cathouse {
namespace {

using W = WindowToiletLevel;
using tmpl::DropTarget;
using tmpl::ScrubSpot;
using tmpl::SpotRule;

constexpr const char* kLabel = "level1";

// The values are positional and follow the field order of ToolChainNames. 52 is where the bin
// stops when it slides in, and the last entry is the flag that leave() sets to 1.
const ToolChainNames kNames{kLabel,    "dustPanelM", "hintMc1", "loadMcc", "vacumMc1", "dustBinMc1",
                            "arrMc1",  "drmScc",     "finaltext1", "bgM1", "timerMcv", 52,
                            &CatHouseRoot::selectNo2};

// The mirror panel comes in from the right with the glass pane.
constexpr PanelPlaces kMirrorPanel{1200, 712, 1200};

// What the carried tool shows.
enum Carried : int {
  // These values are frames of the carried clip. The wiping tools in between (110, 112, 114, 116,
  // 118) appear as plain numbers in the take and scrub tables, and the loose pieces use 102 to
  // 106.
  kSprayTank = 109, kSprayTiles = 111, kSprayBowl = 113, kSprayWindow = 115, kSpraySill = 117,
  kNozzle = 119, kCleaner = 121, kBrush = 122, kGlassPane = 123,
};

// The vacuum's hint frame and its meter's frame of the progress panel.
constexpr int kHintVacuum = 3, kMeterMat = 10;
// Frames of the target arrow.
constexpr int kArrowBinButton = 2, kArrowBinZone = 3, kArrowNozzle = 5, kArrowCloseUp = 6, kArrowVacuumAway = 7;
// The frame a drop target shows once treated (a spot sprayed, the pane put in), and the toilet
// dirt's phases.
constexpr int kTreated = 3;
// The phases share one timeline: pouring plays 3 to 30, soaking 31 to 180, brushing goes from 181
// to 330, and the flush plays from 333 to 365. Each of these numbers must match a stop or a start
// in registerClasses.
constexpr int kToiletArmed = 2, kToiletPour = 3, kToiletSoak = 31, kToiletBrushed = 181, kToiletClean = 330,
              kToiletFlush = 333;

// Each entry holds the piece, its carried frame and the bin's frame after the drop. The bin frames
// do not run in order: the fourth piece shows frame 8 and the fifth frame 6.
constexpr BinPiece kPieces[] = {
    {"dus101", 102, 3}, {"dus102", 103, 4}, {"dus103", 104, 5}, {"dus104", 105, 8}, {"dus105", 106, 6}};
// Must equal the number of entries in kPieces. A smaller count would send the bin away with litter
// left, and a larger one would never be reached.
constexpr int kPieceCount = 5;

// The tool buttons' takes and what each sets up.
const ToolTake kTakes[] = {
    {.button = "toolSc1", .carried = 107, .arm = {{"tdust1", 2}, {"tdust2", 2}}, .hint = 1, .meter = 2},
    {.button = "toolSc2", .carried = 108, .arm = {{"water1", 2}, {"water2", 2}}, .meter = 3},
    {.button = "toolSc3", .carried = kSprayTank, .arm = {{"edust1", 2}}},
    {.button = "toolSc4", .carried = 110, .arm = {{"edust1", 4}}, .meter = 4},
    {.button = "toolSc5", .carried = kSprayTiles, .arm = {{"fdust1", 2}}},
    {.button = "toolSc6", .carried = 112, .arm = {{"fdust1", 4}}, .meter = 5},
    {.button = "toolSc7", .carried = kSprayBowl, .arm = {{"gdust1", 2}}},
    {.button = "toolSc8", .carried = 114, .arm = {{"gdust1", 4}}, .meter = 6},
    {.button = "toolSc9", .carried = kSprayWindow, .arm = {{"wdust1", 2}, {"wdust2", 2}, {"wdust3", 2}}},
    {.button = "toolSc10", .carried = 116, .arm = {{"wdust1", 4}, {"wdust2", 4}, {"wdust3", 4}}, .meter = 8},
    {.button = "toolSc11", .carried = kSpraySill, .arm = {{"sdust1", 2}, {"udust1", 2}}},
    {.button = "toolSc12", .carried = 118, .arm = {{"sdust1", 4}, {"udust1", 4}}, .meter = 9},
    {.button = "toolSc14", .carried = 120, .arm = {{"welddust2", 2}}, .meter = 11, .dryer = true},
    {.button = "toolSc15", .carried = kCleaner},
    {.button = "toolSc16", .carried = kBrush, .meter = 12},
    {.button = "toolp1", .carried = kGlassPane, .arm = {{"welddust1", 2}}},
};

// The drop tools, by what the carried tool shows: the first armed target, in order, under the hit
// area is treated.
struct Drop {
  int carried;
  std::vector<DropTarget> targets;
};
// The take puts these clips on frame 2 and a drop that hits moves one of them to kTreated. The
// window has three targets and the sill two, so their spray is used more than once.
const Drop kDrops[] = {
    {kSprayTank, {{"edust1", "edust1.hit"}}},
    {kSprayTiles, {{"fdust1", "fdust1.hit"}}},
    {kSprayBowl, {{"gdust1", "gdust1.hit"}}},
    {kSprayWindow, {{"wdust1", "wdust1.hit"}, {"wdust2", "wdust2.hit"}, {"wdust3", "wdust3.hit"}}},
    {kSpraySill, {{"sdust1", "sdust1.hit"}, {"udust1", "udust1.hit"}}},
    {kGlassPane, {{"welddust1", "welddust1.hit"}}},
};
// The toilet dirt takes the cleaner on its own bounds (in the close-up).
const DropTarget kToiletDirt[] = {{"toidust_mc", "", kToiletArmed}};

// The scrub tasks; a spray-and-wipe spot is wiped from its frame 4, the others from frame 2.
const ScrubTask kCobwebs{107, {{{"tdust1", "", 200}, {"tdust2", "", 200}}, SpotRule::OneSpot}, "ldM1"};
// The first name is the child that is touched and the second the clip whose frames are wiped away.
// Two puddles of 200 frames match the 400 frames of ldM2, as three panes match the 600 of ldM7.
const ScrubTask kPuddles{108, {{{"water1.hit", "water1", 200}, {"water2.hit", "water2", 200}}, SpotRule::EverySpot}, "ldM2"};
const ScrubTask kWipeTank{110, {{{"edust1", "", 200}}}, "ldM3"};
const ScrubTask kWipeTiles{112, {{{"fdust1", "", 200}}}, "ldM4"};
const ScrubTask kWipeBowl{114, {{{"gdust1", "", 200}}}, "ldM5"};
const ScrubTask kWipeWindow{116,
                            {{{"wdust1.hitmcc", "wdust1", 200}, {"wdust2.hitmcc", "wdust2", 200}, {"wdust3.hitmcc", "wdust3", 200}},
                             SpotRule::OneSpot},
                            "ldM7"};
// udust2 is listed along with udust1 rather than as a spot of its own, which fits the meter: ldM8
// has 400 frames, enough for two spots of 200.
const ScrubTask kWipeSill{118,
                          {{{"sdust1.hit", "sdust1", 200}, {"udust1.hit", "udust1", 200, {{"udust2"}}}}, SpotRule::EverySpot},
                          "ldM8"};
// matdust2 goes along with matdust1 and is not counted apart, so the meter has 200 frames. funAA90
// therefore checks matdust2 itself.
const ScrubTask kMat{kNozzle, {{{"matdust1", "", 200, {{"matdust2"}}}}}, "ldM9"};
const ScrubTask kCrack{120, {{{"welddust2", "", 200}}}, "ldM10"};
// The order is free, since no two of these tasks use the same carried frame and scrub() ignores
// those that do not match. The brush is kept apart because its spot lies in the close-up, not in
// the room.
const ScrubTask* const kRoomScrubs[] = {&kCobwebs,   &kPuddles,  &kWipeTank, &kWipeTiles, &kWipeBowl,
                                        &kWipeWindow, &kWipeSill, &kMat,      &kCrack};
// The brush, in the close-up.
const ScrubTask kToiletBrush{kBrush, {{{"toidust_mc", "", kToiletClean}}}, "ldM11"};

}  // namespace

WindowToiletLevel::WindowToiletLevel(tmpl::GameRoot& root) : ToolChainLevel(root, kNames) {
  // The timer clip knows this step by its name alone, so the text must stay the same as the one
  // the clip calls.
  defineStep("funAB21", &W::funAB21);  // the soak timer's end
}

// ---- entry and handlers ----

void WindowToiletLevel::enter() {
  // The mirror panel belongs to this level alone, so parkForEntry() does not know it and it is
  // parked here.
  mirrorPanel().setX(kMirrorPanel.entry);
  parkForEntry();
  // The counter and latches outlive a visit. Without the reset, a second visit would count its
  // first piece as the sixth and never reach five, and latches already used would block every task
  // they guard.
  countGM = 0;
  for (tmpl::Latch* latch : {&cobwebsDone, &puddlesDone, &windowSprayed, &windowWiped, &sillSprayed, &sillWiped,
                             &matDone, &crackDone})
    latch->reset();
  after(500, &W::Introfun1);
  // The three handlers stay in place for the whole visit, the intro included; leave() removes
  // them.
  listenPointer(screen(), &W::downFun1w, &W::upfun11w, &W::moveFun1q);
}

// The tests run in turn and the first that accepts the press ends the handler. A helper that
// refuses has changed nothing, so the order matters little as long as button names and arrow
// frames differ.
void WindowToiletLevel::downFun1w(const rt::PointerEvent& e) {
  if (closeIntro(e, "nextBut3")) return after(500, &W::funAA1);
  if (pressArrowButton(e, "hitAc1", kArrowBinButton)) {
    root().clicksound();
    openBin();
    return after(600, &W::funAA3);
  }
  if (takePiece(e, kPieces, kArrowBinZone)) return;
  // Once a take is accepted, its carried frame is enough to tell tookTool() what else has to move.
  for (const ToolTake& take : kTakes) {
    if (takeTool(e, take)) return tookTool(take.carried);
  }
  // The vacuum's button is not in kTakes because taking it puts nothing in the hand; the nozzle
  // comes with the next press, on the arrow.
  if (takeVacuum(e, "toolSc13")) return after(500, &W::funA86);
  if (pressArrowButton(e, "hitAc4", kArrowNozzle)) return startVacuum(kNozzle, kHintVacuum, kMeterMat);
  if (pressArrowButton(e, "hitAc6", kArrowVacuumAway)) {
    putVacuumAway();
    return after(500, &W::funAA95);
  }
  if (pressArrowButton(e, "hitAc5", kArrowCloseUp)) {
    root().clicksound();
    return after(600, &W::funAB1);
  }
  // The handle is live on frame 2, where funAB31 puts it. flush() moves it to frame 3, so a second
  // press is refused.
  if (tmpl::pressedLive(e, "handler", 2)) return flush();
  if (tmpl::pressedLive(e, "nextBut2")) return leave();
}

// Covers what a ToolTake cannot say in the table: the toilet dirt is in the close-up, while these
// takes arm clips from the room, and the glass pane comes from the mirror panel. The cleaner sets
// the dirt to frame 2, the brush to 181.
void WindowToiletLevel::tookTool(int carried) {
  if (carried == kCleaner) toiletDirt().gotoAndStop(kToiletArmed);
  if (carried == kBrush) toiletDirt().gotoAndStop(kToiletBrushed);
  if (carried == kGlassPane) slideMirrorPanel(kMirrorPanel.out, 0.8, rt::Ease::StrongOut);
}

void WindowToiletLevel::upfun11w() {
  // A piece that misses also returns false and falls through, but its release has emptied the
  // hand, so none of the tests below match.
  if (dropPiece(kPieces, "arrMc1.hitAc2")) return after(600, &W::funAA4);
  for (const Drop& drop : kDrops) {
    if (tool.carries(drop.carried)) {
      // Hit or miss, the search ends here, as one tool has one entry. After a miss the spray stays
      // in hand; after a hit the clip's frame 3 sends the report that goes on.
      dropTool(drop.targets, kTreated);
      return;
    }
  }
  // The frame is left alone by the drop (0) and the dirt plays from 3 instead, running through the
  // pour until it stops at frame 30.
  if (tool.carries(kCleaner) && dropTool(kToiletDirt, 0, closeUp()) >= 0) toiletDirt().gotoAndPlay(kToiletPour);
}

void WindowToiletLevel::moveFun1q() {
  // The tool carried decides which task, if any, reacts to the move.
  for (const ScrubTask* task : kRoomScrubs) scrub(*task);
  scrub(kToiletBrush, closeUp());
}

void WindowToiletLevel::slideMirrorPanel(double x, double seconds, rt::Ease ease) {
  // The callback runs at the end of slides both ways, so the target tells them apart: 712 offers
  // the glass pane, 1200 does nothing. The showing() test keeps a slide that ends after the level
  // was left from offering anything.
  screen().tweens().to(mirrorPanel(), rt::Property::X, x, seconds, ease, [this, x] {
    if (x == kMirrorPanel.in && showing()) mirfun();
  });
}

// ---- intro and bin ----

void WindowToiletLevel::Introfun1() { showIntro(); }

void WindowToiletLevel::funAA1() {
  binIn();
  // The bin's slide takes a full second, so the arrow button appears while the bin is still
  // settling.
  after(600, &W::funAA2);
}
void WindowToiletLevel::funAA2() { showArrowButton(kArrowBinButton, "hitAc1"); }
void WindowToiletLevel::funAA3() { offerPieces(kPieces); }
// Runs 600 ms after each piece that lands. The first four calls just count; the fifth sends the
// bin out and starts the praise.
void WindowToiletLevel::funAA4() {
  if (countPiece(countGM, kPieceCount)) after(500, &W::funAA5);
}
void WindowToiletLevel::funAA5() {
  praiseIn(4);
  // The bubble needs one second to fly in, which leaves about 1.8 seconds to see it before it
  // goes. The same delay follows the other praises of the level.
  after(2800, &W::funAA6);
}
void WindowToiletLevel::funAA6() {
  praiseOutAndPanelIn(1);
  // The panel slides for 0.8 seconds, so the tool becomes live shortly before the panel comes to
  // rest.
  after(500, &W::funAA7);
}
void WindowToiletLevel::funAA7() { offerTool("toolSc1"); }

// ---- cobwebs and puddles ----

void WindowToiletLevel::funAA8() {
  // Both cobwebs report here. The first to be cleaned finds the other one short of "end" and
  // returns; the second passes and takes the latch.
  if (!allClean(kCobwebs, cobwebsDone)) return;
  complete();
  after(500, &W::funAA9);
}
void WindowToiletLevel::funAA9() {
  praiseIn(5);
  after(2800, &W::funAA10);
}
void WindowToiletLevel::funAA10() {
  // The same page returns because it also holds the next tool; toolSc1 is shown done on it so that
  // it does not look ready for use.
  praiseOutAndPanelIn(1, "toolSc1");
  after(500, &W::funAA11);
}
void WindowToiletLevel::funAA11() { offerTool("toolSc2"); }

void WindowToiletLevel::funAA13() {
  // As with the cobwebs, the report of the first dry puddle is turned away here, and the tool
  // stays in hand for the other.
  if (!allClean(kPuddles, puddlesDone)) return;
  complete();
  after(500, &W::funAA15);
}
void WindowToiletLevel::funAA15() {
  praiseIn(3);
  after(2800, &W::funAA16);
}
void WindowToiletLevel::funAA16() {
  // Both tools of page 1 are used up, so the panel comes back on page 2 with no button marked
  // done.
  praiseOutAndPanelIn(2);
  after(500, &W::funAA17);
}
void WindowToiletLevel::funAA17() { offerTool("toolSc3"); }

// ---- the tank: its spray's report brings the panel back itself ----

void WindowToiletLevel::funAA19() {
  // No complete() is needed: the drop has already released the spray, and its take brought in
  // neither hint nor meter.
  panelIn(2, "toolSc3");
  after(500, &W::funAA20);
}
void WindowToiletLevel::funAA20() { offerTool("toolSc4"); }
void WindowToiletLevel::funAA22() {
  // The tank is a single clip, so its report alone means the task is finished and no check of
  // other spots is made.
  complete();
  after(500, &W::funAAds5);
}
void WindowToiletLevel::funAAds5() {
  praiseIn(4);
  after(2800, &W::funAAd6);
}
void WindowToiletLevel::funAAd6() {
  praiseOutAndPanelIn(3);
  after(500, &W::funAAd7);
}
void WindowToiletLevel::funAAd7() { offerTool("toolSc5"); }

// ---- the tiles: no praise after the spray ----

void WindowToiletLevel::funAA26() {
  // With no hint or meter shown for the spray, this plays the dress-up sound and releases a hand
  // that the drop has already emptied.
  complete();
  after(500, &W::funAA28);
}
void WindowToiletLevel::funAA28() {
  panelIn(3, "toolSc5");
  after(500, &W::funAA29);
}
void WindowToiletLevel::funAA29() { offerTool("toolSc6"); }
void WindowToiletLevel::funAA40() {
  // Here the wiping meter from the toolSc6 take is in, and complete() slides it out.
  complete();
  after(500, &W::funAAds7);
}
void WindowToiletLevel::funAAds7() {
  praiseIn(1);
  after(2800, &W::funAAdg7);
}
void WindowToiletLevel::funAAdg7() {
  praiseOutAndPanelIn(4);
  after(500, &W::funAAd10);
}
void WindowToiletLevel::funAAd10() { offerTool("toolSc7"); }

// ---- the bowl: its spray ends with praise, the spray shown done at once ----

void WindowToiletLevel::funAA45() {
  complete();
  // The panel is out but still on page 4, where toolSc7 sits, so the button can be changed before
  // the praise. That is why funAAd18 names no done button.
  showDone("toolSc7");
  after(500, &W::funAAds17);
}
void WindowToiletLevel::funAAds17() {
  praiseIn(1);
  after(2800, &W::funAAd18);
}
void WindowToiletLevel::funAAd18() {
  praiseOutAndPanelIn(4);
  after(500, &W::funAAd19);
}
void WindowToiletLevel::funAAd19() { offerTool("toolSc8"); }
void WindowToiletLevel::funAA50() {
  complete();
  after(500, &W::funAAdss17);
}
void WindowToiletLevel::funAAdss17() {
  praiseIn(4);
  after(2800, &W::funAAdss18);
}
void WindowToiletLevel::funAAdss18() {
  // The panel goes from page 4 straight to 6, where the window tools are; page 5 is not used by
  // this level's steps.
  praiseOutAndPanelIn(6);
  after(500, &W::funAAdss19);
}
void WindowToiletLevel::funAAdss19() { offerTool("toolSc9"); }

// ---- the window panes: the spray comes back after each pane until the third ----

void WindowToiletLevel::funAA60() {
  const rt::Clip& room = this->room();
  // The three labels all stand on frame 3, the sprayed frame, but each pane has its own name for
  // it, so a shared label test would not work.
  const bool allSprayed = room.findClip("wdust1").showsLabel("e1") && room.findClip("wdust2").showsLabel("e2") &&
                          room.findClip("wdust3").showsLabel("e3");
  // After the first and second pane, the way goes to startDragFun and the chain waits for another
  // drop. The latch is not touched until all three panes are sprayed.
  if (!allSprayed) return startDragFun();
  if (!windowSprayed.once()) return;
  complete();
  after(500, &W::funAA3v1);
}
void WindowToiletLevel::funAA3v1() {
  panelIn(6, "toolSc9");
  after(500, &W::funAA4v);
}
void WindowToiletLevel::funAA4v() { offerTool("toolSc10"); }
void WindowToiletLevel::funAA70() {
  // Each pane reports half a second after it reaches frame 200, so the first two reports end here
  // and the last one goes on.
  if (!allClean(kWipeWindow, windowWiped)) return;
  complete();
  after(500, &W::funAA71);
}
void WindowToiletLevel::funAA71() {
  praiseIn(2);
  after(2800, &W::funAA72);
}
void WindowToiletLevel::funAA72() {
  praiseOutAndPanelIn(7);
  after(500, &W::funAA73);
}
void WindowToiletLevel::funAA73() { offerTool("toolSc11"); }

// ---- the sill and the stain under it ----

void WindowToiletLevel::funAA77() {
  const rt::Clip& room = this->room();
  // Frame numbers are compared here instead of labels, because the art contract names no sprayed
  // label for these two clips, just "end".
  const bool bothSprayed = room.findClip("sdust1").currentFrame() == kTreated && room.findClip("udust1").currentFrame() == kTreated;
  if (!bothSprayed) return startDragFun1s();
  if (!sillSprayed.once()) return;
  complete();
  after(500, &W::funAA78);
}
void WindowToiletLevel::funAA78() {
  panelIn(7, "toolSc11");
  after(500, &W::funAA79);
}
void WindowToiletLevel::funAA79() { offerTool("toolSc12"); }
void WindowToiletLevel::funAA80() {
  // Both sdust1 and udust1 must be at "end"; whichever is finished first leaves the cloth in hand
  // for the other.
  if (!allClean(kWipeSill, sillWiped)) return;
  complete();
  after(500, &W::funAA81);
}
void WindowToiletLevel::funAA81() {
  praiseIn(3);
  after(2800, &W::funAA82);
}
void WindowToiletLevel::funAA82() {
  praiseOutAndPanelIn(8);
  after(500, &W::funAA83);
}
void WindowToiletLevel::funAA83() { offerTool("toolSc13"); }

// ---- the mat, vacuumed ----

void WindowToiletLevel::funA86() { showArrowButton(kArrowNozzle, "hitAc4"); }
void WindowToiletLevel::funAA90() {
  // matdust2 has no report of its own, so it is tested when matdust1 reports. It comes before
  // allClean() so that a report with matdust2 unfinished does not use up the latch.
  if (!room().findClip("matdust2").showsLabel("end") || !allClean(kMat, matDone)) return;
  // Stops the loop that startVacuum() began; without the channel the sound would go on into the
  // praise.
  complete(&root().dryersoundChannel);
  vacuum().gotoAndStop(1);
  after(500, &W::funAA91);
}
// The vacuum is still on screen after the mat is clean. The chain pauses until the child presses
// this button, and funAA95 follows from the press handler.
void WindowToiletLevel::funAA91() { showArrowButton(kArrowVacuumAway, "hitAc6"); }
void WindowToiletLevel::funAA95() {
  praiseIn(3);
  after(2800, &W::funAA92);
}
void WindowToiletLevel::funAA92() {
  // Back on page 8, where the vacuum's button shows done and toolSc14 is next.
  praiseOutAndPanelIn(8, "toolSc13");
  after(500, &W::funAA93);
}
void WindowToiletLevel::funAA93() { offerTool("toolSc14"); }

// ---- the crack, dried; then the mirror panel brings the glass pane ----

void WindowToiletLevel::funAA97() {
  if (!allClean(kCrack, crackDone)) return;
  // The dryer loop began with the take of toolSc14, whose entry sets `dryer`, and it ends here
  // with the task.
  complete(&root().dryersoundChannel);
  after(500, &W::funAA98);
}
void WindowToiletLevel::funAA98() {
  praiseIn(1);
  after(2800, &W::funAA99);
}
void WindowToiletLevel::funAA99() {
  // The sound and the hiding of the praise are done by hand because the mirror panel slides in
  // place of the tool panel, so praiseOutAndPanelIn() does not fit.
  root().panel2sound();
  praise.hide();
  slideMirrorPanel(kMirrorPanel.in, 1, rt::Ease::QuadOut);  // mirfun once it is in
}
void WindowToiletLevel::mirfun() {
  // Runs at the end of the slide in, so the pane can be taken once the panel stands still.
  tmpl::offerControl(root(), mirrorPanel().find("toolp1"), {.frame = 2, .hoverGrow = false});
}

// ---- the broken pane, and the toilet close-up ----

void WindowToiletLevel::funAB50() { showArrowButton(kArrowCloseUp, "hitAc5"); }
void WindowToiletLevel::funAB1() {
  // The toilet dirt, the handle and the inner dirt are on frame 2 of the close-up, so this must
  // happen before any later step looks them up.
  closeUp().gotoAndStop(2);
  root().playScreenWipe();
  panelIn(9);
  after(500, &W::funAB2);
}
void WindowToiletLevel::funAB2() { offerTool("toolSc15"); }

// ---- the toilet ----

void WindowToiletLevel::funAB20() {
  // Called half a second after the pour stops at frame 30. Timer and soaking start together, but
  // the timer ends the wait: the dirt just stops at frame 180 and reports nothing there.
  timerIn(2);
  toiletDirt().gotoAndPlay(kToiletSoak);
}
// Reached by name from the timer clip. The brush is offered half a second later, and its take
// moves the dirt to 181, past the soaking.
void WindowToiletLevel::funAB21() {
  root().dressupsound();
  timerOut();
  panelIn(9, "toolSc15");
  after(500, &W::funAB23);
}
void WindowToiletLevel::funAB23() { offerTool("toolSc16"); }
void WindowToiletLevel::funAB30() {
  // The dirt reports this at frame 330, the limit the brush task gives it, so no further check is
  // needed.
  complete();
  after(500, &W::funAB31);
}
void WindowToiletLevel::funAB31() {
  // The handle is a child of the close-up, not of a tool panel, so it is offered directly instead
  // of through offerTool().
  tmpl::offerControl(root(), closeUp().find("handler"), {.frame = 2, .hoverGrow = false});
}

void WindowToiletLevel::flush() {
  rt::Clip& handler = closeUp().findClip("handler");
  root().rollsound();
  // The button is made dead before the animation starts, so the flush cannot be restarted while it
  // plays.
  handler.setButtonMode(false);
  handler.gotoAndStop(3);
  toiletDirt().gotoAndPlay(kToiletFlush);
  // The loose dirt inside the bowl vanishes at once, while the main dirt plays from frame 333 to
  // 365 and then reports to funAB40.
  for (const char* dirt : {"inndus.indust1", "inndus.indust2", "inndus.indust3"}) closeUp().find(dirt).setVisible(false);
}

void WindowToiletLevel::funAB40() {
  praiseIn(2);
  after(2800, &W::funAB42);
}
void WindowToiletLevel::funAB42() {
  praise.hide();
  // Hiding the bubble takes one second, so the final panel waits for it to be gone.
  after(1000, &W::finalfunw);
}

// ---- the end ----

void WindowToiletLevel::finalfunw() {
  root().doorsound();
  // Frame 1 takes the close-up away so that the room is seen again behind the well-done panel.
  // That panel's nextBut2 is what leads to leave().
  closeUp().gotoAndStop(1);
  root().starMc().gotoAndPlay(2);
  showWellDone();
}

// ---- prop clips ----

void WindowToiletLevel::registerClasses(rt::ClassRegistry& classes) {
  using namespace tmpl;
  // The level's label is part of the condition, so these clips do not sound while the root shows
  // another page.
  const PropAction mix = whenShowing(kLabel, call(&GameRoot::mixsound));
  // Spots that stop on their first frame until their task and report when clean.
  const auto cleanAt200 = [&](PropAction report) { return props({{1, {stop}}, {200, {stop, std::move(report)}}}); };
  // Spray-and-wipe spots: a report once sprayed (frame 3) and once wiped clean (frame 200).
  const auto sprayAndWipe = [&](PropAction sprayed, PropAction wiped) {
    // The wiping take sets the clip to frame 4, just past the sprayed frame, so the first report
    // is not sent again on the way from 4 to 200.
    return props({{1, {stop}}, {kTreated, {stop, std::move(sprayed)}}, {200, {stop, std::move(wiped)}}});
  };

  // Both cobwebs send the same report, and funAA8 sorts out whether the other is clean too. The
  // puddles below share theirs in the same way.
  classes.add("Cobweb1", cleanAt200(report(&W::funAA8)));
  classes.add("Cobweb2", cleanAt200(report(&W::funAA8)));
  classes.add("Layer108copy_1155", cleanAt200(report(&W::funAA13)));
  classes.add("rtyy_1177", cleanAt200(report(&W::funAA13)));
  // The long delay after a spray leaves time for the mist, a clip of 32 frames here, before the
  // panel returns. After wiping, half a second is enough.
  classes.add("Layer100_1008", sprayAndWipe(reportAfter(2000, &W::funAA19), reportAfter(500, &W::funAA22)));
  classes.add("Layer98_1166", sprayAndWipe(reportAfter(2000, &W::funAA26), reportAfter(500, &W::funAA40)));
  classes.add("Layer103_1171", sprayAndWipe(reportAfter(2000, &W::funAA45), reportAfter(500, &W::funAA50)));
  // Three classes feed the same two steps, one for each pane, so both steps have to cope with
  // being called up to three times.
  classes.add("dust_1179", sprayAndWipe(reportAfter(1000, &W::funAA60), reportAfter(500, &W::funAA70)));
  classes.add("dustcopy2_1028", sprayAndWipe(reportAfter(1200, &W::funAA60), reportAfter(500, &W::funAA70)));
  classes.add("dustcopy_1005", sprayAndWipe(reportAfter(1200, &W::funAA60), reportAfter(500, &W::funAA70)));
  classes.add("Layer101_1030", sprayAndWipe(reportAfter(1000, &W::funAA77), reportAfter(500, &W::funAA80)));
  classes.add("Layer99_1026", sprayAndWipe(reportAfter(1000, &W::funAA77), reportAfter(500, &W::funAA80)));
  // This is the class of matdust1 alone, so the mat sends one report for its two clips.
  classes.add("Layer104_1175", cleanAt200(reportAfter(500, &W::funAA90)));
  classes.add("crack1_1020", cleanAt200(reportAfter(500, &W::funAA97)));
  // The glass pane's drop moves this clip to frame 3, which sends the report that shows the
  // close-up button. There is no wiping stage.
  classes.add("Broken_Window_1023", props({{1, {stop}}, {3, {stop, report(&W::funAB50)}}}));

  // The sprays' mist, shown with a sprayed spot: it plays once with the mix sound.
  classes.add("Group1copy_982", props({{18, {mix}}, {32, {stop}}}));
  // The window's mist is shorter than the one above: its sound comes at frame 12 and it stops at
  // 21.
  classes.add("Layer50_1002", props({{12, {mix}}, {21, {stop}}}));
  classes.add("Tween1copy_989", props({{11, {mix}}, {21, {stop}}}));

  // The toilet dirt: poured, soaked, brushed (a spray tick now and then), flushed.
  std::vector<FrameActions> toilet = {
      {1, {stop}},
      {kToiletArmed, {stop}},
      {10, {mix}},
      {19, {mix}},
      {30, {stop, reportAfter(500, &W::funAB20)}},
      {180, {stop}},
      {kToiletClean, {stop, report(&W::funAB30)}},
      {339, {whenShowing(kLabel, call(&GameRoot::levelupsound))}},
      {365, {stop, report(&W::funAB40)}},
  };
  // All fifteen ticks lie between 181 and 330, the frames the brush works through, so they are
  // heard while brushing. They are appended after the others, so the list as a whole is not in
  // frame order.
  for (int tick : {187, 197, 209, 221, 232, 243, 253, 263, 272, 281, 292, 301, 310, 320, 325})
    toilet.push_back({tick, {whenShowing(kLabel, call(&GameRoot::spraysound))}});
  // The list is moved from here and must not be used again below.
  classes.add("zxczxczxczxcxzc_1087", props(std::move(toilet)));

  // The message clip: its well-done panel stops it; each panel offers its button.
  classes.add("rewerecopy_1277", props({{1, {stop, offerChild("nextBut2")}}, {2, {offerChild("nextBut3")}}}));
}

// ---- what the code expects of the art ----

const tmpl::ArtContract& WindowToiletLevel::artContract() {
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid. The frame counts follow from the tables above: `dragMc` needs 123 frames because
  // kGlassPane is 123, and `arrMc1` needs 7 for kArrowVacuumAway. A new tool, page or arrow frame
  // therefore needs its entry changed here too. In a path, the part after @ names the frames on
  // which the child is expected.
  static const tmpl::ArtContract contract{
      "windowToilet",
      kLabel,
      {
          // The room and its litter, dirt and broken pane.
          {.path = "bgM1.dus{101..105}", .minFrames = 2},
          {.path = "bgM1.tdust1", .frames = 200, .labels = {{"end", 200}}, .cls = "Cobweb1"},
          {.path = "bgM1.tdust2", .frames = 200, .labels = {{"end", 200}}, .cls = "Cobweb2"},
          {.path = "bgM1.water1", .frames = 200, .labels = {{"end", 200}}, .cls = "Layer108copy_1155"},
          {.path = "bgM1.water2", .frames = 200, .labels = {{"end", 200}}, .cls = "rtyy_1177"},
          {.path = "bgM1.water{1..2}@2..200.hit"},
          {.path = "bgM1.edust1", .frames = 200, .cls = "Layer100_1008"},
          {.path = "bgM1.fdust1", .frames = 200, .cls = "Layer98_1166"},
          {.path = "bgM1.gdust1", .frames = 200, .cls = "Layer103_1171"},
          {.path = "bgM1.wdust1", .frames = 200, .labels = {{"e1", 3}, {"end", 200}}, .cls = "dust_1179"},
          {.path = "bgM1.wdust2", .frames = 200, .labels = {{"e2", 3}, {"end", 200}}, .cls = "dustcopy2_1028"},
          {.path = "bgM1.wdust3", .frames = 200, .labels = {{"e3", 3}, {"end", 200}}, .cls = "dustcopy_1005"},
          {.path = "bgM1.wdust{1..3}@4..200.hitmcc"},
          {.path = "bgM1.sdust1", .frames = 200, .labels = {{"end", 200}}, .cls = "Layer101_1030"},
          {.path = "bgM1.udust1", .frames = 200, .labels = {{"end", 200}}, .cls = "Layer99_1026"},
          {.path = "bgM1.udust2", .minFrames = 197},
          {.path = "bgM1.edust1@2..200.hit"},
          {.path = "bgM1.fdust1@2..200.hit"},
          {.path = "bgM1.gdust1@2..200.hit"},
          {.path = "bgM1.wdust{1..3}@2..200.hit"},
          {.path = "bgM1.sdust1@2..200.hit"},
          {.path = "bgM1.udust1@2..200.hit"},
          {.path = "bgM1.edust1@3.*", .cls = "Group1copy_982"},
          {.path = "bgM1.fdust1@3.*", .cls = "Group1copy_982"},
          {.path = "bgM1.gdust1@3.*", .cls = "Group1copy_982"},
          {.path = "bgM1.wdust{1..3}@3.*", .cls = "Layer50_1002"},
          {.path = "bgM1.sdust1@3.*", .cls = "Tween1copy_989"},
          {.path = "bgM1.udust1@3.*", .cls = "Tween1copy_989"},
          {.path = "bgM1.matdust1", .frames = 200, .labels = {{"end", 200}}, .cls = "Layer104_1175"},
          {.path = "bgM1.matdust2", .frames = 200, .labels = {{"end", 200}}},
          {.path = "bgM1.welddust2", .frames = 200, .labels = {{"end", 200}}, .cls = "crack1_1020"},
          {.path = "bgM1.welddust1", .minFrames = 3, .cls = "Broken_Window_1023"},
          {.path = "bgM1.welddust1@2.hit"},
          // Panels, bin, vacuum and arrow.
          {.path = "dustPanelM", .minFrames = 9},
          {.path = "dustPanelM@1.toolSc{1..2}", .minFrames = 4},
          {.path = "dustPanelM@2.toolSc{3..4}", .minFrames = 4},
          {.path = "dustPanelM@3.toolSc{5..6}", .minFrames = 4},
          {.path = "dustPanelM@4.toolSc{7..8}", .minFrames = 4},
          {.path = "dustPanelM@6.toolSc{9..10}", .minFrames = 4},
          {.path = "dustPanelM@7.toolSc{11..12}", .minFrames = 4},
          {.path = "dustPanelM@8.toolSc{13..14}", .minFrames = 4},
          {.path = "dustPanelM@9.toolSc{15..16}", .minFrames = 4},
          {.path = "mpanel_mc.toolp1", .minFrames = 4},
          {.path = "hintMc1", .minFrames = 3},
          {.path = "loadMcc", .minFrames = 12},
          {.path = "loadMcc@2.ldM1", .frames = 400, .cls = "tyui_1109"},
          {.path = "loadMcc@3.ldM2", .frames = 400, .cls = "uiiou7copy2_1099"},
          {.path = "loadMcc@4.ldM3", .frames = 200, .cls = "guyu_1107"},
          {.path = "loadMcc@5.ldM4", .frames = 200, .cls = "guyu_1107"},
          {.path = "loadMcc@6.ldM5", .frames = 200, .cls = "guyu_1107"},
          {.path = "loadMcc@8.ldM7", .frames = 600, .cls = "tyut_1108"},
          {.path = "loadMcc@9.ldM8", .frames = 400, .cls = "uygiu_1103"},
          {.path = "loadMcc@10.ldM9", .frames = 200, .cls = "guyu_1107"},
          {.path = "loadMcc@11.ldM10", .frames = 200, .cls = "guyu_1107"},
          {.path = "loadMcc@12.ldM11", .frames = 200, .cls = "guyu_1107"},
          {.path = "dustBinMc1", .minFrames = 8},
          {.path = "dustBinMc1@3,5,8.*", .cls = "Symbol5_1059"},
          {.path = "dustBinMc1@4,6.*", .cls = "ttyycopy4_1061"},
          {.path = "vacumMc1", .minFrames = 2},
          {.path = "arrMc1", .minFrames = 7},
          {.path = "arrMc1@2.hitAc1"},
          {.path = "arrMc1@3.hitAc2"},
          {.path = "arrMc1@5.hitAc4"},
          {.path = "arrMc1@6.hitAc5"},
          {.path = "arrMc1@7.hitAc6"},
          {.path = "timerMcv", .minFrames = 2},
          {.path = "timerMcv@2.*", .cls = "hjyu_1273"},
          // Bubbles, the carried tool and the close-up.
          {.path = "drmScc", .minFrames = 6, .labels = {{"end", 6}}},
          {.path = "finaltext1", .minFrames = 2, .cls = "rewerecopy_1277"},
          {.path = "finaltext1@1.nextBut2"},
          {.path = "finaltext1@2.nextBut3"},
          {.path = "dragMc", .minFrames = 123},
          {.path = "dragMc@102..123.hitMc"},
          {.path = "toilet_mc", .minFrames = 2},
          {.path = "toilet_mc@2.toidust_mc", .frames = 365, .cls = "zxczxczxczxcxzc_1087"},
          {.path = "toilet_mc@2.handler", .minFrames = 3},
          {.path = "toilet_mc@2.inndus.indust{1..3}"},
      }};
  return contract;
}

}  // namespace cathouse
