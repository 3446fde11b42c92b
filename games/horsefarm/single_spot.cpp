#include "games/horsefarm/single_spot.h"

#include "games/horsefarm/farm_props.h"

namespace horsefarm {
namespace {
using L = SingleSpotLevel;
using Use = ToolTask::Use;
}  // namespace

// The task chain, in order (F the carried tool's frame, M the target arrow's frame):
//   1  tool 1 (F 47) on the straw (M 2): loosened; its stroke 1000 ms later
//   2  the stroke over the straw (M 3): rolled up; offered for carrying
//   3  the straw bundle (F 48, M 4 then 5) out through the hatch; the hay's stroke
//   4  the stroke over the hay (M 6): rolled up; offered, the bin in
//   5  the hay bundle (F 49, M 7 then 8) into the bin; the bin out, page 2
//   6  tool 2 on sp1; 7 tool 3 scrubs dut1 (with sp1); praise
//   8  tool 4 scrubs dut2; 9 tool 5 on sp3; 10 tool 6 scrubs dut3 (with sp3)
//   11 tool 7 on sp41, then on its twin sp42; 12 tool 8 scrubs dut4 (with both); praise
//   13-15 tools 9, 10, 11 scrub dut61, dut71, dut81 through their zones; the feed box
//   16 the feed box (click spot M 9, F 60, M 10) onto its shelf; page 10
//   17 tool 15 on the hatch (M 11): mended; praise; the door's click spot
//   18 the door's click spot (M 12): open; 19 tool 16 (M 13): oiled; 20 tool 17 (M 13): painted
//   21 tool 18 on the basket (M 15): filled; 22 tool 19 showers the trough (M 14); the pony in
const FarmLevelDef& SingleSpotLevel::definition() {
  static const FarmLevelDef def{
      .label = "level3",
      .scene = "bgmc13",
      .animal = 3,
      .introFrame = 12,
      .wellDoneFrame = 13,
      .leaveTo = "finalPage",
      .intro = step(&L::stepthree001),
      .animalsOut = step(&L::stepthree002),
      .firstTask = step(&L::stepthree003),
      .handOut = step(&L::stepthree005),
      .offer = step(&L::stepthree004),
      .animalIn = step(&L::stepthree008),
      .wellDone = step(&L::stepthree0010),
      .tools = {
          {.tool = 1, .frame = 47, .use = Use::dropOnArrow, .arrow = 2, .readies = "dd1",
           .then = stepAfter(1000, step(&L::stepthree0012))},
          {.tool = 2, .frame = 50, .use = Use::treatment, .clips = {"sp1"}},
          {.tool = 3, .frame = 51, .use = Use::scrub, .spots = {{"dut1", false, {"sp1"}}},
           .then = praise(3, 4, step(&L::stepthree005))},
          {.tool = 4, .frame = 52, .use = Use::scrub, .spots = {{"dut2"}}, .then = handOut(4, 5)},
          {.tool = 5, .frame = 53, .use = Use::treatment, .clips = {"sp3"}},
          {.tool = 6, .frame = 54, .use = Use::scrub, .spots = {{"dut3", false, {"sp3"}}}, .then = handOut(5, 7)},
          {.tool = 7, .frame = 55, .use = Use::treatment, .clips = {"sp41", "sp42"}},
          {.tool = 8, .frame = 56, .use = Use::scrub, .spots = {{"dut4", false, {"sp41", "sp42"}}},
           .then = praise(6, 9, step(&L::stepthree005))},
          {.tool = 9, .frame = 57, .use = Use::scrub, .spots = {{"dut61", true}}, .then = handOut(7, 10)},
          {.tool = 10, .frame = 58, .use = Use::scrub, .spots = {{"dut71", true}}, .then = handOut(8, 11)},
          {.tool = 11, .frame = 59, .use = Use::scrub, .spots = {{"dut81", true}},
           .then = stepAfter(1000, step(&L::stepthree006))},
          {.tool = 15, .frame = 61, .use = Use::dropOnArrow, .arrow = 11, .dropped = &L::mended,
           .then = praise(step(&L::stepthree007))},
          {.tool = 16, .frame = 62, .use = Use::dropOnArrow, .arrow = 13, .dropped = &L::doorOiled,
           .then = handOut(0, 17)},
          {.tool = 17, .frame = 63, .use = Use::dropOnArrow, .arrow = 13, .dropped = &L::doorPainted},
          {.tool = 18, .frame = 64, .use = Use::dropOnArrow, .arrow = 15, .dropped = &L::basketFilled,
           .then = handOut(13, 19)},
          {.tool = 19, .frame = 65, .use = Use::shower, .arrow = 14, .then = stepAfter(1000, step(&L::stepthree008))},
      },
      .carries = {
          {.press = "dd1", .item = "dd1", .frame = 48, .carried = 4, .dropArrow = 5, .missArrow = 4, .missFrame = 3,
           .readies = "dd2", .then = stepAfter(1000, step(&L::stepthree0014))},
          {.press = "dd2", .item = "dd2", .frame = 49, .carried = 4, .dropArrow = 8, .missArrow = 7, .missFrame = 3,
           .delivered = &L::intoTheBin},
          {.press = "hit11", .item = "box1", .frame = 60, .carried = 2, .dropArrow = 10, .missArrow = 9, .missFrame = 1,
           .delivered = &L::boxOnItsShelf, .then = handOut(10, 15)},
      },
      .strokes = {{"dd1", "ddd"}, {"dd2", "dddd"}},
      .clicks = {{"hit12", &L::doorOpened, handOut(11, 16)}},
  };
  return def;
}

SingleSpotLevel::SingleSpotLevel(tmpl::GameRoot& root) : FarmLevel(root, definition()) {}

// ---- steps ----

void SingleSpotLevel::stepthree001() { introPanelIn(); }
void SingleSpotLevel::stepthree002() { animalsOut(); }
void SingleSpotLevel::stepthree003() { pageHandOut(1, 1); }
void SingleSpotLevel::stepthree004() { toolOffer(); }
void SingleSpotLevel::stepthree005() { toolHandOut(); }
void SingleSpotLevel::stepthree0012() { strokeStep(3); }
void SingleSpotLevel::stepthree0013() { offerStrokeItem("dd1", 4); }
void SingleSpotLevel::stepthree0014() { strokeStep(6); }

void SingleSpotLevel::stepthree0015() {
  offerStrokeItem("dd2", 7);
  binIn();
}

void SingleSpotLevel::stepthree0016() { binOut(handOut(2, 2)); }
void SingleSpotLevel::stepthree006() { offerClickSpot(9, "hit11"); }
void SingleSpotLevel::stepthree007() { offerClickSpot(12, "hit12"); }
void SingleSpotLevel::stepthree008() { animalIn(); }
void SingleSpotLevel::stepthree0010() { wellDonePanel(); }

void SingleSpotLevel::registerClasses(rt::ClassRegistry& classes) {
  classes.add("Group55copy3_333", strokeEffect(&L::stepthree0013));
  classes.add("Group55copy4_335", strokeEffect(&L::stepthree0015));
  classes.add("Group7_326", doorClip(12, &L::stepthree005));
  classes.add("Symbol33copy2_341", binClip(&L::stepthree0016));
  classes.add("Symbol21copy2_337", treatmentClip(tmpl::Player::dressup, 15, nextTool(3, &L::stepthree005)));
  classes.add("Symbol18copy2_338", treatmentClip(tmpl::Player::cut, 18, nextTool(6, &L::stepthree005)));
  classes.add("Symbol17copy5_339", treatmentClip(tmpl::Player::cut, 18, reArm<L>(55, "sp42")));
  classes.add("Symbol17copy6_340", treatmentClip(tmpl::Player::cut, 18, nextTool(8, &L::stepthree005)));
}

// Everything the engine and the level address on the stall's screen.
const tmpl::ArtContract& SingleSpotLevel::artContract() {
  static const tmpl::ArtContract c = levelArtContract("single-spot", definition(), {
      // the tool panel's pages
      {.path = "toolset01", .frames = 13},
      {.path = "toolset01@1.tool1", .frames = 4},
      {.path = "toolset01@2.tool{2..3}", .frames = 4},
      {.path = "toolset01@3.tool4", .frames = 4},
      {.path = "toolset01@4.tool{5..6}", .frames = 4},
      {.path = "toolset01@5.tool{7..8}", .frames = 4},
      {.path = "toolset01@6.tool9", .frames = 4},
      {.path = "toolset01@7.tool10", .frames = 4},
      {.path = "toolset01@8.tool11", .frames = 4},
      {.path = "toolset01@10.tool15", .frames = 4},
      {.path = "toolset01@11.tool{16..17}", .frames = 4},
      {.path = "toolset01@12.tool18", .frames = 4},
      {.path = "toolset01@13.tool19", .frames = 4},
      // the target arrow's frames and zones
      {.path = "arrowMc", .frames = 15},
      {.path = "arrowMc@2,5,8,10,11,13,14,15.hit"},
      {.path = "arrowMc@3,6.hit{1..3}"},
      {.path = "arrowMc@9.hit11"},
      {.path = "arrowMc@12.hit12"},
      // the level's bin and scene
      {.path = "dustbin01", .minFrames = 20, .cls = "Symbol33copy2_341"},
      {.path = "bgmc13.dustmc.dd1", .frames = 4},
      {.path = "bgmc13.dustmc.dd1@2.ddd", .frames = 20, .cls = "Group55copy3_333"},
      {.path = "bgmc13.dustmc.dd2", .frames = 4},
      {.path = "bgmc13.dustmc.dd2@2.dddd", .frames = 20, .cls = "Group55copy4_335"},
      {.path = "bgmc13.dustmc.dut{1..4}", .frames = 201},
      {.path = "bgmc13.dustmc.dut61", .frames = 201},
      {.path = "bgmc13.dustmc.dut71", .frames = 201},
      {.path = "bgmc13.dustmc.dut81", .frames = 201},
      {.path = "bgmc13.dustmc.dut61@1..201.hitMc"},
      {.path = "bgmc13.dustmc.dut71@1..201.hitMc"},
      {.path = "bgmc13.dustmc.dut81@1..201.hitMc"},
      {.path = "bgmc13.dustmc.water01", .frames = 200},
      {.path = "bgmc13.dustmc.box1", .frames = 3},
      {.path = "bgmc13.dustmc.doormc", .frames = 2},
      {.path = "bgmc13.dustmc.doormc1", .frames = 25, .cls = "Group7_326"},
      {.path = "bgmc13.dustmc.basketmc1", .frames = 2},
      {.path = "bgmc13.sp1", .frames = 100, .cls = "Symbol21copy2_337"},
      {.path = "bgmc13.sp3", .frames = 100, .cls = "Symbol18copy2_338"},
      {.path = "bgmc13.sp41", .frames = 100, .cls = "Symbol17copy5_339"},
      {.path = "bgmc13.sp42", .frames = 100, .cls = "Symbol17copy6_340"},
  });
  return c;
}

}  // namespace horsefarm
