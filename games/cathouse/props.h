// The cat-house's mechanical prop clips that all three levels share: the progress meters (one
// frame per unit of scrub progress, a spray tick at fixed frames), the timer clips (about five
// seconds of countdown with the timer loop, then a report) and the bin-drop effects (a cut sound
// as a piece lands in the bin). They reach a level only through its steps called by name.
#pragma once

#include <vector>

#include "runtime/symbol.h"

namespace cathouse {

// The kitchen's 84 tick frames (7 ... 745): the ticks come faster as a meter fills.
const std::vector<int>& kitchenTicks();
// The tick frames of a kitchen meter of `frames` frames: those below its last frame, except the
// 300-frame meter's, which end 279, 291.
std::vector<int> kitchenMeterTicks(int frames);
// The window-and-toilet's tick frames of a meter of `frames` frames (200, 600, or one of the
// 400-frame meters, whose last tick is `lastTick400`).
std::vector<int> windowToiletMeterTicks(int frames, int lastTick400 = 0);

void registerMeters(rt::ClassRegistry& classes);
void registerTimers(rt::ClassRegistry& classes);
void registerBinDropEffects(rt::ClassRegistry& classes);

}  // namespace cathouse
