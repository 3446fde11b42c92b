// The commands of the automation protocol, each a parser of its arguments in front of one of
// the driver's typed helpers.
#include <array>
#include <climits>

#include "platform/headless/driver.h"

namespace headless {
namespace {

// The largest page a PDF can describe, in points.
constexpr double kMaxPageSide = 14400;

Json pointJson(rt::Point p) { return Json{{"x", p.x}, {"y", p.y}}; }

// The number of words picks the form: "down 12 30" presses at the point 12, 30, while "down start"
// passes the name "start" to the driver. A single number is therefore taken as a name. Either way
// the answer is the point the driver reports back.
Json pointerCommand(PointerAction action, Driver& d, const CommandArgs& a) {
  a.expectWords(1, 2);
  if (a.size() == 1) return pointJson(d.pointer(action, a.words[0]));
  return pointJson(d.pointer(action, rt::Point{a.number(0, "X"), a.number(1, "Y")}));
}

// Compares with the runtime's own key names, exactly and with case, so the spelling is defined in
// one place. A new key has to be added to this list and to the usage text of the key command.
rt::Key keyNamed(const std::string& name) {
  for (rt::Key k : {rt::Key::Back, rt::Key::Menu, rt::Key::Search, rt::Key::Other}) {
    if (name == rt::keyName(k)) return k;
  }
  throw ArgumentError("unknown key \"" + name + "\"");
}

double pageSide(const CommandArgs& a, size_t i, const char* what) {
  const double v = a.number(i, what);
  // Zero is refused and the maximum itself is accepted. The message spells the limit out, so it
  // must change together with kMaxPageSide.
  if (v <= 0 || v > kMaxPageSide)
    throw ArgumentError(std::string(what) + " must be above 0 and at most 14400 points");
  return v;
}

SaveAnswer saveAnswer(const CommandArgs& a) {
  // Takes everything after "save" as one choice, so a path may contain spaces. The two keywords
  // are compared first, which means that a bare "accept" or "cancel" is never read as a file name.
  const std::string choice = a.tail(1);
  if (choice.empty()) throw ArgumentError("say accept, cancel or a path");
  if (choice == "accept") return {SaveAnswer::Kind::Accept, {}};
  if (choice == "cancel") return {SaveAnswer::Kind::Cancel, {}};
  if (std::string refused = refusedOutputPath(choice); !refused.empty()) throw CommandError(refused);
  return {SaveAnswer::Kind::Path, choice};
}

PrintAnswer printAnswer(const CommandArgs& a) {
  // Only a lone "cancel" cancels; "print cancel now" falls through to the error below. "print go
  // 595 842" has four words, so the sides are words 2 and 3, while a plain "print go" leaves the
  // answer's width and height at their defaults.
  if (a.size() == 2 && a.words[1] == "cancel") return {};
  if (a.size() < 2 || a.words[1] != "go") throw ArgumentError("say go or cancel");
  a.expectWords(2, 4);
  PrintAnswer answer{.go = true};
  if (a.size() == 3) throw ArgumentError("give both W and H, or neither");
  if (a.size() == 4) {
    answer.width = pageSide(a, 2, "W");
    answer.height = pageSide(a, 3, "H");
  }
  return answer;
}

Json answerCommand(Driver& d, const CommandArgs& a) {
  // The lower bound makes words[0] valid to read below. The upper end is left open for paths of
  // several words, so printAnswer() checks its own count. Each answer is parsed completely before
  // the driver gets it, so a malformed one throws without reaching the driver.
  a.expectWords(2, SIZE_MAX);
  if (a.words[0] == "save") {
    d.answerSave(saveAnswer(a));
  } else if (a.words[0] == "print") {
    d.answerPrint(printAnswer(a));
  } else {
    throw ArgumentError("the dialog is save or print, not \"" + a.words[0] + "\"");
  }
  return Json::object();
}

}  // namespace

Json soundEventJson(const SoundEvent& e) {
  Json j{{"t", e.t}, {"event", soundEventName(e.kind)}};
  // Fields that have no meaning for a kind are left out, not set to null: a Stop has t, event and
  // field, and a StopAll just t and event.
  switch (e.kind) {
    case SoundEvent::Kind::Play:
      j["sound"] = e.sound;
      j["field"] = e.field;
      j["loops"] = e.loops;
      j["volume"] = e.volume;
      break;
    case SoundEvent::Kind::Stop: j["field"] = e.field; break;
    case SoundEvent::Kind::Volume:
      j["field"] = e.field;
      j["volume"] = e.volume;
      break;
    case SoundEvent::Kind::StopAll: break;
  }
  return j;
}

Json stateJson(const State& s) {
  // An unset value becomes JSON null, so label and module are present in every answer and a reader
  // can tell unset from an empty string.
  auto optional = [](const std::optional<std::string>& v) { return v ? Json(*v) : Json(); };
  return Json{{"t", s.t}, {"label", optional(s.label)}, {"cursor", s.cursor}, {"quit", s.quit},
              {"module", optional(s.module)}};
}

void addStandardCommands(Driver& driver) {
  driver.addCommand("wait", "wait MS", [](Driver& d, const CommandArgs& a) {
    a.expectWords(1, 1);
    return Json{{"t", d.wait(a.integer(0, "MS"))}};
  });
  driver.addCommand("frames", "frames N", [](Driver& d, const CommandArgs& a) {
    a.expectWords(1, 1);
    const int64_t n = a.integer(0, "N");
    // Checked while still 64 bits wide: 3000000000 would otherwise turn into a negative int in the
    // cast below.
    if (n > INT_MAX) throw ArgumentError("N is too large");
    return Json{{"t", d.frames(static_cast<int>(n))}};
  });
  const std::array<std::pair<const char*, PointerAction>, 4> pointerCommands{{
      {"down", PointerAction::Down},
      {"up", PointerAction::Up},
      {"move", PointerAction::Move},
      {"click", PointerAction::Click},
  }};
  // The handlers outlive this array, so each one captures its own copy of the action and not a
  // reference to the loop's.
  for (const auto& [name, action] : pointerCommands) {
    driver.addCommand(name, std::string(name) + " X Y | " + name + " NAME",
                      [action = action](Driver& d, const CommandArgs& a) { return pointerCommand(action, d, a); });
  }
  driver.addCommand("key", "key back|menu|search|other", [](Driver& d, const CommandArgs& a) {
    a.expectWords(1, 1);
    d.key(keyNamed(a.words[0]));
    return Json::object();
  });
  driver.addCommand("tree", "tree [NAME]", [](Driver& d, const CommandArgs& a) {
    a.expectWords(0, 1);
    // Without a NAME, tree() receives an empty string.
    return Json{{"tree", d.tree(a.size() ? a.words[0] : std::string())}};
  });
  driver.addCommand("get", "get NAME", [](Driver& d, const CommandArgs& a) {
    a.expectWords(1, 1);
    return Json{{"node", d.get(a.words[0])}};
  });
  driver.addCommand("state", "state", [](Driver& d, const CommandArgs& a) {
    a.expectWords(0, 0);
    return stateJson(d.state());
  });
  driver.addCommand("sounds", "sounds", [](Driver& d, const CommandArgs& a) {
    a.expectWords(0, 0);
    Json events = Json::array();
    for (const SoundEvent& e : d.sounds()) events.push_back(soundEventJson(e));
    return Json{{"events", std::move(events)}};
  });
  driver.addCommand("urls", "urls", [](Driver& d, const CommandArgs& a) {
    a.expectWords(0, 0);
    return Json{{"urls", d.urls()}};
  });
  driver.addCommand("answer", "answer save accept|cancel|PATH | answer print go [W H]|cancel",
                    answerCommand);
  driver.addCommand("screenshot", "screenshot FILE", [](Driver& d, const CommandArgs& a) {
    // The file name may be several words, which tail() takes together; at least one is required.
    a.expectWords(1, SIZE_MAX);
    return Json{{"file", d.screenshot(a.tail(0)).string()}};
  });
}

}  // namespace headless
