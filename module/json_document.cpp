#include "module/json_document.h"

#include <set>

namespace module {
namespace {

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Builds the document as nlohmann's own DOM parser does, noting the keys given twice on the way.
class DocumentSax {
 public:
  explicit DocumentSax(Json& root) : dom_(root, false) {}
  bool null() { return dom_.null(); }
  bool boolean(bool v) { return dom_.boolean(v); }
  bool number_integer(Json::number_integer_t v) { return dom_.number_integer(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return dom_.number_unsigned(v); }
  bool number_float(Json::number_float_t v, const Json::string_t& s) {
    return dom_.number_float(v, s);
  }
  bool string(Json::string_t& v) { return dom_.string(v); }
  bool binary(Json::binary_t& v) { return dom_.binary(v); }
  bool start_array(std::size_t n) { return dom_.start_array(n); }
  bool end_array() { return dom_.end_array(); }
  bool start_object(std::size_t n) {
    objects_.emplace_back();
    return dom_.start_object(n);
  }
  bool end_object() {
    objects_.pop_back();
    return dom_.end_object();
  }
  bool key(Json::string_t& k) {
    if (!objects_.back().keys.insert(k).second) {
      const std::string in =
          objects_.size() > 1 ? " in " + inQuotes(objects_[objects_.size() - 2].current) : "";
      duplicates.push_back("key " + inQuotes(k) + " is given twice" + in);
    }
    objects_.back().current = k;
    return dom_.key(k);
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    error = e.what();
    if (const size_t end = error.find("] ");
        error.starts_with("[json.exception") && end != std::string::npos)
      error.erase(0, end + 2);
    return false;
  }

  std::string error;
  std::vector<std::string> duplicates;

 private:
  struct Object {
    std::set<std::string> keys;
    std::string current;
  };
  nlohmann::detail::json_sax_dom_parser<Json> dom_;
  std::vector<Object> objects_;
};

}  // namespace

JsonDocument parseJson(std::span<const uint8_t> bytes) {
  JsonDocument out;
  DocumentSax sax(out.value);
  const char* text = reinterpret_cast<const char*>(bytes.data());
  const bool parsed = Json::sax_parse(text, text + bytes.size(), &sax, Json::input_format_t::json,
                                      /*strict=*/true, /*ignore_comments=*/true);
  out.duplicates = std::move(sax.duplicates);
  if (!parsed) out.error = sax.error.empty() ? "cannot be parsed" : sax.error;
  return out;
}

}  // namespace module
