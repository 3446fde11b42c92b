/*
 * Checks a sound's bytes in one forward walk over the RIFF chunks, without decoding samples. The
 * little-endian readers do no bounds checks of their own, so wavProblem proves each range before
 * it reads. The first problem found ends the walk with its text.
 */
#include "module/wav.h"

#include <optional>
#include <string_view>

namespace module {
namespace {

uint32_t le32(std::span<const uint8_t> b, size_t at) {
  // The top byte is widened first: as a plain int, a value of 128 or more shifted by 24 would
  // reach the sign bit. Bytes 44 AC 00 00 give 44100.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t le16(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
bool tagIs(std::span<const uint8_t> b, size_t at, std::string_view tag) {
  return std::string_view(reinterpret_cast<const char*>(b.data() + at), 4) == tag;
}

struct Format {
  uint16_t encoding = 0, channels = 0, blockAlign = 0, bits = 0;
  uint32_t rate = 0;
};

std::string formatProblem(const Format& f) {
  if (f.encoding != 1) return "not PCM (format code " + std::to_string(f.encoding) + ")";
  if (f.bits != 16) return std::to_string(f.bits) + "-bit samples; 16-bit PCM is expected";
  if (f.channels < 1 || f.channels > 2)
    return std::to_string(f.channels) + " channels; 1 or 2 are expected";
  if (f.rate < 8000 || f.rate > 192000) return "sample rate " + std::to_string(f.rate) + " Hz";
  // A 16-bit sample takes two bytes, so a block is 2 bytes in mono and 4 in stereo.
  if (f.blockAlign != f.channels * 2)
    return "block size " + std::to_string(f.blockAlign) + " does not fit the channels";
  return "";
}

}  // namespace

std::string wavProblem(std::span<const uint8_t> bytes) {
  if (bytes.size() < 12 || !tagIs(bytes, 0, "RIFF") || !tagIs(bytes, 8, "WAVE"))
    return "not a RIFF WAVE file";
  std::optional<Format> format;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const uint32_t size = le32(bytes, at + 4);
    const size_t body = at + 8;
    // The loop condition keeps body within the file, so this subtraction cannot wrap, whereas body
    // + size could where size_t has 32 bits.
    if (size > bytes.size() - body)
      return "chunk \"" + std::string(reinterpret_cast<const char*>(&bytes[at]), 4) +
             "\" runs past the end of the file";
    if (tagIs(bytes, at, "fmt ")) {
      if (size < 16) return "format chunk too short";
      format = Format{le16(bytes, body), le16(bytes, body + 2), le16(bytes, body + 12),
                      le16(bytes, body + 14), le32(bytes, body + 4)};
      if (std::string p = formatProblem(*format); !p.empty()) return p;
    } else if (tagIs(bytes, at, "data")) {
      if (!format) return "sample data before the format chunk";
      // formatProblem has passed by now, so blockAlign is 2 or 4 and never a zero divisor. An
      // empty data chunk passes too.
      if (size % format->blockAlign != 0) return "sample data ends inside a sample";
      return "";
    }
    // A 5-byte body at 20 puts the next chunk at 26.
    at = body + size + (size & 1);  // chunks are padded to an even size
  }
  return format ? "no sample data" : "no format chunk";
}

}  // namespace module
