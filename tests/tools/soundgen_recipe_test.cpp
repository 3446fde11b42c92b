// Reading recipes: what a good recipe means, and how each kind of mistake is reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "tests/tools/support.h"
#include "tools/soundgen/soundgen.h"

namespace {

using soundgen::parseRecipe;

std::vector<std::string> names(const soundgen::Recipe& recipe) {
  std::vector<std::string> out;
  for (const auto& sound : recipe.sounds) out.push_back(sound.name);
  return out;
}

std::string errorsOf(const soundgen::Recipe& recipe) {
  std::string out;
  for (const auto& error : recipe.errors) out += format(error) + "\n";
  return out;
}

TEST(SoundRecipe, ReadsTonesPartsAndSoundSettings) {
  auto recipe = parseRecipe(R"(rate 44100
# a comment line
sound chime   # a comment after a header
  tone sine C5+E5+G5>C6 at 0.1 for 0.3 gain 0.5 adsr 0.01 0.1 0.5 0.1 repeat 2 0.2
  noise for 0.2 bandpass 300>3000 reso 2
  level 0.7
  echo 0.1 0.3
sound tune loop
  tempo 90
  meter 3
  part lead triangle gate 0.8 vib 5 0.2
  notes lead | F#4 Bb4:2 | -:1/2 C5:5/2 |
)",
                            "inline.sounds");
  ASSERT_TRUE(recipe.errors.empty()) << errorsOf(recipe);
  EXPECT_EQ(recipe.sampleRate, 44100);
  ASSERT_EQ(names(recipe), (std::vector<std::string>{"chime", "tune"}));

  const soundgen::Sound& chime = recipe.sounds[0];
  ASSERT_EQ(chime.tones.size(), 2u);
  const soundgen::Tone& tone = chime.tones[0];
  ASSERT_EQ(tone.pitches.size(), 3u);
  EXPECT_NEAR(tone.pitches[0], 523.25, 0.01);
  EXPECT_NEAR(tone.pitches[2], 783.99, 0.01);
  EXPECT_NEAR(tone.voice.glide, 2.0, 1e-9);  // C5 to C6 is an octave
  EXPECT_EQ(tone.repeat, 2);
  EXPECT_DOUBLE_EQ(tone.every, 0.2);
  EXPECT_DOUBLE_EQ(tone.voice.envelope.sustain, 0.5);
  const soundgen::Filter& filter = chime.tones[1].voice.filters.at(0);
  EXPECT_EQ(filter.kind, soundgen::FilterKind::Bandpass);
  EXPECT_DOUBLE_EQ(filter.from, 300.0);
  EXPECT_DOUBLE_EQ(filter.to, 3000.0);
  EXPECT_DOUBLE_EQ(chime.level, 0.7);
  EXPECT_DOUBLE_EQ(chime.echo.feedback, 0.3);

  const soundgen::Sound& tune = recipe.sounds[1];
  EXPECT_TRUE(tune.loop);
  ASSERT_EQ(tune.parts.size(), 1u);
  const auto& notes = tune.parts[0].notes;
  ASSERT_EQ(notes.size(), 4u);
  EXPECT_NEAR(notes[0].pitches.at(0), 369.99, 0.01);  // the sharp is not a comment
  EXPECT_NEAR(notes[1].pitches.at(0), 466.16, 0.01);
  EXPECT_TRUE(notes[2].pitches.empty());
  EXPECT_DOUBLE_EQ(notes[3].beats, 2.5);
  EXPECT_DOUBLE_EQ(soundgen::lengthInBeats(tune.parts[0]), 6.0);
}

TEST(SoundRecipe, RepeatedNotesLinesAppendToTheirPart) {
  auto recipe = parseRecipe(R"(sound beat loop
  part hat noise
  notes hat *3 x -:0.5
  notes hat x:2
)",
                            "inline.sounds");
  ASSERT_TRUE(recipe.errors.empty()) << errorsOf(recipe);
  EXPECT_EQ(recipe.sounds[0].parts[0].notes.size(), 7u);
  EXPECT_DOUBLE_EQ(soundgen::lengthInBeats(recipe.sounds[0].parts[0]), 6.5);
}

struct BadLine {
  const char* text;
  int line;
  const char* message;
};

void PrintTo(const BadLine& bad, std::ostream* out) { *out << bad.message; }

class SoundRecipeMistake : public testing::TestWithParam<BadLine> {};

TEST_P(SoundRecipeMistake, IsReportedAtItsLine) {
  auto recipe = parseRecipe(GetParam().text, "bad.sounds");
  ASSERT_EQ(recipe.errors.size(), 1u) << errorsOf(recipe);
  EXPECT_EQ(recipe.errors[0].line, GetParam().line) << errorsOf(recipe);
  EXPECT_NE(recipe.errors[0].message.find(GetParam().message), std::string::npos)
      << errorsOf(recipe);
  EXPECT_EQ(format(recipe.errors[0]).rfind("bad.sounds:" + std::to_string(GetParam().line) +
                                               ": error: ",
                                           0),
            0u);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SoundRecipeMistake,
    testing::Values(
        BadLine{"sound a\n  tone sine 440 for 0.1 gian 2\n", 2, "unknown option 'gian'"},
        BadLine{"sound a\n  tone sine H4 for 0.1\n", 2, "neither a note"},
        BadLine{"sound a\n  tone wobble 440 for 0.1\n", 2, "unknown wave 'wobble'"},
        BadLine{"sound a\n  tone sine 440\n", 2, "needs 'for SECONDS'"},
        BadLine{"sound a\n  tone sine 440 for 0.1 adsr 0.1 0.1\n", 2, "needs 4 value"},
        BadLine{"sound a\n  tone sine 440 for 0.1 gate 0.5\n", 2, "'gate' is an option of parts"},
        BadLine{"sound a\n  tone sine 1 for 1\n  part p sine at 1\n", 3, "'at' is an option of tone"},
        BadLine{"sound a\n  tone sine 440 for 0.1\n  level loud\n", 3, "must be a number"},
        BadLine{"sound a\n  tone sine 440 for 0.1\n  level 2\n", 3, "level must be from"},
        BadLine{"sound a\n  tone sine 440 for 0.1\n  wobble 2\n", 3, "unknown line 'wobble'"},
        BadLine{"  tone sine 440 for 0.1\n", 1, "outside a sound"},
        BadLine{"sound a\n  notes p C4\n  tone sine 1 for 1\n", 2, "no part 'p'"},
        BadLine{"sound a\n  part p square\n  notes p x\n", 3, "'x' (a hit) belongs to noise"},
        BadLine{"sound a\n  meter 4\n  part p sine\n  notes p C4 C4 C4 | C4\n", 4,
                "does not end a bar of 4"},
        BadLine{"sound a\n  part p sine\n  part q sine\n  notes p C4 C4\n  notes q C4\n", 1,
                "must be equally long"},
        BadLine{"sound a\n  part p sine\n", 1, "part 'p' has no notes"},
        BadLine{"sound a\n", 1, "makes no sound"},
        BadLine{"sound a loop\n  tone sine 440\n", 1, "a loop needs a 'length' line"},
        BadLine{"sound ../a\n  tone sine 1 for 1\n", 1, "may hold only letters"},
        BadLine{"sound a\n  tone sine 1 for 1\nsound a\n  tone sine 1 for 1\n", 3,
                "already defined at bad.sounds:1"},
        BadLine{"sound b from a\n  tone sine 1 for 1\n", 1, "no such sound"},
        BadLine{"use nothing\n", 1, "no such sound"},
        BadLine{"rate 48000\n", 1, "22050 or 44100"}));

TEST(SoundRecipe, EveryBadLineOfAFileIsReported) {
  auto recipe = parseRecipe("sound a\n  tone sine 440 for 0.1 gian 2\n  tone sine 440 for 0.1\n"
                            "  level 9\n",
                            "bad.sounds");
  ASSERT_EQ(recipe.errors.size(), 2u) << errorsOf(recipe);
  EXPECT_EQ(recipe.errors[0].line, 2);
  EXPECT_EQ(recipe.errors[1].line, 4);
}

// A game's recipe draws on a shared one: only what it uses or defines is written.
class SoundRecipeInclude : public testing::Test {
 protected:
  tooltest::TempFolder folder;
  void SetUp() override {
    folder.write("common/shared.sounds",
                 "sound blip\n  tone sine 880 for 0.1\nsound boop\n  tone sine 220 for 0.2\n");
  }
};

TEST_F(SoundRecipeInclude, WritesUsedAndOwnSoundsAndCopiesWithFrom) {
  auto game = folder.write("game/game.sounds", R"(include ../common/shared.sounds
use blip
sound low from boop
  pitch 0.5
sound boop   # the game's own boop replaces the shared one
  tone sine 330 for 0.1
)");
  auto recipe = soundgen::loadRecipes({game});
  ASSERT_TRUE(recipe.errors.empty()) << errorsOf(recipe);
  ASSERT_EQ(names(recipe), (std::vector<std::string>{"blip", "low", "boop"}));
  EXPECT_DOUBLE_EQ(recipe.sounds[1].pitch, 0.5);
  EXPECT_DOUBLE_EQ(recipe.sounds[1].tones.at(0).pitches.at(0), 220.0);
  EXPECT_DOUBLE_EQ(recipe.sounds[2].tones.at(0).pitches.at(0), 330.0);
  EXPECT_EQ(recipe.files.size(), 2u);  // both files, for the build's dependencies
}

TEST_F(SoundRecipeInclude, FilesThatIncludeEachOtherAreReadOnce) {
  folder.write("a.sounds", "include b.sounds\nsound a\n  tone sine 1 for 1\n");
  folder.write("b.sounds", "include a.sounds\nsound b\n  tone sine 1 for 1\n");
  auto recipe = soundgen::loadRecipes({folder.path() / "a.sounds"});
  EXPECT_TRUE(recipe.errors.empty()) << errorsOf(recipe);
  EXPECT_EQ(recipe.files.size(), 2u);
}

TEST_F(SoundRecipeInclude, MistakesAreReportedWhereTheyAre) {
  folder.write("common/broken.sounds", "sound x\n  tone sine 1 for 1\n  bogus\n");
  auto game = folder.write("game.sounds",
                           "include common/missing.sounds\ninclude common/broken.sounds\n"
                           "include common/shared.sounds\nsound blip\n  tone sine 1 for 1\n");
  auto recipe = soundgen::loadRecipes({game});
  ASSERT_EQ(recipe.errors.size(), 2u) << errorsOf(recipe);
  EXPECT_EQ(recipe.errors[0].file, game);
  EXPECT_EQ(recipe.errors[0].line, 1);
  EXPECT_NE(recipe.errors[0].message.find("cannot read"), std::string::npos);
  EXPECT_EQ(recipe.errors[1].file.filename(), "broken.sounds");
  EXPECT_EQ(recipe.errors[1].line, 3);
}

TEST_F(SoundRecipeInclude, IncludedFilesNeitherWriteNorRedefine) {
  folder.write("common/other.sounds", "use blip\nsound boop\n  tone sine 1 for 1\n");
  auto game = folder.write("game.sounds",
                           "include common/shared.sounds\ninclude common/other.sounds\n");
  auto recipe = soundgen::loadRecipes({game});
  ASSERT_EQ(recipe.errors.size(), 2u) << errorsOf(recipe);
  EXPECT_NE(recipe.errors[0].message.find("'use' belongs"), std::string::npos);
  EXPECT_NE(recipe.errors[1].message.find("already defined"), std::string::npos);
}

}  // namespace
