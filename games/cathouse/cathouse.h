// The cat-house cleaning game: the cat heroine cleans her house.
#pragma once

#include <vector>

#include "runtime/symbol.h"
#include "template/art_contract.h"
#include "template/root_timeline.h"

namespace cathouse {

const tmpl::GameDef& definition();
// The class of the game's root timeline.
inline constexpr const char* kRootClass = "CatHouseRoot";
// The root timeline class and the game's prop classes.
void registerClasses(rt::ClassRegistry& classes);
// What the game's levels expect of its art (see template/art_contract.h).
std::vector<const tmpl::ArtContract*> artContracts();

class CatHouseRoot : public tmpl::GameRoot {
 public:
  CatHouseRoot(std::shared_ptr<const rt::Library> library, const rt::Symbol& symbol);

  // Level progress.
  int selectNo1 = 0, selectNo2 = 0, selectNo3 = 0;

  // Title intro, in three stages.
  void funVvs1();
  void funVvs2();
  void funVvs4();

  // Level select: the heroine walks to the next level icon and makes it playable.
  void selectLevel();
  void level1Btn();
  void level2Btn();
  void level3Btn();
  void downfun10(const rt::PointerEvent& e);

 protected:
  void resetProgress() override;
  void startPageExtras() override;
  void scheduleTitleIntro() override;
  void selectPageEntry() override;
  void finalPageExtras() override;

 private:
  void makePlayable(const char* icon);
};

}  // namespace cathouse
