// The automation driver: owns a stage and its headless services and runs the app on the virtual
// clock through the commands of the automation protocol. The command-line backend feeds it one
// line at a time; tests call the same commands through typed helpers.
//
// Every command answers one JSON object, {"ok":true,...} or {"ok":false,"error":"..."}.
// Once the app has asked to quit, the commands that advance time or give input answer
// {"ok":false,"error":"quit"}; the others still answer, so a script can look at what quitting did.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/inspect.h"
#include "platform/headless/services.h"
#include "runtime/stage.h"

namespace headless {

struct Options {
  int width = 800;
  int height = 600;
  uint64_t seed = 1;
  std::filesystem::path assets;     // the asset folders are read below it
  std::filesystem::path out = ".";  // saved files, printed PDFs and screenshots go here
  std::filesystem::path script;     // commands are read from it; empty: standard input
};

// Builds the app's content on a fresh stage.
using StartFn = std::function<void(rt::Stage&)>;

// A command that cannot be carried out; its message is the answer's "error".
class CommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A command whose arguments are wrong; the answer adds the command's usage.
class ArgumentError : public CommandError {
 public:
  using CommandError::CommandError;
};

// A command line split into its command word and the words after it.
struct CommandArgs {
  std::string command;
  std::vector<std::string> words;

  static CommandArgs parse(std::string_view line);
  size_t size() const { return words.size(); }
  // Throws an ArgumentError unless there are `min` to `max` words.
  void expectWords(size_t min, size_t max) const;
  // The line from the i-th word to its end, blanks inside kept: a path may hold them.
  std::string tail(size_t i) const;
  // The i-th word as a whole number or a finite number; a CommandError names `what` otherwise.
  int64_t integer(size_t i, std::string_view what) const;
  double number(size_t i, std::string_view what) const;

 private:
  std::string line_;
  std::vector<size_t> starts_;  // where each word starts in line_
};

class Driver;
// Runs a command and returns the fields of its answer besides "ok"; throws CommandError.
using Command = std::function<Json(Driver&, const CommandArgs&)>;

// What the module host knows: the root label and file name of the open module.
struct ModuleStatus {
  std::optional<std::string> label;
  std::optional<std::string> module;
};

struct State {
  int64_t t = 0;
  std::optional<std::string> label;
  bool cursor = true;  // the system pointer shows
  bool quit = false;
  std::optional<std::string> module;
};

enum class PointerAction { Down, Up, Move, Click };

class Driver {
 public:
  explicit Driver(const Options& options = {}, const StartFn& start = {});
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  rt::Stage& stage() { return stage_; }
  Services& services() { return services_; }

  // Whether a line holds a command: blank lines and lines starting with # do not.
  static bool isCommand(std::string_view line);
  // Runs one command line; never throws.
  Json execute(std::string_view line);

  // Adds a command, or replaces the one of that name. `usage` is shown with argument errors.
  void addCommand(std::string name, std::string usage, Command run);
  // Lets the module host fill the label and module of `state`.
  void setModuleStatus(std::function<ModuleStatus()> status) { moduleStatus_ = std::move(status); }

  // Typed helpers; each throws CommandError where its command answers ok:false.
  // Time: advance the virtual clock; each returns the ms since start.
  int64_t wait(int64_t ms);
  int64_t frames(int n);
  // Pointer at a screen point, or at the centre of the screen bounds of the one object whose
  // instance path ends with `name`; each returns the point used. Click is down and up there.
  rt::Point pointer(PointerAction action, rt::Point at);
  rt::Point pointer(PointerAction action, std::string_view name);
  rt::Point down(std::string_view name) { return pointer(PointerAction::Down, name); }
  rt::Point up(std::string_view name) { return pointer(PointerAction::Up, name); }
  rt::Point move(std::string_view name) { return pointer(PointerAction::Move, name); }
  rt::Point click(std::string_view name) { return pointer(PointerAction::Click, name); }
  rt::Point click(rt::Point at) { return pointer(PointerAction::Click, at); }
  void key(rt::Key key);
  // The one object whose instance path ends with `name`.
  rt::DisplayObject& find(std::string_view name);
  Json tree(std::string_view name = {});  // the stage's tree when no name is given
  Json get(std::string_view name);        // the node without its children
  State state();
  std::vector<SoundEvent> sounds();  // the events since the last call
  const std::vector<std::string>& urls() const { return services_.urls(); }
  void answerSave(SaveAnswer answer) { services_.queueSaveAnswer(std::move(answer)); }
  void answerPrint(PrintAnswer answer) { services_.queuePrintAnswer(answer); }
  // Writes a PNG of the screen (relative paths below `out`) and returns where.
  std::filesystem::path screenshot(const std::filesystem::path& file);

  // Throws CommandError("quit") once the app has asked to quit.
  void ensureRunning() const;

 private:
  struct Entry {
    std::string usage;
    Command run;
  };

  Services services_;
  rt::Stage stage_;
  std::map<std::string, Entry, std::less<>> commands_;
  std::function<ModuleStatus()> moduleStatus_;
};

// The JSON of one recorded sound event: {"t","event",...} with the fields of its kind.
Json soundEventJson(const SoundEvent& event);
Json stateJson(const State& state);

// Adds the protocol's commands to a driver; the driver's constructor calls it.
void addStandardCommands(Driver& driver);

}  // namespace headless
