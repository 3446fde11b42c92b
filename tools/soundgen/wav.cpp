// WAV writing: the canonical 44-byte RIFF header followed by little-endian 16-bit samples.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "tools/soundgen/soundgen.h"

namespace soundgen {
namespace {

// Builds a WAV file in memory by appending tags, numbers and samples to one byte vector. Numbers
// go out lowest byte first, as RIFF requires, so the result does not depend on the machine's byte
// order.
void put(std::vector<unsigned char>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

void putTag(std::vector<unsigned char>& out, std::string_view tag) {
  for (char c : tag) out.push_back(static_cast<unsigned char>(c));
}

}  // namespace

std::vector<unsigned char> encodeWav(const std::vector<float>& samples, int sampleRate) {
  constexpr int kBytesPerSample = 2;
  const auto dataBytes = static_cast<uint32_t>(samples.size() * kBytesPerSample);
  std::vector<unsigned char> out;
  out.reserve(44 + dataBytes);
  putTag(out, "RIFF");
  // Counts what follows this field: the other 36 header bytes and the samples. For 100 samples
  // that is 236, in a file of 244 bytes.
  put(out, 36 + dataBytes, 4);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put(out, 16, 4);  // size of the format chunk
  put(out, 1, 2);   // PCM
  put(out, 1, 2);   // mono
  put(out, static_cast<uint32_t>(sampleRate), 4);
  put(out, static_cast<uint32_t>(sampleRate * kBytesPerSample), 4);
  put(out, kBytesPerSample, 2);
  put(out, 16, 2);  // bits a sample
  putTag(out, "data");
  put(out, dataBytes, 4);
  for (float sample : samples) {
    // Clamping first keeps the value within 16 bits. Full scale is 32767 both ways, so -1 becomes
    // -32767 and the two halves stay symmetric.
    long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
    put(out, static_cast<uint32_t>(static_cast<int16_t>(value)) & 0xFFFFu, 2);
  }
  return out;
}

}  // namespace soundgen
