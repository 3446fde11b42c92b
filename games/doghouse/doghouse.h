// The dog-house cleaning game: a dog's home is cleaned and decorated.
#pragma once

#include <array>
#include <vector>

#include "runtime/color.h"
#include "runtime/symbol.h"
#include "template/art_contract.h"
#include "template/root_timeline.h"

namespace doghouse {

const tmpl::GameDef& definition();
// The class of the game's root timeline.
inline constexpr const char* kRootClass = "DogHouseRoot";
void registerClasses(rt::ClassRegistry& classes);
// What the game's levels expect of its art (see template/art_contract.h).
std::vector<const tmpl::ArtContract*> artContracts();

class DogHouseRoot : public tmpl::GameRoot {
 public:
  DogHouseRoot(std::shared_ptr<const rt::Library> library, const rt::Symbol& symbol);

  // Level progress: 1 to 4, the next level to play (raised by the level ends, never lowered).
  int levelcount1 = 0;
  int checkNum1 = 0, checkNum2 = 0, checkNum3 = 0, checkNum4 = 0, starthit1 = 0;

  // The grey-out filter that the patch-and-decoration level puts on tool buttons.
  struct ColourAdjust {
    double brightness, contrast, saturation, hue;
  } colourFilter{0, -60, -80, -60};
  std::array<double, 20> mMatrix{};
  rt::ColorMatrix mColourMatrix;

  void gameselect0b(const rt::PointerEvent& e);

 protected:
  void resetProgress() override;
  void startPageExtras() override;
  void selectPageEntry() override;
  void finalPageExtras() override;
};

}  // namespace doghouse
