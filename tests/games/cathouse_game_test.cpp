// The cat-house game as a child plays it from the launcher: its icon, the start page, the three
// levels in the order the select page opens them (the kitchen, the window-and-toilet level, the
// cupboard), the final page with the picture of the finished house saved as a JPEG, and the replay
// back to a start page after which only the first level is offered -- all through pointer input.
#include <filesystem>
#include <string>

#include "games/cathouse/cathouse.h"
#include "tests/games/cupboard_play.h"
#include "tests/games/kitchen_play.h"
#include "tests/games/window_toilet_play.h"
#include "tests/media/picture_files.h"

namespace games::testing {
namespace {

class CatHouseGame : public KitchenPlay, public WindowToiletPlay, public CupboardPlay {
 protected:
  void SetUp() override {
    launch();
    driver->wait(100);
  }

  // The mean difference per colour channel between the saved picture and the picture clip drawn
  // afresh: small for a JPEG at quality 100 of the same picture.
  double meanDifference(const media::test::DecodedJpeg& saved, const rt::Image& drawn) {
    double total = 0;
    for (int y = 0; y < saved.height; ++y) {
      for (int x = 0; x < saved.width; ++x) {
        const media::test::Rgba s = saved.at(x, y);
        const uint32_t d = drawn.pixels[static_cast<size_t>(y) * drawn.width + x];
        total += std::abs(int(s.r) - int((d >> 16) & 0xFF)) + std::abs(int(s.g) - int((d >> 8) & 0xFF)) +
                 std::abs(int(s.b) - int(d & 0xFF));
      }
    }
    return total / (3.0 * saved.width * saved.height);
  }
};

TEST_F(CatHouseGame, PlayedFromTheLauncherIconThroughItsThreeLevelsToTheFinishedHouseAndBack) {
  ASSERT_TRUE(waitLive(kCatHouseIcon));
  click(kCatHouseIcon);
  ASSERT_TRUE(waitLive("playbut"));
  ASSERT_EQ(label(), "startPage");

  enterKitchen();
  KitchenPlay::playToLevelEnd();
  ASSERT_TRUE(waitUntil([&] { return label() == "selectPage"; }, "the kitchen to lead back to the select page"));

  pressOffered("iconMc2", true);
  ASSERT_EQ(label(), "level1");
  for (int t = WindowToiletPlay::kIntro; t < WindowToiletPlay::kTaskCount && !HasFailure(); ++t) {
    WindowToiletPlay::play(static_cast<WindowToiletPlay::Task>(t));
  }
  ASSERT_EQ(label(), "selectPage");

  pressOffered("iconMc3", true);
  ASSERT_EQ(label(), "level3");
  CupboardPlay::playToWellDone();
  leaveLevel();
  ASSERT_EQ(label(), "finalPage");

  // The picture of the finished house, saved.
  run("answer save accept");
  pressOffered("saveBut", true);
  const auto& saves = driver->services().saves();
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0].proposedName, "Quillamore.jpg");
  const media::test::DecodedJpeg saved = media::test::decodeJpeg(media::test::fileBytes(saves[0].written));
  ASSERT_EQ(saved.width, 800);
  ASSERT_EQ(saved.height, 480);
  const auto drawn = driver->services().drawToBitmap(clipNamed("bgMc"), 800, 480, 0xFFFFFFFF);
  ASSERT_TRUE(drawn.has_value());
  EXPECT_LT(meanDifference(saved, *drawn), 2.0) << "the JPEG is the final page's picture";
  std::filesystem::create_directories(PLAYNOOK_SCREENSHOTS);
  std::filesystem::copy_file(saves[0].written, std::filesystem::path(PLAYNOOK_SCREENSHOTS) / "cathouse_finished_house.jpg",
                             std::filesystem::copy_options::overwrite_existing);

  // Replay: the start page with both toggles off, then a select page that offers the first level
  // alone.
  pressOffered("replayBut", true);
  ASSERT_EQ(label(), "startPage");
  EXPECT_EQ(frameOf("snd_mc"), 2);
  EXPECT_EQ(frameOf("snd_mc1"), 2);
  pressOffered("playbut", true);
  ASSERT_TRUE(waitLive("iconMc1"));
  driver->wait(3000);  // the heroine has stopped at the first door
  for (const char* locked : {"iconMc2", "iconMc3"}) {
    EXPECT_FALSE(live(locked)) << locked;
    EXPECT_EQ(frameOf(locked), 1) << locked;
  }
}

}  // namespace
}  // namespace games::testing
