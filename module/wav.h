// The structure check of a module's sounds: RIFF WAVE files of 16-bit PCM, which the platform's
// mixer decodes on first use.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace module {

// What keeps the bytes from being a playable 16-bit PCM WAV file; "" when nothing does.
std::string wavProblem(std::span<const uint8_t> bytes);

}  // namespace module
