#include "template/prop_clip.h"

namespace tmpl {

PropClip::PropClip(std::shared_ptr<const rt::Library> library, const rt::Symbol& symbol,
                   const std::vector<FrameActions>& table)
    : rt::Clip(std::move(library), symbol) {
  for (const FrameActions& entry : table) {
    const int frame = entry.frame;
    setFrameAction(frame, [this, frame, run = entry.run] {
      for (const PropAction& action : run) {
        if (!alive() || currentFrame() != frame) return;
        action(*this);
      }
    });
  }
}

rt::ClipFactory props(std::vector<FrameActions> table) {
  return [table = std::move(table)](std::shared_ptr<const rt::Library> library, const rt::Symbol& symbol) {
    return rt::Owned<rt::Clip>(new PropClip(std::move(library), symbol, table));
  };
}

void stop(PropClip& clip) { clip.stop(); }

void childrenOff(PropClip& clip) { clip.setMouseChildren(false); }

void buttonLook(PropClip& clip) {
  clip.setMouseChildren(false);
  clip.setButtonMode(true);
}

PropAction placeAtX(double x) {
  return [x](PropClip& clip) { clip.setX(x); };
}

PropAction whenShowing(std::string label, PropAction action) {
  return [label = std::move(label), action = std::move(action)](PropClip& clip) {
    if (GameRoot* r = clip.root<GameRoot>(); r && r->showing(label)) action(clip);
  };
}

}  // namespace tmpl
