/*
 * Turns a HandleId into an object pointer or null through a table of reusable slots, and holds
 * retired objects until they may be deleted. Burial, the deleter behind Owned, retires an object
 * and puts it in the graveyard, which collectGarbage empties.
 */
#include "runtime/handle.h"

#include <vector>

#include "runtime/display.h"

namespace rt {
namespace {

struct Slot {
  DisplayObject* object = nullptr;
  uint32_t generation = 1;
};

// Single-threaded by design: one thread runs everything.
struct Registry {
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 is never used
  std::vector<uint32_t> freeSlots;
  std::vector<DisplayObject*> graveyard;
  ~Registry() { collectGarbage(); }
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

namespace detail {

HandleId acquireSlot(DisplayObject* object) {
  Registry& r = registry();
  uint32_t index;
  if (!r.freeSlots.empty()) {
    index = r.freeSlots.back();
    r.freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(r.slots.size());
    r.slots.emplace_back();
  }
  r.slots[index].object = object;
  return {index, r.slots[index].generation};
}

void releaseSlot(HandleId id) {
  Registry& r = registry();
  if (id.index == 0 || id.index >= r.slots.size()) return;
  Slot& slot = r.slots[id.index];
  if (slot.generation != id.generation) return;
  slot.object = nullptr;
  // Old ids stop matching before the index is reused: releasing {3, 1} leaves slot 3 at generation
  // 2, so its next object gets {3, 2}. A second release of {3, 1} returns above and cannot list
  // the index as free twice.
  ++slot.generation;
  r.freeSlots.push_back(id.index);
}

DisplayObject* resolveSlot(HandleId id) {
  const Registry& r = registry();
  if (id.index == 0 || id.index >= r.slots.size()) return nullptr;
  const Slot& slot = r.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

void bury(DisplayObject* object) { registry().graveyard.push_back(object); }

}  // namespace detail

void Burial::operator()(DisplayObject* object) const {
  if (object == nullptr) return;
  object->retire();
  detail::bury(object);
}

void collectGarbage() {
  Registry& r = registry();
  // Deleting a container buries its children, so keep going until nothing is left.
  while (!r.graveyard.empty()) {
    std::vector<DisplayObject*> batch;
    // The list is swapped out first because destructors may bury more objects, which would
    // otherwise grow the vector under the loop.
    batch.swap(r.graveyard);
    for (DisplayObject* object : batch) delete object;
  }
}

}  // namespace rt
