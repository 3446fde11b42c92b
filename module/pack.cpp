/*
 * Gathers art and sound files into archive entries, packs them in memory, loads the result as a
 * check, and only then writes it to disk. Each stage runs only if the earlier ones left no
 * problems. The map from entry name to source path, filled while collecting, later turns the
 * loader's entry names back into files on disk.
 */
#include "module/pack.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "module/archive.h"

namespace module {
namespace fs = std::filesystem;
namespace {

void addFile(CollectedSources& c, const fs::path& file, std::string entryName) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    c.problems.push_back({file.string(), "cannot be read"});
    return;
  }
  ArchiveEntry e{std::move(entryName),
                 {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}};
  // Recorded before the push, which moves the name out of `e`.
  c.source[e.name] = file;
  c.entries.push_back(std::move(e));
}

// The comparison is exact, dot and case included: ".svg" matches, ".SVG" does not.
bool hasExtension(const fs::path& p, std::initializer_list<const char*> extensions) {
  const std::string ext = p.extension().string();
  return std::any_of(extensions.begin(), extensions.end(), [&](const char* e) { return ext == e; });
}

// Files in a fixed order, so that the same sources always pack to the same bytes.
std::vector<fs::path> filesIn(const fs::path& folder, bool recursive,
                              std::vector<Problem>& problems) {
  std::vector<fs::path> files;
  std::error_code ec;
  auto collect = [&](auto iterator) {
    // The first error, from opening, testing or stepping, ends the walk; files found until then
    // are still returned, along with a problem.
    for (auto it = iterator; !ec && it != decltype(iterator)(); it.increment(ec)) {
      if (it->is_regular_file(ec)) files.push_back(it->path());
    }
  };
  if (recursive)
    collect(fs::recursive_directory_iterator(folder, ec));
  else
    collect(fs::directory_iterator(folder, ec));
  if (ec) problems.push_back({folder.string(), "cannot be listed: " + ec.message()});
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

CollectedSources collectSources(const PackSources& sources) {
  CollectedSources c;
  for (const fs::path& file : filesIn(sources.art, true, c.problems)) {
    if (hasExtension(file, {".json", ".svg"}))
      addFile(c, file, file.lexically_relative(sources.art).generic_string());
  }
  if (!sources.sounds.empty()) {
    for (const fs::path& file : filesIn(sources.sounds, false, c.problems)) {
      // The prefix is the one the loader looks for: "hit.wav" becomes "sounds/hit.wav", which
      // loads as the sound "hit".
      if (hasExtension(file, {".wav"})) addFile(c, file, "sounds/" + file.filename().string());
    }
  }
  return c;
}

namespace {

bool writeFile(const fs::path& output, const std::vector<uint8_t>& bytes, std::string& error) {
  std::error_code ec;
  if (output.has_parent_path()) fs::create_directories(output.parent_path(), ec);
  // Written aside and renamed, so that the module folder never holds half a module.
  fs::path partial = output;
  // Same folder as the output, so the rename does not have to cross file systems.
  partial += ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      error = "cannot be written";
      return false;
    }
  }
  fs::rename(partial, output, ec);
  if (ec) error = "cannot be written: " + ec.message();
  return !ec;
}

}  // namespace

std::vector<Problem> packModule(const PackSources& sources, const fs::path& output) {
  CollectedSources c = collectSources(sources);
  std::vector<Problem> problems = std::move(c.problems);
  std::string error;
  const std::vector<uint8_t> bytes =
      problems.empty() ? writeArchive(c.entries, &error) : std::vector<uint8_t>{};
  if (problems.empty() && bytes.empty())
    problems.push_back({output.string(), "cannot be packed: " + error});
  if (problems.empty()) {
    // Loaded without a game lookup, so any game or class name passes here.
    for (Problem& p : loadModule(bytes).problems) {
      auto source = c.source.find(p.file);
      // A problem of the archive itself, or of an entry no source supplied, such as an absent
      // library.json, is put down to the art folder.
      p.file = source != c.source.end() ? source->second.string() : sources.art.string();
      problems.push_back(std::move(p));
    }
  }
  if (problems.empty() && !writeFile(output, bytes, error))
    problems.push_back({output.string(), error});
  // Also reached when writing failed; an error from the removal is dropped, so the caller gets
  // just the problems that led here.
  if (!problems.empty()) {
    std::error_code ignored;
    fs::remove(output, ignored);
  }
  return problems;
}

}  // namespace module
