/*
 * Puts one named clip on the pointer and takes it off again. take() sets the frame and hands over
 * to follow(), which starts the drag; release() ends the drag and returns to frame 1, and over()
 * tests the child that the shown frame holds.
 */
#include "template/carried_tool.h"

#include "template/root_timeline.h"

namespace tmpl {

CarriedTool::CarriedTool(GameRoot& root, CarriedToolDef def) : root_(root), def_(def) {}

rt::Clip& CarriedTool::clip() const { return root_.findClip(def_.clip); }

rt::Clip& CarriedTool::hitArea() const { return clip().clip(def_.hitArea); }

void CarriedTool::take(int frame) {
  clip().gotoAndStop(frame);
  follow();
}

void CarriedTool::follow() {
  rt::Clip& tool = clip();
  if (tool.isNull()) return;
  rt::Stage& screen = root_.screen();
  screen.hideSystemPointer();
  if (def_.showOnTake) tool.setVisible(true);
  if (def_.passesPresses) {
    tool.setMouseEnabled(false);
    tool.setMouseChildren(false);
  }
  screen.startDrag(tool);
}

void CarriedTool::release() {
  rt::Stage& screen = root_.screen();
  screen.showSystemPointer();
  rt::Clip& tool = clip();
  // Another clip may be the one dragged by now; its drag is left running.
  if (screen.dragged() == &tool) screen.stopDrag();
  tool.gotoAndStop(1);
  if (def_.parkX) tool.setX(*def_.parkX);
}

void CarriedTool::releaseAt(double x) {
  release();
  // Set after release(), whose own parking at parkX would otherwise overwrite it.
  clip().setX(x);
}

bool CarriedTool::over(const rt::DisplayObject& zone) const {
  const rt::Clip& hit = hitArea();
  return !hit.isNull() && !zone.isNull() && hit.hitTestObject(zone);
}

}  // namespace tmpl
