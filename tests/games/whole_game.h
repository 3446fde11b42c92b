// What a game played whole comes to on its final page, checked alike for the three games: the
// finished picture saved as a JPEG, and the replay to a start page whose select page offers the
// first level alone.
//
//   class DogHouseGame : public PatchDecorationPlay, ..., public WholeGamePlay { ... };
//   ASSERT_NO_FATAL_FAILURE(savePicture(kDogHousePages, "Brandoweth.jpg"));
//   ASSERT_NO_FATAL_FAILURE(replay());
//   expectTheFirstLevelAloneOffered(kDogHousePages);
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/games/level_play.h"
#include "tests/media/picture_files.h"

namespace games::testing {

class WholeGamePlay : public virtual LevelPlay {
 protected:
  // The mean difference per colour channel between the saved picture and a picture drawn:
  // small for a JPEG at quality 100 of the same picture.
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

  // The final page's save button pressed and the dialog accepted: one file, offered as
  // `proposedName`, a JPEG of 800 x 480 that is the game's picture clip drawn afresh. It is read
  // back into `saved` and a copy of it kept among the game's screenshots.
  void savePicture(const GamePages& pages, const std::string& proposedName, media::test::DecodedJpeg* saved = nullptr) {
    run("answer save accept");
    pressOffered("saveBut", true);
    const auto& saves = driver->services().saves();
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].proposedName, proposedName);
    ASSERT_FALSE(saves[0].written.empty()) << saves[0].error;
    const media::test::DecodedJpeg jpeg = media::test::decodeJpeg(media::test::fileBytes(saves[0].written));
    ASSERT_EQ(jpeg.width, 800);
    ASSERT_EQ(jpeg.height, 480);
    const auto drawn = driver->services().drawToBitmap(game().pictureClip(), 800, 480, 0xFFFFFFFF);
    ASSERT_TRUE(drawn.has_value());
    EXPECT_LT(meanDifference(jpeg, *drawn), 2.0) << "the JPEG is the final page's picture";
    std::filesystem::copy_file(saves[0].written, screenshotFolder(pages.name, "final_page") / proposedName,
                               std::filesystem::copy_options::overwrite_existing);
    if (saved != nullptr) *saved = jpeg;
  }

  // The final page's replay button: the game's start page again.
  void replay() {
    pressOffered("replayBut", true);
    ASSERT_EQ(label(), "startPage");
  }

  // From the start page to the select page, which offers the first level alone: it is playable,
  // the other two locked and not pressable, and still so once the page's entrances are over.
  void expectTheFirstLevelAloneOffered(const GamePages& pages) {
    pressOffered(pages.playButton, true);
    ASSERT_TRUE(waitLive(pages.levelIcons[0]));
    driver->wait(3000);
    EXPECT_TRUE(live(pages.levelIcons[0]));
    EXPECT_EQ(frameOf(pages.levelIcons[0]), 2) << "the first level is not shown playable";
    for (const char* locked : {pages.levelIcons[1], pages.levelIcons[2]}) {
      EXPECT_FALSE(live(locked)) << locked;
      EXPECT_EQ(frameOf(locked), 1) << locked;
    }
  }
};

}  // namespace games::testing
