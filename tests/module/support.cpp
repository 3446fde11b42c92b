/*
 * Builds inputs for the module tests in memory and looks through the problems a Module ended up
 * with. Both pack helpers gather ArchiveEntry values, pass them to writeArchive and return its
 * bytes; an empty result fails the running test with the writer's error, but still goes back to
 * the caller. The game lookup hands out pointers to registries that live until the program ends,
 * so it can be called long after testGames has returned.
 */
#include "support.h"

#include <algorithm>

#include "module/pack.h"

namespace module::testing {

std::filesystem::path fixture(const std::string& name) {
  return std::filesystem::path(PN_FIXTURES) / name;
}

// The header takes 44 bytes, and tests patch it by position: format at 20, channels at 22, bits at
// 34, data size at 40. Moving a field breaks them.
std::vector<uint8_t> makeWav(int samples) {
  std::vector<uint8_t> b;
  auto tag = [&](const char* t) {
    for (int k = 0; k < 4; ++k) b.push_back(static_cast<uint8_t>(t[k]));
  };
  auto u32 = [&](uint32_t v) {
    for (int k = 0; k < 4; ++k) b.push_back(static_cast<uint8_t>(v >> (8 * k)));
  };
  auto u16 = [&](uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
  };
  const uint32_t dataSize = static_cast<uint32_t>(samples) * 2;
  tag("RIFF");
  // Counts what follows the first 8 bytes: 80 samples make 160 data bytes, so 196 here in a file
  // of 204.
  u32(36 + dataSize);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);         // PCM
  u16(1);         // mono
  u32(8000);      // rate
  u32(8000 * 2);  // bytes a second
  u16(2);         // block
  u16(16);        // bits
  tag("data");
  u32(dataSize);
  // A rising ramp: sample 79 is 23700, but sample 110 (33000) would already read as negative in
  // signed 16 bits.
  for (int k = 0; k < samples; ++k) u16(static_cast<uint16_t>(k * 300));
  return b;
}

std::vector<uint8_t> packFolder(const std::string& name, std::vector<ArchiveEntry> extra) {
  const std::filesystem::path folder = fixture(name);
  const std::filesystem::path sounds = folder / "sounds";
  CollectedSources c = collectSources({folder, std::filesystem::exists(sounds) ? sounds : ""});
  EXPECT_TRUE(c.problems.empty());
  for (ArchiveEntry& e : extra) c.entries.push_back(std::move(e));
  std::string error;
  std::vector<uint8_t> bytes = writeArchive(c.entries, &error);
  EXPECT_FALSE(bytes.empty()) << error;
  return bytes;
}

std::vector<uint8_t> packTexts(const std::map<std::string, std::string>& entries) {
  std::vector<ArchiveEntry> list;
  for (const auto& [name, text] : entries) list.push_back({name, {text.begin(), text.end()}});
  std::string error;
  std::vector<uint8_t> bytes = writeArchive(list, &error);
  EXPECT_FALSE(bytes.empty()) << error;
  return bytes;
}

GameLookup testGames() {
  static const rt::ClassRegistry registry = [] {
    rt::ClassRegistry r;
    r.add<ToolButton>("ToolButton");
    return r;
  }();
  static const rt::ClassRegistry rooted = [] {
    rt::ClassRegistry r;
    r.add<ToolButton>("ToolButton");
    r.add<rt::Clip>("TestRoot");
    return r;
  }();
  return [](std::string_view game) {
    if (game == "testgame") return GameRules{&registry};
    if (game == "rootgame") return GameRules{&rooted, "TestRoot", {{"startPage", 3}, {"finalPage", 8}}};
    return GameRules{};
  };
}

// One problem must match the file and hold all the parts, in any order; parts spread over two
// problems don't count.
bool hasProblem(const Module& m, const std::string& file, const std::vector<std::string>& parts) {
  return std::any_of(m.problems.begin(), m.problems.end(), [&](const Problem& p) {
    return p.file == file && std::all_of(parts.begin(), parts.end(), [&](const std::string& part) {
             return p.message.find(part) != std::string::npos;
           });
  });
}

std::string listProblems(const Module& m) {
  std::string out;
  for (const Problem& p : m.problems) out += "  " + p.text() + "\n";
  return out.empty() ? "  (no problems)\n" : out;
}

}  // namespace module::testing
