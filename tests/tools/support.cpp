/*
 * Runs a program as a child process and collects its output, keeps a temporary folder for its
 * files, and decodes the WAV files it leaves. A test typically writes input through TempFolder,
 * passes the paths to run, and reads the result with readWav. run and readWav report trouble in
 * what they return, as an exit code or a false valid flag.
 */
#include "tests/tools/support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace tooltest {

RunResult run(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
  std::vector<std::string> words{program.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // These pointers reach into words, which must not change from here on.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  pid_t child = fork();
  if (child == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    dup2(pipeEnds[1], STDERR_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    execv(argv[0], argv.data());
    // Reached only when execv fails; _exit leaves without running the parent's exit handlers or
    // flushing its copied buffers.
    _exit(127);
  }
  // While the parent holds a write end, read never sees the end of the output and the loop below
  // would hang.
  close(pipeEnds[1]);
  RunResult result;
  char buffer[4096];
  // Drained before waitpid: a child that fills the pipe blocks until someone reads.
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) result.output.append(buffer, n);
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // A child ended by a signal has no exit status and gives -1.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pn_tooltest_XXXXXX").string();
  // mkdtemp fills in the X's in place, so pattern is now the real name; an empty path tells the
  // destructor there is nothing to remove.
  path_ = mkdtemp(pattern.data()) ? pattern : std::string();
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempFolder::write(const std::string& name, const std::string& text) const {
  std::filesystem::path file = path_ / name;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

int Wav::peak() const {
  int peak = 0;
  for (int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
  return peak;
}

namespace {

// Goes from the last byte to the first: 22 56 in hex becomes 0x5622, or 22050.
uint32_t little(const std::vector<unsigned char>& bytes, size_t at, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | bytes[at + i];
  return value;
}

bool tagAt(const std::vector<unsigned char>& bytes, size_t at, const char* tag) {
  return at + 4 <= bytes.size() && std::memcmp(bytes.data() + at, tag, 4) == 0;
}

}  // namespace

Wav readWav(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
  Wav wav;
  if (!tagAt(bytes, 0, "RIFF") || !tagAt(bytes, 8, "WAVE") || little(bytes, 4, 4) + 8 != bytes.size())
    return wav;
  bool haveFormat = false;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    size_t size = little(bytes, at + 4, 4), body = at + 8;
    if (body + size > bytes.size()) return wav;
    if (tagAt(bytes, at, "fmt ") && size >= 16) {
      wav.format = int(little(bytes, body, 2));
      wav.channels = int(little(bytes, body + 2, 2));
      wav.sampleRate = int(little(bytes, body + 4, 4));
      wav.bitsPerSample = int(little(bytes, body + 14, 2));
      haveFormat = true;
    } else if (tagAt(bytes, at, "data") && haveFormat && wav.bitsPerSample == 16) {
      for (size_t i = 0; i + 1 < size; i += 2)
        wav.samples.push_back(static_cast<int16_t>(little(bytes, body + i, 2)));
      wav.valid = true;
    }
    // Chunks start at even offsets, so an odd size is followed by one padding byte.
    at = body + size + (size & 1);
  }
  return wav;
}

}  // namespace tooltest
