// What the module tests share: fixture folders, archives made in memory, a test game.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "module/archive.h"
#include "module/module.h"
#include "runtime/clip.h"

namespace module::testing {

std::filesystem::path fixture(const std::string& name);

// A playable WAV: 16-bit PCM, mono, 8 kHz.
std::vector<uint8_t> makeWav(int samples = 80);

// A fixture folder packed as the packer would (its "sounds" sub-folder as the sounds), plus
// the extra entries.
std::vector<uint8_t> packFolder(const std::string& name, std::vector<ArchiveEntry> extra = {});
// An archive of the given entries, from text.
std::vector<uint8_t> packTexts(const std::map<std::string, std::string>& entries);

// The game "testgame", whose only prop-clip class is "ToolButton".
class ToolButton : public rt::Clip {
 public:
  using Clip::Clip;
};
GameLookup testGames();

// Whether some problem is in `file` and its message holds every one of `parts`.
bool hasProblem(const Module& m, const std::string& file, const std::vector<std::string>& parts);
std::string listProblems(const Module& m);

// Collects what the tests' clips leave behind.
class ModuleTest : public ::testing::Test {
 protected:
  void TearDown() override { rt::collectGarbage(); }
};

}  // namespace module::testing
