#include "module/module.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <ostream>
#include <unordered_map>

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

// The document that defines a symbol.
std::string fileOf(const LibraryRead& read, std::string_view symbol) {
  auto it = read.fileOfSymbol.find(symbol);
  return it == read.fileOfSymbol.end() ? kEntryDocument : it->second;
}

// The runtime's check names the symbol first ("symbol \"NAME\": ..."): that gives the file.
std::string fileOf(const std::string& message, const LibraryRead& read) {
  constexpr std::string_view kLead = "symbol \"";
  if (!message.starts_with(kLead)) return kEntryDocument;
  const size_t end = message.find("\": ", kLead.size());
  return fileOf(read, std::string_view(message).substr(kLead.size(), end - kLead.size()));
}

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// A root timeline that the game's code cannot run would open as a dead screen: it must be of the
// game's root class and hold every screen label the code jumps to, on its frame.
void checkRoot(const LibraryRead& read, const GameRules& rules, std::vector<Problem>& problems) {
  const rt::Symbol* root = read.library->symbol(read.root);
  if (rules.rootClass.empty() || root == nullptr || root->isGraphic()) return;
  const std::string at = "root: symbol " + inQuotes(read.root) + " ";
  const std::string game = "the game " + inQuotes(read.game);
  if (root->className != rules.rootClass)
    problems.push_back({fileOf(read, read.root),
                        at + (root->className.empty() ? "names no class" : "is of class " + inQuotes(root->className)) +
                            "; " + game + " runs its root timeline as class " + inQuotes(rules.rootClass)});
  int lastScreen = 0;
  for (const auto& [label, frame] : rules.rootLabels) lastScreen = std::max(lastScreen, frame);
  if (root->frames < lastScreen) {
    problems.push_back({fileOf(read, read.root), at + "has " + std::to_string(root->frames) + " frames; " + game +
                                                     " shows its screens on frames 1.." + std::to_string(lastScreen)});
    return;
  }
  for (const auto& [label, frame] : rules.rootLabels) {
    if (root->frameOfLabel(label) != frame)
      problems.push_back({fileOf(read, read.root), at + "needs the label " + inQuotes(label) + " on frame " +
                                                       std::to_string(frame) + ", where " + game + " shows that screen"});
  }
}

// The structural check, with the classes the game has -- or, for the packer, with every class
// the library names, since the game code is not at hand there.
void checkStructure(const LibraryRead& read, const LoadOptions& options,
                    std::vector<Problem>& problems, Figures& figures) {
  rt::Library& library = *read.library;
  rt::ClassRegistry anyClass;
  if (options.games) {
    const GameRules rules = read.game.empty() ? GameRules{} : options.games(read.game);
    if (rules.classes == nullptr && !read.game.empty())
      problems.push_back({kEntryDocument, "game: \"" + read.game + "\" is not a game of this app"});
    library.setClasses(rules.classes);
    if (rules.classes != nullptr) checkRoot(read, rules, problems);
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
  for (std::string& message : library.check(&figures.library))
    problems.push_back({fileOf(message, read), std::move(message)});
  if (!options.games) library.setClasses(nullptr);
}

void load(std::span<const uint8_t> bytes, const LoadOptions& options, Module& out,
          std::string& where) {
  where = "the archive";
  auto archive = readArchive(bytes, out.problems, &out.figures);
  if (!archive) return;
  LibraryRead read = readLibrary(*archive, out.problems, out.figures, where);
  out.game = read.game;
  out.root = read.root;
  for (const auto& [name, file] : read.requiredSounds) {
    const std::string entry = std::string(kSoundFolder) + name + std::string(kSoundSuffix);
    if (archive->find(entry) == nullptr)
      out.problems.push_back(
          {file, "sounds: \"" + name + "\" is required and " + entry + " is not in the module"});
  }
  where = "the sounds";
  addSounds(*archive, *read.library, out.problems);
  where = "the symbols' check";
  checkStructure(read, options, out.problems, out.figures);
  out.library = std::move(read.library);
}

// The problems with the place names, numbers and quoted texts left out: what many members of a
// family, or many uses of one template, have in common.
std::string kindOf(const Problem& p) {
  std::string kind = p.file + "\n";
  bool inQuotes = false;
  for (const char c : p.message) {
    if (c == '"') inQuotes = !inQuotes;
    if (inQuotes || (c >= '0' && c <= '9')) continue;
    kind += c;
  }
  return kind;
}

// Problems of one kind past the first few are told as a count: a mistake in a family of 10000
// members is a few lines, not 10000.
void tellEachKindOnce(std::vector<Problem>& problems) {
  constexpr size_t kShown = 3;
  std::unordered_map<std::string, size_t> seen;
  std::vector<Problem> kept;
  std::vector<std::pair<size_t, size_t>> hidden;  // where in `kept` a kind's last shown one is, how many more
  std::unordered_map<std::string, size_t> hiddenOf;
  for (Problem& p : problems) {
    const std::string kind = kindOf(p);
    const size_t n = ++seen[kind];
    if (n <= kShown) {
      kept.push_back(std::move(p));
      if (n == kShown) {
        hiddenOf[kind] = hidden.size();
        hidden.emplace_back(kept.size() - 1, 0);
      }
    } else {
      ++hidden[hiddenOf[kind]].second;
    }
  }
  for (const auto& [at, more] : hidden) {
    if (more > 0) kept[at].message += "; and " + std::to_string(more) + " more problems like it";
  }
  problems = std::move(kept);
}

}  // namespace

Module loadModule(std::span<const uint8_t> bytes, const LoadOptions& options) {
  Module out;
  std::string where;
  try {
    load(bytes, options, out, where);
  } catch (const std::bad_alloc&) {
    out.library.reset();  // what it held may be what took the memory
    out.problems.push_back({"", "memory ran out while reading " + where +
                                    ", though the module is within every limit of its format"});
  } catch (const std::exception& e) {
    // A module never takes the app down; whatever slipped through is one more problem.
    out.problems.push_back({"", "cannot be loaded, while reading " + where + ": " + e.what()});
  }
  tellEachKindOnce(out.problems);
  if (!out.problems.empty()) out.library.reset();
  return out;
}

Module loadModuleFile(const std::string& path, const LoadOptions& options) {
  Module out;
  auto refuse = [&](std::string why) {
    out.problems.push_back({"", std::move(why)});
    return out;
  };
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (error) return refuse("cannot be read: " + error.message());
  if (std::filesystem::is_directory(status)) return refuse("is a folder, not a module file");
  if (!std::filesystem::is_regular_file(status)) return refuse("is not a regular file, so no module file");
  const uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return refuse("cannot be read: " + error.message());
  if (size > kLimits.fileBytes)
    return refuse("the file holds " + std::to_string(size) + " bytes; a module file holds " +
                  sizeText(kLimits.fileBytes) + " at most");
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes(size);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  if (!in || in.gcount() != static_cast<std::streamsize>(size))
    return refuse(std::string("cannot be read: ") + std::strerror(errno));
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
