// Synthesis: lengths, pitches, levels, and loops that join themselves without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "tools/soundgen/soundgen.h"

namespace {

// Passed to every render below and used to turn sample counts into seconds, so half a second is
// 11025 samples.
constexpr int kRate = 22050;

// A recipe that does not parse marks the test as failed but does not stop it: the caller goes on
// with the sounds that were read, or with a default Sound when there are none. Only the first
// sound of the text is used.
soundgen::Sound soundOf(const std::string& text) {
  auto recipe = soundgen::parseRecipe(text, "test.sounds");
  EXPECT_TRUE(recipe.errors.empty()) << (recipe.errors.empty() ? "" : format(recipe.errors[0]));
  return recipe.sounds.empty() ? soundgen::Sound{} : recipe.sounds.front();
}

// Looks at both signs, since a wave may reach further down than up; an empty render gives 0.
double peakOf(const std::vector<float>& samples) {
  double peak = 0.0;
  for (float x : samples) peak = std::max(peak, double(std::abs(x)));
  return peak;
}

// The steepest move inside the samples, the yardstick the drone test holds seam() against.
double largestStep(const std::vector<float>& samples) {
  double step = 0.0;
  for (size_t i = 1; i < samples.size(); ++i)
    step = std::max(step, double(std::abs(samples[i] - samples[i - 1])));
  return step;
}

// The jump from the last sample back to the first, as a loop plays it.
double seam(const std::vector<float>& samples) {
  return std::abs(samples.front() - samples.back());
}

// Counts the rises through zero, one for each cycle of the plain waves tested here, and divides by
// the length in seconds: 440 rises in 22050 samples give 440 Hz. A cycle cut off at an end costs
// about one count, so one second of sound keeps the error near 1 Hz.
double frequencyOf(const std::vector<float>& samples) {
  int rises = 0;
  // Strictly below on one side and at or above on the other, so a sample of exactly 0 is not
  // counted twice.
  for (size_t i = 1; i < samples.size(); ++i) rises += samples[i - 1] < 0.0f && samples[i] >= 0.0f;
  return rises * double(kRate) / samples.size();
}

struct LengthCase {
  const char* recipe;
  double seconds;
};

// GoogleTest finds this by the argument's type and names a case by its seconds instead of dumping
// its bytes.
void PrintTo(const LengthCase& c, std::ostream* out) { *out << c.seconds << " s"; }

class SoundLength : public testing::TestWithParam<LengthCase> {};

TEST_P(SoundLength, MatchesTheRecipe) {
  soundgen::Sound sound = soundOf(GetParam().recipe);
  EXPECT_NEAR(soundgen::duration(sound), GetParam().seconds, 1e-9);
  // Samples are whole, so a length that falls between two of them may be off by one.
  EXPECT_NEAR(soundgen::render(sound, kRate).size(), GetParam().seconds * kRate, 1.0);
}

// The second case starts its last strike at 3 x 0.1 and ends 0.05 later, at 0.35. In the third a
// beat lasts 0.5 s, and 1 + 1/2 + 5/2 beats make 2 s. The echo case adds 7 x 0.1 to a tone of 0.2.
INSTANTIATE_TEST_SUITE_P(
    Recipes, SoundLength,
    testing::Values(
        LengthCase{"sound a\n  tone sine 440 at 0.3 for 0.2\n", 0.5},
        LengthCase{"sound a\n  tone sine 440 for 0.05 repeat 4 0.1\n", 0.35},
        LengthCase{"sound a\n  tempo 120\n  part p sine\n  notes p C4 D4:1/2 -:5/2\n", 2.0},
        // each echo repeat is half the one before: 7 repeats fall under 1%
        LengthCase{"sound a\n  tone sine 440 for 0.2\n  echo 0.1 0.5\n", 0.9},
        LengthCase{"sound a\n  tone sine 440 for 2\n  length 0.5\n", 0.5},
        LengthCase{"sound a loop\n  tempo 60\n  part p sine\n  notes p C4 -:3\n", 4.0}));

struct PitchCase {
  const char* tone;
  double hertz;
};

void PrintTo(const PitchCase& c, std::ostream* out) { *out << c.hertz << " Hz"; }

class SoundPitch : public testing::TestWithParam<PitchCase> {};

TEST_P(SoundPitch, IsTheNoteAsked) {
  auto samples = soundgen::render(soundOf(GetParam().tone), kRate);
  // One percent is far less than the 6% between neighbouring semitones, so a note wrong by one
  // step fails.
  EXPECT_NEAR(frequencyOf(samples), GetParam().hertz, GetParam().hertz * 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Notes, SoundPitch,
    testing::Values(PitchCase{"sound a\n  tone sine A4 for 1\n", 440.0},
                    PitchCase{"sound a\n  tone sine C4 for 1\n", 261.63},
                    PitchCase{"sound a\n  tone sine Bb3 for 1\n", 233.08},
                    PitchCase{"sound a\n  tone sine 1000 for 1\n", 1000.0},
                    PitchCase{"sound a\n  tone sine A4 for 1\n  pitch 0.5\n", 220.0},
                    PitchCase{"sound a\n  tone square A5 for 1\n", 880.0},
                    PitchCase{"sound a\n  tempo 60\n  part p triangle\n  notes p E5\n", 659.26}));

TEST(SoundRender, PeaksAtItsLevelAndNeverClips) {
  for (const char* text : {"sound a\n  tone saw 110+165+220 for 0.5 gain 9\n  level 0.8\n",
                           "sound a\n  noise for 0.5 gain 10\n  drive 6\n  level 0.98\n",
                           "sound a\n  tone square 300 for 0.3\n  echo 0.05 0.9\n  level 0.6\n"}) {
    soundgen::Sound sound = soundOf(text);
    // The gains, drive and echo of these recipes push the mix far from its level; the peak must
    // still land on it, neither above nor below.
    EXPECT_NEAR(peakOf(soundgen::render(sound, kRate)), sound.level, 1e-4) << text;
  }
}

TEST(SoundRender, DriveMakesANoiseLouderAtTheSamePeak) {
  // The peaks are equal by design, so loudness has to be measured as the root of the mean square.
  auto rms = [](const std::vector<float>& samples) {
    double sum = 0.0;
    for (float x : samples) sum += double(x) * x;
    return std::sqrt(sum / samples.size());
  };
  auto plain = soundgen::render(soundOf("sound a\n  noise for 0.5\n"), kRate);
  auto driven = soundgen::render(soundOf("sound a\n  noise for 0.5\n  drive 3\n"), kRate);
  EXPECT_NEAR(peakOf(plain), peakOf(driven), 1e-4);
  EXPECT_GT(rms(driven), rms(plain) * 1.3);
}

TEST(SoundRender, OneShotsStartAndEndSilent) {
  // An envelope of 0 0 1 0 has no fade of its own, and the last recipe cuts a 2 s tone at 0.3 s,
  // so the silence at both ends has to come from the renderer.
  for (const char* text : {"sound a\n  tone square 300 for 0.2 adsr 0 0 1 0\n",
                           "sound a\n  noise for 0.2 adsr 0 0 1 0\n",
                           "sound a\n  tone saw 300 for 2\n  length 0.3\n"}) {
    auto samples = soundgen::render(soundOf(text), kRate);
    EXPECT_LT(std::abs(samples.front()), 0.01) << text;
    EXPECT_LT(std::abs(samples.back()), 0.01) << text;
  }
}

TEST(SoundRender, TunesLoopFromSilenceToSilence) {
  // Both parts last 4 beats (1 + 1 + 2 and 4), as the reader demands of parts in one sound.
  auto samples = soundgen::render(soundOf(R"(sound tune loop
  tempo 150
  part lead square
  part bass triangle
  notes lead C5 E5 G5:2
  notes bass C3:4
)"),
                                  kRate);
  EXPECT_LT(std::abs(samples.front()), 0.01);
  EXPECT_LT(std::abs(samples.back()), 0.01);
}

// Drones fill a loop whose length holds no whole number of their cycles; they must be fitted to it.
TEST(SoundRender, DronesJoinThemselvesAtTheLoopPoint) {
  // 113 Hz makes 41.81 cycles in 0.37 s and 97 Hz makes 39.77 in 0.41 s, so unfitted waves would
  // jump at the join.
  for (const char* text : {"sound a loop\n  length 0.37\n  tone sine 113 vib 3.3 0.5 trem 2.7 0.4\n",
                           "sound a loop\n  length 0.41\n  tone saw 97 lowpass 300\n",
                           "sound a loop\n  length 0.29\n  noise lowpass 200 reso 2\n"}) {
    auto samples = soundgen::render(soundOf(text), kRate);
    // Measured against the sound's own steepest step, because a saw or a noise jumps far more
    // between samples than a sine does.
    EXPECT_LE(seam(samples), largestStep(samples) * 1.05) << text;
  }
}

// A strike that starts near the end of a loop carries on at its start.
TEST(SoundRender, LoopsWrapTheirTailsToTheStart) {
  // The strike runs from 0.9 s to 1.2 s in a loop of 1 s, so its last 0.2 s belong at the start.
  // The first tenth of a second must be loud and the stretch from 0.5 s to 0.6 s untouched.
  auto samples = soundgen::render(
      soundOf("sound a loop\n  length 1\n  tone sine 440 at 0.9 for 0.3 adsr 0 0 1 0\n"), kRate);
  double head = peakOf({samples.begin(), samples.begin() + kRate / 10});
  double middle = peakOf({samples.begin() + kRate / 2, samples.begin() + kRate * 6 / 10});
  EXPECT_GT(head, 0.5);
  EXPECT_EQ(middle, 0.0);
}

// Noise and jitter must come out alike on each render, so the vectors are compared exactly,
// without a tolerance.
TEST(SoundRender, TheSameRecipeMakesTheSameSamples) {
  const char* text = "sound a\n  noise for 0.3\n  tone sine 900 for 0.05 repeat 5 0.05 jitter 0.03\n";
  EXPECT_EQ(soundgen::render(soundOf(text), kRate), soundgen::render(soundOf(text), kRate));
}

TEST(SoundWav, HeaderDescribesSixteenBitMonoPcm) {
  auto wav = soundgen::encodeWav({0.0f, 1.0f, -1.0f, 0.5f}, 44100);
  // A header of 44 bytes and four samples of two bytes; the ASSERT stops here if the size is
  // wrong, before the reads below run past the end.
  ASSERT_EQ(wav.size(), 44u + 8u);
  auto word = [&](size_t at) { return wav[at] | wav[at + 1] << 8; };
  auto dword = [&](size_t at) { return word(at) | word(at + 2) << 16; };
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  // The RIFF size leaves out the first 8 bytes, the tag and the size field itself.
  EXPECT_EQ(dword(4), 44 + 8 - 8);
  EXPECT_EQ(word(20), 1);      // PCM
  EXPECT_EQ(word(22), 1);      // mono
  EXPECT_EQ(dword(24), 44100);
  EXPECT_EQ(dword(28), 88200);  // bytes a second
  EXPECT_EQ(word(34), 16);
  EXPECT_EQ(dword(40), 8);
  // Samples start at byte 44, so 46 holds the second (1.0) and 48 the third (-1.0). word() yields
  // 0 to 65535, and the cast brings back the sign: 32769 becomes -32767.
  EXPECT_EQ(static_cast<int16_t>(word(46)), 32767);
  EXPECT_EQ(static_cast<int16_t>(word(48)), -32767);
}

}  // namespace
