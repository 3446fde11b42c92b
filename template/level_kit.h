// The level kit: everything the levels of all three games are built from, in one include.
//
//   Level         a level's screen, label-guarded delays, handlers, latches, retried checks
//   CarriedTool   take, release with its park position, re-arm, hit area
//   controls      offer, withdraw, taken, live presses
//   drop          the first armed target under the hit area
//   scrub         scrub moves over a step's spots under its rule
//   Praise        the praise bubble in and out
//   RoomZoom      the room's close views and its saved view
//   prop clips    frame-action tables: stop, report, call after N ms, frames, hide, loops
//   ArtContract   what a level's code expects of its art, checked by the build and the tests
#pragma once

#include "template/art_contract.h"
#include "template/carried_tool.h"
#include "template/controls.h"
#include "template/drop.h"
#include "template/level.h"
#include "template/praise.h"
#include "template/prop_clip.h"
#include "template/room_zoom.h"
#include "template/root_timeline.h"
#include "template/scrub.h"
