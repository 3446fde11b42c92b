// The recorded sound output: events in order with their virtual times, and channel fields.
#include <gtest/gtest.h>

#include "platform/headless/driver.h"

namespace headless {
namespace {

// Plays two assets through channels and checks the result from both sides: the event log that the
// "sounds" command returns, and the recording output's own view of which playbacks still sound. No
// audio data is needed.
const rt::SoundAsset kTune{"menuTune", nullptr};
const rt::SoundAsset kClick{"click", nullptr};

TEST(HeadlessSound, EventsComeInOrderWithTheirTimesAndOnlyOnce) {
  // The scheduled callbacks refer to these channels, so they are declared before the driver and
  // outlive it.
  rt::Channel music("bg1soundChannel"), effects("effects");
  Driver driver({}, [&](rt::Stage& s) {
    s.clock().delay(100, [&] { music.play(&kTune, 1000, 0.5); });
    s.clock().delay(100, [&] { effects.play(&kClick); });  // same instant: scheduling order
    s.clock().delay(250, [&] { music.setVolume(0.2); });
    s.clock().delay(300, [&] { music.stop(); });
    s.clock().delay(400, [&] { s.services().sound().stopAll(); });
  });
  driver.execute("wait 500");

  const Json expected = Json::parse(R"([
    {"t":100,"event":"play","sound":"menuTune","field":"bg1soundChannel","loops":1000,"volume":0.5},
    {"t":100,"event":"play","sound":"click","field":"effects","loops":0,"volume":1.0},
    {"t":250,"event":"volume","field":"bg1soundChannel","volume":0.2},
    {"t":300,"event":"stop","field":"bg1soundChannel"},
    {"t":400,"event":"stopAll"}
  ])");
  const Json answer = driver.execute("sounds");
  EXPECT_EQ(answer["ok"], true);
  EXPECT_EQ(answer["events"], expected) << answer.dump();
  // Reading the events empties the log.
  EXPECT_EQ(driver.execute("sounds")["events"], Json::array());
}

TEST(HeadlessSound, AFieldHoldsOnePlaybackAndStopAllEndsEveryOne) {
  Driver driver;
  RecordingSound& out = driver.services().sound();
  rt::Channel water("water");

  water.play(&kTune, 1000);
  // The id is kept because the next play() replaces it in the channel, and the first playback can
  // then be reached only by id.
  const rt::PlaybackId first = water.playback();
  water.play(&kClick);  // does not stop the one it held
  EXPECT_TRUE(out.isPlaying(first));
  EXPECT_TRUE(water.sounding());

  water.stop();  // only what it holds now
  EXPECT_FALSE(water.sounding());
  EXPECT_TRUE(out.isPlaying(first));

  rt::Channel dryer("dryer");
  dryer.play(&kTune);
  out.stopAll();
  EXPECT_FALSE(out.isPlaying(first));
  EXPECT_FALSE(dryer.sounding());
  // The count also covers the first playback, which no channel holds any more.
  EXPECT_EQ(out.soundingCount(), 0u);
}

}  // namespace
}  // namespace headless
