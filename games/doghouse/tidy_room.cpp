#include "games/doghouse/tidy_room.h"

namespace doghouse {

const tmpl::ArtContract& TidyRoomLevel::artContract() {
  static const tmpl::ArtContract contract{"tidy room", "level3", kitArt(kTidyRoomDef)};
  return contract;
}

}  // namespace doghouse
