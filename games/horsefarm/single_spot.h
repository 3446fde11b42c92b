// The single-spot level ("level3", root frame 7, played last): the pony's stall. The child loosens
// two heaps of old straw, gathers each with a stroke and carries them away (the second into the
// bin), treats and scrubs the mud, the window, the manger and the puddle, dusts the cobweb, the
// lantern and the horseshoe, puts the feed box back on its shelf, mends the hatch, opens, oils
// and paints the door, fills the basket and fills the trough with the hose. Every scrub has a
// single target. The well-done panel's next button leads to the final page.
#pragma once

#include "games/horsefarm/farm_engine.h"
#include "template/art_contract.h"

namespace horsefarm {

class SingleSpotLevel : public FarmLevel {
 public:
  explicit SingleSpotLevel(tmpl::GameRoot& root);
  static const FarmLevelDef& definition();
  static const tmpl::ArtContract& artContract();
  static void registerClasses(rt::ClassRegistry& classes);

  // ---- steps, each under the label guard "level3" ----
  void stepthree001();   // intro panel in
  void stepthree002();   // the pony out
  void stepthree003();   // page 1, tool 1
  void stepthree004();   // the tool offer
  void stepthree005();   // the tool hand-out
  void stepthree0012();  // the stroke over the straw
  void stepthree0013();  // the straw bundle offered for carrying
  void stepthree0014();  // the stroke over the hay
  void stepthree0015();  // the hay bundle offered, the bin in
  void stepthree0016();  // the bin out; page 2, tool 2
  void stepthree006();   // the feed box's click spot
  void stepthree007();   // the door's click spot
  void stepthree008();   // the pony in after the shower
  void stepthree0010();  // the well-done panel
};

}  // namespace horsefarm
