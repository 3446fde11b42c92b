// The praise bubble: the speech bubble after a finished task. Each game shows it its own way
// (frame, sound, in- and out-transition); the definition holds the differences.
//
//   Praise praise(root, {.bubble = "drmSc", .sound = Player::correct,
//                        .in = {rt::TransitionType::Fly, true, 1, rt::Ease::BounceOut, 4},
//                        .out = rt::TransitionSpec{rt::TransitionType::Fly, false, 1, rt::Ease::BounceOut, 4}});
//   praise.show(3);  ...  praise.hide();
#pragma once

#include <optional>

#include "runtime/random.h"
#include "runtime/transition.h"
#include "template/game_def.h"

namespace tmpl {

class GameRoot;

struct PraiseDef {
  const char* bubble = "drmSc";  // instance path from the root timeline
  std::optional<Player> sound;   // played as it comes in
  rt::TransitionSpec in{rt::TransitionType::Zoom, true, 0.8, rt::Ease::StrongOut, 5};
  // How it goes; none: hidden at once.
  std::optional<rt::TransitionSpec> out;
};

class Praise {
 public:
  Praise(GameRoot& root, PraiseDef def) : root_(root), def_(def) {}
  const PraiseDef& def() const { return def_; }

  // The bubble goes to `frame`, its sound plays and it comes in.
  void show(int frame);
  void hide();

  // Praise frames drawn from the stage's seeded source: each of 1..n equally likely.
  static int anyOf(rt::Random& random, int n) { return random.below(n) + 1; }
  // 5r + 1 rounded half up: frames 1 and 6 come a tenth of the time each, 2 to 5 a fifth.
  static int roundedOfSix(rt::Random& random);

 private:
  GameRoot& root_;
  PraiseDef def_;
};

}  // namespace tmpl
