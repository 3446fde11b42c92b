/*
 * Checks that a symbol library has the clips, frame counts, labels and classes that code expects,
 * and reports each mismatch as text. checkArtContract() finds the screen's frame on the root
 * timeline, expands each wanted path into plain paths and has checkPath() walk them name by name
 * through the placements. Problems gather in one list passed down through the helpers, so one bad
 * path does not hide the others. unusedClasses() looks the other way, for registered classes that
 * no symbol uses.
 */
#include "template/art_contract.h"

#include <charconv>
#include <set>
#include <string_view>

namespace tmpl {
namespace {

// "a{1..3}.b" -> "a1.b", "a2.b", "a3.b"; several families multiply out.
std::vector<std::string> expandFamilies(const std::string& path) {
  const size_t open = path.find('{');
  const size_t dots = path.find("..", open);
  const size_t close = path.find('}', open);
  // A path without a complete "{a..b}" is returned unchanged, which also ends the recursion.
  if (open == std::string::npos || dots == std::string::npos || close == std::string::npos || dots > close)
    return {path};
  int from = 0, to = -1;
  std::from_chars(path.data() + open + 1, path.data() + dots, from);
  std::from_chars(path.data() + dots + 2, path.data() + close, to);
  std::vector<std::string> out;
  for (int i = from; i <= to; ++i) {
    // The rest of the path is expanded for each number, so "a{1..2}.b{1..2}" gives a1.b1, a1.b2,
    // a2.b1 and a2.b2.
    for (std::string& rest : expandFamilies(path.substr(close + 1)))
      out.push_back(path.substr(0, open) + std::to_string(i) + rest);
  }
  return out;
}

// One name of a path with the frames to search inside it: "door@2,4.knob" becomes door with frames
// 2 and 4, then knob with frame 1.
struct Segment {
  std::string name;
  std::vector<int> frames;  // where the next segment is looked for; {1} unless "@" says
  bool framesGiven = false;
};

// "2..46", "2,4", "3" -> frame numbers; empty when the text is none of these.
std::vector<int> parseFrames(std::string_view spec) {
  std::vector<int> frames;
  while (!spec.empty()) {
    const size_t comma = spec.find(',');
    std::string_view item = spec.substr(0, comma);
    const size_t dots = item.find("..");
    int a = 0, b = 0;
    const std::string_view first = item.substr(0, dots);
    if (std::from_chars(first.data(), first.data() + first.size(), a).ec != std::errc{}) return {};
    // A single number is a range of one, so "2..4,7" gives 2, 3, 4, 7. One unreadable number
    // empties the whole result, which split() reports as a problem.
    b = a;
    if (dots != std::string_view::npos) {
      const std::string_view last = item.substr(dots + 2);
      if (std::from_chars(last.data(), last.data() + last.size(), b).ec != std::errc{}) return {};
    }
    for (int f = a; f <= b; ++f) frames.push_back(f);
    if (comma == std::string_view::npos) break;
    spec.remove_prefix(comma + 1);
  }
  return frames;
}

std::vector<Segment> split(const std::string& path, std::string& problem) {
  std::vector<Segment> segments;
  std::string_view rest = path;
  while (!rest.empty()) {
    const size_t at = rest.find('@');
    size_t dot = rest.find('.');
    // A frame range holds dots of its own: the segment ends at the first dot after the range.
    if (at != std::string_view::npos && at < dot) {
      // In "door@2..4.knob" the first dot found belongs to the range, as another dot follows it.
      // The search resumes behind the pair and stops at the dot before "knob".
      dot = rest.find('.', at);
      while (dot != std::string_view::npos && dot + 1 < rest.size() && rest[dot + 1] == '.') dot = rest.find('.', dot + 2);
    }
    std::string_view item = rest.substr(0, dot);
    Segment s;
    const size_t itemAt = item.find('@');
    s.name = std::string(item.substr(0, itemAt));
    s.frames = {1};
    if (itemAt != std::string_view::npos) {
      s.frames = parseFrames(item.substr(itemAt + 1));
      s.framesGiven = true;
      if (s.frames.empty()) problem = "\"" + std::string(item) + "\" has no readable frames after \"@\"";
    }
    segments.push_back(std::move(s));
    if (dot == std::string_view::npos) break;
    rest.remove_prefix(dot + 1);
  }
  return segments;
}

struct Found {
  const rt::Symbol* symbol;
  std::string where;  // the path walked so far, for messages
};

std::string framesText(int frames) { return std::to_string(frames) + (frames == 1 ? " frame" : " frames"); }

// Problems of one found instance against the entry's wishes.
void checkInstance(const rt::Symbol& s, const ArtClip& want, const std::string& where,
                   std::vector<std::string>& problems) {
  // A drawn shape counts as a single frame. In the wishes below, 0 frames or an empty class name
  // means that nothing is asked.
  const int frames = s.isGraphic() ? 1 : s.frames;
  if (want.frames != 0 && frames != want.frames)
    problems.push_back(where + ": has " + framesText(frames) + ", the code needs " + framesText(want.frames));
  if (want.minFrames != 0 && frames < want.minFrames)
    problems.push_back(where + ": has " + framesText(frames) + ", the code needs at least " + framesText(want.minFrames));
  for (const auto& [label, frame] : want.labels) {
    // frameOfLabel() gives 0 for a label that does not exist, which the message tells apart from a
    // label on the wrong frame.
    const int at = s.frameOfLabel(label);
    if (at != frame)
      problems.push_back(where + ": label \"" + label + "\" " +
                         (at == 0 ? "is missing" : "is on frame " + std::to_string(at)) +
                         ", the code needs it on frame " + std::to_string(frame));
  }
  if (!want.cls.empty() && s.className != want.cls)
    problems.push_back(where + ": is of class \"" + s.className + "\", the code needs \"" + want.cls + "\"");
}

// Runs the same checks into a list that is thrown away, because a child that fails under "*" is no
// problem as long as another one fits.
bool matches(const rt::Symbol& s, const ArtClip& want) {
  std::vector<std::string> scratch;
  checkInstance(s, want, "", scratch);
  return scratch.empty();
}

void checkPath(const rt::Library& library, const rt::Symbol& root, int screenFrame, const ArtClip& want,
               const std::string& path, std::vector<std::string>& problems) {
  std::string syntax;
  const std::vector<Segment> segments = split(path, syntax);
  if (!syntax.empty()) {
    problems.push_back(path + ": " + syntax);
    return;
  }
  // Each step: the symbols reached, each with the frames on which the next name is looked for.
  struct At {
    const rt::Symbol* symbol;
    std::vector<int> frames;
    std::string where;
  };
  // The walk starts at the root on the screen's frame. The empty text marks this start, so
  // messages say "the screen" instead of a path.
  std::vector<At> at{{&root, {screenFrame}, ""}};
  for (size_t k = 0; k < segments.size(); ++k) {
    const Segment& seg = segments[k];
    const bool last = k + 1 == segments.size();
    std::vector<At> next;
    std::set<const rt::Symbol*> seen;
    for (const At& parent : at) {
      for (int frame : parent.frames) {
        const std::string place = parent.where.empty() ? "the screen" : parent.where + " frame " + std::to_string(frame);
        const std::string where = parent.where.empty() ? seg.name : parent.where + "." + seg.name;
        // A bad frame is reported and skipped; the parent's other frames are still searched.
        if (frame < 1 || frame > parent.symbol->frames) {
          problems.push_back(path + ": " + place + " is outside its " + framesText(parent.symbol->frames));
          continue;
        }
        if (seg.name == "*") {
          if (!last) {
            problems.push_back(path + ": \"*\" stands only as the last name");
            return;
          }
          // "*" asks for at least one child on this frame that meets all the wishes, whatever its
          // name.
          bool any = false;
          for (const rt::Placement& p : parent.symbol->placements) {
            const rt::Symbol* s = p.spans(frame) ? library.symbol(p.symbol) : nullptr;
            any = any || (s != nullptr && matches(*s, want));
          }
          if (!any)
            problems.push_back(path + ": no child on " + place + " is of class \"" + want.cls + "\"" +
                               (want.frames ? " with " + framesText(want.frames) : ""));
          continue;
        }
        const rt::Placement* found = nullptr;
        for (const rt::Placement& p : parent.symbol->placements) {
          // If several placements of that name span the frame, the last one in the list is taken.
          if (p.name == seg.name && p.spans(frame)) found = &p;
        }
        const rt::Symbol* s = found ? library.symbol(found->symbol) : nullptr;
        if (s == nullptr) {
          problems.push_back(path + ": no \"" + seg.name + "\" on " + place);
          continue;
        }
        // The same symbol is often reached from several frames and would repeat its problems, so
        // it is followed once per step. The test stands after the lookup, so a name missing on any
        // one of the frames is still reported.
        if (!seen.insert(s).second) continue;
        if (last) {
          checkInstance(*s, want, path, problems);
        } else if (s->isGraphic()) {
          problems.push_back(path + ": " + where + " is a drawn shape and holds no \"" + segments[k + 1].name + "\"");
        } else {
          next.push_back({s, seg.frames, where});
        }
      }
    }
    at = std::move(next);
    // Nothing is left to follow: either this was the last name, or each branch has already
    // reported why it ended.
    if (at.empty()) return;
  }
}

}  // namespace

std::vector<std::string> checkArtContract(const rt::Library& library, const std::string& rootSymbol,
                                          const ArtContract& contract) {
  std::vector<std::string> problems;
  const rt::Symbol* root = library.symbol(rootSymbol);
  // A missing root symbol and a missing screen label both give 0 and share one message, and the
  // clips are then not checked.
  const int screenFrame = root ? root->frameOfLabel(contract.screen) : 0;
  if (screenFrame == 0) {
    problems.push_back("the root timeline has no screen \"" + contract.screen + "\"");
  } else {
    for (const ArtClip& want : contract.clips) {
      for (const std::string& path : expandFamilies(want.path)) checkPath(library, *root, screenFrame, want, path, problems);
    }
  }
  // The contract's name is put in front here, once, so the helpers need not know it.
  for (std::string& p : problems) p = contract.name + ": " + p;
  return problems;
}

std::vector<std::string> unusedClasses(const rt::Library& library, const rt::ClassRegistry& registry) {
  std::set<std::string, std::less<>> used;
  // Collects the class names of all symbols first, so each registered name then needs a single
  // lookup.
  for (const auto& [name, s] : library.symbols()) used.insert(s.className);
  std::vector<std::string> unused;
  for (const std::string& name : registry.names()) {
    if (used.count(name) == 0) unused.push_back(name);
  }
  return unused;
}

}  // namespace tmpl
