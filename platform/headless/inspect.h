// Looking at the display tree from outside: objects found by the end of their instance-name path,
// and the JSON that describes a node.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/display.h"

namespace headless {

// Keys keep their insertion order, so an answer reads {"ok":true,...}.
using Json = nlohmann::ordered_json;

// The names of the object's named ancestors and of itself from the stage down, joined by dots;
// unnamed nodes are left out.
std::string instancePath(const rt::DisplayObject& object);

// Whether a path ends with `name`: the whole path, or a part of it that starts after a dot.
bool pathEndsWith(std::string_view path, std::string_view name);

// The named objects below `root` (in tree order) whose instance path ends with `name`.
std::vector<rt::DisplayObject*> objectsNamed(const rt::Container& root, std::string_view name);

// {"name","symbol","class","frame","frames","label","visible","x","y","scaleX","scaleY",
// "rotation","alpha","bounds","hand","mouse","mouseChildren","src"} and, when asked,
// "children". Fields that do not apply to the object's kind are null: frame, frames and label
// for all but clips, mouseChildren for all but containers, src for all but pictures; symbol,
// class and label are null when the object has none. bounds are screen pixels [x0,y0,x1,y1],
// null when nothing is drawn.
Json nodeJson(const rt::DisplayObject& object, bool withChildren);

}  // namespace headless
