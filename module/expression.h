// What a library document computes while it is read: arithmetic over the numbered family index
// and template parameters (muparser), "{...}" in text, and family names such as "tool{1..19}".
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace module {

// The names an expression or a text may use: numbers (the family index `i`, numeric template
// parameters) and texts (text template parameters).
class Scope {
 public:
  Scope withNumber(const std::string& name, double value) const;
  Scope withText(const std::string& name, std::string value) const;
  const std::map<std::string, double>& numbers() const { return numbers_; }
  const std::string* text(std::string_view name) const;

 private:
  std::map<std::string, double> numbers_;
  std::map<std::string, std::string, std::less<>> texts_;
};

// One member of a name family: its name and the scope in which its fields are read.
struct FamilyMember {
  std::string name;
  Scope scope;
};

// Families (and spans of actions) larger than this are taken for a mistake in the range.
inline constexpr int kMaxFamily = 10000;
// The ends of a family's range lie within this, far from where whole numbers overflow.
inline constexpr double kMaxFamilyIndex = 1e9;

class Evaluator {
 public:
  Evaluator();
  ~Evaluator();
  Evaluator(const Evaluator&) = delete;
  Evaluator& operator=(const Evaluator&) = delete;

  // nullopt with `error` set when the expression does not compute.
  std::optional<double> number(std::string_view expression, const Scope& scope, std::string& error);
  // Replaces each "{...}" by a text parameter of that name or the value of the expression;
  // "{{" and "}}" stand for the braces themselves.
  std::optional<std::string> text(std::string_view text, const Scope& scope, std::string& error);
  // A name with one range "{A..B}" gives the members A to B, each with `i` bound in its scope;
  // any other name gives one member.
  std::optional<std::vector<FamilyMember>> family(std::string_view name, const Scope& scope,
                                                  std::string& error);

 private:
  // Each expression met so far, parsed, by its text and the names it was parsed with.
  struct Parsed;
  std::unique_ptr<Parsed> parsed_;
};

// A number as a document would write it: whole numbers without a fraction.
std::string formatNumber(double value);

}  // namespace module
