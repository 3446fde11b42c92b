// The compiled-in games that a module file may name.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/symbol.h"

namespace games {

// The classes of a game ("cathouse", "doghouse", "horsefarm"), its root timeline class
// included; null for a name no game answers to.
const rt::ClassRegistry* classesFor(std::string_view game);

// What a game's code asks of its module's root timeline: its class, and the labels it jumps to,
// each with the frame whose set-up script shows that screen.
struct RootContract {
  std::string_view rootClass;
  std::vector<std::pair<std::string, int>> screens;
};
// Null for a name no game answers to.
const RootContract* rootContractFor(std::string_view game);

}  // namespace games
