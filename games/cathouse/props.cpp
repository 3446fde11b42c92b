/*
 * Builds the clip factories for the cat-house's progress meters, countdown timers and bin-drop
 * effects and adds them to a class registry under the names of their art classes. The two tick
 * functions choose the frames at which a meter sounds, and the registration code wraps them with
 * `meterClass`. Timers and bin drops are instead small tables of frame actions handed to `props`.
 * Screen labels tie the kitchen and window-and-toilet sounds to their own screen, and each timer
 * hands control back to its level by reporting a step name. The only state kept between calls is
 * the kitchen tick list, built once.
 */
#include "games/cathouse/props.h"

#include <algorithm>

#include "template/prop_clip.h"

namespace cathouse {
namespace {

using tmpl::call;
using tmpl::FrameActions;
using tmpl::GameRoot;
using tmpl::props;
using tmpl::stop;
using tmpl::whenShowing;

constexpr const char* kKitchen = "level2";
constexpr const char* kWindowToilet = "level1";
// Used only as the target of a report; the cupboard meters are given no guard.
constexpr const char* kCupboard = "level3";

// Shared by the window-and-toilet meters of 200, 400 and 600 frames (gaps of 11 to 18 frames).
constexpr int kWindowToiletShared[] = {8,   20,  34,  45,  57,  70,  83,  99,  117, 132, 145, 159, 174, 188,
                                       202, 217, 234, 249, 263, 276, 293, 308, 320, 335, 348, 361, 377};
// Continues the shared list, whose last entry is 377, so the first value here must stay above
// that.
constexpr int kWindowToilet600[] = {395, 411, 427, 442, 456, 467, 479, 493, 507, 520, 534, 547, 560, 573, 582, 594};

std::vector<int> kitchenTickList() {
  // Gaps of 10 to 12 frames up to 192, 8 to 11 up to 300, 7 to 11 up to 450, 6 to 11 up to 600,
  // 5 to 9 after it.
  std::vector<int> t = {7,   18,  30,  41,  52,  63,  75,  85,  95,  105, 115, 127, 138, 149, 160, 170, 181,
                        192, 200, 209, 218, 228, 238, 248, 258, 269, 279, 288, 299, 308, 317, 326, 335, 345,
                        354, 364, 374, 384, 394, 404, 413, 422, 430, 438, 445, 451, 460};
  // The last values follow straight on from 460: 468 to 596, 604 to 692, 699 to 734, then 740 and
  // 745, which keeps the list ascending.
  for (int f = 468; f <= 596; f += 8) t.push_back(f);
  for (int f = 604; f <= 692; f += 8) t.push_back(f);
  for (int f = 699; f <= 734; f += 7) t.push_back(f);
  t.push_back(740);
  t.push_back(745);
  return t;
}

tmpl::MeterDef meter(std::vector<int> ticks, const char* guard) {
  // Designated initialisers must follow the member order of `MeterDef`.
  return {.ticks = std::move(ticks), .tick = tmpl::Player::spray, .guard = guard};
}

// The timer: at frame 10 its loop starts, at 110 it stops, at 119 the clip stops and reports.
rt::ClipFactory timer(const char* label, const char* step) {
  // The stop at frame 119 has no screen condition, unlike the two sound actions.
  return props({{10, {whenShowing(label, call(&GameRoot::timer1sound))}},
                {110, {whenShowing(label, tmpl::stopLoop(&GameRoot::timesoundChannel))}},
                {119, {stop, tmpl::reportByName(label, step)}}});
}

// A bin-drop effect plays once from frame 1: the cut sound at one frame, a stop at its last.
rt::ClipFactory binDrop(const char* label, int soundFrame, int lastFrame) {
  return props({{soundFrame, {whenShowing(label, call(&GameRoot::cutsound))}}, {lastFrame, {stop}}});
}

}  // namespace

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<int>& kitchenTicks() {
  static const std::vector<int> ticks = kitchenTickList();
  return ticks;
}

// `frames` only selects ticks and is not stored in the meter. For 180 the result runs from 7 to
// 170, since the next tick, 181, is too late; for 750 the whole list is taken.
std::vector<int> kitchenMeterTicks(int frames) {
  std::vector<int> ticks;
  for (int f : kitchenTicks()) {
    if (f < frames && (frames != 300 || f <= 279)) ticks.push_back(f);
  }
  if (frames == 300) ticks.push_back(291);  // in place of 288 and 299
  return ticks;
}

// `lastTick400` is read only when `frames` is 400 and must exceed 377 to keep the order. A length
// other than 200, 400 or 600 gets just the 27 shared ticks.
std::vector<int> windowToiletMeterTicks(int frames, int lastTick400) {
  std::vector<int> ticks(std::begin(kWindowToiletShared), std::end(kWindowToiletShared));
  // The first 14 shared ticks end at 188; the fifteenth, 202, would lie past a 200-frame meter.
  if (frames == 200) ticks.resize(14);
  if (frames == 400) ticks.push_back(lastTick400);
  if (frames == 600) ticks.insert(ticks.end(), std::begin(kWindowToilet600), std::end(kWindowToilet600));
  return ticks;
}

void registerMeters(rt::ClassRegistry& classes) {
  using tmpl::meterClass;
  classes.add("Symbol4copy5_930", meterClass(meter(kitchenMeterTicks(180), kKitchen)));
  classes.add("Symbol4copy2_927", meterClass(meter(kitchenMeterTicks(300), kKitchen)));
  classes.add("Symbol4copy6_931", meterClass(meter(kitchenMeterTicks(360), kKitchen)));
  classes.add("Symbol4copy15_922", meterClass(meter(kitchenMeterTicks(450), kKitchen)));
  classes.add("Symbol4copy4_928", meterClass(meter(kitchenMeterTicks(750), kKitchen)));

  classes.add("guyu_1107", meterClass(meter(windowToiletMeterTicks(200), kWindowToilet)));
  classes.add("tyui_1109", meterClass(meter(windowToiletMeterTicks(400, 392), kWindowToilet)));
  classes.add("uiiou7copy2_1099", meterClass(meter(windowToiletMeterTicks(400, 394), kWindowToilet)));
  classes.add("uygiu_1103", meterClass(meter(windowToiletMeterTicks(400, 390), kWindowToilet)));
  classes.add("tyut_1108", meterClass(meter(windowToiletMeterTicks(600), kWindowToilet)));

  // The cupboard's meters tick on any screen. The water-mark meter ends its phase itself: the
  // phase end, the markers of the rubs hidden, the progress panel flown out.
  const rt::TransitionSpec flyOut{rt::TransitionType::Fly, false, 1, rt::Ease::StrongOut, 6};
  classes.add("Symbvcbcvbvcol24copy4_595",
              meterClass({.ticks = {3, 16, 32, 45, 63, 79, 86, 97, 108, 117, 130, 136, 143, 158, 176, 189, 198},
                          .atEnd = {tmpl::reportByName(kCupboard, "stani1"), tmpl::hideOnRoot("round1"),
                                    tmpl::hideOnRoot("mainBG.a11"), tmpl::hideOnRoot("mainBG.rond1"),
                                    tmpl::transitionOnRoot("barMc", flyOut)}}));
  // Only the ticks are set here and in the next meter, so the other fields keep the defaults of
  // `MeterDef`.
  classes.add("Symbvcbcvbvcol24copy5_599",
              meterClass({.ticks = {3, 16, 32, 45, 63, 79, 97, 105, 116, 130, 139, 151, 162, 183, 193}}));
  classes.add("Symbvcbcvbvcol24copy7_602",
              meterClass({.ticks = {3,   16,  32,  45,  63,  79,  90,  100, 113, 129, 145, 158,
                                    166, 177, 185, 195, 209, 221, 230, 243, 251, 264, 283, 297}}));
}

void registerTimers(rt::ClassRegistry& classes) {
  // The step names are plain text, so the compiler won't notice if `funA19` or `funA35` is renamed
  // in `KitchenLevel`.
  classes.add("hhh5_959", timer(kKitchen, "funA19"));
  classes.add("hhh5copy_963", timer(kKitchen, "funA35"));
  classes.add("hjyu_1273", timer(kWindowToilet, "funAB21"));
}

void registerBinDropEffects(rt::ClassRegistry& classes) {
  classes.add("ere_898", binDrop(kKitchen, 3, 10));
  classes.add("ererer_895", binDrop(kKitchen, 3, 11));
  classes.add("ertrt_894", binDrop(kKitchen, 3, 10));
  classes.add("fdsdfd_886", binDrop(kKitchen, 2, 10));
  classes.add("Symbol5_1059", binDrop(kWindowToilet, 4, 10));
  classes.add("ttyycopy4_1061", binDrop(kWindowToilet, 3, 10));
}

}  // namespace cathouse
