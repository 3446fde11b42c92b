// Sounds are taken only when their WAV structure is whole and 16-bit PCM.
#include "module/wav.h"

#include <gtest/gtest.h>

#include "support.h"

namespace module {
namespace {

using testing::makeWav;

// Works on its own copy, so one good file can serve several cases. The position must lie inside
// the bytes, as nothing checks it.
std::vector<uint8_t> withByte(std::vector<uint8_t> bytes, size_t at, uint8_t value) {
  bytes[at] = value;
  return bytes;
}

TEST(Wav, PlayableFileHasNoProblem) { EXPECT_EQ(wavProblem(makeWav()), ""); }

TEST(Wav, BrokenStructureIsNamed) {
  // Ten samples make 64 bytes: a 44-byte header and 20 of data. Cutting 3 leaves 17 where the
  // header promises 20; keeping 36 ends the file right after the format chunk.
  const std::vector<uint8_t> good = makeWav(10);
  std::vector<uint8_t> cut = good;
  cut.resize(cut.size() - 3);
  std::vector<uint8_t> noData(good.begin(), good.begin() + 36);
  const std::string text = "RIFF0000WAVEjunk";
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* problem;
  };
  // Each patch changes the low byte of one header field. The last turns the data size from 20 into
  // 19, which is nine samples and a half.
  for (const Case& c : std::initializer_list<Case>{
           {"empty", {}, "not a RIFF WAVE file"},
           {"text", std::vector<uint8_t>(text.begin(), text.end()), "no format chunk"},
           {"truncated", cut, "chunk \"data\" runs past the end"},
           {"no data", noData, "no sample data"},
           {"8-bit", withByte(good, 34, 8), "8-bit samples"},
           {"compressed", withByte(good, 20, 2), "not PCM"},
           {"six channels", withByte(good, 22, 6), "6 channels"},
           {"odd data", withByte(good, 40, 19), "ends inside a sample"}}) {
    EXPECT_NE(wavProblem(c.bytes).find(c.problem), std::string::npos)
        << c.what << ": " << wavProblem(c.bytes);
  }
}

}  // namespace
}  // namespace module
