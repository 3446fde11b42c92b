// A stage with quiet services and helpers to build small libraries in code.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "runtime/clip.h"
#include "runtime/stage.h"
#include "runtime/symbol.h"

namespace rt::testing {

// Remembers what was played and stopped; a playback sounds until it is stopped.
class FakeSound : public SoundOutput {
 public:
  // One call made to the output, in order. A stop carries the field but no sound name, because the
  // caller passes just a playback id.
  struct Event {
    std::string what, sound, field;
  };
  PlaybackId play(const SoundAsset& s, std::string_view field, int, double) override {
    events.push_back({"play", s.name, std::string(field)});
    // Ids count up from 1 and are not handed out again, even after stopAll, so an old handle
    // cannot match a newer playback. The loop count is ignored: a playback does not run out by
    // itself.
    sounding.insert(++last);
    return last;
  }
  void stop(PlaybackId id, std::string_view field) override {
    events.push_back({"stop", "", std::string(field)});
    // Erasing an id that is not in the set does nothing, but the event has been logged all the
    // same, so tests can count needless stops.
    sounding.erase(id);
  }
  void setVolume(PlaybackId, std::string_view, double) override {}
  void stopAll() override {
    events.push_back({"stopAll", "", ""});
    sounding.clear();
  }
  bool isPlaying(PlaybackId id) const override { return sounding.count(id) != 0; }

  std::vector<Event> events;
  std::set<PlaybackId> sounding;
  PlaybackId last = 0;
};

class FakeServices : public Services {
 public:
  SoundOutput& sound() override { return fakeSound; }
  FakeSound fakeSound;
};

inline std::shared_ptr<const Artwork> box(double w = 10, double h = 10, double x = 0, double y = 0) {
  return std::make_shared<ShapeArtwork>(ShapeArtwork::Form::Rectangle, Rect::xywh(x, y, w, h), 0xFFFF0000);
}

inline Symbol graphicSymbol(std::string name, double w = 10, double h = 10) {
  Symbol s;
  s.name = std::move(name);
  s.artwork = box(w, h);
  return s;
}

// Places a symbol on the frames from `from` to `to`, both included, with one key on the first of
// them. A test that wants movement adds later keys itself.
inline Placement placed(std::string symbol, std::string name, int from, int to, double x = 0, double y = 0) {
  Placement p;
  p.symbol = std::move(symbol);
  p.name = std::move(name);
  p.from = from;
  p.to = to;
  Keyframe k;
  k.frame = from;
  k.transform.x = x;
  k.transform.y = y;
  p.keys.push_back(k);
  return p;
}

struct StageTest : ::testing::Test {
  // Services must stay declared before the stage: the stage is built with them, and members are
  // destroyed in reverse order, so they outlive it.
  FakeServices services;
  Stage stage{800, 600, services};
  std::shared_ptr<Library> lib = Library::make();

  // A clip symbol of `frames` frames holding one 10x10 box for its whole timeline, so that it
  // has something to hit.
  Symbol& defineClip(std::string name, int frames = 1, double w = 10, double h = 10) {
    // The artwork's name has to be built before `name` is moved into the clip symbol below.
    const std::string art = name + "$art";
    lib->define(graphicSymbol(art, w, h));
    Symbol s;
    s.name = std::move(name);
    s.frames = frames;
    s.placements.push_back(placed(art, "", 1, frames));
    return lib->define(std::move(s));
  }
  Clip& addClip(std::string_view symbol, std::string name = {}, Container* parent = nullptr) {
    Clip& c = (parent ? *parent : static_cast<Container&>(stage)).addChild(lib->createClip(symbol));
    c.setName(std::move(name));
    return c;
  }
};

}  // namespace rt::testing
