/*
 * Parses JSON bytes in one pass, handing the parser's events to nlohmann's DOM builder while
 * counting depth and recording repeated keys. A container beyond the depth limit stops the parse
 * before the builder sees it, and only then is the text scanned a second time, to find the line
 * and column for the message.
 */
#include "module/json_document.h"

#include <algorithm>
#include <set>
#include <string_view>

namespace module {
namespace {

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Builds the document as nlohmann's own DOM parser does, noting the keys given twice on the way.
class DocumentSax {
 public:
  // dom_ writes into root as the events arrive, so root must outlive this object.
  DocumentSax(Json& root, int maxDepth) : dom_(root, false), maxDepth_(maxDepth) {}
  bool null() { return dom_.null(); }
  bool boolean(bool v) { return dom_.boolean(v); }
  bool number_integer(Json::number_integer_t v) { return dom_.number_integer(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return dom_.number_unsigned(v); }
  bool number_float(Json::number_float_t v, const Json::string_t& s) {
    return dom_.number_float(v, s);
  }
  bool string(Json::string_t& v) { return dom_.string(v); }
  bool binary(Json::binary_t& v) { return dom_.binary(v); }
  bool start_array(std::size_t n) { return enter() && dom_.start_array(n); }
  bool end_array() {
    --depth_;
    return dom_.end_array();
  }
  bool start_object(std::size_t n) {
    if (!enter()) return false;
    objects_.emplace_back();
    return dom_.start_object(n);
  }
  bool end_object() {
    --depth_;
    objects_.pop_back();
    return dom_.end_object();
  }
  bool key(Json::string_t& k) {
    if (!objects_.back().keys.insert(k).second) {
      // In {"a": {"x": 1, "x": 2}} two objects are open and the outer one's current key is "a", so
      // "x" is reported as given twice in "a". Arrays are not on this stack, so an object inside
      // one is reported under the array's key.
      const std::string in =
          objects_.size() > 1 ? " in " + inQuotes(objects_[objects_.size() - 2].current) : "";
      duplicates.push_back("key " + inQuotes(k) + " is given twice" + in);
    }
    objects_.back().current = k;
    return dom_.key(k);
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    error = e.what();
    // Strips the library's tag: "[json.exception.parse_error.101] parse error" becomes "parse
    // error".
    if (const size_t end = error.find("] ");
        error.starts_with("[json.exception") && end != std::string::npos)
      error.erase(0, end + 2);
    return false;
  }

  std::string error;
  std::vector<std::string> duplicates;
  int deepest = 0;
  bool tooDeep = false;

 private:
  bool enter() {
    // The outermost container has depth 1. With a limit of 2, "[[[" is refused at its third
    // bracket and deepest ends at 3.
    deepest = std::max(deepest, ++depth_);
    tooDeep = depth_ > maxDepth_;
    return !tooDeep;
  }

  struct Object {
    std::set<std::string> keys;
    std::string current;
  };
  nlohmann::detail::json_sax_dom_parser<Json> dom_;
  std::vector<Object> objects_;
  int maxDepth_;
  int depth_ = 0;
};

// Where the text first nests deeper than `maxDepth`, as "line L, column C"; brackets inside
// strings and comments do not count.
std::string placeTooDeep(std::string_view text, int maxDepth) {
  int depth = 0, line = 1;
  size_t lineStart = 0;
  auto newLine = [&](size_t at) {
    ++line;
    lineStart = at + 1;
  };
  for (size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    const char next = k + 1 < text.size() ? text[k + 1] : '\0';
    if (c == '\n') {
      newLine(k);
    } else if (c == '"') {
      // A backslash skips the character after it, so an escaped quote does not end the string.
      for (++k; k < text.size() && text[k] != '"'; ++k) k += text[k] == '\\';
    } else if (c == '/' && next == '/') {
      while (k + 1 < text.size() && text[k + 1] != '\n') ++k;
    } else if (c == '/' && next == '*') {
      // Starts two past the slash, so the star that opens the comment cannot also close it.
      for (k += 2; k + 1 < text.size() && !(text[k] == '*' && text[k + 1] == '/'); ++k) {
        if (text[k] == '\n') newLine(k);
      }
      ++k;
    } else if (c == '[' || c == '{') {
      // Columns count bytes from 1: with lineStart at 2 and the bracket at k = 4, the column is 3.
      if (++depth > maxDepth)
        return "line " + std::to_string(line) + ", column " + std::to_string(k - lineStart + 1);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return "the end";
}

}  // namespace

JsonDocument parseJson(std::span<const uint8_t> bytes, int maxDepth) {
  JsonDocument out;
  DocumentSax sax(out.value, maxDepth);
  const char* text = reinterpret_cast<const char*>(bytes.data());
  const bool parsed = Json::sax_parse(text, text + bytes.size(), &sax, Json::input_format_t::json,
                                      /*strict=*/true, /*ignore_comments=*/true);
  out.duplicates = std::move(sax.duplicates);
  out.depth = sax.deepest;
  // Tested before parsed, which is false here as well: a stop from enter() raises no parse_error,
  // so sax.error is empty. The partly built value is replaced by null.
  if (sax.tooDeep) {
    out.error = "arrays and objects nest deeper than " + std::to_string(maxDepth) + " at " +
                placeTooDeep(std::string_view(text, bytes.size()), maxDepth);
    out.value = Json();
  } else if (!parsed) {
    out.error = sax.error.empty() ? "cannot be parsed" : sax.error;
  }
  return out;
}

}  // namespace module
