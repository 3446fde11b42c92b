/*
 * Switches a control between offered, withdrawn and taken, and tells whether a press hit an
 * offered one. The state lives in the control itself: the hand cursor flag that offerControl()
 * sets and withdrawControl() clears is what pressedLive() reads, while markTaken() turns pointer
 * events off and leaves that flag alone.
 */
#include "template/controls.h"

#include "template/root_timeline.h"

namespace tmpl {

void offerControl(GameRoot& root, rt::DisplayObject& control, OfferDef def) {
  if (control.isNull()) return;
  if (rt::Clip* c = control.asClip(); c && def.frame > 0) c->gotoAndStop(def.frame);
  control.setButtonMode(true);
  if (rt::Container* c = control.asContainer()) c->setMouseChildren(false);
  if (def.hoverGrow) control.addListener(rt::EventType::RollOver, &root, &GameRoot::itemOverFun);
}

void withdrawControl(GameRoot& root, rt::DisplayObject& control) {
  control.setButtonMode(false);
  control.removeListener(rt::EventType::RollOver, &root, &GameRoot::itemOverFun);
}

void markTaken(rt::DisplayObject& control, int frame) {
  if (rt::Clip* c = control.asClip(); c && frame > 0) c->gotoAndStop(frame);
  control.setMouseEnabled(false);
}

void offerAgain(GameRoot& root, rt::DisplayObject& control, OfferDef def) {
  // markTaken() turned this off and offerControl() does not turn it back on.
  control.setMouseEnabled(true);
  offerControl(root, control, def);
}

void retireControl(GameRoot& root, rt::DisplayObject& control, int frame) {
  withdrawControl(root, control);
  markTaken(control, frame);
}

bool pressedLive(const rt::PointerEvent& e, std::string_view name, int frame) {
  const rt::DisplayObject* target = e.target.get();
  if (target == nullptr || target->name() != name || !target->buttonMode()) return false;
  if (frame == 0) return true;
  const rt::Clip* c = const_cast<rt::DisplayObject*>(target)->asClip();
  return c != nullptr && c->currentFrame() == frame;
}

std::string numbered(std::string_view prefix, int n) { return std::string(prefix) + std::to_string(n); }

int pressedMember(const rt::PointerEvent& e, std::string_view prefix, int count, int frame) {
  // Names are compared whole, so with prefix "t" and count 12 a press on t12 yields 12, not 1.
  for (int n = 1; n <= count; ++n) {
    if (pressedLive(e, numbered(prefix, n), frame)) return n;
  }
  return 0;
}

}  // namespace tmpl
