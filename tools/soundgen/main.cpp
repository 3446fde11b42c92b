// pn_soundgen --out DIR [--depfile FILE --stamp FILE] RECIPE...
//
// Writes DIR/NAME.wav for every sound the recipes write and removes the other .wav files of DIR,
// so that a sound dropped from a recipe leaves the build too. With --depfile it also writes a
// Makefile-style list of every recipe read (includes too), naming the stamp file as its target,
// so that the build runs it again when any of them changes; the stamp is touched last.
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tools/soundgen/soundgen.h"

namespace fs = std::filesystem;

namespace {

struct Options {
  fs::path out;
  fs::path depfile;
  fs::path stamp;
  std::vector<fs::path> recipes;
};

constexpr const char* kUsage = "usage: pn_soundgen --out DIR [--depfile FILE --stamp FILE] RECIPE...";

bool parseArguments(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    bool hasValue = i + 1 < argc;
    if (argument == "--out" && hasValue) options.out = argv[++i];
    else if (argument == "--depfile" && hasValue) options.depfile = argv[++i];
    else if (argument == "--stamp" && hasValue) options.stamp = argv[++i];
    else if (argument.starts_with("--")) return false;
    else options.recipes.emplace_back(argument);
  }
  return !options.out.empty() && !options.recipes.empty() &&
         options.depfile.empty() == options.stamp.empty();
}

bool writeFile(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) std::cerr << "pn_soundgen: cannot write " << file.string() << "\n";
  return static_cast<bool>(out);
}

// Make's escaping for a path in a rule.
std::string makePath(const fs::path& path) {
  std::string escaped;
  for (char c : fs::absolute(path).lexically_normal().string()) {
    if (c == ' ' || c == '#' || c == '\\') escaped += '\\';
    if (c == '$') escaped += '$';
    escaped += c;
  }
  return escaped;
}

bool writeDepfile(const Options& options, const std::vector<fs::path>& files) {
  std::string rule = makePath(options.stamp) + ":";
  for (const fs::path& file : files) rule += " \\\n  " + makePath(file);
  return writeFile(options.depfile, rule + "\n");
}

void removeStaleWavs(const fs::path& folder, const std::set<fs::path>& written) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().extension() == ".wav" &&
        !written.count(entry.path().filename()))
      fs::remove(entry.path());
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parseArguments(argc, argv, options)) {
    std::cerr << kUsage << "\n";
    return 2;
  }
  soundgen::Recipe recipe = soundgen::loadRecipes(options.recipes);
  for (const soundgen::Diagnostic& error : recipe.errors) std::cerr << format(error) << "\n";
  if (!recipe.errors.empty()) return 1;

  std::error_code error;
  fs::create_directories(options.out, error);
  std::set<fs::path> written;
  for (const soundgen::Sound& sound : recipe.sounds) {
    std::vector<unsigned char> wav =
        soundgen::encodeWav(soundgen::render(sound, recipe.sampleRate), recipe.sampleRate);
    fs::path name = sound.name + ".wav";
    std::string_view bytes(reinterpret_cast<const char*>(wav.data()), wav.size());
    if (!writeFile(options.out / name, bytes)) return 1;
    written.insert(name);
  }
  removeStaleWavs(options.out, written);
  if (!options.depfile.empty() &&
      !(writeDepfile(options, recipe.files) && writeFile(options.stamp, "")))
    return 1;
  return 0;
}
