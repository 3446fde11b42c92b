/*
 * Computes numbers, fills in texts and expands ranged names under a given Scope. family() sends
 * the groups of a name through text(), text() sends a group that names no text parameter through
 * number(), and number() runs muparser. Parsers are kept in the Evaluator by expression and known
 * names, and before each evaluation the scope's values are copied into the variables the parser
 * points at, so calls on one Evaluator share state and must not overlap. Failures come back as
 * nullopt with the reason in error.
 */
#include "module/expression.h"

#include <muParser.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <unordered_map>

namespace module {
namespace {

// pick(k, a1, a2, ...) is a_k: a table by family index, such as the page of each tool button.
double pick(const double* args, int count) {
  // The index counts as an argument: for pick(2, 10, 20, 30) count is 4, the valid range is 1..3
  // and args[2] gives 20. A fraction or NaN differs from its own floor and is refused; number()
  // catches the exception.
  const double k = args[0];
  if (k != std::floor(k) || k < 1 || k > count - 1)
    throw mu::Parser::exception_type("pick: index " + formatNumber(k) + " is outside 1.." +
                                     std::to_string(count - 1));
  return args[static_cast<int>(k)];
}

// The remainder that counts grid columns: its sign follows the divisor.
double modulo(double a, double b) { return a - b * std::floor(a / b); }

bool isNumberLiteral(std::string_view s, double& value) {
  // The whole text must be consumed: "12" is a literal, while "12px" and " 12" are left to
  // muparser.
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, value);
  return ec == std::errc() && ptr == end;
}

// A text split into literal runs and "{...}" groups.
struct Piece {
  bool group = false;
  std::string text;
};

std::optional<std::vector<Piece>> splitGroups(std::string_view s, std::string& error) {
  std::vector<Piece> pieces;
  auto literal = [&](char c) {
    if (pieces.empty() || pieces.back().group) pieces.push_back({false, ""});
    pieces.back().text += c;
  };
  for (size_t at = 0; at < s.size(); ++at) {
    const char c = s[at];
    // Doubled braces are tested first, so "{{i}}" becomes the literal "{i}" and not a group.
    if ((c == '{' || c == '}') && at + 1 < s.size() && s[at + 1] == c) {
      literal(c);
      ++at;
    } else if (c == '{') {
      // A group ends at the first "}", so groups do not nest.
      const size_t close = s.find('}', at);
      if (close == std::string_view::npos) {
        error = "\"" + std::string(s) + "\": a \"{\" is never closed";
        return std::nullopt;
      }
      pieces.push_back({true, std::string(s.substr(at + 1, close - at - 1))});
      at = close;
    } else if (c == '}') {
      error = "\"" + std::string(s) + "\": a lone \"}\" (write \"}}\" for a brace)";
      return std::nullopt;
    } else {
      literal(c);
    }
  }
  return pieces;
}

bool isRange(const Piece& p) { return p.group && p.text.find("..") != std::string::npos; }

}  // namespace

Scope Scope::withNumber(const std::string& name, double value) const {
  Scope s = *this;
  // A name is either a number or a text. Evaluator::text() looks among the texts first, so a
  // leftover text would hide the new number.
  s.texts_.erase(name);
  s.numbers_[name] = value;
  return s;
}

Scope Scope::withText(const std::string& name, std::string value) const {
  Scope s = *this;
  s.numbers_.erase(name);
  s.texts_[name] = std::move(value);
  return s;
}

const std::string* Scope::text(std::string_view name) const {
  auto it = texts_.find(name);
  return it == texts_.end() ? nullptr : &it->second;
}

std::string formatNumber(double value) {
  // Rounding hides floating-point residue: 2.9999999999 prints as "3", while 2.5 stays "2.5". The
  // 1e15 bound keeps the cast within long long.
  if (std::abs(value - std::round(value)) < 1e-9 && std::abs(value) < 1e15)
    return std::to_string(static_cast<long long>(std::round(value)));
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.10g", value);
  return buffer;
}

namespace {

// One expression parsed for one set of names: muparser keeps the bytecode of its last
// expression, so a parser per expression computes a family's members without parsing again.
struct Compiled {
  mu::Parser parser;
  std::vector<double> slots;  // the variables the parser points at, in the scope's name order
};

// An expression under the names of a scope: the same text may parse differently, or not at
// all, when other names are known.
std::string compiledKey(std::string_view expression, const Scope& scope) {
  std::string key(expression);
  // Names go in without their values, so i = 1 and i = 2 share one parser. The map is sorted, so
  // equal sets of names give equal keys.
  for (const auto& entry : scope.numbers()) {
    key += '\0';
    key += entry.first;
  }
  return key;
}

std::unique_ptr<Compiled> compile(std::string_view expression, const Scope& scope) {
  auto c = std::make_unique<Compiled>();
  mu::Parser& p = c->parser;
  p.DefineFun(
      "floor", +[](double v) { return std::floor(v); });
  p.DefineFun(
      "ceil", +[](double v) { return std::ceil(v); });
  p.DefineFun("pick", pick);
  // Ranks with multiplication and division. modulo(-1, 4) is -1 - 4 * floor(-0.25) = 3, where
  // std::fmod would give -1.
  p.DefineOprt("%", modulo, mu::prMUL_DIV);
  // Sized once, before the addresses are taken: a later resize could move the slots and leave the
  // parser with dangling pointers.
  c->slots.resize(scope.numbers().size());
  size_t slot = 0;
  for (const auto& entry : scope.numbers()) p.DefineVar(entry.first, &c->slots[slot++]);
  // The expression is only stored here; muparser parses it on the first Eval, so syntax errors
  // surface in number().
  p.SetExpr(std::string(expression));
  return c;
}

}  // namespace

struct Evaluator::Parsed {
  std::unordered_map<std::string, std::unique_ptr<Compiled>> compiled;
};

Evaluator::Evaluator() : parsed_(std::make_unique<Parsed>()) {}

// Defined here because the unique_ptr can delete Parsed only where that type is complete.
Evaluator::~Evaluator() = default;

std::optional<double> Evaluator::number(std::string_view expression, const Scope& scope,
                                        std::string& error) {
  double value = 0;
  if (isNumberLiteral(expression, value)) return value;
  if (expression.find_first_of("{}") != std::string_view::npos) {
    // Braces put a value into a text; a number field is the expression itself.
    std::string bare(expression);
    std::erase_if(bare, [](char c) { return c == '{' || c == '}'; });
    error = "\"" + std::string(expression) + "\": a number is written without braces, as \"" +
            bare + "\"";
    return std::nullopt;
  }
  const std::string key = compiledKey(expression, scope);
  auto found = parsed_->compiled.find(key);
  try {
    // compile() finishes before anything is inserted, so when it throws, found is still end() and
    // the handler has nothing to erase.
    if (found == parsed_->compiled.end()) {
      found = parsed_->compiled.emplace(key, compile(expression, scope)).first;
    }
    Compiled& c = *found->second;
    size_t slot = 0;
    // Follows the same sorted order as compile(), which is what ties each value to its variable.
    for (const auto& entry : scope.numbers()) c.slots[slot++] = entry.second;
    value = c.parser.Eval();
  } catch (const mu::Parser::exception_type& e) {
    // A parser that failed once is not trusted with the expression again.
    if (found != parsed_->compiled.end()) parsed_->compiled.erase(found);
    if (e.GetCode() == mu::ecUNASSIGNABLE_TOKEN)
      error = "\"" + std::string(expression) + "\": unknown name \"" + e.GetToken() + "\"";
    else
      error = "\"" + std::string(expression) + "\": " + e.GetMsg();
    return std::nullopt;
  }
  // The parser stays cached, since other values may compute: 10 / (i - 3) fails for i = 3 but
  // gives 10 for i = 4.
  if (!std::isfinite(value)) {
    error = "\"" + std::string(expression) + "\" gives no finite number";
    return std::nullopt;
  }
  return value;
}

std::optional<std::string> Evaluator::text(std::string_view text, const Scope& scope,
                                           std::string& error) {
  if (text.find_first_of("{}") == std::string_view::npos) return std::string(text);
  auto pieces = splitGroups(text, error);
  if (!pieces) return std::nullopt;
  std::string out;
  for (const Piece& piece : *pieces) {
    if (!piece.group) {
      out += piece.text;
    } else if (isRange(piece)) {
      error = "\"" + std::string(text) + "\": a range {A..B} belongs only in a name";
      return std::nullopt;
    } else if (const std::string* t = scope.text(piece.text)) {
      // The group must match the parameter's name exactly, and the inserted text is not scanned
      // again for braces.
      out += *t;
    } else {
      const auto v = number(piece.text, scope, error);
      if (!v) return std::nullopt;
      out += formatNumber(*v);
    }
  }
  return out;
}

std::optional<std::vector<FamilyMember>> Evaluator::family(std::string_view name,
                                                           const Scope& scope, std::string& error) {
  auto pieces = splitGroups(name, error);
  if (!pieces) return std::nullopt;
  // The piece count stands for "no range found".
  size_t rangeAt = pieces->size();
  for (size_t k = 0; k < pieces->size(); ++k) {
    if (!isRange((*pieces)[k])) continue;
    if (rangeAt != pieces->size()) {
      error = "\"" + std::string(name) + "\": a name holds one range at most";
      return std::nullopt;
    }
    rangeAt = k;
  }
  if (rangeAt == pieces->size()) {
    auto single = text(name, scope, error);
    if (!single) return std::nullopt;
    return std::vector<FamilyMember>{{*single, scope}};
  }

  const std::string& range = (*pieces)[rangeAt].text;
  const size_t dots = range.find("..");
  const auto first = number(range.substr(0, dots), scope, error);
  // Skipped when the first end fails, so that error keeps the first message.
  const auto last = first ? number(range.substr(dots + 2), scope, error) : std::nullopt;
  if (!last) return std::nullopt;
  // The ends of {1..10000} differ by 9999 and pass; {0..10000} is refused. The index bound keeps
  // the int casts and from + count within range.
  if (*first != std::floor(*first) || *last != std::floor(*last) || *last < *first ||
      *last - *first >= kMaxFamily || std::abs(*first) > kMaxFamilyIndex ||
      std::abs(*last) > kMaxFamilyIndex) {
    error = "\"" + std::string(name) + "\": the range must run up over whole numbers, " +
            std::to_string(kMaxFamily) + " at most, between -" + formatNumber(kMaxFamilyIndex) +
            " and " + formatNumber(kMaxFamilyIndex);
    return std::nullopt;
  }
  std::vector<FamilyMember> members;
  const int from = static_cast<int>(*first), count = static_cast<int>(*last - *first) + 1;
  members.reserve(count);
  for (int i = from; i < from + count; ++i) {
    // Replaces an i of the outer scope for this member alone. The members know the same names, so
    // a group's expression is parsed once for the whole family.
    FamilyMember m{"", scope.withNumber("i", i)};
    for (size_t k = 0; k < pieces->size(); ++k) {
      const Piece& piece = (*pieces)[k];
      if (k == rangeAt) {
        m.name += std::to_string(i);
        continue;
      }
      // Each piece on its own, with the braces it came with, so that "{i}" computes per member.
      const std::string source = piece.group ? "{" + piece.text + "}" : piece.text;
      // Literal pieces already had "{{" folded to "{", and a second pass through text() would take
      // that brace for a group. "tool{1..2}_{i*10}" gives "tool1_10" and "tool2_20".
      auto part =
          piece.group ? text(source, m.scope, error) : std::optional<std::string>(piece.text);
      if (!part) return std::nullopt;
      m.name += *part;
    }
    members.push_back(std::move(m));
  }
  return members;
}

}  // namespace module
