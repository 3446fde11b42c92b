// The compiled-in games that a module file may name.
#pragma once

#include <string_view>

#include "runtime/symbol.h"

namespace games {

// The classes of a game ("cathouse", "doghouse", "horsefarm"), its root timeline class
// included; null for a name no game answers to.
const rt::ClassRegistry* classesFor(std::string_view game);

}  // namespace games
