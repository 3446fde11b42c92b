// Numbers, texts and name families as documents compute them.
#include "module/expression.h"

#include <gtest/gtest.h>

namespace module {
namespace {

struct NumberCase {
  const char* expression;
  double expected;
};

// With i = 7, "40 + 36*(i-1)" is 40 + 216 = 256. pick counts its choices from 1: "i - 5" is 2 and
// takes 20, the second of them.
TEST(Expression, ComputesWithTheFamilyIndexAndParameters) {
  Evaluator eval;
  const Scope scope = Scope().withNumber("i", 7).withNumber("length", 450);
  for (const NumberCase& c : std::initializer_list<NumberCase>{
           {"12", 12},
           {"-2.5", -2.5},
           {"40 + 36*(i-1)", 256},
           {"i % 5", 2},
           {"-1 % 5", 4},  // a remainder for grid columns, never negative
           {"floor(i / 2)", 3},
           {"ceil(i / 2)", 4},
           {"i <= 10 ? 60 : 120", 60},
           {"length + 1", 451},
           {"pick(i - 5, 10, 20, 30)", 20},
           {"max(i, 3) ^ 2", 49}}) {
    std::string error;
    const auto value = eval.number(c.expression, scope, error);
    ASSERT_TRUE(value.has_value()) << c.expression << ": " << error;
    EXPECT_DOUBLE_EQ(*value, c.expected) << c.expression;
  }
}

// Each failure returns no value and puts the reason in `error`. A division by zero is refused too,
// so an infinite number does not reach a document's positions.
TEST(Expression, FailuresSayWhy) {
  Evaluator eval;
  const Scope scope = Scope().withNumber("i", 2);
  for (const auto& [expression, why] : std::initializer_list<std::pair<const char*, const char*>>{
           {"j + 1", "unknown name \"j\""},
           {"1 +", "\"1 +\""},
           {"", "empty"},
           {"pick(i, 5)", "pick: index 2 is outside 1..1"},
           {"1 / 0", "no finite number"}}) {
    std::string error;
    EXPECT_FALSE(eval.number(expression, scope, error).has_value()) << expression;
    EXPECT_NE(error.find(why), std::string::npos) << expression << " -> " << error;
  }
}

// Families compute one expression for each member: every member gets its own value, and a name
// that a scope lacks is unknown there however often the text was computed with it before.
TEST(Expression, AnExpressionComputedAgainTakesTheScopeOfTheTime) {
  // One evaluator serves the whole test, so anything it keeps from an earlier computation of the
  // same text would show here.
  Evaluator eval;
  std::string error;
  for (int i = 1; i <= 3; ++i) {
    // i = 1 gives -64 + 64*0 = -64, i = 2 gives -64 + 64*1 = 0, and i = 3 is back at -64.
    EXPECT_EQ(eval.number("-64 + 64*((i - 1) % 2)", Scope().withNumber("i", i), error), i == 2 ? 0 : -64);
  }
  const Scope both = Scope().withNumber("i", 2).withNumber("j", 5);
  EXPECT_EQ(eval.number("i * j", both, error), 10);
  // The later number replaces the earlier one of that name: 2 * 7, not 2 * 5.
  EXPECT_EQ(eval.number("i * j", both.withNumber("j", 7), error), 14);
  EXPECT_FALSE(eval.number("i * j", Scope().withNumber("i", 2), error).has_value());
  EXPECT_NE(error.find("unknown name \"j\""), std::string::npos) << error;
  // "j" is first a text and then a number; the number counts, giving 3 * 4 = 12. The extra "k"
  // must not disturb which value belongs to which name.
  EXPECT_EQ(eval.number("i * j", Scope().withNumber("i", 3).withText("j", "mud").withNumber("k", 1)
                                     .withNumber("j", 4), error), 12);
  EXPECT_FALSE(eval.number("pick(i, 5)", Scope().withNumber("i", 2), error).has_value());
  // The expression that has just failed for i = 2 works for i = 1, so a failure must not stick to
  // the text.
  EXPECT_EQ(eval.number("pick(i, 5)", Scope().withNumber("i", 1), error), 5);
}

TEST(Expression, TextTakesParametersAndValues) {
  Evaluator eval;
  const Scope scope = Scope().withNumber("i", 3).withText("art", "mud");
  std::string error;
  // Braces in a text hold either a parameter or an expression. Whole numbers are written without
  // decimals: 3 becomes "3", while 3 * 2 + 0.5 becomes "6.5". Doubled braces stand for a single
  // one.
  EXPECT_EQ(eval.text("art/{art}{i}.svg", scope, error), "art/mud3.svg");
  EXPECT_EQ(eval.text("page{i * 2 + 0.5}", scope, error), "page6.5");
  EXPECT_EQ(eval.text("{{literal}}", scope, error), "{literal}");
  EXPECT_FALSE(eval.text("tool{1..3}", scope, error).has_value());
  EXPECT_NE(error.find("belongs only in a name"), std::string::npos);
  EXPECT_FALSE(eval.text("tool{i", scope, error).has_value());
  EXPECT_NE(error.find("never closed"), std::string::npos);
}

TEST(Expression, FamiliesBindTheirIndex) {
  Evaluator eval;
  std::string error;
  // "{r}" is computed from the scope passed in, and the range binds "i" in each member's own
  // scope. The second member is "row2_2x" with i = 2.
  const auto members = eval.family("row{r}_{1..3}x", Scope().withNumber("r", 2), error);
  ASSERT_TRUE(members.has_value()) << error;
  ASSERT_EQ(members->size(), 3u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ((*members)[k].name, "row2_" + std::to_string(k + 1) + "x");
    EXPECT_EQ((*members)[k].scope.numbers().at("i"), k + 1);
  }
  // A name without a range is a family of one, so callers need no separate case for it.
  const auto plain = eval.family("toolset01", Scope(), error);
  ASSERT_TRUE(plain.has_value());
  EXPECT_EQ(plain->front().name, "toolset01");
  // These would be 20001 members, and the range in the next check starts at a number that is not
  // whole. Both are refused, not cut down or rounded.
  EXPECT_FALSE(eval.family("t{0..20000}", Scope(), error).has_value());
  EXPECT_FALSE(eval.family("t{1.5..3}", Scope(), error).has_value());
}

}  // namespace
}  // namespace module
