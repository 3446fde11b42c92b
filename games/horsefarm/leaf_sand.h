// The leaf-and-sand level ("level1", root frame 5, played first): the stable yard, with the horse
// and its foal. The child drops the five fallen leaves into the bin, sprays the mud off the
// stable wall, digs up the weeds, gathers them with a stroke and bins them, fills the hole in the
// riding ground with three buckets of sand, then brushes the fence, washes the trough and the
// blanket, dusts the lantern, cleans the window, polishes the bell, opens, oils and paints the
// door, fills the apple basket and fills the trough with the hose. The well-done panel records
// the level as done and its next button leads back to the select page.
#pragma once

#include "games/horsefarm/farm_engine.h"
#include "template/art_contract.h"

namespace horsefarm {

class LeafSandLevel : public FarmLevel {
 public:
  // The leaves to bin, the first one's carried frame, and how long after a drop its check falls.
  static constexpr int kLeaves = 5, kFirstLeafFrame = 25;
  static constexpr int64_t kLeafCheckMs = 700;

  explicit LeafSandLevel(tmpl::GameRoot& root);
  static const FarmLevelDef& definition();
  static const tmpl::ArtContract& artContract();
  static void registerClasses(rt::ClassRegistry& classes);

  // ---- steps, each under the label guard "level1" ----
  void stepthree01();   // intro panel in, with both animals
  void stepthree02();   // both animals out
  void stepthree06();   // the bin in
  void stepthree061();  // the five leaves offered
  void stepthree062();  // the leaf check, after each drop
  void stepthree063();  // page 1, tool 1
  void stepthree04();   // the tool offer
  void stepthree05();   // the tool hand-out
  void stepthree012();  // the stroke over the weeds
  void stepthree013();  // the bundle of weeds offered, the bin in
  void stepthree016();  // the bin out; page 3, tool 3 after a praise
  void stepthree07();   // the bucket's click spot, once per round of sand
  void stepthree071();  // the bucket's load in hand
  void stepthree072();  // the bucket out after the third round
  void stepthree08();   // page 4, tool 4
  void stepthree09();   // the door's click spot
  void stepthree091();  // the horse in after the shower
  void stepthree010();  // the well-done panel

 private:
  void ownEntry() override;

  // The level's own branches of its task table.
  void leafIntoTheBin(const CarryItem& leaf);
  void leavesBinned();
  void bucketOut();
  void bucketFilled();
  void sandIntoTheHole();

  // The leaf task ends once, when the last drop's check finds the bin at rest.
  tmpl::Latch leavesDone_;
  int64_t lastLeafCheckAt_ = 0;
};

}  // namespace horsefarm
