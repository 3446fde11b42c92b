// The three horse-farm levels' stories, task by task, as a child plays them: each level's
// play-through runs its own, and the whole-game test all three in turn.
#pragma once

#include <vector>

#include "tests/games/farm_play.h"

namespace games::testing {

// The leaf-and-sand level, from its first leaf to the fresh water in the trough.
inline const std::vector<FarmTask> kLeafSandStory = {
    {Do::carry, 0, "dustmc.leaf1"},                       // 1 the five leaves into the bin
    {Do::carry, 0, "dustmc.leaf2"},
    {Do::carry, 0, "dustmc.leaf3"},
    {Do::carry, 0, "dustmc.leaf4"},
    {Do::carry, 0, "dustmc.leaf5"},
    {Do::scrub, 1, "dustmc.dut1"},                        // 2 the mud sprayed off the wall
    {Do::dropOnArrow, 2},                                 // 3 the weeds dug up
    {Do::stroke},                                         // 4 and gathered into a bundle
    {Do::carry, 0, "dustmc.dd1"},                         // 5 into the bin
    {Do::dropOnArrow, 3},                                 // 6 the shovel in the heap of sand
    {Do::carry, 0, "arrowMc.hit11"},                      // 7 three buckets of sand into the hole
    {Do::carry, 0, "arrowMc.hit11"},
    {Do::carry, 0, "arrowMc.hit11"},
    {Do::scrub, 4, "dustmc.dut21", "dustmc.dut22"},       // 8 the mud brushed off the fence
    {Do::treat, 5, "bgmc11.sp3"},                         // 9 soap on the trough
    {Do::scrub, 6, "dustmc.dut3"},                        // 10 the trough scrubbed
    {Do::treatTwins, 7, "bgmc11.sp41", "bgmc11.sp42"},    // 11 foam on both halves of the blanket
    {Do::scrub, 8, "dustmc.dut4"},                        // 12 the blanket scrubbed
    {Do::scrub, 9, "dut71.hitMc"},                        // 13 the lantern dusted
    {Do::scrub, 10, "dut61.hitMc"},                       // 14 the window cleaned
    {Do::scrub, 11, "dut51.hitMc"},                       // 15 the bell polished
    {Do::tap, 0, "arrowMc.hit12"},                        // 16 the door opened
    {Do::dropOnArrow, 16},                                // 17 its hinges oiled
    {Do::dropOnArrow, 17},                                // 18 painted
    {Do::dropOnArrow, 18},                                // 19 apples in the basket
    {Do::scrub, 19, "arrowMc.hit"},                       // 20 the trough filled with the hose
};

// The dirty-water level, from the rake in the soggy straw to the fresh water in the trough.
inline const std::vector<FarmTask> kDirtyWaterStory = {
    {Do::dropOnArrow, 7},                                             // 1 the rake in the soggy straw
    {Do::stroke},                                                     // 2 the straw rolled up
    {Do::carry, 0, "dustmc.dd1"},                                     // 3 into the wheelbarrow
    {Do::stroke},                                                     // 4 the wet hay in the rack rolled up
    {Do::carry, 0, "dustmc.dd2"},                                     // 5 into the bin
    {Do::scrub, 8, "dustmc.dustwater"},                               // 6 the big puddle mopped up
    {Do::treatTwins, 9, "bgmc12.sp51", "bgmc12.sp52"},                // 7 sawdust on both trails of hoof prints
    {Do::scrub, 10, "dustmc.dut511", "dustmc.dut521"},                // 8 both swept away
    {Do::scrub, 11, "dustmc.dustwater1"},                             // 9 the slopped water pushed off
    {Do::treat, 1, "bgmc12.sp1"},                                     // 10 cleaner on the window
    {Do::scrub, 2, "dustmc.dut1"},                                    // 11 the window wiped clean
    {Do::treatTwins, 3, "bgmc12.sp21", "bgmc12.sp22"},                // 12 soap on both buckets
    {Do::scrub, 4, "dustmc.dut21", "dustmc.dut22"},                   // 13 both scrubbed
    {Do::treat, 5, "bgmc12.sp3"},                                     // 14 foam on the trough
    {Do::scrub, 6, "dustmc.dut3"},                                    // 15 its slime sponged off
    {Do::treatTwins, 12, "bgmc12.sp41", "bgmc12.sp42"},               // 16 saddle soap on both sides
    {Do::scrub, 13, "dustmc.dut4"},                                   // 17 the saddle brushed clean
    {Do::scrub, 14, "dustmc.dut51", "dustmc.dut52", "dustmc.dut53"},  // 18 the cobwebs swept away
    {Do::carry, 0, "arrowMc.hit11"},                                  // 19 the grooming box onto its shelf
    {Do::dropOnArrow, 15},                                            // 20 the tack cupboard mended
    {Do::tap, 0, "arrowMc.hit12"},                                    // 21 the door opened
    {Do::dropOnArrow, 16},                                            // 22 its hinges oiled
    {Do::dropOnArrow, 17},                                            // 23 painted
    {Do::dropOnArrow, 18},                                            // 24 apples in the basket
    {Do::scrub, 19, "arrowMc.hit"},                                   // 25 fresh water in the trough
};

// The single-spot level, from the fork in the old straw to the trough filled with the hose.
inline const std::vector<FarmTask> kSingleSpotStory = {
    {Do::dropOnArrow, 1},                                   // 1 the fork on the old straw
    {Do::stroke},                                           // 2 the straw rolled up
    {Do::carry, 0, "dustmc.dd1"},                           // 3 out through the hatch
    {Do::stroke},                                           // 4 the hay rolled up
    {Do::carry, 0, "dustmc.dd2"},                           // 5 into the bin
    {Do::treat, 2, "bgmc13.sp1"},                           // 6 cleaner on the mud
    {Do::scrub, 3, "dustmc.dut1"},                          // 7 the mud scrubbed off
    {Do::scrub, 4, "dustmc.dut2"},                          // 8 the window
    {Do::treat, 5, "bgmc13.sp3"},                           // 9 soap on the manger
    {Do::scrub, 6, "dustmc.dut3"},                          // 10 the manger
    {Do::treatTwins, 7, "bgmc13.sp41", "bgmc13.sp42"},      // 11 foam on both halves of the puddle
    {Do::scrub, 8, "dustmc.dut4"},                          // 12 the puddle mopped
    {Do::scrub, 9, "dut61.hitMc"},                          // 13 the cobweb
    {Do::scrub, 10, "dut71.hitMc"},                         // 14 the lantern
    {Do::scrub, 11, "dut81.hitMc"},                         // 15 the horseshoe
    {Do::carry, 0, "arrowMc.hit11"},                        // 16 the feed box onto its shelf
    {Do::dropOnArrow, 15},                                  // 17 the hatch mended
    {Do::tap, 0, "arrowMc.hit12"},                          // 18 the door opened
    {Do::dropOnArrow, 16},                                  // 19 its hinges oiled
    {Do::dropOnArrow, 17},                                  // 20 painted
    {Do::dropOnArrow, 18},                                  // 21 carrots in the basket
    {Do::scrub, 19, "arrowMc.hit"},                         // 22 the trough filled with the hose
};

}  // namespace games::testing
