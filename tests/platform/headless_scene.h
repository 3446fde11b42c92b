// Small display trees and JSON helpers for the headless backend's tests.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "platform/headless/inspect.h"
#include "runtime/display.h"

namespace headless::test {

// A named group at (x, y) with a uniform scale.
inline rt::Container& addGroup(rt::Container& parent, std::string name, double x = 0, double y = 0,
                               double scale = 1) {
  auto& group = parent.addChild(rt::make<rt::Container>());
  group.setName(std::move(name));
  group.setPosition(x, y);
  group.setScale(scale);
  return group;
}

// A named rectangle drawn over `box` of its own coordinates.
inline rt::Graphic& addBox(rt::Container& parent, std::string name, rt::Rect box) {
  auto art = std::make_shared<rt::ShapeArtwork>(rt::ShapeArtwork::Form::Rectangle, box, 0xFF336699);
  auto& graphic = parent.addChild(rt::make<rt::Graphic>(std::move(art)));
  graphic.setName(std::move(name));
  return graphic;
}

inline std::set<std::string> keysOf(const Json& object) {
  std::set<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.insert(key);
  return keys;
}

}  // namespace headless::test
