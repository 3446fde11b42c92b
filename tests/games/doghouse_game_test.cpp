// The dog-house game as a child plays it from the launcher: its icon, the start page, the three
// levels in the order the select page opens them (the patch-and-decoration level, the bathtub,
// the tidy room), the final page with the tidied room saved as a JPEG, and the replay back to a
// start page after which only the first level is offered -- all through pointer input.
#include <filesystem>
#include <string>

#include "games/doghouse/doghouse.h"
#include "tests/games/bathtub_play.h"
#include "tests/games/patch_decoration_play.h"
#include "tests/games/tidy_room_play.h"
#include "tests/media/picture_files.h"

namespace games::testing {
namespace {

class DogHouseGame : public PatchDecorationPlay, public BathtubPlay, public TidyRoomPlay {
 protected:
  void SetUp() override {
    launch();
    driver->wait(100);
  }
  // A level card or button pressed once it is offered.
  void pressOffered(const std::string& name) {
    if (waitLive(name)) click(name);
  }
  // The bathtub level, from its entry to the select page.
  void playBathtub() {
    BathtubPlay::playToWellDone();
    BathtubPlay::leaveLevel();
  }

  // The mean difference per colour channel between the saved picture and the picture clip drawn
  // afresh: small for a JPEG at quality 100 of the same picture.
  static double meanDifference(const media::test::DecodedJpeg& saved, const rt::Image& drawn) {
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

TEST_F(DogHouseGame, PlayedFromTheLauncherIconThroughItsThreeLevelsToTheTidiedRoomAndBack) {
  pressOffered(kDogHouseIcon);
  pressOffered("playBut");
  ASSERT_EQ(label(), "selectPage");

  pressOffered("level1Mc");
  ASSERT_EQ(label(), "level1");
  PatchDecorationPlay::playToWellDone();
  press("nxt002");
  ASSERT_EQ(label(), "selectPage");

  pressOffered("level2Mc");
  ASSERT_EQ(label(), "level2");
  playBathtub();
  ASSERT_EQ(label(), "selectPage");

  pressOffered("level3Mc");
  ASSERT_EQ(label(), "level3");
  TidyRoomPlay::playToWellDone();
  leaveTidyRoom();
  ASSERT_EQ(label(), "finalPage");
  EXPECT_EQ(gameAs<doghouse::DogHouseRoot>().levelcount1, 4);

  // The tidied room with its figure, saved.
  driver->wait(1500);
  rt::Clip& room = game().pictureClip();
  EXPECT_TRUE(room.clip("modelMc11").visible());
  run("answer save accept");
  pressOffered("saveBut");
  const auto& saves = driver->services().saves();
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0].proposedName, "Brandoweth.jpg");
  const media::test::DecodedJpeg saved = media::test::decodeJpeg(media::test::fileBytes(saves[0].written));
  ASSERT_EQ(saved.width, 800);
  ASSERT_EQ(saved.height, 480);
  const auto drawn = driver->services().drawToBitmap(room, 800, 480, 0xFFFFFFFF);
  ASSERT_TRUE(drawn.has_value());
  EXPECT_LT(meanDifference(saved, *drawn), 2.0) << "the JPEG is the final page's picture";
  room.clip("modelMc11").setVisible(false);
  const auto withoutFigure = driver->services().drawToBitmap(room, 800, 480, 0xFFFFFFFF);
  room.clip("modelMc11").setVisible(true);
  ASSERT_TRUE(withoutFigure.has_value());
  EXPECT_GT(meanDifference(saved, *withoutFigure), meanDifference(saved, *drawn)) << "the JPEG lacks the figure";
  std::filesystem::create_directories(PLAYNOOK_SCREENSHOTS);
  std::filesystem::copy_file(saves[0].written, std::filesystem::path(PLAYNOOK_SCREENSHOTS) / "doghouse_tidied_room.jpg",
                             std::filesystem::copy_options::overwrite_existing);

  // Replay: the start page with both toggles off, then a select page that offers the first level
  // alone.
  pressOffered("replayBut");
  ASSERT_EQ(label(), "startPage");
  EXPECT_EQ(frameOf("snd_mc"), 2);
  EXPECT_EQ(frameOf("snd_mc1"), 2);
  pressOffered("playBut");
  ASSERT_TRUE(waitLive("level1Mc"));
  for (const char* locked : {"level2Mc", "level3Mc"}) {
    EXPECT_FALSE(live(locked)) << locked;
    EXPECT_EQ(frameOf(locked), 1) << locked;
  }
}

}  // namespace
}  // namespace games::testing
