/*
 * Turns one text line into a call on the stage and one JSON answer. `execute` splits the line,
 * looks its first word up in the table that `addCommand` fills, runs that entry and maps
 * exceptions to answers with ok false. The typed helpers work on the same stage and throw instead
 * of answering. Those that advance time or give input check first whether the app asked to quit;
 * the ones that only look at the stage skip that check.
 */
#include "platform/headless/driver.h"

#include <charconv>
#include <cmath>

#include "platform/headless/render.h"

namespace headless {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

Json failure(std::string error) { return Json{{"ok", false}, {"error", std::move(error)}}; }

// `from_chars` is content with a valid prefix, so the end pointer is checked too: "12" passes,
// while "12ms" stops at the m and fails. An empty word and a value outside T's range fail through
// `ec`.
template <class T>
bool parseWhole(const std::string& word, T& out) {
  const char* end = word.data() + word.size();
  const auto [ptr, ec] = std::from_chars(word.data(), end, out);
  return ec == std::errc() && ptr == end;
}

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace

// ---- command lines ----

CommandArgs CommandArgs::parse(std::string_view line) {
  CommandArgs args;
  args.line_ = std::string(line);
  const std::string& text = args.line_;
  for (size_t i = 0; i < text.size();) {
    if (isBlank(text[i])) {
      ++i;
      continue;
    }
    const size_t start = i;
    while (i < text.size() && !isBlank(text[i])) ++i;
    std::string word = text.substr(start, i - start);
    // The command word goes into neither `words` nor `starts_`, so index 0 is the first argument
    // in both. "wait 100" gives command "wait", words[0] "100" and starts_[0] 5.
    if (args.command.empty()) {
      args.command = std::move(word);
    } else {
      args.words.push_back(std::move(word));
      args.starts_.push_back(start);
    }
  }
  return args;
}

void CommandArgs::expectWords(size_t min, size_t max) const {
  if (size() >= min && size() <= max) return;
  throw ArgumentError(size() < min ? "too few arguments" : "too many arguments");
}

std::string CommandArgs::tail(size_t i) const {
  // Cuts from the untouched line, not from joined words, so runs of blanks inside survive; only
  // trailing ones go. An index past the last word gives an empty string, not an error.
  if (i >= words.size()) return {};
  size_t end = line_.size();
  while (end > starts_[i] && isBlank(line_[end - 1])) --end;
  return line_.substr(starts_[i], end - starts_[i]);
}

int64_t CommandArgs::integer(size_t i, std::string_view what) const {
  int64_t value = 0;
  if (i >= words.size()) throw ArgumentError(std::string(what) + " is missing");
  if (!parseWhole(words[i], value))
    throw ArgumentError(std::string(what) + " must be a whole number, not " + inQuotes(words[i]));
  return value;
}

double CommandArgs::number(size_t i, std::string_view what) const {
  double value = 0;
  if (i >= words.size()) throw ArgumentError(std::string(what) + " is missing");
  // `from_chars` reads "inf" and "nan" as valid doubles; the finite test turns them away.
  if (!parseWhole(words[i], value) || !std::isfinite(value))
    throw ArgumentError(std::string(what) + " must be a number, not " + inQuotes(words[i]));
  return value;
}

// ---- the driver ----

Driver::Driver(const Options& options, const StartFn& start)
    : services_(ServicesDef{options.assets, options.out}),
      stage_(options.width, options.height, services_, options.seed) {
  // Must come before `start`, or sounds played while the content is built would be stamped 0
  // whatever the stage's time. The clock belongs to `stage_`, which is built after `services_` and
  // destroyed before it.
  services_.sound().setClock(&stage_.clock());
  addStandardCommands(*this);
  if (start) start(stage_);
  rt::collectGarbage();  // what the start function destroyed; no runtime call is running now
}

Driver::~Driver() = default;

bool Driver::isCommand(std::string_view line) {
  const size_t first = line.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && line[first] != '#';
}

Json Driver::execute(std::string_view line) {
  const CommandArgs args = CommandArgs::parse(line);
  if (args.command.empty()) return failure("no command");
  const auto it = commands_.find(args.command);
  if (it == commands_.end()) return failure("unknown command " + inQuotes(args.command));
  // The handlers run from the most derived type to the base: ArgumentError is a CommandError,
  // which is a std::exception. In another order the usage text would be lost or a plain refusal
  // reported as an internal error.
  try {
    Json answer{{"ok", true}};
    Json fields = it->second.run(*this, args);
    // A command that returns null adds no fields and answers just {"ok":true}. A returned field
    // named "ok" would overwrite the true set above.
    for (auto& [key, value] : fields.items()) answer[key] = std::move(value);
    return answer;
  } catch (const ArgumentError& e) {
    return failure(std::string(e.what()) + " (usage: " + it->second.usage + ")");
  } catch (const CommandError& e) {
    return failure(e.what());
  } catch (const std::exception& e) {
    return failure(std::string("internal error: ") + e.what());
  }
}

void Driver::addCommand(std::string name, std::string usage, Command run) {
  commands_[std::move(name)] = Entry{std::move(usage), std::move(run)};
}

void Driver::ensureRunning() const {
  if (services_.quitAsked()) throw CommandError("quit");
}

int64_t Driver::wait(int64_t ms) {
  // Checked before the argument, so after a quit even a negative MS answers "quit".
  ensureRunning();
  if (ms < 0) throw ArgumentError("MS must not be negative");
  stage_.advance(ms);
  return stage_.now();
}

int64_t Driver::frames(int n) {
  ensureRunning();
  if (n < 0) throw ArgumentError("N must not be negative");
  stage_.runFrames(n);
  return stage_.now();
}

rt::Point Driver::pointer(PointerAction action, rt::Point at) {
  ensureRunning();
  switch (action) {
    case PointerAction::Down: stage_.pointerDown(at); break;
    case PointerAction::Up: stage_.pointerUp(at); break;
    case PointerAction::Move: stage_.pointerMove(at); break;
    case PointerAction::Click:
      stage_.pointerDown(at);
      stage_.pointerUp(at);
      break;
  }
  return at;
}

rt::Point Driver::pointer(PointerAction action, std::string_view name) {
  ensureRunning();
  // The lookup throws unless exactly one object matches. Bounds are read at the moment of the
  // call, so an object that moves has to be looked up again for the next action.
  const rt::Rect bounds = find(name).bounds();
  if (bounds.empty()) throw CommandError(inQuotes(name) + " draws nothing: it has no centre to point at");
  return pointer(action, bounds.centre());
}

void Driver::key(rt::Key key) {
  ensureRunning();
  stage_.keyDown(key);
}

// A longer name settles an ambiguity: with "menu.ok" and "dialog.ok" on the stage, "ok" throws and
// "menu.ok" finds one. An exact path gets no preference over a longer path with the same ending.
// With 7 matches the message gives the count 7 and lists 5 paths.
rt::DisplayObject& Driver::find(std::string_view name) {
  const std::vector<rt::DisplayObject*> found = objectsNamed(stage_, name);
  if (found.empty()) throw CommandError("no object's instance path ends with " + inQuotes(name));
  if (found.size() > 1) {
    constexpr size_t kShown = 5;
    std::string paths;
    for (size_t i = 0; i < found.size() && i < kShown; ++i)
      paths += (i ? ", " : "") + instancePath(*found[i]);
    if (found.size() > kShown) paths += ", ...";
    throw CommandError(inQuotes(name) + " is ambiguous: " + std::to_string(found.size()) +
                       " objects match (" + paths + ")");
  }
  return *found.front();
}

Json Driver::tree(std::string_view name) {
  // The search covers only what lies below the stage, so the empty name is the way to reach the
  // stage itself.
  return nodeJson(name.empty() ? static_cast<rt::DisplayObject&>(stage_) : find(name), true);
}

Json Driver::get(std::string_view name) { return nodeJson(find(name), false); }

State Driver::state() {
  State s{stage_.now(), std::nullopt, stage_.systemPointerShown(), services_.quitAsked(), std::nullopt};
  // Until a module host has set the callback, label and module stay empty.
  if (moduleStatus_) {
    ModuleStatus m = moduleStatus_();
    s.label = std::move(m.label);
    s.module = std::move(m.module);
  }
  return s;
}

std::vector<SoundEvent> Driver::sounds() { return services_.sound().takeEvents(); }

std::filesystem::path Driver::screenshot(const std::filesystem::path& file) {
  // Drawing fails with no image, writing with an error text; both become a CommandError here.
  // There is no quit check, so the last screen can still be captured.
  const std::optional<rt::Image> image = render::drawStage(stage_);
  if (!image) throw CommandError("the screen could not be drawn");
  WriteResult result = services_.writeOutput(file.string(), render::encodePng(*image));
  if (!result.error.empty()) throw CommandError(result.error);
  return result.written;
}

}  // namespace headless
