// The tidy-room level (label "level3", root frame 7), the dog-house game's last: in the puppy's
// room `bgSc` the child drops five pieces of rubbish into a bin that rises from below, carries
// eight things back to their places, opens the door, takes eight icons one at a time from the
// tool panel `pan0012` (two dryer scrubs, then three pairs of a pour and the scrub that follows
// it, in the zoomed room) and puts four tools back. The well-done panel's next button opens the
// final page, which shows, prints and saves the room as this level left it.
//
// The steps are the chain funcn1 ... funcn26: each task's end schedules the next one. The room
// `bgSc` stands in its holder (`bgScHolder.bgSc`, the root's picture clip).
#pragma once

#include <array>
#include <optional>

#include "games/doghouse/doghouse_kit.h"

namespace doghouse {

class TidyRoomLevel : public DogHouseLevel {
 public:
  explicit TidyRoomLevel(tmpl::GameRoot& root);
  static const tmpl::ArtContract& artContract();
  static void registerClasses(rt::ClassRegistry& classes);

  void enter() override;

  // ---- the intro chain ----
  void steptwo1b() { dogIn(&TidyRoomLevel::steptwo2b); }
  void steptwo2b() { introPanelIn(&TidyRoomLevel::steptwo3b); }
  void steptwo3b() { introPanelOut(&TidyRoomLevel::funcn1); }

  // ---- the bin, the things put back and the door ----
  void funcn1();  // the bin rises
  void funcn2();  // the rubbish is offered
  void funcn3();  // after each piece in the bin: the fifth ends the task once the bin rests
  void funcn4();  // the bin goes down
  void funcn5();  // the things lying about are offered
  void funcn6();  // after each thing put back: the eighth ends the task
  void funcn7();  // the door's button

  // ---- the icons: the panel comes in on its page, then offers the next icon ----
  void funcn8() { panelIn(1, &TidyRoomLevel::funcn9); }
  void funcn9() { offerIcon(0); }
  void funcn10() { panelIn(2, &TidyRoomLevel::funcn11); }
  void funcn11() { offerIcon(1); }
  void funcn12() { panelIn(3, &TidyRoomLevel::funcn13); }
  void funcn13() { offerIcon(2); }
  void funcn14() { panelIn(kSamePage, &TidyRoomLevel::funcn15); }  // the first pour reports
  void funcn15() { offerIcon(3); }
  void funcn16() { panelIn(4, &TidyRoomLevel::funcn17); }
  void funcn17() { offerIcon(4); }
  void funcn18() { panelIn(kSamePage, &TidyRoomLevel::funcn19); }  // the second pour reports
  void funcn19() { offerIcon(5); }
  void funcn20() { panelIn(5, &TidyRoomLevel::funcn21); }
  void funcn21() { offerIcon(6); }
  void funcn22() { panelIn(kSamePage, &TidyRoomLevel::funcn23); }  // the third pour reports
  void funcn23() { offerIcon(7); }
  void funcn24() { panelIn(6, &TidyRoomLevel::funcn25); }
  void funcn25();  // the four tools to put back are offered
  void funcn26();  // the well-done panel

  // ---- the carried tool ----
  void startDragFunn1() { takeTool(); }
  void stopDragFunn1() { dropTool(); }

  // ---- pointer handlers ----
  void downFun31(const rt::PointerEvent& e);
  void upFun31(const rt::PointerEvent& e);
  void mvFun31(const rt::PointerEvent& e);

  // An icon of the tool panel: a scrub, over the target arrow's zone, or a pour onto a pour clip.
  enum class Kind { Scrub, Pour };
  struct Icon {
    const char* name;
    Kind kind;
    int carried;                       // the carried tool's frame
    const char* pour;                  // the pair's pour clip in `liq01`, if any
    int arrowFrame = 0;                // a scrub: the arrow's frame that shows its zone
    const char* spot = nullptr;        // a scrub: its dirt spot
    int holderFrame = 0;               // a pour: the frame of `liq01` that holds its clip
    std::optional<tmpl::View> view;    // the room's view from the press on; none: it stays
    bool dryer = false;                // the press starts the dryer's loop
    bool machine = false;              // the machine figure shows while it scrubs
    void (TidyRoomLevel::*next)() = nullptr;  // a scrub: the panel-in 3000 ms after its end
  };
  static const std::array<Icon, 8> kIcons;

 private:
  static constexpr int kSamePage = 0;

  rt::Clip& room() const { return root().pictureClip(); }
  rt::Clip& bin() const { return clip("dustbinMcc1"); }
  rt::Clip& arrow() const { return clip("arrowMc1"); }
  rt::Clip& panel() const { return clip("pan0012"); }
  rt::Clip& progressPanel() const { return clip("barMc"); }
  rt::Clip& pourClip(const Icon& icon) const;

  void panelIn(int page, void (TidyRoomLevel::*offer)());
  void panelOut();
  void offerIcon(int index);
  void endScrub(const Icon& icon);
  void finishBin();

  // Presses.
  bool pressRubbish(const rt::PointerEvent& e);
  bool pressThing(const rt::PointerEvent& e);
  bool pressDoor(const rt::PointerEvent& e);
  bool pressIcon(const rt::PointerEvent& e);
  bool pressPutBackTool(const rt::PointerEvent& e);
  // Releases.
  void releaseRubbish(int n);
  void releaseThing(int n);
  void releasePour(const Icon& icon);
  void releasePutBackTool(int n);

  tmpl::RoomZoom zoom;
  tmpl::Latch binDone, thingsDone;
  int64_t lastBinDropMs = 0;  // when the last piece went into the bin
};

}  // namespace doghouse
