#include "games/horsefarm/leaf_sand.h"

#include "games/horsefarm/farm_props.h"

namespace horsefarm {
namespace {
using L = LeafSandLevel;
using Use = ToolTask::Use;

// Where the bin stands aside after the leaves, and where the bucket goes after the sand.
constexpr double kBinAside = 700, kBucketOut = 750;
// How often a check that waits for the bin to come to rest looks again: about once a frame.
constexpr int64_t kBinRestRetryMs = 40;
constexpr int64_t kStepMs = 1000;
// The carried tool's frame of the bucket's load of sand.
constexpr int kLoad = 34;

}  // namespace

// The task chain, in order (F the carried tool's frame, M the target arrow's frame):
//   1  the five leaves (F 25-29) into the bin (M 2); the bin aside once the last is in
//   2  tool 1 (F 30) sprays the mud off the wall, dut1
//   3  tool 2 (F 31) on the weeds (M 3): dug up; their stroke 1000 ms later
//   4  the stroke over the weeds (M 4): gathered into a bundle; offered for carrying
//   5  the bundle (F 32, M 5 then 2) into the bin; the bin out; praise
//   6  tool 3 (F 33) on the heap of sand (M 6): the bucket shows
//   7  three rounds: the bucket's click spot (M 7) fills it, its load (F 34) goes into the hole
//      (M 8); the bucket out after the third
//   8  tool 4 (F 35) brushes the fence's two clumps of mud, dut21 and dut22
//   9  tool 5 (F 36) on sp3; 10 tool 6 (F 37) scrubs the trough, dut3 (with sp3); praise
//   11 tool 7 (F 38) on sp41, then on its twin sp42; 12 tool 8 (F 39) scrubs the blanket, dut4
//   13-15 tools 9, 10, 11 (F 40-42) on the lantern dut71, the window dut61 and the bell dut51,
//      through their zones; praise; the door's click spot
//   16 the door's click spot (M 9): open; 17 tool 16 (F 43, M 10): oiled; 18 tool 17 (F 44,
//      M 10): painted; 19 tool 18 (F 45) on the basket (M 12): filled
//   20 tool 19 (F 46) showers the trough (M 11); the horse in
const FarmLevelDef& LeafSandLevel::definition() {
  // A leaf: pressed where it lies, carried on its own frame into the bin (arrow frame 2); let go
  // elsewhere it lies offered again.
  auto leaf = [](const char* name, int number) -> CarryItem {
    return {.press = name, .item = name, .frame = kFirstLeafFrame + number - 1, .carried = 3, .dropArrow = 2,
            .missArrow = 1, .missFrame = 2, .deliveredItem = itemStep(&L::leafIntoTheBin)};
  };
  static const FarmLevelDef def{
      .label = "level1",
      .scene = "bgmc11",
      .animal = 1,
      .foal = true,
      .introFrame = 8,
      .wellDoneFrame = 9,
      .progress = &HorseFarmRoot::selectNo1,
      .leaveTo = "selectPage",
      .intro = step(&L::stepthree01),
      .animalsOut = step(&L::stepthree02),
      .firstTask = step(&L::stepthree06),
      .handOut = step(&L::stepthree05),
      .offer = step(&L::stepthree04),
      .animalIn = step(&L::stepthree091),
      .wellDone = step(&L::stepthree010),
      .tools = {
          {.tool = 1, .frame = 30, .use = Use::scrub, .spots = {{"dut1"}}, .then = handOut(2, 2)},
          {.tool = 2, .frame = 31, .use = Use::dropOnArrow, .arrow = 3, .readies = "dd1",
           .then = stepAfter(1000, step(&L::stepthree012))},
          {.tool = 3, .frame = 33, .use = Use::dropOnArrow, .arrow = 6, .dropped = step(&L::bucketOut),
           .then = stepAfter(1000, step(&L::stepthree07))},
          // The bucket's load has no button: the bucket hands it over (stepthree071).
          {.tool = 0, .frame = kLoad, .use = Use::dropOnArrow, .arrow = 8, .dropped = step(&L::sandIntoTheHole)},
          {.tool = 4, .frame = 35, .use = Use::scrub, .spots = {{"dut21"}, {"dut22"}}, .then = handOut(5, 5)},
          {.tool = 5, .frame = 36, .use = Use::treatment, .clips = {"sp3"}},
          {.tool = 6, .frame = 37, .use = Use::scrub, .spots = {{"dut3", false, {"sp3"}}},
           .then = praise(6, 7, step(&L::stepthree05))},
          {.tool = 7, .frame = 38, .use = Use::treatment, .clips = {"sp41", "sp42"}},
          {.tool = 8, .frame = 39, .use = Use::scrub, .spots = {{"dut4", false, {"sp41", "sp42"}}}, .then = handOut(7, 9)},
          {.tool = 9, .frame = 40, .use = Use::scrub, .spots = {{"dut71", true}}, .then = handOut(8, 10)},
          {.tool = 10, .frame = 41, .use = Use::scrub, .spots = {{"dut61", true}}, .then = handOut(9, 11)},
          {.tool = 11, .frame = 42, .use = Use::scrub, .spots = {{"dut51", true}}, .then = praise(step(&L::stepthree09))},
          {.tool = 16, .frame = 43, .use = Use::dropOnArrow, .arrow = 10, .dropped = &L::doorOiled, .then = handOut(0, 17)},
          {.tool = 17, .frame = 44, .use = Use::dropOnArrow, .arrow = 10, .dropped = &L::doorPainted},
          {.tool = 18, .frame = 45, .use = Use::dropOnArrow, .arrow = 12, .dropped = &L::basketFilled,
           .then = handOut(12, 19)},
          {.tool = 19, .frame = 46, .use = Use::shower, .arrow = 11, .then = stepAfter(1000, step(&L::stepthree091))},
      },
      .carries = {
          leaf("leaf1", 1), leaf("leaf2", 2), leaf("leaf3", 3), leaf("leaf4", 4), leaf("leaf5", 5),
          {.press = "dd1", .item = "dd1", .frame = 32, .carried = 4, .dropArrow = 2, .missArrow = 5, .missFrame = 3,
           .delivered = &L::intoTheBin},
      },
      .strokes = {{"dd1", "ddd"}},
      .clicks = {
          {"hit11", step(&L::bucketFilled), {}},
          {"hit12", &L::doorOpened, handOut(10, 16)},
      },
  };
  return def;
}

LeafSandLevel::LeafSandLevel(tmpl::GameRoot& root) : FarmLevel(root, definition()) {}

void LeafSandLevel::ownEntry() {
  clip("horsemc1").setX(kFoalOut);
  rt::Clip& bucket = clip("dustbin02");
  bucket.gotoAndStop(1);
  bucket.setVisible(false);
  farm().leafval = farm().leafval1 = 0;
  leavesDone_.reset();
  lastLeafCheckAt_ = 0;
}

// ---- steps ----

void LeafSandLevel::stepthree01() { introPanelIn(); }
void LeafSandLevel::stepthree02() { animalsOut(); }

void LeafSandLevel::stepthree06() {
  binIn();
  after(kStepMs, &L::stepthree061);
}

void LeafSandLevel::stepthree061() {
  for (int n = 1; n <= kLeaves; ++n) tmpl::offerControl(root(), dustmc().clip("leaf" + std::to_string(n)));
}

// The check of one leaf's drop. It goes on only once all five leaves are in, and only as the last
// drop's own check (an earlier drop's check, falling due while a later leaf still falls, leaves
// the task to it). It then waits for the bin to come back to rest, however slowly the bin plays,
// so the leaf task ends exactly once at any frame rate.
void LeafSandLevel::stepthree062() {
  if (farm().leafval1 != kLeaves || screen().now() < lastLeafCheckAt_) return;
  whenReady([this] { return dustbin01().currentFrame() == 1; }, kBinRestRetryMs, [this] { leavesBinned(); });
}

void LeafSandLevel::stepthree063() { pageHandOut(1, 1); }
void LeafSandLevel::stepthree04() { toolOffer(); }
void LeafSandLevel::stepthree05() { toolHandOut(); }
void LeafSandLevel::stepthree012() { strokeStep(4); }

void LeafSandLevel::stepthree013() {
  offerStrokeItem("dd1", 5);
  dustbin01().gotoAndStop(1);
  binIn();
}

void LeafSandLevel::stepthree016() { binOut(praise(3, 3, step(&L::stepthree05))); }
void LeafSandLevel::stepthree07() { offerClickSpot(7, "hit11"); }
void LeafSandLevel::stepthree071() { handOver(kLoad, 8); }

void LeafSandLevel::stepthree072() {
  root().panelsound();
  slideY(clip("dustbin02"), kBucketOut);
  after(kStepMs, &L::stepthree08);
}

void LeafSandLevel::stepthree08() { pageHandOut(4, 4); }
void LeafSandLevel::stepthree09() { offerClickSpot(9, "hit12"); }
void LeafSandLevel::stepthree091() { animalIn(); }
void LeafSandLevel::stepthree010() { wellDonePanel(); }

// ---- the level's own branches ----

// #1: a leaf has gone into the bin, which shows it falling in; its check follows 700 ms later.
void LeafSandLevel::leafIntoTheBin(const CarryItem& leaf) {
  HorseFarmRoot& f = farm();
  ++f.leafval1;
  f.leafval = leaf.frame - kFirstLeafFrame + 1;
  dustbin01().gotoAndPlay(21);
  lastLeafCheckAt_ = screen().now() + kLeafCheckMs;
  after(kLeafCheckMs, &L::stepthree062);
}

// #1: all five leaves are in and the bin is at rest: it stands aside, and tool 1 follows.
void LeafSandLevel::leavesBinned() {
  if (!leavesDone_.once()) return;
  farm().leafval1 = farm().leafval = 0;
  root().panelsound();
  slideY(dustbin01(), kBinAside);
  after(kStepMs, &L::stepthree063);
}

// #6: the shovel in the heap of sand: the bucket stands by it.
void LeafSandLevel::bucketOut() {
  rt::Clip& bucket = clip("dustbin02");
  bucket.gotoAndStop(1);
  bucket.setVisible(true);
  root().magicsound();
}

// #7: the bucket's click spot: the shovel fills it. It rests on 1, 17 or 34 between rounds, and
// each round's segment begins on the frame after.
void LeafSandLevel::bucketFilled() {
  rt::Clip& bucket = clip("dustbin02");
  bucket.gotoAndPlay(bucket.currentFrame() + 1);
  arrowMc().gotoAndStop(1);
}

// #7: the load goes into the hole, which fills a little more; its last frame of the round moves
// the bucket on and calls the next round (or the bucket's exit).
void LeafSandLevel::sandIntoTheHole() {
  root().magicsound();
  dustmc().clip("sandmc").play();
}

void LeafSandLevel::registerClasses(rt::ClassRegistry& classes) {
  classes.add("Group55copy5_154", strokeEffect(&L::stepthree013));
  classes.add("Layer22_150", doorClip(11, &L::stepthree05));
  classes.add("Symbol33copy_177", leafBin(&L::stepthree016));
  classes.add("Group1_180", bucketClip(&L::stepthree071));
  classes.add("Symbol1_151", sandPile(&L::stepthree07, &L::stepthree072));
  classes.add("Symbol19copy_174", treatmentClip(tmpl::Player::cut, 18, nextTool(6, &L::stepthree05)));
  classes.add("Symbol17copy3_175", treatmentClip(tmpl::Player::cut, 18, reArm<L>(38, "sp42")));
  classes.add("Symbol17copy4_176", treatmentClip(tmpl::Player::cut, 18, nextTool(8, &L::stepthree05)));
}

// Everything the engine and the level address on the yard's screen.
const tmpl::ArtContract& LeafSandLevel::artContract() {
  static const tmpl::ArtContract c = [] {
    tmpl::ArtContract yard = levelArtContract("leaf-and-sand", definition(), {
        // the tool panel's pages
        {.path = "toolset01", .frames = 12},
        {.path = "toolset01@1.tool1", .frames = 4},
        {.path = "toolset01@2.tool2", .frames = 4},
        {.path = "toolset01@3.tool3", .frames = 4},
        {.path = "toolset01@4.tool4", .frames = 4},
        {.path = "toolset01@5.tool{5..6}", .frames = 4},
        {.path = "toolset01@6.tool{7..8}", .frames = 4},
        {.path = "toolset01@7.tool9", .frames = 4},
        {.path = "toolset01@8.tool10", .frames = 4},
        {.path = "toolset01@9.tool11", .frames = 4},
        {.path = "toolset01@10.tool{16..17}", .frames = 4},
        {.path = "toolset01@11.tool18", .frames = 4},
        {.path = "toolset01@12.tool19", .frames = 4},
        // the target arrow's frames and zones
        {.path = "arrowMc", .frames = 12},
        {.path = "arrowMc@2,3,6,8,10,11,12.hit"},
        {.path = "arrowMc@4.hit{1..3}"},
        {.path = "arrowMc@7.hit11"},
        {.path = "arrowMc@9.hit12"},
        // the bin, the bucket and the yard
        {.path = "dustbin01", .frames = 35, .cls = "Symbol33copy_177"},
        {.path = "dustbin01@21..35.l1", .frames = 5},
        {.path = "dustbin02", .frames = 51, .cls = "Group1_180"},
        {.path = "bgmc11.dustmc.leaf{1..5}", .frames = 3},
        {.path = "bgmc11.dustmc.dd1", .frames = 4},
        {.path = "bgmc11.dustmc.dd1@2.ddd", .frames = 20, .cls = "Group55copy5_154"},
        {.path = "bgmc11.dustmc.dut1", .frames = 201},
        {.path = "bgmc11.dustmc.dut{21..22}", .frames = 201},
        {.path = "bgmc11.dustmc.dut{3..4}", .frames = 201},
        {.path = "bgmc11.dustmc.water01", .frames = 200},
        {.path = "bgmc11.dustmc.doormc1", .frames = 25, .cls = "Layer22_150"},
        {.path = "bgmc11.dustmc.basketmc1", .frames = 2},
        {.path = "bgmc11.dustmc.sandmc", .frames = 58, .cls = "Symbol1_151"},
        {.path = "bgmc11.sp3", .frames = 100, .cls = "Symbol19copy_174"},
        {.path = "bgmc11.sp41", .frames = 100, .cls = "Symbol17copy3_175"},
        {.path = "bgmc11.sp42", .frames = 100, .cls = "Symbol17copy4_176"},
    });
    // the spots hit-tested through their own zone
    for (const std::string spot : {"dut51", "dut61", "dut71"}) {
      yard.clips.push_back({.path = "bgmc11.dustmc." + spot, .frames = 201});
      yard.clips.push_back({.path = "bgmc11.dustmc." + spot + "@1..201.hitMc"});
    }
    return yard;
  }();
  return c;
}

}  // namespace horsefarm
