// pn_soundgen as the build runs it: the files it writes, and how it fails.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/tools/support.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSoundgen = PN_SOUNDGEN_PATH;

std::string readText(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class SoundgenTool : public testing::Test {
 protected:
  tooltest::TempFolder folder;
  fs::path out() const { return folder.path() / "out"; }
  tooltest::RunResult generate(const fs::path& recipe) {
    return tooltest::run(kSoundgen, {"--out", out().string(), recipe.string()});
  }
};

class SoundgenRate : public SoundgenTool, public testing::WithParamInterface<int> {};

TEST_P(SoundgenRate, WritesOneMonoSixteenBitWavPerSound) {
  auto recipe = folder.write("game.sounds", "rate " + std::to_string(GetParam()) +
                                                "\nsound blip\n  tone sine 880 for 0.25\n"
                                                "sound hum loop\n  length 1.5\n  tone saw 110\n");
  auto result = generate(recipe);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  for (auto [name, seconds] : {std::pair{"blip", 0.25}, std::pair{"hum", 1.5}}) {
    tooltest::Wav wav = tooltest::readWav(out() / (std::string(name) + ".wav"));
    ASSERT_TRUE(wav.valid) << name;
    EXPECT_EQ(wav.format, 1);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.bitsPerSample, 16);
    EXPECT_EQ(wav.sampleRate, GetParam());
    EXPECT_NEAR(wav.seconds(), seconds, 1.0 / GetParam());
    EXPECT_NEAR(wav.peak(), 0.89 * 32767, 40);
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, SoundgenRate, testing::Values(22050, 44100));

TEST_F(SoundgenTool, ReportsABadLineWithItsNumberAndWritesNothing) {
  auto recipe = folder.write("game.sounds",
                             "sound a\n  tone sine 440 for 0.1\n  tone sine 440 fr 0.1\n");
  auto result = generate(recipe);
  EXPECT_NE(result.exitCode, 0);
  EXPECT_NE(result.output.find(recipe.string() + ":3: error: unknown option 'fr'"),
            std::string::npos)
      << result.output;
  EXPECT_FALSE(fs::exists(out() / "a.wav"));
}

TEST_F(SoundgenTool, RemovesWavsNoLongerInTheRecipeAndKeepsOtherFiles) {
  folder.write("out/dropped.wav", "old");
  folder.write("out/notes.txt", "keep");
  auto result = generate(folder.write("game.sounds", "sound kept\n  tone sine 440 for 0.1\n"));
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_TRUE(fs::exists(out() / "kept.wav"));
  EXPECT_FALSE(fs::exists(out() / "dropped.wav"));
  EXPECT_TRUE(fs::exists(out() / "notes.txt"));
}

TEST_F(SoundgenTool, DepfileNamesEveryRecipeReadForTheStamp) {
  folder.write("shared dir/shared.sounds", "sound s\n  tone sine 440 for 0.1\n");
  auto recipe = folder.write("game.sounds", "include \"shared dir/shared.sounds\"\nuse s\n");
  fs::path depfile = folder.path() / "sounds.d", stamp = folder.path() / "sounds.stamp";
  auto result = tooltest::run(kSoundgen, {"--out", out().string(), "--depfile", depfile.string(),
                                          "--stamp", stamp.string(), recipe.string()});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_TRUE(fs::exists(stamp));
  std::string rule = readText(depfile);
  EXPECT_EQ(rule.rfind(stamp.string() + ":", 0), 0u) << rule;
  EXPECT_NE(rule.find(recipe.string()), std::string::npos) << rule;
  EXPECT_NE(rule.find("shared\\ dir/shared.sounds"), std::string::npos) << rule;
}

TEST_F(SoundgenTool, RefusesIncompleteArguments) {
  auto recipe = folder.write("game.sounds", "sound a\n  tone sine 440 for 0.1\n");
  EXPECT_EQ(tooltest::run(kSoundgen, {recipe.string()}).exitCode, 2);
  EXPECT_EQ(tooltest::run(kSoundgen, {"--out", out().string()}).exitCode, 2);
  EXPECT_EQ(tooltest::run(kSoundgen, {"--out", out().string(), "--depfile", "x.d", recipe.string()})
                .exitCode,
            2);
}

}  // namespace
