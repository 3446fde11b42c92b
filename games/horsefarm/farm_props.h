// The prop-clip classes of the horse-farm game, as frame-action tables. Every one of them stops on
// its frame 1; a report calls a step of its level (under the level's label guard), at once or
// after a one-shot delay.
//
// The classes every level's art uses are registered with the game (registerEngineClasses). Each
// family below takes the steps its clips report to, and each level registers its own members:
//
//   family            members (level)
//   strokeEffect      Group55copy5_154 (leaf-and-sand), Group55copy_274, Group55copy2_276
//                     (dirty-water), Group55copy3_333, Group55copy4_335 (single-spot)
//   doorClip          Layer22_150, Group6_254, Group7_326
//   binClip           Symbol33_299, Symbol33copy2_341; leafBin: Symbol33copy_177
//   treatmentClip     the fifteen `sp...` classes, with nextTool or reArm as their report
//   bucketClip        Group1_180 (leaf-and-sand)
//   sandPile          Symbol1_151 (leaf-and-sand)
#pragma once

#include "games/horsefarm/farm_engine.h"
#include "games/horsefarm/horsefarm.h"
#include "template/prop_clip.h"

namespace horsefarm {

// The spray puff, the three progress meters, the progress panel and the panel clip.
void registerEngineClasses(rt::ClassRegistry& classes);

// ---- report actions ----

// Sets `toolval` to the next tool (a plain root field, set at once).
tmpl::PropAction nextToolval(int tool);

// A treatment clip's report that ends its tool's use: `toolval` to the next tool and the level's
// tool hand-out 1000 ms later.
template <class L>
tmpl::PropAction nextTool(int tool, void (L::*handOut)()) {
  return [set = nextToolval(tool), report = tmpl::reportAfter(1000, handOut)](tmpl::PropClip& clip) {
    set(clip);
    report(clip);
  };
}

// The first clip of a twin pair reports with a tool re-arm: the tool of `frame` back in hand and
// the twin prepared for the same tool.
template <class L>
tmpl::PropAction reArm(int frame, const char* twin) {
  return [frame, twin](tmpl::PropClip& clip) {
    tmpl::GameRoot* r = clip.root<tmpl::GameRoot>();
    if (L* level = r ? r->level<L>() : nullptr) level->toolReArm(frame, twin);
  };
}

// ---- families ----

// A treatment clip: played from frame 2 once the tool is dropped on it; its sound at `soundAt`;
// its report at 24 (about 0.92 s after the drop); treated and at rest on 25; worn off and at rest
// on 100, which the scrub that follows reaches frame by frame.
rt::ClipFactory treatmentClip(tmpl::Player sound, int soundAt, tmpl::PropAction report);

// A stroke effect clip: played from frame 2 at the stroke's end; the mixer at 5; at 20 it stops
// and the level's next step follows 1000 ms later.
rt::ClipFactory strokeEffectTable(tmpl::PropAction next);
template <class L>
rt::ClipFactory strokeEffect(void (L::*next)()) {
  return strokeEffectTable(tmpl::reportAfter(1000, next));
}

// The big door: played from frame 4 by the last tool of the door sequence; the effect sound at
// 11; at 25 it stops, the tool panel shows `page`, `toolval` is 18 and the level's tool
// hand-out follows 1000 ms later.
rt::ClipFactory doorTable(int page, tmpl::PropAction handOut);
template <class L>
rt::ClipFactory doorClip(int page, void (L::*handOut)()) {
  return doorTable(page, tmpl::reportAfter(1000, handOut));
}

// A bin's item drop, played from frame 2: the cut sound at 10; at 19 the level's bin-out step
// 500 ms later; at rest on 20.
std::vector<tmpl::FrameActions> binActions(tmpl::PropAction binOut);
template <class L>
rt::ClipFactory binClip(void (L::*binOut)()) {
  return tmpl::props(binActions(tmpl::reportAfter(500, binOut)));
}

// The leaf-and-sand bin: the item drop, and the leaf drop played from frame 21: its child `l1`
// shows the leaf `leafval` (21), the cut sound (25), and at 35 `l1` shows it again and the bin
// comes back to rest on frame 1.
rt::ClipFactory leafBinTable(tmpl::PropAction binOut);
template <class L>
rt::ClipFactory leafBin(void (L::*binOut)()) {
  return leafBinTable(tmpl::reportAfter(500, binOut));
}

// The leaf-and-sand bucket `dustbin02`: three segments, 2-16, 18-33 and 35-50, each with the
// dress-up sound (6, 22, 38); each segment's end stops it and hands the load over at once.
rt::ClipFactory bucketTable(tmpl::PropAction loadInHand);
template <class L>
rt::ClipFactory bucketClip(void (L::*loadInHand)()) {
  return bucketTable(tmpl::report(loadInHand));
}

// The leaf-and-sand sand pile `sandmc`: three segments, 2-20, 21-41 and 42-58, each with the
// dress-up sound (7, 26, 46); each segment's end stops it and moves the bucket one frame on; the
// next round follows 1000 ms after the first two, the bucket's exit 1000 ms after the last.
rt::ClipFactory sandPileTable(tmpl::PropAction nextRound, tmpl::PropAction lastRound);
template <class L>
rt::ClipFactory sandPile(void (L::*nextRound)(), void (L::*lastRound)()) {
  return sandPileTable(tmpl::reportAfter(1000, nextRound), tmpl::reportAfter(1000, lastRound));
}

}  // namespace horsefarm
