// Library documents as JSON: comments allowed, parsed without exceptions, in document order.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <vector>

namespace module {

using Json = nlohmann::ordered_json;

struct JsonDocument {
  Json value;
  std::string error;  // "" when the text parsed; else what is wrong and where (line, column)
  // Keys given twice in one object. JSON keeps the last silently, which in a large "symbols"
  // object would drop a whole symbol, so each is reported.
  std::vector<std::string> duplicates;
  int depth = 0;  // the deepest nesting of arrays and objects
};

// Arrays and objects nested deeper than `maxDepth` are an error: nothing after the parse walks a
// document deeper than that, however it was made.
JsonDocument parseJson(std::span<const uint8_t> bytes, int maxDepth);

}  // namespace module
