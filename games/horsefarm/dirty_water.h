// The dirty-water level ("level2", root frame 6, played second): the grey horse's wash stable by
// its trough of dirty water. The child loosens the soggy straw with the rake, gathers it with a
// stroke and wheels it away, gathers the wet hay from the rack into the bin, mops the two
// puddles of dirty water and sweeps the muddy hoof prints, cleans the window, the buckets, the
// trough, the saddle and the cobwebs under the beam (the broom turned up under the beam and down
// again for the wall), puts the grooming box back on its shelf, mends the tack cupboard, opens,
// oils and paints the stable door, fills the basket with apples and fills the trough with fresh
// water from the hose. All 19 tools are used. The well-done panel counts the level as done and
// its next button leads back to the select page.
#pragma once

#include "games/horsefarm/farm_engine.h"
#include "template/art_contract.h"

namespace horsefarm {

class DirtyWaterLevel : public FarmLevel {
 public:
  explicit DirtyWaterLevel(tmpl::GameRoot& root);
  static const FarmLevelDef& definition();
  static const tmpl::ArtContract& artContract();
  static void registerClasses(rt::ClassRegistry& classes);

  // ---- steps, each under the label guard "level2" ----
  void stepthree1();   // intro panel in
  void stepthree2();   // the horse out
  void stepthree11();  // page 4, tool 7
  void stepthree3();   // page 1, tool 1
  void stepthree4();   // the tool offer
  void stepthree5();   // the tool hand-out
  void stepthree12();  // the stroke over the straw
  void stepthree13();  // the straw bundle offered for carrying
  void stepthree14();  // the stroke over the hay
  void stepthree15();  // the hay bundle offered, the bin in
  void stepthree16();  // the bin out; page 5, tool 8
  void stepthree6();   // the grooming box's click spot
  void stepthree7();   // the door's click spot
  void stepthree8();   // the horse in after the shower
  void stepthree10();  // the well-done panel
};

}  // namespace horsefarm
