// The app replays exactly: the same seed and the same commands give the same answers (display
// trees, sound events, states) and the same screenshots, byte for byte, in one process after
// another run and in a fresh process alike. Play-through tests rely on it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/app.h"
#include "platform/headless/driver.h"
#include "tests/media/picture_files.h"

namespace {

namespace fs = std::filesystem;

// Both plays read this one script, so a difference between them can't come from the commands.
const fs::path kScript = fs::path(PLAYNOOK_REPLAY_SCRIPT);

struct Replay {
  std::vector<std::string> commands;
  // Entry i answers entry i of commands; expectSame relies on that to name the command that
  // differs.
  std::vector<std::string> answers;  // with the output folder written OUT
  std::map<std::string, std::vector<uint8_t>> screenshots;
};

std::string withoutFolder(std::string text, const std::string& folder) {
  // The search goes on from where the replacement begins, so the folder must be neither empty nor
  // a part of "OUT", or the loop would not end.
  for (size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at)) {
    text.replace(at, folder.size(), "OUT");
  }
  return text;
}

Replay play(const fs::path& out, uint64_t seed) {
  // Emptied first, so that a picture left by an earlier run can't be collected as one of this run.
  fs::remove_all(out);
  fs::create_directories(out);
  headless::Options options;
  options.seed = seed;
  options.assets = PLAYNOOK_ASSETS_DIR;
  options.out = out;
  // Declared before the driver, whose start callback refers to it, and so destroyed after it.
  app::App app;
  headless::Driver driver(options, [&app](rt::Stage& stage) { app.start(stage); });
  app.addCommands(driver);
  Replay replay;
  std::ifstream script(kScript);
  for (std::string line; std::getline(script, line);) {
    if (!headless::Driver::isCommand(line)) continue;
    const headless::Json answer = driver.execute(line);
    // A refused command is reported but the play goes on; ASSERT can't be used in a function that
    // returns a value.
    EXPECT_EQ(answer["ok"], true) << line << ": " << answer.dump();
    replay.commands.push_back(line);
    replay.answers.push_back(withoutFolder(answer.dump(), out.string()));
  }
  for (const fs::directory_entry& file : fs::directory_iterator(out)) {
    if (file.path().extension() == ".png") {
      // Keyed by the bare file name, since the two runs write to different folders.
      replay.screenshots[file.path().filename()] = media::test::fileBytes(file.path());
    }
  }
  return replay;
}

void expectSame(const Replay& first, const Replay& second) {
  // Fatal, because the loop indexes both lists by the size of the first.
  ASSERT_EQ(first.answers.size(), second.answers.size());
  for (size_t i = 0; i < first.answers.size(); ++i) {
    EXPECT_EQ(first.answers[i], second.answers[i]) << "the answers to \"" << first.commands[i] << "\" differ";
  }
  ASSERT_EQ(first.screenshots.size(), second.screenshots.size());
  for (const auto& [name, bytes] : first.screenshots) {
    ASSERT_TRUE(second.screenshots.contains(name)) << name;
    // Compared as a bool, so that a failure prints the name and not the bytes.
    EXPECT_TRUE(bytes == second.screenshots.at(name)) << name << " differs between the two runs";
  }
}

TEST(Replay, TheSameSeedAndCommandsGiveTheSameTreesSoundsAndScreenshotsTwice) {
  const fs::path folder = fs::path(::testing::TempDir()) / ("playnook-replay-" + std::to_string(::getpid()));
  const Replay first = play(folder / "first", 7);
  const Replay second = play(folder / "second", 7);
  ASSERT_GT(first.screenshots.size(), 10u) << "the script shot too little to compare";
  expectSame(first, second);
  // After a failure the folder stays, so that the two sets of pictures can be compared.
  if (!::testing::Test::HasFailure()) fs::remove_all(folder);
}

}  // namespace
