// The three games' recipes: every library sound each game plays, of the kind its role needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <set>

#include "tests/tools/support.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSoundgen = PN_SOUNDGEN_PATH;
const fs::path kGames = fs::path(PN_SOURCE_DIR) / "games";

const std::set<std::string> kTunes = {"bg1", "bg2"};
const std::set<std::string> kLoopUnits = {"timer1", "dryer", "shower", "shower1"};

struct Game {
  const char* folder;
  std::set<std::string> sounds;
};

const Game kGameSounds[] = {
    {"cathouse",
     {"btn", "btns", "magicsud", "iconsud1", "panel", "panel2", "bubble", "dreeupsud1", "spray1",
      "correct", "wrong", "door", "levelup", "mix", "cut", "gift", "timer1", "dryer", "shower",
      "bg1", "bg2"}},
    {"doghouse",
     {"btn", "btns", "magicsud", "iconsud1", "panel", "panel2", "bubble", "spray1", "correct",
      "gift", "timer1", "dryer", "bg1", "bg2"}},
    {"horsefarm",
     {"btn", "btns", "magicsud", "iconsud1", "panel", "dsound", "spray1", "cut", "mixer",
      "effect2", "gift", "shower1", "bg1", "bg2"}},
};

fs::path recipeOf(const Game& game) {
  return kGames / game.folder / "sounds" / (std::string(game.folder) + ".sounds");
}

void PrintTo(const Game& game, std::ostream* out) { *out << game.folder; }

// A game's sounds, generated once for all the tests of this file, and the generator's complaints.
struct Generated {
  tooltest::TempFolder folder;
  std::string complaints;
};

const Generated& generated(const Game& game) {
  static std::map<std::string, Generated> games;
  auto [entry, added] = games.try_emplace(game.folder);
  if (added) {
    auto result = tooltest::run(kSoundgen, {"--out", entry->second.folder.path().string(),
                                            recipeOf(game).string()});
    if (result.exitCode != 0) entry->second.complaints = result.output;
  }
  return entry->second;
}

fs::path out(const Game& game) { return generated(game).folder.path(); }

std::set<std::string> written(const Game& game) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(out(game))) names.insert(entry.path().stem());
  return names;
}

class GameSounds : public testing::TestWithParam<Game> {
 protected:
  void SetUp() override { ASSERT_EQ(generated(GetParam()).complaints, ""); }
};

TEST_P(GameSounds, AreExactlyTheLibrarySoundsOfTheGame) {
  EXPECT_EQ(written(GetParam()), GetParam().sounds);
}

TEST_P(GameSounds, AreLoudWithoutClippingAndLastAsTheirRoleNeeds) {
  for (const std::string& name : written(GetParam())) {
    tooltest::Wav wav = tooltest::readWav(out(GetParam()) / (name + ".wav"));
    ASSERT_TRUE(wav.valid) << name;
    EXPECT_EQ(wav.channels, 1) << name;
    EXPECT_EQ(wav.bitsPerSample, 16) << name;
    EXPECT_TRUE(wav.sampleRate == 22050 || wav.sampleRate == 44100) << name;
    EXPECT_GE(wav.peak(), 0.45 * 32767) << name;
    EXPECT_LE(wav.peak(), 0.98 * 32767) << name;
    if (kTunes.count(name)) {
      EXPECT_GE(wav.seconds(), 8.0) << name;
      EXPECT_LE(wav.seconds(), 20.0) << name;
    } else {
      EXPECT_GE(wav.seconds(), 0.05) << name;
      EXPECT_LE(wav.seconds(), 1.5) << name;
    }
  }
}

TEST_P(GameSounds, TunesStartAndEndAtSilenceSoTheyLoopWithoutAClick) {
  for (const std::string& name : kTunes) {
    tooltest::Wav wav = tooltest::readWav(out(GetParam()) / (name + ".wav"));
    ASSERT_TRUE(wav.valid) << name;
    EXPECT_LE(std::abs(wav.samples.front()), 100) << name;
    EXPECT_LE(std::abs(wav.samples.back()), 100) << name;
  }
}

TEST_P(GameSounds, LoopUnitsJoinThemselvesSmoothly) {
  for (const std::string& name : written(GetParam())) {
    if (!kLoopUnits.count(name)) continue;
    tooltest::Wav wav = tooltest::readWav(out(GetParam()) / (name + ".wav"));
    ASSERT_TRUE(wav.valid) << name;
    int largestStep = 0;
    for (size_t i = 1; i < wav.samples.size(); ++i)
      largestStep = std::max(largestStep, std::abs(wav.samples[i] - wav.samples[i - 1]));
    EXPECT_LE(std::abs(wav.samples.front() - wav.samples.back()), largestStep / 4) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Games, GameSounds, testing::ValuesIn(kGameSounds),
                         [](const auto& info) { return std::string(info.param.folder); });

TEST(GameTunes, EachGameHasItsOwn) {
  std::set<std::string> tunes;
  for (const Game& game : kGameSounds) {
    ASSERT_EQ(generated(game).complaints, "");
    for (const std::string& name : kTunes) {
      std::ifstream in(out(game) / (name + ".wav"), std::ios::binary);
      tunes.insert(std::string(std::istreambuf_iterator<char>(in), {}));
    }
  }
  EXPECT_EQ(tunes.size(), 6u);
}

}  // namespace
