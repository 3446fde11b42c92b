/*
 * Builds a runtime library from the JSON documents of an archive in two passes. The first starts
 * at the entry document, follows its includes breadth first and records where the bodies of
 * templates, symbols and parts lie; the second builds the recorded symbols, so a name may be used
 * before the document that defines it is read. A mistake seldom stops the reading: it goes to the
 * caller's problem list with file and path, and the failed value comes back as nullopt, null or an
 * empty name. Recorded bodies are pointers into the stored documents, which must therefore stay in
 * place until the second pass ends. Counters shared by the whole run bound how far families,
 * templates and parts may expand.
 */
#include "module/library_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <deque>
#include <set>
#include <span>

#include "media/svg.h"
#include "module/expression.h"
#include "module/json_document.h"

namespace module {
namespace {

using FieldList = std::span<const std::string_view>;

// These tables serve checkFields alone, which reports names missing from them; the values are
// looked up by literal name in the reading methods. A new field therefore needs an entry here and
// code that reads it.
constexpr std::array<std::string_view, 8> kDocumentFields = {
    "format", "game", "root", "include", "templates", "symbols", "sounds", "parts"};
constexpr std::array<std::string_view, 5> kTimelineFields = {"frames", "labels", "actions",
                                                             "children", "class"};
constexpr std::array<std::string_view, 4> kGraphicFields = {"svg", "shape", "box", "color"};
constexpr std::array<std::string_view, 2> kInstanceFields = {"use", "with"};
constexpr std::array<std::string_view, 1> kTemplateFields = {"params"};
constexpr std::array<std::string_view, 4> kChildFields = {"symbol", "name", "frames", "keys"};
// Shared by a child and by its keys, since readLook reads both.
constexpr std::array<std::string_view, 9> kLookFields = {
    "x", "y", "scaleX", "scaleY", "scale", "rotation", "alpha", "visible", "tween"};


std::string quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Worded to follow "got" or "is" in a message. A boolean is named by its value, so a wrong flag
// reads as "got true".
std::string typeName(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return v.get<bool>() ? "true" : "false";
    case Json::value_t::string: return "a string";
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "an array";
    default: return "a number";
  }
}

// Where in the documents something is: the file, then the path inside it.
struct Place {
  std::string file;
  std::string path;
  // Returns a longer place and leaves this one alone, so one place can be the base for many
  // siblings. With path "symbol \"door\"", adding "child 2" gives "symbol \"door\": child 2"; with
  // an empty path the segment stands alone, without a leading colon.
  Place operator/(const std::string& segment) const {
    return {file, path.empty() ? segment : path + ": " + segment};
  }
};

// The artwork may be null, when graphic() has already reported why. The symbol is still defined
// then, under its own name.
rt::Symbol graphicSymbol(std::string name, std::shared_ptr<const rt::Artwork> artwork) {
  rt::Symbol s;
  s.name = std::move(name);
  s.artwork = std::move(artwork);
  return s;
}

// The state readKeys carries from key to key: the transform accumulates, while the tween flag is
// set back to true before each key is read.
struct Look {
  rt::Transform transform;
  bool tween = true;
};

// Compares exactly, without a tolerance, against a default-constructed transform. A field added to
// rt::Transform must be added here too, or readKeys would drop a lone key that differs in that
// field alone.
bool isIdentity(const rt::Transform& t) {
  const rt::Transform identity;
  return t.x == identity.x && t.y == identity.y && t.scaleX == identity.scaleX &&
         t.scaleY == identity.scaleY && t.rotation == identity.rotation &&
         t.alpha == identity.alpha && t.visible == identity.visible;
}

// Serves for one run: read() moves the result out, and the counters, flags and maps are not reset.
// The methods share the problem list and the limit flags, so a limit reached in one symbol also
// ends that kind of expansion in the symbols built later.
class Reader {
 public:
  Reader(const Archive& archive, std::vector<Problem>& problems, Figures& figures,
         std::string& where)
      : archive_(archive), problems_(problems), figures_(figures), where_(where) {
    out_.library = rt::Library::make();
  }

  LibraryRead read();

 private:
  // Points at the template's JSON and keeps the file it came from, so that problems found while a
  // symbol uses it can name that file and not the symbol's.
  struct Template {
    const Json* body;
    std::string file;
  };
  // One symbol still to be built. Members of one name family share a body and differ in scope, so
  // the same JSON is read once per member with other values.
  struct Definition {
    const Json* body;
    Scope scope;
    Place place;
  };
  // A named run of children that a timeline places with { "part": NAME }.
  struct Part {
    const Json* children;
    std::string file;
  };

  // The path is joined in front of the message here, so callers pass the bare fault. A problem is
  // only recorded; stopping or going on is left to the caller.
  void problem(const Place& at, const std::string& what) {
    problems_.push_back({at.file, at.path.empty() ? what : at.path + ": " + what});
  }

  // Documents.
  const Json* parseDocument(const std::string& entry);
  void readDocument(const std::string& entry, bool first, std::deque<std::string>& queue);
  std::vector<std::string> nameList(const Json& doc, const char* field, const Place& at);
  void collectTemplates(const Json& templates, const Place& at);
  void collectSymbols(const Json& symbols, const Place& at);
  void collectParts(const Json& parts, const Place& at);

  // Values. Each reports its own problem and gives nullopt for a value that cannot be used.
  // A string value run through one of the evaluator's computations.
  template <class T, class Compute>
  std::optional<T> computed(const Json& v, const char* expected, const Place& at, Compute compute);
  void checkFields(const Json& object, std::initializer_list<FieldList> allowed, const Place& at);
  std::optional<double> number(const Json& v, const Scope& scope, const Place& at);
  std::optional<int> frameNumber(const Json& v, const Scope& scope, const Place& at);
  std::optional<std::pair<int, int>> frameRange(const Json& v, const Scope& scope, int last,
                                                const Place& at);
  std::optional<std::string> text(const Json& v, const Scope& scope, const Place& at);
  std::optional<std::vector<FamilyMember>> nameFamily(const Json& v, const Scope& scope,
                                                      const Place& at);
  std::optional<bool> flag(const Json& v, const Place& at);
  std::optional<uint32_t> colour(const Json& v, const Place& at);

  // Symbols.
  void buildSymbol(const std::string& name, const Json& body, const Scope& scope, const Place& at,
                   bool inTemplate, int depth);
  void instantiate(const std::string& name, const Json& instance, const Scope& scope,
                   const Place& at, int depth);
  std::optional<Scope> templateScope(const Json& params, const Json* with, const Scope& outer,
                                     const Place& at);
  void readTimeline(rt::Symbol& s, const Json& body, const Scope& scope, const Place& at);
  void readLabels(rt::Symbol& s, const Json& labels, const Scope& scope, const Place& at);
  void readActions(rt::Symbol& s, const Json& actions, const Scope& scope, const Place& at);
  std::vector<int> frameList(const std::string& spec, const Scope& scope, int last,
                             const Place& at);
  std::optional<rt::TimelineAction> timelineAction(const Json& v, const Scope& scope,
                                                   const Place& at);
  void readChildren(rt::Symbol& s, const Json& children, const Scope& scope, const Place& at,
                    const std::string& shapePrefix);
  void readPart(rt::Symbol& s, const Json& child, const Scope& scope, const Place& at);
  rt::Placement placement(const Json& child, const FamilyMember& member, int parentFrames,
                          const std::string& shapeName, const Place& at);
  std::string childSymbol(const Json& child, const Scope& scope, const Place& at,
                          const std::string& shapeName);
  std::vector<rt::Keyframe> readKeys(const Json& child, int from, int to, const Scope& scope,
                                     const Place& at);
  void readLook(const Json& object, Look& look, const Scope& scope, const Place& at);
  std::shared_ptr<const rt::Artwork> graphic(const Json& object, const Scope& scope,
                                             const Place& at);
  std::shared_ptr<const rt::Artwork> svg(const std::string& path, const Place& at);
  void define(rt::Symbol symbol, const std::string& file);
  // Counts `n` more of what a limit bounds; false, with the problem told once, past the limit.
  bool spend(uint64_t n, uint64_t& used, uint64_t limit, bool& full, const Place& at,
             const std::string& what);
  bool spendItems(uint64_t n, const Place& at) {
    return spend(n, figures_.timelineItems, kLimits.timelineItems, itemsFull_, at,
                 "labels, actions and keys");
  }

  // These four belong to the caller and are held by reference, so they must outlive the reader.
  // Through where_ the caller can still see which document or symbol was being read if an
  // exception leaves read().
  const Archive& archive_;
  std::vector<Problem>& problems_;
  Figures& figures_;
  std::string& where_;
  // One flag per limit, each set by spend() and never cleared. They make a limit problem appear
  // once and turn down later requests of the same kind, even small ones.
  bool symbolsFull_ = false, placementsFull_ = false, itemsFull_ = false;
  Evaluator evaluator_;
  LibraryRead out_;
  std::deque<Json> documents_;  // stable: definitions point into them
  // Names already taken from the queue, whether or not they parsed. This ends include cycles and
  // keeps a document included by two others from defining its symbols twice.
  std::set<std::string> readDocuments_;
  std::map<std::string, Template, std::less<>> templates_;
  std::map<std::string, Definition, std::less<>> definitions_;
  std::map<std::string, Part, std::less<>> parts_;
  std::vector<std::string> openParts_;  // the parts being read, outermost first
  std::map<std::string, std::shared_ptr<const rt::Artwork>, std::less<>> svgs_;  // null: rejected
};

// Collects from all reachable documents before building anything, because a body may use a
// template or part from a document further back in the queue. The root is checked last, when the
// library holds what could be built.
LibraryRead Reader::read() {
  std::deque<std::string> queue{kEntryDocument};
  for (bool first = true; !queue.empty(); first = false) {
    const std::string entry = queue.front();
    queue.pop_front();
    // insert() reports whether the name is new. If A includes B and B includes A, the second A is
    // taken from the queue and dropped here.
    if (readDocuments_.insert(entry).second) readDocument(entry, first, queue);
  }
  // Nothing is stored only if the entry document itself failed, since includes are queued after it
  // parses. Its problem is already told, and returning here avoids further ones about a missing
  // root and game. The explicit move is needed because out_ is a member, not a local.
  if (documents_.empty()) return std::move(out_);

  // Counts the symbols defined by name, with families expanded. Graphics that children define in
  // place are added to the library later and are not in this figure.
  figures_.symbols = definitions_.size();
  // The map is sorted, so symbols are built in order of name, not in document order. A child may
  // thus name a symbol that does not exist yet, which is why childSymbol does not look named
  // symbols up.
  for (const auto& [name, d] : definitions_) {
    where_ = "symbol " + quote(name);
    buildSymbol(name, *d.body, d.scope, d.place, false, 0);
  }

  const Place rootPlace{kEntryDocument, "root"};
  if (out_.root.empty()) {
    problem({kEntryDocument, ""}, "names no root symbol (\"root\")");
  } else if (const rt::Symbol* root = out_.library->symbol(out_.root); root == nullptr) {
    problem(rootPlace, "symbol " + quote(out_.root) + " is not defined");
  } else if (root->isGraphic()) {
    problem(rootPlace, "symbol " + quote(out_.root) + " is a graphic; the root needs a timeline");
  }
  if (out_.game.empty()) problem({kEntryDocument, ""}, "names no game (\"game\")");
  return std::move(out_);
}

// Gives a pointer to the stored document, or null after reporting why there is none. The pointer
// is taken after the value has moved into documents_, and adding to the end of a deque leaves
// earlier elements where they are, so it stays valid for the reader's life.
const Json* Reader::parseDocument(const std::string& entry) {
  const ArchiveEntry* e = archive_.find(entry);
  // Only the entry document can be missing here: readDocument looks an include up before queueing
  // it. There is no file to blame, so the place is empty.
  if (e == nullptr) {
    problem({"", ""}, "document " + quote(entry) + " is not in the module");
    return nullptr;
  }
  where_ = entry;
  JsonDocument parsed = parseJson(e->bytes, kLimits.documentDepth);
  // Recorded before the error check, so a document refused by the parser still counts towards the
  // figure.
  figures_.documentDepth = std::max(figures_.documentDepth, parsed.depth);
  const Place at{entry, ""};
  // Duplicate keys are reported ahead of a parse error, and alone they do not reject the document.
  for (const std::string& d : parsed.duplicates) problem(at, d);
  if (!parsed.error.empty()) {
    problem(at, "not valid JSON: " + parsed.error);
    return nullptr;
  }
  if (!parsed.value.is_object()) {
    problem(at, "the document is " + typeName(parsed.value) + "; an object is expected");
    return nullptr;
  }
  return &documents_.emplace_back(std::move(parsed.value));
}

// Takes in one document without building symbols. Faults in one section do not keep the others
// from being read, so one run can report them together.
void Reader::readDocument(const std::string& entry, bool first, std::deque<std::string>& queue) {
  const Place at{entry, ""};
  const Json* doc = parseDocument(entry);
  if (doc == nullptr) return;
  checkFields(*doc, {kDocumentFields}, at);
  // A document without "format" passes. Another format is reported, and the reading still goes on.
  if (auto f = doc->find("format"); f != doc->end() && *f != 1)
    problem(at / "format", "format " + f->dump() + " is not known; this app reads format 1");
  // The game and root belong to the entry document, which is the first one read. In an included
  // document they are reported and ignored, so an include cannot replace them.
  for (const char* field : {"game", "root"}) {
    auto it = doc->find(field);
    if (it == doc->end()) continue;
    if (!first) {
      problem(at / field, std::string("only ") + kEntryDocument + " names the " + field);
      continue;
    }
    // The empty scope means that document-level names cannot refer to template parameters or
    // family values; those exist only inside symbols.
    if (auto v = text(*it, {}, at / field))
      (std::string_view(field) == "game" ? out_.game : out_.root) = *v;
  }
  for (const std::string& name : nameList(*doc, "include", at)) {
    if (archive_.find(name) == nullptr)
      problem(at / "include", "document " + quote(name) + " is not in the module");
    else
      queue.push_back(name);
  }
  // Each name is paired with the document that asks for it, so the origin is still known once the
  // documents are gone.
  for (const std::string& name : nameList(*doc, "sounds", at))
    out_.requiredSounds.emplace_back(name, entry);
  if (auto it = doc->find("templates"); it != doc->end()) collectTemplates(*it, at);
  if (auto it = doc->find("symbols"); it != doc->end()) collectSymbols(*it, at);
  if (auto it = doc->find("parts"); it != doc->end()) collectParts(*it, at);
}

// Gives the usable names of an optional array field. A missing field yields an empty list without
// a problem, and a bad element is reported and left out while its neighbours are kept.
std::vector<std::string> Reader::nameList(const Json& doc, const char* field, const Place& at) {
  std::vector<std::string> names;
  auto it = doc.find(field);
  if (it == doc.end()) return names;
  if (!it->is_array()) problem(at / field, "expected an array of names, got " + typeName(*it));
  for (const Json& name : it->is_array() ? *it : Json::array()) {
    if (auto v = text(name, {}, at / field)) names.push_back(*v);
  }
  return names;
}

void Reader::collectTemplates(const Json& templates, const Place& at) {
  if (!templates.is_object()) {
    problem(at / "templates", "expected an object, got " + typeName(templates));
    return;
  }
  // try_emplace leaves an existing entry alone, so the first definition met in reading order wins
  // and a later one is only reported. Symbols and parts follow the same rule.
  for (auto t = templates.begin(); t != templates.end(); ++t) {
    const Place tp = at / ("template " + quote(t.key()));
    // Checked here so that instantiate can search the body for "params" without testing its type
    // again.
    if (!t->is_object()) {
      problem(tp, "expected an object, got " + typeName(*t));
    } else if (auto [old, added] = templates_.try_emplace(t.key(), Template{&*t, at.file});
               !added) {
      problem(tp, "is defined twice: also in " + old->second.file);
    }
  }
}

// A key can stand for a family of names, so one entry may define several symbols. Each member gets
// the family's scope for it, and the body itself is not looked at until buildSymbol.
void Reader::collectSymbols(const Json& symbols, const Place& at) {
  if (!symbols.is_object()) {
    problem(at / "symbols", "expected an object, got " + typeName(symbols));
    return;
  }
  for (auto it = symbols.begin(); it != symbols.end(); ++it) {
    const Place fp = at / ("symbol " + quote(it.key()));
    auto members = nameFamily(it.key(), {}, fp);
    if (!members) continue;
    // A local copy, so that spend() tests the limit without keeping a second count: the map's size
    // is the real figure. It is taken anew for each key because the earlier keys have added
    // entries.
    uint64_t defined = definitions_.size();
    // The whole family must fit or none of it is added. On refusal the rest of this document's
    // symbols are skipped, and symbolsFull_ turns later documents away at their first key.
    if (!spend(members->size(), defined, kLimits.symbols, symbolsFull_, fp, "symbols")) return;
    for (FamilyMember& m : *members) {
      const Place sp = at / ("symbol " + quote(m.name));
      auto [old, added] = definitions_.try_emplace(m.name, Definition{&*it, m.scope, sp});
      if (!added) problem(sp, "is defined twice: also in " + old->second.place.file);
    }
  }
}

void Reader::collectParts(const Json& parts, const Place& at) {
  if (!parts.is_object()) {
    problem(at / "parts", "expected an object, got " + typeName(parts));
    return;
  }
  for (auto it = parts.begin(); it != parts.end(); ++it) {
    const Place pp = at / ("part " + quote(it.key()));
    // readChildren tests for an array as well, but would do so at every placement; here a bad part
    // is reported once and never becomes known.
    if (!it->is_array()) {
      problem(pp, "expected an array of children, got " + typeName(*it));
    } else if (auto [old, added] = parts_.try_emplace(it.key(), Part{&*it, at.file}); !added) {
      problem(pp, "is defined twice: also in " + old->second.file);
    }
  }
}

// Reports unknown fields, so that a misspelt name is not silently ignored, but changes nothing
// else. The lists are combined: a name found in one of them is known. The object must really be
// one, since the loop asks for keys.
void Reader::checkFields(const Json& object, std::initializer_list<FieldList> allowed,
                         const Place& at) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    const bool known = std::any_of(allowed.begin(), allowed.end(), [&](FieldList list) {
      return std::find(list.begin(), list.end(), it.key()) != list.end();
    });
    if (!known) problem(at, "unknown field " + quote(it.key()));
  }
}

// The common part of number, text and nameFamily: it rejects what is not a string, runs the
// evaluator and turns its error text into a problem at the right place. The compute function must
// fill the error when it gives no value, or the problem would have no message.
template <class T, class Compute>
std::optional<T> Reader::computed(const Json& v, const char* expected, const Place& at,
                                  Compute compute) {
  if (!v.is_string()) {
    problem(at, std::string("expected ") + expected + ", got " + typeName(v));
    return std::nullopt;
  }
  std::string error;
  std::optional<T> value = compute(v.get_ref<const std::string&>(), error);
  if (!value) problem(at, error);
  return value;
}

// A JSON number is taken as it stands; a string is evaluated as an expression in the given scope.
// Thus 12 needs no evaluation, while "12" goes through the evaluator.
std::optional<double> Reader::number(const Json& v, const Scope& scope, const Place& at) {
  if (v.is_number()) return v.get<double>();
  return computed<double>(
      v, "a number or an expression", at,
      [&](const std::string& s, std::string& error) { return evaluator_.number(s, scope, error); });
}

std::optional<int> Reader::frameNumber(const Json& v, const Scope& scope, const Place& at) {
  auto value = number(v, scope, at);
  if (!value) return std::nullopt;
  // The first test also catches NaN, which is unequal to itself; the second catches infinities,
  // which equal their own floor. The bound of 1e9 fits a 32-bit int, so the cast below is defined.
  if (*value != std::floor(*value) || std::abs(*value) > 1e9) {
    problem(at, "frame " + formatNumber(*value) + " is not a whole number");
    return std::nullopt;
  }
  return static_cast<int>(*value);
}

// A frame span: a frame, or "A..B" where either end may be left out for the first or last frame.
std::optional<std::pair<int, int>> Reader::frameRange(const Json& v, const Scope& scope, int last,
                                                      const Place& at) {
  // Only a string can hold a span. Anything else, and a string without "..", is one frame that
  // serves as both ends: 7 gives 7..7.
  const size_t dots =
      v.is_string() ? v.get_ref<const std::string&>().find("..") : std::string::npos;
  if (dots == std::string::npos) {
    auto f = frameNumber(v, scope, at);
    return f ? std::optional(std::pair{*f, *f}) : std::nullopt;
  }
  const std::string& s = v.get_ref<const std::string&>();
  // With last = 20, "3..8" gives 3 and 8, "..8" gives 1 and 8, "3.." gives 3 and 20, and ".."
  // gives the whole timeline. An end of spaces counts as left out. The order of the ends is not
  // checked here.
  const std::string left = s.substr(0, dots), right = s.substr(dots + 2);
  auto from = left.find_first_not_of(' ') == std::string::npos ? std::optional(1)
                                                               : frameNumber(left, scope, at);
  auto to = right.find_first_not_of(' ') == std::string::npos ? std::optional(last)
                                                              : frameNumber(right, scope, at);
  // Tested after both ends were read, so a span with two bad ends gets both problems at once.
  if (!from || !to) return std::nullopt;
  return std::pair{*from, *to};
}

std::optional<std::vector<FamilyMember>> Reader::nameFamily(const Json& v, const Scope& scope,
                                                            const Place& at) {
  return computed<std::vector<FamilyMember>>(
      v, "a name", at,
      [&](const std::string& s, std::string& error) { return evaluator_.family(s, scope, error); });
}

std::optional<std::string> Reader::text(const Json& v, const Scope& scope, const Place& at) {
  return computed<std::string>(v, "a string", at, [&](const std::string& s, std::string& error) {
    return evaluator_.text(s, scope, error);
  });
}

std::optional<bool> Reader::flag(const Json& v, const Place& at) {
  if (v.is_boolean()) return v.get<bool>();
  problem(at, "expected true or false, got " + typeName(v));
  return std::nullopt;
}

// "#RRGGBB" (opaque) or "#AARRGGBB".
std::optional<uint32_t> Reader::colour(const Json& v, const Place& at) {
  const std::string s = v.is_string() ? v.get<std::string>() : "";
  // The digits are checked from position 1, after the "#". This must come before stoul, which
  // throws on text it cannot convert and stops quietly at the first character that is no digit.
  const bool hex =
      s.size() > 1 && s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
  if (s.starts_with('#') && hex && (s.size() == 7 || s.size() == 9)) {
    const uint32_t value = static_cast<uint32_t>(std::stoul(s.substr(1), nullptr, 16));
    // "#FF8000" has 7 characters and becomes 0xFFFF8000, opaque orange; "#80FF8000" has 9 and
    // keeps its own alpha of 0x80. Eight digits at most always fit in 32 bits.
    return s.size() == 7 ? 0xFF000000u | value : value;
  }
  problem(at, "expected a colour \"#RRGGBB\" or \"#AARRGGBB\", got " +
                  (v.is_string() ? quote(s) : typeName(v)));
  return std::nullopt;
}

// Picks the kind of symbol from the fields present: "use" comes first, then "svg" or "shape", and
// anything else is a timeline. It calls itself through instantiate, with depth counting the
// templates entered so far and inTemplate permitting a "params" field.
void Reader::buildSymbol(const std::string& name, const Json& body, const Scope& scope,
                         const Place& at, bool inTemplate, int depth) {
  if (!body.is_object()) {
    problem(at, "expected an object, got " + typeName(body));
    return;
  }
  const FieldList templateFields = inTemplate ? FieldList(kTemplateFields) : FieldList();
  if (body.contains("use")) {
    checkFields(body, {kInstanceFields, templateFields}, at);
    instantiate(name, body, scope, at, depth);
    return;
  }
  if (body.contains("svg") || body.contains("shape")) {
    checkFields(body, {kGraphicFields, templateFields}, at);
    // The file recorded is the one in the current place. For a symbol built from a template that
    // is the template's file, because instantiate passes a place inside it.
    define(graphicSymbol(name, graphic(body, scope, at)), at.file);
    return;
  }
  checkFields(body, {kTimelineFields, templateFields}, at);
  rt::Symbol s;
  // The name must be set before the timeline is read: the names of in-place shapes are derived
  // from it.
  s.name = name;
  readTimeline(s, body, scope, at);
  define(std::move(s), at.file);
}

// Builds the symbol from a template's body under the symbol's own name. The caller must have
// checked that "use" exists, since [] on a const JSON object may not be given a missing key. A
// failure here leaves the symbol undefined.
void Reader::instantiate(const std::string& name, const Json& instance, const Scope& scope,
                         const Place& at, int depth) {
  // Evaluated in the user's scope, so a template can choose another template by one of its own
  // parameters.
  auto use = text(instance["use"], scope, at / "use");
  if (!use) return;
  auto it = templates_.find(*use);
  if (it == templates_.end()) {
    problem(at / "use", "template " + quote(*use) + " is not defined");
    return;
  }
  // Depth is 0 for a symbol's own body and grows by one per template, so a chain may enter at most
  // templateDepth templates. A template that uses itself runs up to this bound and is reported
  // there, instead of recursing without end.
  if (depth >= kLimits.templateDepth) {  // deeper is taken for a cycle
    problem(at, "templates use each other in a cycle");
    return;
  }
  const Json& body = *it->second.body;
  const Json* with = instance.contains("with") ? &instance["with"] : nullptr;
  auto inner =
      templateScope(body.contains("params") ? body["params"] : Json::object(), with, scope, at);
  if (!inner) return;
  // Problems inside the template name its own file, and the symbol that used it.
  const Place tp{it->second.file, "template " + quote(*use) + " (for symbol " + quote(name) +
                                      " in " + at.file + ")"};
  buildSymbol(name, body, *inner, tp, true, depth + 1);
}

// The template's parameters: a default's type says how a given value is read (a number default
// takes numbers and expressions, a text default takes text); a null default must be given.
std::optional<Scope> Reader::templateScope(const Json& params, const Json* with, const Scope& outer,
                                           const Place& at) {
  if (!params.is_object() || (with && !with->is_object())) {
    problem(at, "template parameters (\"params\", \"with\") must be objects");
    return std::nullopt;
  }
  // Starts empty and not as a copy of the outer scope: a template sees its declared parameters and
  // nothing of its user's values unless "with" hands them over.
  Scope scope;
  // Failures are gathered and not returned at once, so all bad parameters of one use are reported
  // together.
  bool ok = true;
  for (auto p = params.begin(); p != params.end(); ++p) {
    const Place pp = at / ("parameter " + quote(p.key()));
    const bool given = with && with->contains(p.key());
    if (!given && p->is_null()) {
      problem(pp, "is required and not given");
      ok = false;
      continue;
    }
    const Json& value = given ? (*with)[p.key()] : *p;
    // With a default of 10, a given "n*2" is evaluated as a number in the user's scope. With a
    // null default the given value decides: 5 is a number, but "5" is read as text.
    const bool numeric = p->is_number() || (p->is_null() && value.is_number());
    if (numeric) {
      // Given values may use the user's parameters; a default is evaluated in an empty scope, so
      // it cannot refer to those or to other parameters of the template.
      auto n = number(value, given ? outer : Scope{}, pp);
      if (n) scope = scope.withNumber(p.key(), *n);
      ok = ok && n.has_value();
    } else if (p->is_string() || p->is_null()) {
      auto t = text(value, given ? outer : Scope{}, pp);
      if (t) scope = scope.withText(p.key(), *t);
      ok = ok && t.has_value();
    } else {
      problem(pp, "a default must be a number, a string or null, got " + typeName(*p));
      ok = false;
    }
  }
  // Catches misspelt parameter names, which the loop above never looks at. Without "with" the
  // placeholder iterator is not compared, because the null test comes first.
  for (auto w = with ? with->begin() : Json::const_iterator(); with && w != with->end(); ++w) {
    if (!params.contains(w.key())) {
      problem(at / "with", "the template has no parameter " + quote(w.key()));
      ok = false;
    }
  }
  return ok ? std::optional(scope) : std::nullopt;
}

// The frame count has to be read first: open spans such as "3.." in the actions, and children
// without a "frames" field, end at s.frames. If it is missing or bad, the default of rt::Symbol
// stands.
void Reader::readTimeline(rt::Symbol& s, const Json& body, const Scope& scope, const Place& at) {
  if (auto it = body.find("frames"); it != body.end()) {
    if (auto f = frameNumber(*it, scope, at / "frames")) s.frames = *f;
  }
  if (auto it = body.find("class"); it != body.end()) {
    if (auto c = text(*it, scope, at / "class")) s.className = *c;
  }
  if (auto it = body.find("labels"); it != body.end()) readLabels(s, *it, scope, at / "labels");
  if (auto it = body.find("actions"); it != body.end()) readActions(s, *it, scope, at / "actions");
  if (auto it = body.find("children"); it != body.end()) readChildren(s, *it, scope, at, s.name);
}

void Reader::readLabels(rt::Symbol& s, const Json& labels, const Scope& scope, const Place& at) {
  if (!labels.is_object()) {
    problem(at, "expected an object of label: frame, got " + typeName(labels));
    return;
  }
  for (auto it = labels.begin(); it != labels.end(); ++it) {
    const Place lp = at / quote(it.key());
    if (!spendItems(1, lp)) return;
    // The label and its frame are both evaluated before either is tested, so a pair with two
    // faults reports both.
    auto name = text(it.key(), scope, lp);
    auto frame = frameNumber(*it, scope, lp);
    if (name && frame) s.labels.emplace_back(*frame, *name);
  }
}

// "frames": "action" pairs; the frames are a comma list of frames and spans, the action is
// "stop", "play", "gotoAndStop F" or "gotoAndPlay F" with F a frame number or a label, or an
// array of such actions run in turn.
void Reader::readActions(rt::Symbol& s, const Json& actions, const Scope& scope, const Place& at) {
  if (!actions.is_object()) {
    problem(at, "expected an object of frames: action, got " + typeName(actions));
    return;
  }
  for (auto it = actions.begin(); it != actions.end(); ++it) {
    const Place ap = at / quote(it.key());
    // Expanded once per entry and reused for each action in its array. If it comes out empty
    // through a fault, the actions below are still parsed, so their own mistakes are told as well.
    const std::vector<int> frames = frameList(it.key(), scope, s.frames, ap);
    // A single action is wrapped in a one-element array so that both forms share the loop. "1,3":
    // ["stop", "play"] adds stop on 1, stop on 3, play on 1, play on 3, which keeps the written
    // order on each frame.
    for (const Json& one : it->is_array() ? *it : Json::array({*it})) {
      if (!spendItems(frames.size(), ap)) return;
      auto action = timelineAction(one, scope, ap);
      for (int f = 0; action && f < static_cast<int>(frames.size()); ++f) {
        action->frame = frames[f];
        s.actions.push_back(*action);
      }
    }
  }
}

// A comma list of frames and spans; commas inside parentheses belong to a function's arguments.
std::vector<int> Reader::frameList(const std::string& spec, const Scope& scope, int last,
                                   const Place& at) {
  std::vector<int> frames;
  int depth = 0;
  size_t start = 0;
  // Runs one step past the end, where a made-up comma closes the last item. With last = 10,
  // "1,4..6" gives 1, 4, 5, 6; in "f(1,2),7" the first comma has depth 1 and does not split, so
  // the items are "f(1,2)" and "7".
  for (size_t k = 0; k <= spec.size(); ++k) {
    const char c = k < spec.size() ? spec[k] : ',';
    depth += (c == '(') - (c == ')');
    if (c != ',' || depth > 0) continue;
    if (auto range = frameRange(spec.substr(start, k - start), scope, last, at)) {
      const int64_t span = int64_t{range->second} - range->first + 1;
      if (span > kMaxFamily)
        problem(at, "a span of actions covers " + std::to_string(kMaxFamily) + " frames at most");
      // An overlong span is reported and cut to kMaxFamily frames; a reversed one, such as "6..4"
      // with a span of -1, adds none.
      const int64_t count = std::clamp<int64_t>(span, 0, kMaxFamily);
      // Paid for before the frames are stored, so a refused span costs no memory. The caller's
      // next spendItems is refused as well, which ends the whole list of actions.
      if (!spendItems(count, at)) return frames;
      for (int64_t f = 0; f < count; ++f) frames.push_back(static_cast<int>(range->first + f));
    }
    start = k + 1;
  }
  return frames;
}

std::optional<rt::TimelineAction> Reader::timelineAction(const Json& v, const Scope& scope,
                                                         const Place& at) {
  static const std::map<std::string, rt::TimelineOp, std::less<>> kOps = {
      {"stop", rt::TimelineOp::Stop},
      {"play", rt::TimelineOp::Play},
      {"gotoAndStop", rt::TimelineOp::GotoAndStop},
      {"gotoAndPlay", rt::TimelineOp::GotoAndPlay}};
  auto action = text(v, scope, at);
  if (!action) return std::nullopt;
  const size_t space = action->find(' ');
  auto op = kOps.find(std::string_view(*action).substr(0, space));
  const bool isGoto = op != kOps.end() && op->first.starts_with("goto");
  const std::string target = space == std::string::npos ? "" : action->substr(space + 1);
  // The equality rejects both mismatches: "gotoAndPlay" without a target gives true == true, and
  // "stop 5" gives false == false. "gotoAndPlay 5" gives true == false and passes.
  if (op == kOps.end() || isGoto == target.empty()) {
    problem(at, "action " + quote(*action) +
                    " is none of \"stop\", \"play\", \"gotoAndStop F\", \"gotoAndPlay F\"");
    return std::nullopt;
  }
  rt::TimelineAction a;
  a.op = op->second;
  // A target of digits is a frame (one too large to be a frame of any timeline stays 0, which
  // the timeline check reports); anything else is a label.
  if (isGoto && target.find_first_not_of("0123456789") == std::string::npos)
    std::from_chars(target.data(), target.data() + target.size(), a.targetFrame);
  else
    a.targetLabel = target;
  return a;
}

// Adds the placements of one child list to the symbol. It serves a timeline's own children and,
// through readPart, those of a part, which is why the list and the name prefix are parameters
// apart from the symbol.
void Reader::readChildren(rt::Symbol& s, const Json& children, const Scope& scope,
                          const Place& at, const std::string& shapePrefix) {
  if (!children.is_array()) {
    problem(at / "children", "expected an array, got " + typeName(children));
    return;
  }
  for (size_t k = 0; k < children.size() && !placementsFull_; ++k) {
    const Json& child = children[k];
    const std::string number = "child " + std::to_string(k + 1);
    const Place cp = at / number;
    if (!child.is_object()) {
      problem(cp, "expected an object, got " + typeName(child));
      continue;
    }
    // Tested before checkFields, as "part" is in none of the lists given there; readPart checks
    // the fields of such a child itself.
    if (child.contains("part")) {
      readPart(s, child, scope, cp);
      continue;
    }
    checkFields(child, {kChildFields, kGraphicFields, kLookFields}, cp);
    // A child without a name counts as a family of one with an empty name and the unchanged scope,
    // so the code below needs no special case.
    std::vector<FamilyMember> members{{"", scope}};
    if (auto it = child.find("name"); it != child.end()) {
      auto family = nameFamily(*it, scope, cp / "name");
      if (!family) continue;
      members = std::move(*family);
    }
    // Counted over the whole module before the placements are made. This also bounds parts that
    // place other parts several times, where the number of children multiplies at each level.
    if (!spend(members.size(), figures_.placements, kLimits.placements, placementsFull_, cp,
               "children of timelines"))
      return;
    for (size_t m = 0; m < members.size(); ++m) {
      const FamilyMember& member = members[m];
      const Place mp = member.name.empty() ? cp : at / (number + " " + quote(member.name));
      // Unique within the symbol: the second child of "door" is "door#2", and the third member of
      // its family "door#2.3". Members need names of their own because a shape may depend on the
      // member's scope.
      const std::string shapeName = shapePrefix + "#" + std::to_string(k + 1) +
                                    (members.size() > 1 ? "." + std::to_string(m + 1) : "");
      s.placements.push_back(placement(child, member, s.frames, shapeName, mp));
    }
  }
}

// A part's children stand where the part is placed, read as if they were written there; their
// problems name the part's own file.
void Reader::readPart(rt::Symbol& s, const Json& child, const Scope& scope, const Place& at) {
  if (child.size() != 1) {
    problem(at, "a part placement has no field but \"part\"");
    return;
  }
  auto name = text(child["part"], scope, at / "part");
  if (!name) return;
  auto it = parts_.find(*name);
  if (it == parts_.end()) {
    problem(at / "part", "part " + quote(*name) + " is not defined");
    return;
  }
  // The parts being read form a stack, so finding the name there means a cycle. With a and b open,
  // placing a again reports "a" > "b" > "a". Placing a part twice side by side is no cycle, as it
  // has been popped in between.
  if (auto open = std::find(openParts_.begin(), openParts_.end(), *name); open != openParts_.end()) {
    std::string through;
    for (; open != openParts_.end(); ++open) through += quote(*open) + " > ";
    problem(at / "part", "part " + quote(*name) + " places itself (" + through + quote(*name) + ")");
    return;
  }
  if (static_cast<int>(openParts_.size()) >= kLimits.partDepth) {
    problem(at / "part", "parts are placed inside parts more than " +
                             std::to_string(kLimits.partDepth) + " deep");
    return;
  }
  openParts_.push_back(*name);
  figures_.partDepth = std::max(figures_.partDepth, static_cast<int>(openParts_.size()));
  // The scope is passed on unchanged, so a part sees the values of whoever places it. Shapes are
  // named after symbol and part, as in "door#hinge#1"; placing the part again in that symbol finds
  // the same shape under the same name, which holds because the scope is the same.
  readChildren(s, *it->second.children, scope, Place{it->second.file, "part " + quote(*name)},
               s.name + "#" + *name);
  // Has to match the push above on each way out of readChildren; a name left behind would make the
  // next placement of this part look like a cycle.
  openParts_.pop_back();
}

rt::Placement Reader::placement(const Json& child, const FamilyMember& member, int parentFrames,
                                const std::string& shapeName, const Place& at) {
  rt::Placement p;
  p.name = member.name;
  p.symbol = childSymbol(child, member.scope, at, shapeName);
  // The defaults cover the parent's whole timeline. They also stay when "frames" is bad, so the
  // keys can still be read and checked.
  p.from = 1;
  p.to = parentFrames;
  if (auto it = child.find("frames"); it != child.end()) {
    if (auto range = frameRange(*it, member.scope, parentFrames, at / "frames"))
      std::tie(p.from, p.to) = *range;
  }
  // Comes after the range is settled, because keys are checked against it and the first key stands
  // on p.from.
  p.keys = readKeys(child, p.from, p.to, member.scope, at);
  return p;
}

// The symbol a child places: a named one, or a graphic given in place ("svg" or "shape").
std::string Reader::childSymbol(const Json& child, const Scope& scope, const Place& at,
                                const std::string& shapeName) {
  // Adds the three tests as 0 or 1, so both a child with no source and one with several are
  // caught. An empty name is returned on failure, with the problem already reported.
  const int sources = child.contains("symbol") + child.contains("svg") + child.contains("shape");
  if (sources != 1) {
    problem(at, "a child places exactly one of \"symbol\", \"svg\" or \"shape\"");
    return "";
  }
  if (child.contains("symbol")) return text(child["symbol"], scope, at / "symbol").value_or("");
  std::string name = shapeName;
  if (child.contains("svg")) {
    auto path = text(child["svg"], scope, at / "svg");
    if (!path) return "";
    // Named after the file and not the child, so the placements of one SVG across the module share
    // a single symbol.
    name = "svg:" + *path;
  }
  if (out_.library->symbol(name) != nullptr) return name;  // the same file placed before
  if (definitions_.count(name) != 0)
    problem(at, "a symbol named " + quote(name) + " hides this graphic");
  define(graphicSymbol(name, graphic(child, scope, at)), at.file);
  return name;
}

// The child's own look fields hold on its first frame; each key gives what changes on its frame
// and carries the rest over from the key before; between keys the look moves linearly unless
// the earlier key says "tween": false.
std::vector<rt::Keyframe> Reader::readKeys(const Json& child, int from, int to, const Scope& scope,
                                           const Place& at) {
  Look look;
  readLook(child, look, scope, at);
  std::vector<std::pair<int, const Json*>> given;
  // Keeps how each frame was written. Keys are expressions, so two different spellings can fall on
  // one frame; the message then names the earlier one, and later problems quote the key as the
  // document has it.
  std::map<int, std::string> spelled;
  if (auto it = child.find("keys"); it != child.end()) {
    if (!it->is_object())
      problem(at / "keys", "expected an object of frame: look, got " + typeName(*it));
    for (auto k = it->begin(); it->is_object() && k != it->end(); ++k) {
      const Place kp = at / ("key " + k.key());
      if (!spendItems(1, kp)) break;
      auto frame = frameNumber(k.key(), scope, kp);
      if (!frame) continue;
      if (!k->is_object()) {
        problem(kp, "expected an object of look fields, got " + typeName(*k));
      } else if (*frame < from || *frame > to) {
        problem(kp, "frame " + std::to_string(*frame) + " is outside the child's frames " +
                        std::to_string(from) + ".." + std::to_string(to));
      } else if (auto [old, added] = spelled.try_emplace(*frame, k.key()); !added) {
        problem(kp, "falls on frame " + std::to_string(*frame) + " like key " + old->second);
      } else {
        checkFields(*k, {kLookFields}, kp);
        given.emplace_back(*frame, &*k);
      }
    }
  }
  // The carry-over below depends on frame order, while the document may list its keys in any
  // order.
  std::stable_sort(given.begin(), given.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });

  // The list begins with the child's own look on its first frame. With x 5 on the child, key 10
  // giving x 100 and key 20 giving alpha 0.5, the keys are x 5, then x 100, then x 100 with alpha
  // 0.5.
  std::vector<rt::Keyframe> keys{{from, look.transform, look.tween}};
  for (const auto& [frame, object] : given) {
    look.tween = true;  // a hold belongs to its own key only
    readLook(*object, look, scope, at / ("key " + spelled[frame]));
    // Happens only for a key on the child's first frame, since frames are distinct and none lies
    // before it. That key takes the place of the starting look, whose values it has already
    // inherited, so no frame has two keys.
    if (frame == keys.back().frame) keys.pop_back();
    keys.push_back({frame, look.transform, look.tween});
  }
  // A lone identity key says nothing that having no keys does not, so it is dropped. Its tween
  // flag goes with it, as there is no later key to move towards.
  if (keys.size() == 1 && isIdentity(keys.front().transform)) keys.clear();
  return keys;
}

// Changes only the fields that are present and valid and leaves the rest of the look as it came
// in. readKeys relies on this for its carry-over, and a bad value keeps the previous one.
void Reader::readLook(const Json& object, Look& look, const Scope& scope, const Place& at) {
  static constexpr std::pair<std::string_view, double rt::Transform::*> kNumbers[] = {
      {"x", &rt::Transform::x},
      {"y", &rt::Transform::y},
      {"scaleX", &rt::Transform::scaleX},
      {"scaleY", &rt::Transform::scaleY},
      {"rotation", &rt::Transform::rotation},
      {"alpha", &rt::Transform::alpha}};
  // Read before the single axes so that these win in whatever order the document has them:
  // "scale": 2 with "scaleX": 3 gives 3 across and 2 down.
  if (auto it = object.find("scale"); it != object.end()) {
    if (auto v = number(*it, scope, at / "scale"))
      look.transform.scaleX = look.transform.scaleY = *v;
  }
  for (const auto& [field, member] : kNumbers) {
    auto it = object.find(field);
    if (it == object.end()) continue;
    if (auto v = number(*it, scope, at / std::string(field))) look.transform.*member = *v;
  }
  if (auto it = object.find("visible"); it != object.end()) {
    if (auto v = flag(*it, at / "visible")) look.transform.visible = *v;
  }
  if (auto it = object.find("tween"); it != object.end()) {
    if (auto v = flag(*it, at / "tween")) look.tween = *v;
  }
}

// An SVG file of the archive, or a filled rectangle or ellipse: [x, y, width, height] and a colour.
std::shared_ptr<const rt::Artwork> Reader::graphic(const Json& object, const Scope& scope,
                                                   const Place& at) {
  if (object.contains("svg") && object.contains("shape")) {
    problem(at, "a graphic is either an \"svg\" or a \"shape\"");
    return nullptr;
  }
  if (object.contains("svg")) {
    if (object.contains("box") || object.contains("color"))
      problem(at, "\"box\" and \"color\" belong to a shape");
    auto path = text(object["svg"], scope, at / "svg");
    return path ? svg(*path, at / "svg") : nullptr;
  }
  auto form = text(object["shape"], scope, at / "shape");
  if (form && *form != "rect" && *form != "ellipse") {
    problem(at / "shape", "shape " + quote(*form) + " is neither \"rect\" nor \"ellipse\"");
    form.reset();
  }
  // A missing box becomes a JSON null, which fails the array test below and is reported as "got
  // null"; the colour is handled the same way.
  const Json box = object.contains("box") ? object["box"] : Json();
  bool ok = form.has_value();
  std::array<double, 4> xywh{};
  if (!box.is_array() || box.size() != 4) {
    problem(at / "box",
            "expected [x, y, width, height], got " +
                (box.is_array() ? std::to_string(box.size()) + " values" : typeName(box)));
    ok = false;
  }
  // Stops at the first bad number. The colour is read afterwards regardless of ok, so a faulty box
  // does not hide a faulty colour.
  for (size_t k = 0; ok && k < 4; ++k) {
    auto v = number(box[k], scope, at / "box");
    ok = v.has_value();
    xywh[k] = v.value_or(0);
  }
  auto argb = colour(object.contains("color") ? object["color"] : Json(), at / "color");
  if (!ok || !argb) return nullptr;
  // form can be dereferenced here because ok began as form.has_value() and has stayed true.
  const auto shape =
      *form == "rect" ? rt::ShapeArtwork::Form::Rectangle : rt::ShapeArtwork::Form::Ellipse;
  return std::make_shared<rt::ShapeArtwork>(
      shape, rt::Rect::xywh(xywh[0], xywh[1], xywh[2], xywh[3]), *argb);
}

// Each SVG file is parsed once, however many symbols show it; a rejected file is reported once.
std::shared_ptr<const rt::Artwork> Reader::svg(const std::string& path, const Place& at) {
  // A rejected file is found here as a stored null and returned without a second message. A file
  // missing from the archive is not stored, so each place that asks for it gets its own problem.
  if (auto it = svgs_.find(path); it != svgs_.end()) return it->second;
  const ArchiveEntry* entry = archive_.find(path);
  if (entry == nullptr) {
    problem(at, "graphic " + quote(path) + " is not in the module");
    return nullptr;
  }
  std::string error;
  auto art = media::loadSvg(entry->bytes, path, &error);
  // Trims trailing white space from the loader's message. If nothing else is in it, the search
  // gives npos, npos + 1 wraps to 0 and the whole text is erased, which leads to "rejected" below.
  error.erase(error.find_last_not_of(" \n\r\t") + 1);
  if (!art)
    problem({path, ""}, "not a usable SVG graphic: " + (error.empty() ? "rejected" : error));
  svgs_.emplace(path, art);
  return art;
}

// Grants a request in full or not at all. With a limit of 100 and 98 used, a request for 3 is
// refused and 98 stands; a later request for 1 is refused too, since the limit now counts as full.
// Callers must stop expanding when they get false.
bool Reader::spend(uint64_t n, uint64_t& used, uint64_t limit, bool& full, const Place& at,
                   const std::string& what) {
  if (!full && used + n <= limit) {
    used += n;
    return true;
  }
  if (!full)
    problem(at, "the module would hold more than " + std::to_string(limit) + " " + what +
                    " (families, templates and parts counted one by one), all that a module may hold");
  full = true;
  return false;
}

void Reader::define(rt::Symbol symbol, const std::string& file) {
  // Must come before the next line, which moves the symbol and its name away.
  out_.fileOfSymbol[symbol.name] = file;
  out_.library->define(std::move(symbol));
}

}  // namespace

// Adds to the caller's problem list without clearing it. A library comes back even when problems
// were found, so the list has to be consulted before the result is used.
LibraryRead readLibrary(const Archive& archive, std::vector<Problem>& problems, Figures& figures,
                        std::string& where) {
  return Reader(archive, problems, figures, where).read();
}

}  // namespace module
