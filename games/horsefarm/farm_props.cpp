#include "games/horsefarm/farm_props.h"

namespace horsefarm {
namespace {

using tmpl::call;
using tmpl::FrameActions;
using tmpl::GameRoot;
using tmpl::Player;
using tmpl::PropAction;
using tmpl::PropClip;
using tmpl::props;
using tmpl::stop;

PropAction sound(Player player) {
  return [player](PropClip& clip) {
    if (GameRoot* r = clip.root<GameRoot>()) r->playSound(player);
  };
}

// A clip of the root timeline one frame on, or sent to a frame.
PropAction rootClipNextFrame(const char* name) {
  return [name](PropClip& clip) {
    if (GameRoot* r = clip.root<GameRoot>()) r->clip(name).nextFrame();
  };
}
PropAction rootClipToFrame(const char* name, int frame) {
  return [name, frame](PropClip& clip) {
    if (GameRoot* r = clip.root<GameRoot>()) r->clip(name).gotoAndStop(frame);
  };
}

// The leaf-and-sand bin's child `l1` shows the leaf last dropped.
void showLastLeaf(PropClip& bin) {
  if (HorseFarmRoot* r = bin.root<HorseFarmRoot>()) bin.clip("l1").gotoAndStop(r->leafval);
}

// The meters' tick frames: one tick about every 17 scrub moves.
const std::vector<int> kTicks200 = {4, 20, 37, 56, 73, 90, 106, 123, 142, 159, 176, 190};
const std::vector<int> kTicks399 = {5, 21, 38, 53, 70, 86, 103, 118, 135, 151, 168, 183, 200,
                                    216, 233, 248, 265, 281, 298, 313, 330, 346, 363, 378, 395};
const std::vector<int> kTicks598 = {5, 23, 42, 63, 86, 104, 123, 144, 167, 185, 204, 225, 248, 266, 284,
                                    303, 324, 342, 361, 382, 405, 424, 445, 468, 487, 508, 527, 548, 571, 588};

// A meter's last frame sends the progress panel back to frame 1, whose action ends the scrub.
rt::ClipFactory meter(const std::vector<int>& ticks) {
  return tmpl::meterClass({.ticks = ticks, .tick = Player::dressup, .atEnd = {tmpl::parentToFrame(1)}});
}

}  // namespace

PropAction nextToolval(int tool) {
  return [tool](PropClip& clip) {
    if (HorseFarmRoot* r = clip.root<HorseFarmRoot>()) r->toolval = tool;
  };
}

void registerEngineClasses(rt::ClassRegistry& classes) {
  // The carried tool's spray puff `ani`: it plays to its end and wraps round to rest on frame 1.
  classes.add("Group11_97", props({{1, {stop}}, {12, {sound(Player::spray)}}}));
  classes.add("Symbol4copy_204", meter(kTicks200));
  classes.add("Symbol4copy2_205", meter(kTicks399));
  classes.add("Symbol4copy3_298", meter(kTicks598));
  // The progress panel `barMc1`: whenever it comes back to frame 1 (and when it first shows) the
  // shower loop stops and the magic sound plays.
  classes.add("loader_297", props({{1, {stop, tmpl::stopLoop(&GameRoot::showersoundChannel), sound(Player::magic)}}}));
  // The panel clip `dreamMc`: the start button of each intro panel and the next button of each
  // well-done panel can be pressed whenever their panel shows.
  auto buttonOn = [](const char* button) -> PropAction {
    return [button](PropClip& panel) {
      rt::Clip& b = panel.clip(button);
      b.setButtonMode(true);
      b.setMouseChildren(false);
    };
  };
  classes.add("DreamPanel", props({{8, {buttonOn("nxt001")}}, {9, {buttonOn("nxt002")}},
                                   {10, {buttonOn("nxt001")}}, {11, {buttonOn("nxt002")}},
                                   {12, {buttonOn("nxt001")}}, {13, {buttonOn("nxt002")}}}));
}

rt::ClipFactory treatmentClip(Player soundPlayer, int soundAt, PropAction report) {
  return props({{1, {stop}}, {soundAt, {sound(soundPlayer)}}, {24, {std::move(report)}}, {25, {stop}}, {100, {stop}}});
}

rt::ClipFactory strokeEffectTable(PropAction next) {
  return props({{1, {stop}}, {5, {sound(Player::mixer)}}, {20, {stop, std::move(next)}}});
}

rt::ClipFactory doorTable(int page, PropAction handOut) {
  return props({{1, {stop}},
                {11, {sound(Player::effect)}},
                {25, {stop, rootClipToFrame("toolset01", page), nextToolval(18), std::move(handOut)}}});
}

std::vector<FrameActions> binActions(PropAction binOut) {
  return {{1, {stop}}, {10, {sound(Player::cut)}}, {19, {std::move(binOut)}}, {20, {stop}}};
}

rt::ClipFactory leafBinTable(PropAction binOut) {
  std::vector<FrameActions> table = binActions(std::move(binOut));
  table.push_back({21, {showLastLeaf}});
  table.push_back({25, {sound(Player::cut)}});
  table.push_back({35, {stop, showLastLeaf, tmpl::toFrame(1)}});
  return props(std::move(table));
}

rt::ClipFactory bucketTable(PropAction loadInHand) {
  std::vector<FrameActions> table{{1, {stop}}};
  for (int at : {6, 22, 38}) table.push_back({at, {sound(Player::dressup)}});
  for (int end : {16, 33, 50}) table.push_back({end, {stop, loadInHand}});
  return props(std::move(table));
}

rt::ClipFactory sandPileTable(PropAction nextRound, PropAction lastRound) {
  std::vector<FrameActions> table{{1, {stop}}};
  for (int at : {7, 26, 46}) table.push_back({at, {sound(Player::dressup)}});
  for (int end : {20, 41}) table.push_back({end, {stop, rootClipNextFrame("dustbin02"), nextRound}});
  table.push_back({58, {stop, rootClipNextFrame("dustbin02"), std::move(lastRound)}});
  return props(std::move(table));
}

}  // namespace horsefarm
