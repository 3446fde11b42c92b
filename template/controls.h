// Offering and withdrawing controls, and whether a press found a live one, by its name or as a
// member of a numbered family.
//
// An offered control shows its offered frame, has the hand cursor, keeps its children from taking
// presses (so a press targets the control itself) and grows under the pointer. A taken control
// takes no more presses. Liveness is always tested on the pressed object itself: two objects of
// one name (a bin-drop effect's child and a fridge piece) can never stand in for each other.
#pragma once

#include <string>
#include <string_view>

#include "runtime/clip.h"
#include "runtime/event.h"

namespace tmpl {

class GameRoot;

struct OfferDef {
  int frame = 2;          // the offered frame; 0 keeps the frame shown
  bool hoverGrow = true;  // the template's hover grow on roll-over
};

// Offers a control.
void offerControl(GameRoot& root, rt::DisplayObject& control, OfferDef def = {});
// Takes the offer back: no hand cursor, no hover grow; the frame stays.
void withdrawControl(GameRoot& root, rt::DisplayObject& control);
// Marks a control taken: it shows `frame` (0 keeps it) and takes no more presses.
void markTaken(rt::DisplayObject& control, int frame);
// A taken control back in play: it takes presses again and is offered.
void offerAgain(GameRoot& root, rt::DisplayObject& control, OfferDef def = {});
// A control out of play for good (a thing placed, hung up or put back): withdrawn, and marked
// taken on `frame` (0 keeps it).
void retireControl(GameRoot& root, rt::DisplayObject& control, int frame);

// Whether the pressed object bears `name`, has the hand cursor and, when `frame` is given,
// shows that frame.
bool pressedLive(const rt::PointerEvent& e, std::string_view name, int frame = 0);

// The instance name of member `n` of a numbered family: the prefix followed by the number ("t3").
std::string numbered(std::string_view prefix, int n);
// The member of the family prefix1 .. prefix<count> that the press found live (as pressedLive,
// on `frame` when it is given): its number, or 0 when it is none of them.
int pressedMember(const rt::PointerEvent& e, std::string_view prefix, int count, int frame = 0);

}  // namespace tmpl
