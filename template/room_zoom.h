// The room zoom: a level's room clip moved and scaled to a close view by four tweens at once
// (x, y, scaleX, scaleY), and back to the view saved on entry. A new zoom replaces the tweens of
// the previous one where they are still running.
//
//   RoomZoom zoom(root, {.room = "bgT"});
//   zoom.saveView();                            // on entry
//   zoom.to({-167, -193, 1.15, 1.15});  ...  zoom.back();
#pragma once

#include "runtime/tween.h"

namespace tmpl {

class GameRoot;

struct View {
  double x = 0, y = 0, scaleX = 1, scaleY = 1;
};

struct RoomZoomDef {
  const char* room = "bgT";  // instance path from the root timeline
  double seconds = 1;
  rt::Ease ease = rt::Ease::StrongOut;
};

class RoomZoom {
 public:
  RoomZoom(GameRoot& root, RoomZoomDef def) : root_(root), def_(def) {}

  // Remembers where the room stands now.
  void saveView();
  const View& savedView() const { return saved_; }
  void to(const View& view);
  void back() { to(saved_); }

 private:
  GameRoot& root_;
  RoomZoomDef def_;
  View saved_;
};

}  // namespace tmpl
