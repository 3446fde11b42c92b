// A level's declaration of what its code addresses, checked against the fixture game's art: the
// same check that the build runs on every game's module.
#include <algorithm>

#include "tests/template/kit_fixture.h"

namespace tmpl::testing {
namespace {

// Runs declarations against the kit fixture's library, where each expected frame, label and class
// can be read off the JSON.
class ArtContractTest : public KitTest {
 protected:
  // Wraps the clips in a declaration for the game "fixture", the name that each problem starts
  // with, and checks it from the root symbol "main".
  std::vector<std::string> check(std::vector<ArtClip> clips, std::string screen = "level1") {
    return checkArtContract(*loaded.library, "main", {"fixture", std::move(screen), std::move(clips)});
  }
  // Matches a part of a message, so a test can leave out the leading game name.
  static bool says(const std::vector<std::string>& problems, const std::string& part) {
    return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(part) != std::string::npos; });
  }
  static std::string all(const std::vector<std::string>& problems) {
    std::string out;
    for (const std::string& p : problems) out += p + "\n";
    return out;
  }
};

TEST_F(ArtContractTest, ArtThatKeepsEveryNameFrameCountLabelAndClassPasses) {
  // Braces expand names, so spot{1..3} means three clips, and @ picks frames as a range or a list.
  // hitMc is asked for from frame 2 because frame 1 lacks it. With *, one matching child is
  // enough: foam has the 125 frames, while the spots have 150.
  const auto problems = check({
      {.path = "dragMc", .frames = 20},
      {.path = "dragMc@2..20.hitMc", .frames = 1},
      {.path = "room.spot{1..3}", .frames = 150, .labels = {{"end", 150}}, .cls = "KitSpot"},
      {.path = "room.stain{1..2}@2,4.hit"},
      {.path = "room.stain1@4.aa", .minFrames = 100, .cls = "KitSpot"},
      {.path = "arrow@2.zone"},
      {.path = "arrow@3.push"},
      {.path = "panel@1.tool{1..2}", .frames = 4},
      {.path = "room@1.*", .frames = 125},
      {.path = "bubble", .labels = {{"end", 7}}},
  });
  EXPECT_TRUE(problems.empty()) << all(problems);
}

TEST_F(ArtContractTest, EachShortfallIsNamedWithItsPath) {
  // Each entry breaks one thing, except spot1, whose missing "start" and misplaced "end" are two
  // problems.
  const auto problems = check({
      {.path = "dragMc", .frames = 46},
      {.path = "dragMc@1..2.hitMc"},
      {.path = "room.spot{1..4}", .labels = {{"end", 150}}},
      {.path = "room.stain1@3.hit"},
      {.path = "room.spot1", .labels = {{"start", 1}, {"end", 149}}},
      {.path = "room.spot2", .cls = "Spot"},
      {.path = "meter", .minFrames = 450},
      {.path = "room@1.*", .cls = "KitMeter"},
      {.path = "dragMc@99.hitMc"},
  });
  EXPECT_TRUE(says(problems, "fixture: dragMc: has 20 frames, the code needs 46 frames")) << all(problems);
  EXPECT_TRUE(says(problems, "dragMc@1..2.hitMc: no \"hitMc\" on dragMc frame 1")) << all(problems);
  // A range is checked frame by frame: hitMc begins on frame 2, so 1..2 must complain about frame
  // 1 alone.
  EXPECT_FALSE(says(problems, "on dragMc frame 2")) << "frame 2 has it";
  EXPECT_TRUE(says(problems, "room.spot4: no \"spot4\" on room frame 1")) << all(problems);
  EXPECT_TRUE(says(problems, "room.stain1@3.hit: no \"hit\" on room.stain1 frame 3")) << all(problems);
  EXPECT_TRUE(says(problems, "room.spot1: label \"start\" is missing")) << all(problems);
  EXPECT_TRUE(says(problems, "room.spot1: label \"end\" is on frame 150, the code needs it on frame 149")) << all(problems);
  EXPECT_TRUE(says(problems, "room.spot2: is of class \"KitSpot\", the code needs \"Spot\"")) << all(problems);
  EXPECT_TRUE(says(problems, "meter: has 300 frames, the code needs at least 450 frames")) << all(problems);
  EXPECT_TRUE(says(problems, "room@1.*: no child on room frame 1 is of class \"KitMeter\"")) << all(problems);
  EXPECT_TRUE(says(problems, "dragMc frame 99 is outside its 20 frames")) << all(problems);
  // Nine entries give ten problems, spot1 counting twice. The exact count also shows that spot1 to
  // spot3 pass in the spot{1..4} entry.
  EXPECT_EQ(problems.size(), 10u) << all(problems);
}

// "level9" is no label of the root at all. "selectPage" is one, on frame 4, but the room is placed
// only on frame 5, so there the name is what fails.
TEST_F(ArtContractTest, AScreenTheRootDoesNotHaveAndNamesOffItsFrameAreProblems) {
  EXPECT_TRUE(says(check({{.path = "room"}}, "level9"), "the root timeline has no screen \"level9\""));
  EXPECT_TRUE(says(check({{.path = "room"}}, "selectPage"), "room: no \"room\" on the screen"));
}

// The reverse check: a class registered in code that no symbol names would never be used, which is
// how a misspelling shows.
TEST_F(ArtContractTest, EveryClassOfTheCodeMustBeNamedByTheArt) {
  EXPECT_TRUE(unusedClasses(*loaded.library, kitClasses()).empty());
  // A copy, so the extra class does not reach the registry that the other tests share.
  rt::ClassRegistry misspelt = kitClasses();
  misspelt.add<rt::Clip>("KitSpott");
  EXPECT_EQ(unusedClasses(*loaded.library, misspelt), (std::vector<std::string>{"KitSpott"}));
}

}  // namespace
}  // namespace tmpl::testing
