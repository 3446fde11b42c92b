// Library::check: what would keep a library from running, found in time and memory that grow
// with the library's size (a library is outside input: a module file may hold anything).
#include <algorithm>
#include <set>
#include <unordered_map>

#include "runtime/symbol.h"

namespace rt {
namespace {

// Counts of display objects saturate here: far above the limit, and summed over every
// placement of a library still far inside int64_t.
constexpr int64_t kCountCap = 1'000'000'000'000;

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }
std::string range(int from, int to) { return std::to_string(from) + ".." + std::to_string(to); }

// Problems of one kind are told once, with a count of the rest: a wrong action on a span of
// thousands of frames is one line, not thousands.
class ProblemList {
 public:
  // `kind` tells which problems are the same; `unit` names what the others are counted in.
  void add(const std::string& kind, std::string text, const char* unit) {
    auto [it, added] = byKind_.try_emplace(kind, entries_.size());
    if (added)
      entries_.push_back({std::move(text), unit, 0});
    else
      ++entries_[it->second].more;
  }
  void add(const Symbol& s, const std::string& kind, const std::string& what, const char* unit) {
    add(s.name + "\n" + kind, "symbol " + inQuotes(s.name) + ": " + what, unit);
  }
  std::vector<std::string> take() {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (Entry& e : entries_) {
      if (e.more > 0) e.text += "; the same on " + std::to_string(e.more) + " more " + e.unit;
      out.push_back(std::move(e.text));
    }
    return out;
  }

 private:
  struct Entry {
    std::string text;
    const char* unit;
    size_t more;
  };
  std::vector<Entry> entries_;
  std::unordered_map<std::string, size_t> byKind_;
};

bool isGoto(const TimelineAction& a) {
  return a.op == TimelineOp::GotoAndStop || a.op == TimelineOp::GotoAndPlay;
}

// The frame a goto sends its clip to; 0 when it goes nowhere (a goto that finds no frame does
// nothing when it runs).
int targetOf(const Symbol& s, const TimelineAction& a) {
  const int f = a.targetLabel.empty() ? a.targetFrame : s.frameOfLabel(a.targetLabel);
  return f >= 1 && f <= s.frames ? f : 0;
}

void checkLabels(const Symbol& s, ProblemList& problems) {
  std::set<std::string_view> names;
  for (const auto& [frame, label] : s.labels) {
    if (frame < 1 || frame > s.frames)
      problems.add(s, "label frame " + label,
                   "label " + inQuotes(label) + " on frame " + std::to_string(frame) + " outside 1.." +
                       std::to_string(s.frames),
                   "frames");
    if (!names.insert(label).second)
      problems.add(s, "label twice " + label, "label " + inQuotes(label) + " given twice", "frames");
  }
}

void checkActions(const Symbol& s, ProblemList& problems) {
  for (const TimelineAction& a : s.actions) {
    const std::string on = "action on frame " + std::to_string(a.frame);
    if (a.frame < 1 || a.frame > s.frames)
      problems.add(s, "action outside", on + " outside the timeline", "frames");
    if (!isGoto(a)) continue;
    if (!a.targetLabel.empty() && s.frameOfLabel(a.targetLabel) == 0)
      problems.add(s, "label " + a.targetLabel,
                   on + " goes to unknown label " + inQuotes(a.targetLabel), "frames");
    if (a.targetLabel.empty() && (a.targetFrame < 1 || a.targetFrame > s.frames))
      problems.add(s, "target " + std::to_string(a.targetFrame),
                   on + " goes to frame " + std::to_string(a.targetFrame) + " outside the timeline",
                   "frames");
  }
}

// A frame whose art sends the clip on at once, to a frame that sends it on again, and so on back
// to the first, never rests: showing it would change frames for ever. Each frame's actions run
// in turn up to the first goto that leaves the frame, so that goto alone says where it goes.
void checkRestlessActions(const Symbol& s, ProblemList& problems) {
  std::unordered_map<int, int> next;  // frame -> the frame its art sends the clip to
  for (const TimelineAction& a : s.actions) {
    if (!isGoto(a) || a.frame < 1 || a.frame > s.frames || next.count(a.frame)) continue;
    if (const int to = targetOf(s, a); to != 0 && to != a.frame) next.emplace(a.frame, to);
  }
  std::vector<int> starts;
  for (const auto& entry : next) starts.push_back(entry.first);
  std::sort(starts.begin(), starts.end());  // the same problem, told the same way, every time
  std::unordered_map<int, int> walkOf;      // frame -> the walk that reached it first
  int walk = 0;
  for (const int start : starts) {
    if (walkOf.count(start)) continue;
    ++walk;
    int f = start;
    for (auto it = next.find(f); it != next.end() && !walkOf.count(f); it = next.find(f)) {
      walkOf.emplace(f, walk);
      f = it->second;
    }
    auto seen = walkOf.find(f);
    if (seen == walkOf.end() || seen->second != walk) continue;  // came to rest, or an old walk
    std::string round = std::to_string(f);
    int shown = 0;
    for (int g = next.at(f); shown < 8; g = next.at(g), ++shown) {
      round += " > " + std::to_string(g);
      if (g == f) break;
    }
    if (shown == 8) round += " > ...";
    problems.add(s, "restless", "art actions go round without rest: frames " + round, "rounds");
  }
}

void checkPlacements(const Library& library, const Symbol& s, ProblemList& problems) {
  for (size_t i = 0; i < s.placements.size(); ++i) {
    const Placement& p = s.placements[i];
    const std::string who = "child " + (p.name.empty() ? "#" + std::to_string(i + 1) : inQuotes(p.name));
    if (library.symbol(p.symbol) == nullptr)
      problems.add(s, "unknown " + p.symbol, who + " places unknown symbol " + inQuotes(p.symbol), "children");
    if (p.from < 1 || p.to > s.frames || p.from > p.to)
      problems.add(s, "span " + range(p.from, p.to),
                   who + " spans frames " + range(p.from, p.to) + " outside 1.." + std::to_string(s.frames),
                   "children");
  }
}

// Children of one name, sorted by the frame they start on, clash where one starts before the
// furthest end of those before it: linear in the children after the sort.
void checkInstanceNames(const Symbol& s, ProblemList& problems) {
  std::unordered_map<std::string_view, std::vector<const Placement*>> byName;
  std::vector<std::string_view> names;  // in the order first placed, so problems come in order
  for (const Placement& p : s.placements) {
    if (p.name.empty()) continue;
    auto& group = byName[p.name];
    if (group.empty()) names.push_back(p.name);
    group.push_back(&p);
  }
  for (std::string_view name : names) {
    std::vector<const Placement*>& group = byName[name];
    if (group.size() < 2) continue;
    std::stable_sort(group.begin(), group.end(),
                     [](const Placement* a, const Placement* b) { return a->from < b->from; });
    int reach = group.front()->to;
    for (size_t k = 1; k < group.size(); ++k) {
      if (group[k]->from <= reach)
        problems.add(s, "name " + std::string(name),
                     "two children named " + inQuotes(name) + " on frame " + std::to_string(group[k]->from),
                     "children");
      reach = std::max(reach, group[k]->to);
    }
  }
}

// The symbols as numbers, each with the symbols its children place (-1 for an unknown one).
struct Graph {
  std::vector<const Symbol*> symbols;
  std::vector<std::vector<int>> children;
};

Graph graphOf(const std::map<std::string, Symbol, std::less<>>& all) {
  Graph g;
  std::unordered_map<std::string_view, int> index;
  for (const auto& [name, s] : all) {
    index.emplace(name, static_cast<int>(g.symbols.size()));
    g.symbols.push_back(&s);
  }
  g.children.resize(g.symbols.size());
  for (size_t k = 0; k < g.symbols.size(); ++k) {
    for (const Placement& p : g.symbols[k]->placements) {
      auto it = index.find(p.symbol);
      g.children[k].push_back(it == index.end() ? -1 : it->second);
    }
  }
  return g;
}

// Every symbol after all that it places (leaves first), found with a stack of its own: a chain of
// a million symbols is no deeper for the walk than one. A child that is still open on the stack
// closes a cycle; the walk goes on past it, so the order holds every symbol once.
std::vector<int> leavesFirst(const Graph& g, ProblemList& problems) {
  enum class Mark : uint8_t { New, Open, Done };
  const size_t n = g.symbols.size();
  std::vector<Mark> mark(n, Mark::New);
  std::vector<size_t> stackAt(n, 0);
  std::vector<std::pair<int, size_t>> stack;  // symbol, its next child
  std::vector<int> order;
  order.reserve(n);
  for (size_t start = 0; start < n; ++start) {
    if (mark[start] != Mark::New) continue;
    mark[start] = Mark::Open;
    stack.push_back({static_cast<int>(start), 0});
    while (!stack.empty()) {
      const int top = stack.back().first;
      const size_t next = stack.back().second++;
      if (next == g.children[top].size()) {
        mark[top] = Mark::Done;
        order.push_back(top);
        stack.pop_back();
        continue;
      }
      const int child = g.children[top][next];
      if (child < 0 || mark[child] == Mark::Done) continue;
      if (mark[child] == Mark::Open) {
        std::string through;
        const size_t from = stackAt[child];
        for (size_t k = from; k < stack.size() && k < from + 8; ++k)
          through += inQuotes(g.symbols[stack[k].first]->name) + " > ";
        through += stack.size() - from > 8 ? "... > " : "";
        problems.add(*g.symbols[child], "cycle",
                     "places itself through its children (" + through + inQuotes(g.symbols[child]->name) + ")",
                     "cycles");
        continue;
      }
      mark[child] = Mark::Open;
      stackAt[child] = stack.size();
      stack.push_back({child, 0});
    }
  }
  return order;
}

// The most that the placements of `s` hold on any one frame, each child counted `weight` times.
int64_t mostOnOneFrame(const Symbol& s, const std::vector<int>& children, const std::vector<int64_t>& weight) {
  std::vector<std::pair<int, int64_t>> changes;  // frame, what comes (+) or goes (-) there
  changes.reserve(2 * children.size());
  for (size_t k = 0; k < children.size(); ++k) {
    const Placement& p = s.placements[k];
    const int from = std::max(p.from, 1), to = std::min(p.to, s.frames);
    if (children[k] < 0 || from > to) continue;
    changes.emplace_back(from, weight[children[k]]);
    changes.emplace_back(to + 1, -weight[children[k]]);
  }
  std::sort(changes.begin(), changes.end());
  int64_t now = 0, most = 0;
  for (const auto& [frame, change] : changes) {
    now += change;
    most = std::max(most, now);
  }
  return most;
}

// How deep each symbol's clips nest and how many objects it shows at once, leaves first; the
// symbols that go past the limits are told once, by the one furthest past.
void checkSizes(const Graph& g, const std::vector<int>& order, ProblemList& problems,
                LibraryFigures& figures) {
  std::vector<int> depth(g.symbols.size(), 0);
  std::vector<int64_t> objects(g.symbols.size(), 1);
  int deepest = -1, largest = -1;
  for (const int k : order) {
    const Symbol& s = *g.symbols[k];
    if (s.isGraphic()) continue;
    int below = 0;
    for (const int c : g.children[k]) below = c < 0 ? below : std::max(below, depth[c]);
    depth[k] = below + 1;
    objects[k] = std::min(kCountCap, 1 + mostOnOneFrame(s, g.children[k], objects));
    if (deepest < 0 || depth[k] > depth[deepest]) deepest = k;
    if (largest < 0 || objects[k] > objects[largest]) largest = k;
    figures.frames = std::max(figures.frames, s.frames);
  }
  if (deepest >= 0) figures.nesting = depth[deepest];
  if (largest >= 0) figures.objectsAtOnce = objects[largest];
  if (figures.nesting > kMaxClipNesting) {
    problems.add("nesting",
                 "symbol " + inQuotes(g.symbols[deepest]->name) + ": places clips " +
                     std::to_string(figures.nesting) + " deep; clips nest " +
                     std::to_string(kMaxClipNesting) + " deep at most",
                 "symbols");
    for (const int k : order) {
      if (k != deepest && depth[k] > kMaxClipNesting) problems.add("nesting", "", "symbols");
    }
  }
  if (figures.objectsAtOnce > kMaxObjectsAtOnce) {
    const std::string count = figures.objectsAtOnce >= kCountCap ? "more than " + std::to_string(kCountCap)
                                                                  : std::to_string(figures.objectsAtOnce);
    problems.add("objects",
                 "symbol " + inQuotes(g.symbols[largest]->name) + ": shows " + count +
                     " display objects on one frame, its children's included; one symbol shows " +
                     std::to_string(kMaxObjectsAtOnce) + " at most",
                 "symbols");
    for (const int k : order) {
      if (k != largest && objects[k] > kMaxObjectsAtOnce) problems.add("objects", "", "symbols");
    }
  }
}

}  // namespace

std::vector<std::string> Library::check(LibraryFigures* figuresOut) const {
  ProblemList problems;
  for (const auto& [name, s] : symbols_) {
    if (s.frames < 1) problems.add(s, "frames", "has " + std::to_string(s.frames) + " frames", "symbols");
    if (s.frames > kMaxFrames)
      problems.add(s, "frames",
                   "has " + std::to_string(s.frames) + " frames; a timeline has " +
                       std::to_string(kMaxFrames) + " at most",
                   "symbols");
    if (!s.className.empty() && (classes_ == nullptr || !classes_->has(s.className)))
      problems.add(s, "class", "names unknown class " + inQuotes(s.className), "symbols");
    checkLabels(s, problems);
    checkActions(s, problems);
    checkRestlessActions(s, problems);
    checkPlacements(*this, s, problems);
    checkInstanceNames(s, problems);
  }
  const Graph graph = graphOf(symbols_);
  const std::vector<int> order = leavesFirst(graph, problems);
  LibraryFigures figures;
  checkSizes(graph, order, problems, figures);
  if (figuresOut) *figuresOut = figures;
  return problems.take();
}

}  // namespace rt
