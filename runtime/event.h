// Pointer events and listener identity.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>

#include "runtime/geom.h"
#include "runtime/handle.h"

namespace rt {

enum class EventType : uint8_t {
  Press,      // pointer down on an object
  Release,    // pointer up
  Move,       // pointer move
  Click,      // press and release on the same object
  RollOver,   // the pointer entered the object or one of its children (does not bubble)
  RollOut,    // the pointer left the object and all its children (does not bubble)
  MouseOver,  // the pointer came onto this target (bubbles)
  MouseOut,   // the pointer left this target (bubbles)
};
const char* eventName(EventType type);

struct PointerEvent {
  EventType type = EventType::Move;
  Ref<DisplayObject> target;         // the object the pointer is on
  Ref<DisplayObject> currentTarget;  // the object whose listener runs
  Point stage;                       // pointer in screen pixels

  // Instance name of the target, "" when it is gone or unnamed.
  const std::string& targetName() const;
};

using Handler = std::function<void(const PointerEvent&)>;

// What makes two registrations "the same handler": the object and its member function, or a
// caller-chosen key. Registering the same (event, key) twice adds nothing.
struct HandlerKey {
  const void* self = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> method{};
  bool operator==(const HandlerKey&) const = default;

  template <class C, class M>
  static HandlerKey of(const C* object, M C::*member) {
    static_assert(sizeof(member) <= sizeof(method));
    HandlerKey key;
    key.self = object;
    std::memcpy(key.method.data(), &member, sizeof(member));
    return key;
  }
  static HandlerKey named(const void* self, const char* tag) {
    HandlerKey key;
    key.self = self;
    std::memcpy(key.method.data(), &tag, sizeof(tag));
    return key;
  }
};

// Adapts a member function with or without an event argument to a Handler.
template <class C, class R, class... A>
Handler bindHandler(C* self, R (C::*method)(A...)) {
  if constexpr (sizeof...(A) == 0) {
    return [self, method](const PointerEvent&) { (self->*method)(); };
  } else {
    return [self, method](const PointerEvent& e) { (self->*method)(e); };
  }
}

}  // namespace rt
