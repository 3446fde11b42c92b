// Pointer dispatch: targets, bubbling, listener identity and snapshots, hover order, drag.
#include <gtest/gtest.h>

#include "tests/runtime/fixture.h"

namespace rt::testing {
namespace {

// Shared ground for the pointer tests: two clip symbols whose boxes start at their own origin, and
// a log that listeners fill in the order they are called. Comparing the whole log checks which
// listeners ran, in what order and with which target.
struct EventTest : StageTest {
  std::vector<std::string> log;

  void SetUp() override {
    defineClip("button", 1, 100, 100);
    defineClip("panel", 1, 300, 300);
  }
  // Adds a listener that logs "<label>:<event>:<target name>".
  void logOn(DisplayObject& node, EventType type, const std::string& label) {
    // The key is made of the node and the label, so one label can listen on several nodes. The
    // closure keeps its own copy of the label because it runs long after this call has returned.
    node.addListener(type, HandlerKey::named(&node, label.c_str()), [this, label](const PointerEvent& e) {
      // The label tells who listened and the last part who was hit, so "panel:press:button" is the
      // panel hearing a press on its child. The stage has no name here and leaves the last part
      // empty.
      log.push_back(label + ":" + eventName(e.type) + ":" + e.targetName());
    });
    labels.push_back(label);  // keeps the key's string alive
  }
  std::vector<std::string> labels;
};

TEST_F(EventTest, PressBubblesFromTheTopmostTargetToTheStage) {
  Clip& panel = addClip("panel", "panel");
  Clip& button = addClip("button", "button", &panel);
  button.setPosition(50, 50);
  addClip("button", "under").setPosition(500, 500);
  logOn(button, EventType::Press, "button");
  logOn(panel, EventType::Press, "panel");
  logOn(stage, EventType::Press, "stage");
  // 60, 60 lies in the button, which covers 50 to 150 on both axes inside the panel. The clip at
  // 500, 500 is a sibling away from the point and must stay out of the path.
  stage.pointerDown({60, 60});
  EXPECT_EQ(log, (std::vector<std::string>{"button:press:button", "panel:press:button", "stage:press:button"}));
  log.clear();
  stage.pointerDown({700, 10});  // nothing there: the stage is the target
  EXPECT_EQ(log, (std::vector<std::string>{"stage:press:"}));
}

// Both panels cover the same 300 x 300 pixels with the group on top, so three presses at one point
// walk down the choices: the inner button, then the group that stands in for it, then the panel
// behind.
TEST_F(EventTest, MouseChildrenOffLiftsTheTargetAndMouseEnabledOffPassesThrough) {
  Clip& back = addClip("panel", "back");
  Clip& group = addClip("panel", "group");
  Clip& inner = addClip("button", "inner", &group);
  (void)inner;
  logOn(stage, EventType::Press, "stage");
  stage.pointerDown({10, 10});
  group.setMouseChildren(false);
  stage.pointerDown({10, 10});
  group.setMouseEnabled(false);  // now neither it nor its children take the press
  stage.pointerDown({10, 10});
  EXPECT_EQ(log, (std::vector<std::string>{"stage:press:inner", "stage:press:group", "stage:press:back"}));
  (void)back;
}

TEST_F(EventTest, AHiddenClipHitsInABoundingBoxTestButTakesNoPointerEvent) {
  Clip& under = addClip("panel", "under");
  Clip& hidden = addClip("button", "hidden");
  hidden.setVisible(false);
  Clip& probe = addClip("button", "probe");
  probe.setPosition(50, 50);
  // The button covers 0 to 100 and the probe 50 to 150, so they overlap from 50 to 100. The answer
  // must be the same whichever of the two is asked.
  EXPECT_TRUE(hidden.hitTestObject(probe));
  EXPECT_TRUE(probe.hitTestObject(hidden));
  logOn(stage, EventType::Press, "stage");
  // 20, 20 is inside the hidden button and the panel but outside the probe, so the press falls
  // through to the panel.
  stage.pointerDown({20, 20});
  EXPECT_EQ(log, (std::vector<std::string>{"stage:press:under"}));
  (void)under;
}

TEST_F(EventTest, BoundingBoxesAreInScreenPixelsAfterEveryTransform) {
  Clip& host = addClip("panel", "host");  // 300 x 300
  host.setScaleX(2);
  host.setScaleY(0.5);
  host.setY(70);
  Clip& a = addClip("button", "a", &host);  // 100 x 100 at (10, 10) in the host
  a.setPosition(10, 10);
  // In the host the box runs from 10 to 110 on both axes. Doubled, that is x 20 to 220; halved and
  // moved down by 70, it is y 75 to 125.
  const Rect r = a.bounds();
  EXPECT_DOUBLE_EQ(r.x0, 20);
  EXPECT_DOUBLE_EQ(r.y0, 75);
  EXPECT_DOUBLE_EQ(r.x1, 220);
  EXPECT_DOUBLE_EQ(r.y1, 125);
  Clip& b = addClip("button", "b");
  // The right edge is at 220, so a neighbour at 221 misses by one pixel and one at 219 overlaps by
  // one. Their y ranges, 0 to 100 and 75 to 125, overlap in both checks.
  b.setPosition(221, 0);
  EXPECT_FALSE(a.hitTestObject(b));
  b.setX(219);
  EXPECT_TRUE(a.hitTestObject(b));
  a.setRotation(90);  // a square turned about its origin: now left of it
  EXPECT_DOUBLE_EQ(a.bounds().x1, 20);
}

// A press comes between the changes, so search boxes kept from the press before would be out of
// date. The button at 480, 480 lies outside its panel's own picture, and its child at 200, 0
// appears at 680, 480. Halving the panel brings that child to 340, 240, where the last press finds
// it.
TEST_F(EventTest, TargetsFollowObjectsThatMovedOrArrivedSinceTheLastSearch) {
  Clip& panel = addClip("panel", "panel");
  Clip& a = addClip("button", "a", &panel);
  logOn(stage, EventType::Press, "stage");
  stage.pointerDown({500, 500});  // builds the search boxes
  a.setPosition(480, 480);        // out of the panel's old box
  stage.pointerDown({500, 500});
  Clip& b = addClip("button", "b", &a);
  b.setPosition(200, 0);
  stage.pointerDown({690, 490});
  panel.setScale(0.5);
  stage.pointerDown({345, 245});
  EXPECT_EQ(log, (std::vector<std::string>{"stage:press:", "stage:press:a", "stage:press:b", "stage:press:b"}));
}

TEST_F(EventTest, RegisteringAHandlerTwiceCallsItOnce) {
  struct Counter {
    int calls = 0;
    void onPress(const PointerEvent&) { ++calls; }
  } counter;
  stage.addListener(EventType::Press, &counter, &Counter::onPress);
  stage.addListener(EventType::Press, &counter, &Counter::onPress);
  stage.pointerDown({1, 1});
  EXPECT_EQ(counter.calls, 1);
  // A listener is identified by its object and method together. One removal therefore undoes both
  // registrations, and nothing on the stage still points at the local counter.
  stage.removeListener(EventType::Press, &counter, &Counter::onPress);
  stage.pointerDown({1, 1});
  EXPECT_EQ(counter.calls, 1);
}

TEST_F(EventTest, ListenerListsAreFixedWhenDispatchStarts) {
  struct Handlers {
    std::vector<std::string>* log;
    Stage* stage;
    void first(const PointerEvent&) {
      log->push_back("first");
      stage->addListener(EventType::Press, this, &Handlers::added);
      stage->removeListener(EventType::Press, this, &Handlers::second);
    }
    void second(const PointerEvent&) { log->push_back("second"); }
    void added(const PointerEvent&) { log->push_back("added"); }
  } h{&log, &stage};
  stage.addListener(EventType::Press, &h, &Handlers::first);
  stage.addListener(EventType::Press, &h, &Handlers::second);
  stage.pointerDown({1, 1});
  // The listener added during dispatch misses the event; the removed one still had its turn.
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  log.clear();
  // The first handler runs again and repeats its two calls, which now change nothing: one listener
  // is already registered and the other already gone.
  stage.pointerDown({1, 1});
  EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
}

TEST_F(EventTest, AListenerOfAGoneObjectIsNotCalled) {
  struct Owner : Clip {
    int calls = 0;
    void onPress(const PointerEvent&) { ++calls; }
  };
  Owner& owner = stage.addChild(make<Owner>());
  Ref<DisplayObject> ref = owner;
  // The listener sits on the stage, which outlives the owner, so destroying the owner does not
  // take the list away. Dispatch itself must find that the object behind the entry is gone.
  stage.addListener(EventType::Press, &owner, &Owner::onPress);
  stage.pointerDown({1, 1});
  EXPECT_EQ(owner.calls, 1);
  stage.destroyChild(owner);
  stage.pointerDown({1, 1});  // would touch freed memory if it still ran
  EXPECT_FALSE(ref);
}

TEST_F(EventTest, ClickNeedsPressAndReleaseOnTheSameObject) {
  addClip("button", "a");
  Clip& b = addClip("button", "b");
  b.setX(200);
  logOn(stage, EventType::Click, "stage");
  stage.pointerDown({10, 10});
  stage.pointerUp({210, 10});
  EXPECT_TRUE(log.empty());
  stage.pointerDown({10, 10});
  // The release is at another point than the press but still on the same button; the object
  // decides, not the distance.
  stage.pointerUp({12, 12});
  EXPECT_EQ(log, (std::vector<std::string>{"stage:click:a"}));
}

TEST_F(EventTest, MouseOutComesBeforeRollOverAndRollEventsDoNotBubble) {
  Clip& panel = addClip("panel", "panel");
  Clip& a = addClip("button", "a", &panel);
  Clip& b = addClip("button", "b", &panel);
  b.setX(150);
  for (auto* o : {static_cast<DisplayObject*>(&panel), static_cast<DisplayObject*>(&a), static_cast<DisplayObject*>(&b)}) {
    // Each object logs under its own name, so a roll event that bubbled would show up as a line
    // with two different names.
    for (EventType t : {EventType::RollOver, EventType::RollOut}) logOn(*o, t, o->name());
  }
  logOn(stage, EventType::MouseOut, "stage");
  logOn(stage, EventType::MouseOver, "stage");
  stage.pointerMove({10, 10});
  EXPECT_EQ(log, (std::vector<std::string>{"stage:mouseOver:a", "panel:rollOver:panel", "a:rollOver:a"}));
  log.clear();
  // What is left comes before what is entered, and the panel logs nothing because the pointer
  // never left it. Entering goes from the outer object inwards, as in the first log; leaving goes
  // from the inner one outwards, as in the last.
  stage.pointerMove({160, 10});  // a -> b, both inside the panel
  EXPECT_EQ(log, (std::vector<std::string>{"stage:mouseOut:a", "a:rollOut:a", "stage:mouseOver:b", "b:rollOver:b"}));
  log.clear();
  stage.pointerMove({700, 500});
  EXPECT_EQ(log, (std::vector<std::string>{"stage:mouseOut:b", "b:rollOut:b", "panel:rollOut:panel"}));
}

TEST_F(EventTest, HandCursorShowsOverButtonModeTargetsOnly) {
  Clip& button = addClip("button", "button");
  button.setButtonMode(true);
  stage.pointerMove({10, 10});
  EXPECT_TRUE(stage.handCursor());
  stage.pointerMove({500, 500});
  EXPECT_FALSE(stage.handCursor());
  EXPECT_TRUE(stage.systemPointerShown());
  stage.hideSystemPointer();
  EXPECT_FALSE(stage.systemPointerShown());
}

TEST_F(EventTest, DragLocksTheOriginOnThePointerBeforeTheMoveIsDispatched) {
  Clip& host = addClip("panel", "host");
  host.setPosition(100, 50);
  host.setScale(2);
  Clip& tool = addClip("button", "tool", &host);
  stage.pointerMove({300, 250});
  // The tool jumps to the pointer at once, without waiting for a move. The pointer is converted to
  // the host's coordinates, also for y: (250 - 50) / 2 = 100.
  stage.startDrag(tool);
  EXPECT_DOUBLE_EQ(tool.x(), 100);  // (300 - 100) / 2
  EXPECT_DOUBLE_EQ(tool.y(), 100);
  double seenX = -1;
  stage.addListener(EventType::Move, HandlerKey::named(this, "seen"),
                    [&](const PointerEvent&) { seenX = tool.x(); });
  // The listener reads the tool's position during the dispatch and finds (340 - 100) / 2 = 120, so
  // the drag must place the tool before listeners run. After stopDrag the tool stays where the
  // last move put it.
  stage.pointerMove({340, 250});
  EXPECT_DOUBLE_EQ(seenX, 120);
  stage.stopDrag();
  stage.pointerMove({500, 500});
  EXPECT_DOUBLE_EQ(tool.x(), 120);
}

TEST_F(EventTest, AVisibleDraggedClipTakesPresses) {
  Clip& target = addClip("panel", "target");
  Clip& tool = addClip("button", "tool");
  (void)target;
  stage.pointerMove({150, 150});
  stage.startDrag(tool);
  logOn(stage, EventType::Press, "stage");
  // The dragged tool has its top left corner exactly on the pointer and still takes the press, so
  // that corner counts as inside. Once hidden, it lets the panel below have it.
  stage.pointerDown({150, 150});
  tool.setVisible(false);
  stage.pointerDown({150, 150});
  EXPECT_EQ(log, (std::vector<std::string>{"stage:press:tool", "stage:press:target"}));
}

}  // namespace
}  // namespace rt::testing
