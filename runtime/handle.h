// Generation-checked weak handles and deferred destruction.
//
// Children are owned by their parent (Owned<T>); everything else -- fields, delays, tweens,
// listeners -- keeps a Ref<T>. A Ref resolves to null the moment its object is retired, and the
// object's memory stays valid until the outermost runtime call returns (collectGarbage), so a
// frame action may destroy its own clip or its parent while it runs.
#pragma once

#include <cstdint>
#include <memory>

namespace rt {

class DisplayObject;

struct HandleId {
  uint32_t index = 0;  // 0 is never a live slot
  uint32_t generation = 0;
  bool operator==(const HandleId&) const = default;
};

namespace detail {
HandleId acquireSlot(DisplayObject* object);
void releaseSlot(HandleId id);
DisplayObject* resolveSlot(HandleId id);
void bury(DisplayObject* object);  // retire now, delete at the next collectGarbage()
}  // namespace detail

// Deletes everything retired since the last call. The runtime calls it when the outermost tick,
// input or clock call returns; nothing else needs to.
void collectGarbage();

struct Burial {
  void operator()(DisplayObject* object) const;
};
template <class T>
using Owned = std::unique_ptr<T, Burial>;

template <class T, class... Args>
Owned<T> make(Args&&... args) {
  return Owned<T>(new T(std::forward<Args>(args)...));
}

// A weak handle. get() is null once the object is gone; operator-> then yields the type's inert
// null object, whose setters do nothing and whose getters return defaults, so call sites that
// "do nothing when the clip is gone" need no test.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* object) : id_(object ? object->handle() : HandleId{}) {}  // NOLINT: implicit on purpose
  Ref(T& object) : id_(object.handle()) {}                          // NOLINT
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : id_(other.id()) {}  // NOLINT

  T* get() const { return static_cast<T*>(detail::resolveSlot(id_)); }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const {
    T* object = get();
    return object ? object : &T::null();
  }
  T& operator*() const { return *operator->(); }
  HandleId id() const { return id_; }
  void reset() { id_ = {}; }
  bool operator==(const Ref& other) const { return id_ == other.id_; }
  bool is(const DisplayObject* object) const;

 private:
  HandleId id_;
};

template <class T>
bool Ref<T>::is(const DisplayObject* object) const {
  return object != nullptr && detail::resolveSlot(id_) == object;
}

}  // namespace rt
