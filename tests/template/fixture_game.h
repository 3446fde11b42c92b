// A small game written in the module format's own JSON, loaded with its game's classes and put
// on a stage of quiet services: the fixture of the level kit's and the game engines' tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "module/archive.h"
#include "module/module.h"
#include "template/root_timeline.h"
#include "tests/runtime/fixture.h"

namespace tmpl::testing {

// The sounds that a game's players play: what a fixture game's library is given.
inline std::vector<std::string> soundsOf(const GameDef& def) {
  std::vector<std::string> names;
  for (const PlayerDef& player : def.players) names.emplace_back(player.sound);
  return names;
}

// The root timeline of a fixture game: the game of definition `Def()`, with one level of class
// L on root frame `Frame`, built with `LevelArgs`; it keeps no progress and its select page
// does nothing.
template <const GameDef& (*Def)(), class L, int Frame, auto... LevelArgs>
class FixtureRoot : public GameRoot {
 public:
  FixtureRoot(std::shared_ptr<const rt::Library> library, const rt::Symbol& symbol)
      : GameRoot(std::move(library), symbol, Def()) {
    addLevel<L>(Frame, LevelArgs...);
  }

 protected:
  void resetProgress() override {}
  void selectPageEntry() override {}
};

class FixtureGame : public ::testing::Test {
 protected:
  // Loads `library` (the text of a library.json) as the game `game`, whose classes are
  // `classes`, gives it the named sounds, and shows its root timeline on `label`.
  void start(const std::string& library, const std::string& game, const rt::ClassRegistry& classes,
             const std::vector<std::string>& sounds, const std::string& label) {
    std::string error;
    const auto bytes = module::writeArchive({{"library.json", {library.begin(), library.end()}}}, &error);
    ASSERT_FALSE(bytes.empty()) << error;
    loaded = module::loadModule(bytes, {[&](std::string_view g) { return g == game ? &classes : nullptr; }});
    ASSERT_TRUE(loaded.ok()) << loaded.problems.front().text();
    for (const std::string& name : sounds) loaded.library->addSound({name, std::make_shared<const std::vector<uint8_t>>()});
    root = dynamic_cast<GameRoot*>(&stage.addChild(loaded.library->createClip(loaded.root)));
    ASSERT_NE(root, nullptr) << "the root symbol's class is a game root";
    root->gotoAndStop(label);
  }
  void TearDown() override { rt::collectGarbage(); }

  rt::Clip& clip(const std::string& path) { return root->findClip(path); }
  int frameOf(const std::string& path) { return clip(path).currentFrame(); }
  // The screen point at the centre of an object's bounds.
  rt::Point centreOf(const std::string& path) { return root->find(path).bounds().centre(); }
  // The names of the sounds played since the last call.
  std::vector<std::string> played() {
    std::vector<std::string> names;
    for (const auto& e : services.fakeSound.events) {
      if (e.what == "play") names.push_back(e.sound);
    }
    services.fakeSound.events.clear();
    return names;
  }

  rt::testing::FakeServices services;
  rt::Stage stage{800, 600, services};
  module::Module loaded;
  GameRoot* root = nullptr;
};

}  // namespace tmpl::testing
