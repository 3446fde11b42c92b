// The compiled-in games that a module file may name.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "module/module.h"
#include "runtime/symbol.h"
#include "template/art_contract.h"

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

// The games as the module loader meets them: classes and root contracts together.
module::GameLookup moduleRules();

// What the game's code expects of its art: one declaration per level.
std::vector<const tmpl::ArtContract*> artContractsFor(std::string_view game);

// Every way a loaded module's art falls short of what its game's code addresses: the names,
// frame counts, labels and classes of its levels' declarations, and classes the code has that
// no symbol names. Empty when the art keeps them all.
std::vector<std::string> artProblems(const rt::Library& library, std::string_view game, const std::string& rootSymbol);

}  // namespace games
