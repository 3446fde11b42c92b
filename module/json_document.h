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
};

JsonDocument parseJson(std::span<const uint8_t> bytes);

}  // namespace module
