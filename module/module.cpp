#include "module/module.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>

#include "module/archive.h"
#include "module/library_reader.h"
#include "module/wav.h"
#include "runtime/clip.h"

namespace module {
namespace {

constexpr std::string_view kSoundFolder = "sounds/";
constexpr std::string_view kSoundSuffix = ".wav";

// Every "sounds/NAME.wav" entry becomes the library sound NAME.
void addSounds(Archive& archive, rt::Library& library, std::vector<Problem>& problems) {
  for (ArchiveEntry& e : archive.entries) {
    if (!e.name.starts_with(kSoundFolder)) continue;
    if (!e.name.ends_with(kSoundSuffix)) {
      problems.push_back({e.name, "not a sound: the sounds folder holds WAV files only"});
      continue;
    }
    if (std::string problem = wavProblem(e.bytes); !problem.empty()) {
      problems.push_back({e.name, "not a usable sound: " + problem});
      continue;
    }
    std::string name = e.name.substr(kSoundFolder.size(),
                                     e.name.size() - kSoundFolder.size() - kSoundSuffix.size());
    library.addSound(
        {std::move(name), std::make_shared<const std::vector<uint8_t>>(std::move(e.bytes))});
  }
}

// The runtime's check names the symbol first ("symbol \"NAME\": ..."): that gives the file.
std::string fileOf(const std::string& message, const LibraryRead& read) {
  constexpr std::string_view kLead = "symbol \"";
  if (!message.starts_with(kLead)) return kEntryDocument;
  const size_t end = message.find("\": ", kLead.size());
  auto it =
      read.fileOfSymbol.find(std::string_view(message).substr(kLead.size(), end - kLead.size()));
  return it == read.fileOfSymbol.end() ? kEntryDocument : it->second;
}

// The structural check, with the classes the game has -- or, for the packer, with every class
// the library names, since the game code is not at hand there.
void checkStructure(const LibraryRead& read, const LoadOptions& options,
                    std::vector<Problem>& problems) {
  rt::Library& library = *read.library;
  rt::ClassRegistry anyClass;
  if (options.games) {
    const rt::ClassRegistry* classes = read.game.empty() ? nullptr : options.games(read.game);
    if (classes == nullptr && !read.game.empty())
      problems.push_back({kEntryDocument, "game: \"" + read.game + "\" is not a game of this app"});
    library.setClasses(classes);
  } else {
    for (const auto& [name, s] : library.symbols()) {
      if (s.className.empty() || anyClass.has(s.className)) continue;
      anyClass.add(s.className,
                   [](std::shared_ptr<const rt::Library> lib, const rt::Symbol& symbol) {
                     return rt::make<rt::Clip>(std::move(lib), symbol);
                   });
    }
    library.setClasses(&anyClass);
  }
  for (std::string& message : library.check())
    problems.push_back({fileOf(message, read), std::move(message)});
  if (!options.games) library.setClasses(nullptr);
}

void load(std::span<const uint8_t> bytes, const LoadOptions& options, Module& out) {
  auto archive = readArchive(bytes, out.problems);
  if (!archive) return;
  LibraryRead read = readLibrary(*archive, out.problems);
  out.game = read.game;
  out.root = read.root;
  for (const auto& [name, file] : read.requiredSounds) {
    const std::string entry = std::string(kSoundFolder) + name + std::string(kSoundSuffix);
    if (archive->find(entry) == nullptr)
      out.problems.push_back(
          {file, "sounds: \"" + name + "\" is required and " + entry + " is not in the module"});
  }
  addSounds(*archive, *read.library, out.problems);
  checkStructure(read, options, out.problems);
  out.library = std::move(read.library);
}

}  // namespace

Module loadModule(std::span<const uint8_t> bytes, const LoadOptions& options) {
  Module out;
  try {
    load(bytes, options, out);
  } catch (const std::exception& e) {
    // A module never takes the app down; whatever slipped through is one more problem.
    out.problems.push_back({"", std::string("cannot be loaded: ") + e.what()});
  }
  if (!out.problems.empty()) out.library.reset();
  return out;
}

Module loadModuleFile(const std::string& path, const LoadOptions& options) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Module out;
    out.problems.push_back({"", std::string("cannot be read: ") + std::strerror(errno)});
    return out;
  }
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  return loadModule(bytes, options);
}

int checkModuleFile(const std::string& path, const GameLookup& games, std::ostream& out) {
  const Module m = loadModuleFile(path, LoadOptions{games});
  for (const Problem& p : m.problems) out << path << ": " << p.text() << "\n";
  if (!m.ok()) {
    out << path << ": " << m.problems.size() << (m.problems.size() == 1 ? " problem" : " problems")
        << "; the module would not be shown\n";
    return 1;
  }
  out << path << ": ok: game \"" << m.game << "\", root \"" << m.root << "\", "
      << m.library->symbols().size() << " symbols, " << m.library->sounds().size() << " sounds\n";
  return 0;
}

}  // namespace module
