// A picture loader: a container that shows one picture read from the asset folders. The load
// completes as an event between frames; the loader itself takes the pointer events.
#pragma once

#include <functional>
#include <string>

#include "runtime/display.h"

namespace rt {

class Loader : public Container {
 public:
  Loader() = default;
  static Loader& null();
  const char* kind() const override { return "loader"; }

  using Callback = std::function<void(Loader&)>;
  void setOnComplete(Callback fn) { onComplete_ = std::move(fn); }
  void setOnError(Callback fn) { onError_ = std::move(fn); }

  // Starts loading the picture at a relative path; a later load replaces an earlier one.
  void load(std::string path);
  // The address the current picture was loaded from; "" before a load completes.
  const std::string& url() const { return url_; }
  Picture* content() const;
  void unload();

 private:
  explicit Loader(NullTag tag) : Container(tag) {}
  void finish(uint64_t request, const std::string& path);

  Callback onComplete_, onError_;
  std::string url_;
  uint64_t request_ = 0;
};

}  // namespace rt
