#include "games/horsefarm/dirty_water.h"

#include "games/horsefarm/farm_props.h"

namespace horsefarm {
namespace {
using L = DirtyWaterLevel;
using Use = ToolTask::Use;
// The broom's turn: upside down under the beam, upright on the wall.
constexpr double kUnderTheBeam = 180, kUpright = 0;
}  // namespace

// The task chain, in order (F the carried tool's frame, M the target arrow's frame):
//   1  tool 7 (F 18) on the soggy straw (M 9): loosened; its stroke 1000 ms later
//   2  the stroke over the straw (M 10): rolled up; offered for carrying (M 11)
//   3  the straw bundle (F 19, M 12) into the wheelbarrow; the hay's stroke
//   4  the stroke over the hay in the rack (M 13): rolled up; offered (M 14), the bin in
//   5  the hay bundle (F 20, M 15) into the bin; the bin out, page 5
//   6  tool 8 mops the big puddle `dustwater`; praise
//   7  tool 9 on sp51, then on its twin sp52; 8 tool 10 sweeps dut511 and dut521 (each with its
//      own clip), the two-target meter
//   9  tool 11 wipes the splash `dustwater1`; praise; page 1
//   10 tool 1 on sp1; 11 tool 2 cleans the window dut1 (with sp1)
//   12 tool 3 on sp21, then sp22; 13 tool 4 scrubs the buckets dut21, dut22 (each with its own);
//      praise
//   14 tool 5 on sp3; 15 tool 6 scrubs the trough's slime dut3 (with sp3)
//   16 tool 12 on sp41, then sp42; 17 tool 13 cleans the saddle dut4 (with both)
//   18 tool 14 sweeps dut51, dut52 and dut53 through their zones, the three-target meter, turned
//      up under the beam and upright on the wall; praise
//   19 the grooming box (click spot M 2, F 12, M 3) onto its shelf; page 10
//   20 tool 15 on the tack cupboard's door (M 4): mended; the door's click spot
//   21 the door's click spot (M 5): open; 22 tool 16 (M 6): oiled; 23 tool 17 (M 6): painted
//   24 tool 18 in the basket (M 8): filled; 25 tool 19 showers the trough (M 7); the horse in
const FarmLevelDef& DirtyWaterLevel::definition() {
  static const FarmLevelDef def{
      .label = "level2",
      .scene = "bgmc12",
      .animal = 2,
      .introFrame = 10,
      .wellDoneFrame = 11,
      .progress = &HorseFarmRoot::selectNo2,
      .leaveTo = "selectPage",
      .intro = step(&L::stepthree1),
      .animalsOut = step(&L::stepthree2),
      .firstTask = step(&L::stepthree11),
      .handOut = step(&L::stepthree5),
      .offer = step(&L::stepthree4),
      .animalIn = step(&L::stepthree8),
      .wellDone = step(&L::stepthree10),
      .tools = {
          {.tool = 7, .frame = 18, .use = Use::dropOnArrow, .arrow = 9, .readies = "dd1",
           .then = stepAfter(1000, step(&L::stepthree12))},
          {.tool = 8, .frame = 21, .use = Use::scrub, .spots = {{"dustwater"}}, .then = praise(6, 9, step(&L::stepthree5))},
          {.tool = 9, .frame = 22, .use = Use::treatment, .clips = {"sp51", "sp52"}},
          {.tool = 10, .frame = 23, .use = Use::scrub, .spots = {{"dut511", false, {"sp51"}}, {"dut521", false, {"sp52"}}},
           .then = handOut(7, 11)},
          {.tool = 11, .frame = 24, .use = Use::scrub, .spots = {{"dustwater1"}}, .then = praise(step(&L::stepthree3))},
          {.tool = 1, .frame = 3, .use = Use::treatment, .clips = {"sp1"}},
          {.tool = 2, .frame = 4, .use = Use::scrub, .spots = {{"dut1", false, {"sp1"}}}, .then = handOut(2, 3)},
          {.tool = 3, .frame = 5, .use = Use::treatment, .clips = {"sp21", "sp22"}},
          {.tool = 4, .frame = 6, .use = Use::scrub, .spots = {{"dut21", false, {"sp21"}}, {"dut22", false, {"sp22"}}},
           .then = praise(3, 5, step(&L::stepthree5))},
          {.tool = 5, .frame = 7, .use = Use::treatment, .clips = {"sp3"}},
          {.tool = 6, .frame = 8, .use = Use::scrub, .spots = {{"dut3", false, {"sp3"}}}, .then = handOut(8, 12)},
          {.tool = 12, .frame = 9, .use = Use::treatment, .clips = {"sp41", "sp42"}},
          {.tool = 13, .frame = 10, .use = Use::scrub, .spots = {{"dut4", false, {"sp41", "sp42"}}}, .then = handOut(9, 14)},
          {.tool = 14, .frame = 11, .use = Use::scrub,
           .spots = {{"dut51", true, {}, kUnderTheBeam}, {"dut52", true, {}, kUnderTheBeam}, {"dut53", true, {}, kUpright}},
           .then = praise(step(&L::stepthree6))},
          {.tool = 15, .frame = 13, .use = Use::dropOnArrow, .arrow = 4, .dropped = &L::mended,
           .then = stepAfter(1000, step(&L::stepthree7))},
          {.tool = 16, .frame = 14, .use = Use::dropOnArrow, .arrow = 6, .dropped = &L::doorOiled, .then = handOut(0, 17)},
          {.tool = 17, .frame = 15, .use = Use::dropOnArrow, .arrow = 6, .dropped = &L::doorPainted},
          {.tool = 18, .frame = 16, .use = Use::dropOnArrow, .arrow = 8, .dropped = &L::basketFilled,
           .then = handOut(13, 19)},
          {.tool = 19, .frame = 17, .use = Use::shower, .arrow = 7, .then = stepAfter(1000, step(&L::stepthree8))},
      },
      .carries = {
          {.press = "dd1", .item = "dd1", .frame = 19, .carried = 4, .dropArrow = 12, .missArrow = 11, .missFrame = 3,
           .readies = "dd2", .then = stepAfter(1000, step(&L::stepthree14))},
          {.press = "dd2", .item = "dd2", .frame = 20, .carried = 4, .dropArrow = 15, .missArrow = 14, .missFrame = 3,
           .delivered = &L::intoTheBin},
          {.press = "hit11", .item = "box1", .frame = 12, .carried = 2, .dropArrow = 3, .missArrow = 2, .missFrame = 1,
           .delivered = &L::boxOnItsShelf, .then = handOut(10, 15)},
      },
      .strokes = {{"dd1", "ddd"}, {"dd2", "dddd"}},
      .clicks = {{"hit12", &L::doorOpened, handOut(11, 16)}},
  };
  return def;
}

DirtyWaterLevel::DirtyWaterLevel(tmpl::GameRoot& root) : FarmLevel(root, definition()) {}

// ---- steps ----

void DirtyWaterLevel::stepthree1() { introPanelIn(); }
void DirtyWaterLevel::stepthree2() { animalsOut(); }
void DirtyWaterLevel::stepthree11() { pageHandOut(4, 7); }
void DirtyWaterLevel::stepthree3() { pageHandOut(1, 1); }
void DirtyWaterLevel::stepthree4() { toolOffer(); }
void DirtyWaterLevel::stepthree5() { toolHandOut(); }
void DirtyWaterLevel::stepthree12() { strokeStep(10); }
void DirtyWaterLevel::stepthree13() { offerStrokeItem("dd1", 11); }
void DirtyWaterLevel::stepthree14() { strokeStep(13); }

void DirtyWaterLevel::stepthree15() {
  offerStrokeItem("dd2", 14);
  binIn();
}

void DirtyWaterLevel::stepthree16() { binOut(handOut(5, 8)); }
void DirtyWaterLevel::stepthree6() { offerClickSpot(2, "hit11"); }
void DirtyWaterLevel::stepthree7() { offerClickSpot(5, "hit12"); }
void DirtyWaterLevel::stepthree8() { animalIn(); }
void DirtyWaterLevel::stepthree10() { wellDonePanel(); }

void DirtyWaterLevel::registerClasses(rt::ClassRegistry& classes) {
  using tmpl::Player;
  classes.add("Group55copy_274", strokeEffect(&L::stepthree13));
  classes.add("Group55copy2_276", strokeEffect(&L::stepthree15));
  classes.add("Group6_254", doorClip(12, &L::stepthree5));
  classes.add("Symbol33_299", binClip(&L::stepthree16));
  classes.add("Symbol17_278", treatmentClip(Player::cut, 18, nextTool(2, &L::stepthree5)));
  classes.add("Symbol18_279", treatmentClip(Player::cut, 18, reArm<L>(5, "sp22")));
  classes.add("Symbol18copy_280", treatmentClip(Player::cut, 18, nextTool(4, &L::stepthree5)));
  classes.add("Symbol19_281", treatmentClip(Player::cut, 18, nextTool(6, &L::stepthree5)));
  classes.add("Symbol17copy_282", treatmentClip(Player::cut, 18, reArm<L>(9, "sp42")));
  classes.add("Symbol17copy2_283", treatmentClip(Player::cut, 18, nextTool(13, &L::stepthree5)));
  classes.add("Symbol21_284", treatmentClip(Player::dressup, 15, reArm<L>(22, "sp52")));
  classes.add("Symbol21copy_286", treatmentClip(Player::dressup, 18, nextTool(10, &L::stepthree5)));
}

// Everything the engine and the level address on the wash stable's screen.
const tmpl::ArtContract& DirtyWaterLevel::artContract() {
  static const tmpl::ArtContract c = levelArtContract("dirty-water", definition(), {
      // the tool panel's pages
      {.path = "toolset01", .frames = 13},
      {.path = "toolset01@1.tool{1..2}", .frames = 4},
      {.path = "toolset01@2.tool{3..4}", .frames = 4},
      {.path = "toolset01@3.tool{5..6}", .frames = 4},
      {.path = "toolset01@4.tool7", .frames = 4},
      {.path = "toolset01@5.tool8", .frames = 4},
      {.path = "toolset01@6.tool{9..10}", .frames = 4},
      {.path = "toolset01@7.tool11", .frames = 4},
      {.path = "toolset01@8.tool{12..13}", .frames = 4},
      {.path = "toolset01@9.tool14", .frames = 4},
      {.path = "toolset01@10.tool15", .frames = 4},
      {.path = "toolset01@11.tool{16..17}", .frames = 4},
      {.path = "toolset01@12.tool18", .frames = 4},
      {.path = "toolset01@13.tool19", .frames = 4},
      // the target arrow's frames and zones
      {.path = "arrowMc", .frames = 15},
      {.path = "arrowMc@3,4,6,7,8,9,12,15.hit"},
      {.path = "arrowMc@10,13.hit{1..3}"},
      {.path = "arrowMc@2.hit11"},
      {.path = "arrowMc@5.hit12"},
      // the bin and the stable
      {.path = "dustbin01", .minFrames = 20, .cls = "Symbol33_299"},
      {.path = "bgmc12.dustmc.dd1", .frames = 4},
      {.path = "bgmc12.dustmc.dd1@2.ddd", .frames = 20, .cls = "Group55copy_274"},
      {.path = "bgmc12.dustmc.dd2", .frames = 4},
      {.path = "bgmc12.dustmc.dd2@2.dddd", .frames = 20, .cls = "Group55copy2_276"},
      {.path = "bgmc12.dustmc.dustwater", .frames = 201},
      {.path = "bgmc12.dustmc.dustwater1", .frames = 201},
      {.path = "bgmc12.dustmc.dut1", .frames = 201},
      {.path = "bgmc12.dustmc.dut{21..22}", .frames = 201},
      {.path = "bgmc12.dustmc.dut{3..4}", .frames = 201},
      {.path = "bgmc12.dustmc.dut511", .frames = 201},
      {.path = "bgmc12.dustmc.dut521", .frames = 201},
      {.path = "bgmc12.dustmc.dut{51..53}", .frames = 201},
      {.path = "bgmc12.dustmc.dut{51..53}@1..201.hitMc"},
      {.path = "bgmc12.dustmc.water01", .frames = 200},
      {.path = "bgmc12.dustmc.box1", .frames = 3},
      {.path = "bgmc12.dustmc.doormc", .frames = 2},
      {.path = "bgmc12.dustmc.doormc1", .frames = 25, .cls = "Group6_254"},
      {.path = "bgmc12.dustmc.basketmc1", .frames = 2},
      {.path = "bgmc12.sp1", .frames = 100, .cls = "Symbol17_278"},
      {.path = "bgmc12.sp21", .frames = 100, .cls = "Symbol18_279"},
      {.path = "bgmc12.sp22", .frames = 100, .cls = "Symbol18copy_280"},
      {.path = "bgmc12.sp3", .frames = 100, .cls = "Symbol19_281"},
      {.path = "bgmc12.sp41", .frames = 100, .cls = "Symbol17copy_282"},
      {.path = "bgmc12.sp42", .frames = 100, .cls = "Symbol17copy2_283"},
      {.path = "bgmc12.sp51", .frames = 100, .cls = "Symbol21_284"},
      {.path = "bgmc12.sp52", .frames = 100, .cls = "Symbol21copy_286"},
  });
  return c;
}

}  // namespace horsefarm
