// Channel fields, colour adjustment and the random source.
#include <gtest/gtest.h>

#include "runtime/random.h"
#include "tests/runtime/fixture.h"

namespace rt::testing {
namespace {

using SoundTest = StageTest;

// The field remembers one handle. Playing b replaces the handle of a, so the stop reaches b alone
// and a sounds on with no field to stop it. The log then holds play, play and stop, and the null
// sound must not add a fourth event.
TEST_F(SoundTest, AFieldHoldsOnePlaybackAndStopsOnlyWhatItHoldsNow) {
  const SoundAsset a{"a", nullptr}, b{"b", nullptr};
  Channel field("btnsoundChannel");
  field.stop();  // idle: nothing
  EXPECT_TRUE(services.fakeSound.events.empty());
  field.play(&a);
  const PlaybackId first = field.playback();
  field.play(&b);  // the first plays on
  EXPECT_TRUE(services.fakeSound.isPlaying(first));
  field.stop();
  EXPECT_TRUE(services.fakeSound.isPlaying(first));
  EXPECT_FALSE(field.sounding());
  field.play(nullptr);  // a missing sound plays nothing and keeps the field
  EXPECT_EQ(services.fakeSound.events.size(), 3u);
}

TEST_F(SoundTest, StopAllSilencesEveryPlaybackWhileFieldsKeepTheirHandles) {
  const SoundAsset s{"loop", nullptr};
  Channel dryer("dryersoundChannel"), water("watersoundChannel");
  dryer.play(&s, 1000);
  water.play(&s, 1000);
  const PlaybackId held = dryer.playback();
  // The stop bypasses the fields, which are not told. They keep their handles but must report
  // silence, so sounding() cannot rest on the handle alone.
  services.sound().stopAll();
  EXPECT_FALSE(dryer.sounding());
  EXPECT_FALSE(water.sounding());
  EXPECT_EQ(dryer.playback(), held);
  dryer.stop();  // stopping a silenced field is harmless
}

TEST(ColorMatrixTest, ZeroAdjustmentIsTheIdentityAndGreyStaysGrey) {
  EXPECT_TRUE(ColorMatrix::adjust(0, 0, 0, 0).isIdentity());
  const ColorMatrix m = ColorMatrix::adjust(0, 0, 0, 90);
  // Grey has three equal channels, so turning the last argument to 90 must not tint it; the
  // tolerance allows for rounding in the matrix.
  const auto grey = m.apply({128, 128, 128, 255});
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(grey[i], 128, 1e-6);
}

TEST(ColorMatrixTest, GreyOutDrainsColourAndContrast) {
  const ColorMatrix m = ColorMatrix::adjust(0, -60, -80, -60);
  const auto red = m.apply({255, 0, 0, 255});
  EXPECT_LT(red[0] - red[1], 60);  // far less saturated than pure red
  EXPECT_GT(red[1], 40);
  EXPECT_EQ(red[3], 255);
  const auto white = ColorMatrix::adjust(100, 0, 0, 0).apply({10, 20, 30, 100});
  EXPECT_EQ(white[0], 255);
  EXPECT_EQ(white[3], 100);  // alpha is left alone
}

TEST(ColorMatrixTest, AfterComposesInOrder) {
  const ColorMatrix bright = ColorMatrix::adjust(20, 0, 0, 0);
  const ColorMatrix grey = ColorMatrix::adjust(0, 0, -100, 0);
  const auto oneThenOther = grey.apply(bright.apply({200, 10, 10, 255}));
  // a.after(b) applies b first: the composed matrix must give what brightening and then draining
  // the colour gives in two steps. The other order is a different matrix.
  const auto composed = grey.after(bright).apply({200, 10, 10, 255});
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(oneThenOther[i], composed[i], 1e-9);
}

TEST(RandomTest, OneSeedGivesOneSequence) {
  Random a(7), b(7), c(8);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const double x = a.next();
    EXPECT_EQ(x, b.next());
    EXPECT_GE(x, 0);
    EXPECT_LT(x, 1);
    differs |= x != c.next();
    const int k = a.below(6);
    // The result is not needed, but the call is: it keeps b at the same point of the sequence as
    // a, so the next round's comparison still holds.
    b.below(6);
    EXPECT_GE(k, 0);
    EXPECT_LT(k, 6);
  }
  // One difference in 100 draws is enough, since two seeds may well agree on a single value.
  EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace rt::testing
