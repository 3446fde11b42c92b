// Helpers of the tool tests: run a tool as the build does, read what it wrote.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tooltest {

struct RunResult {
  int exitCode = -1;
  std::string output;  // standard output and standard error together
};

// Runs the program directly (no shell, so no quoting of paths).
RunResult run(const std::filesystem::path& program, const std::vector<std::string>& arguments);

// A fresh folder, removed when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path write(const std::string& name, const std::string& text) const;

 private:
  std::filesystem::path path_;
};

// A WAV file as its chunks say, read without the generator's own code.
struct Wav {
  bool valid = false;
  int format = 0;  // 1 = PCM
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  std::vector<int16_t> samples;
  double seconds() const { return sampleRate ? double(samples.size()) / sampleRate : 0.0; }
  int peak() const;
};

Wav readWav(const std::filesystem::path& file);

}  // namespace tooltest
