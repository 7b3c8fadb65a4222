// What the prompts make of typed text: numbers, lengths in feet and
// inches, angles with units, points absolute, relative and polar, and
// initget's keywords with their shortest forms and global names.
#include "answer_parsing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

using standin::Point3;
using standin::lisp::Keywords;

constexpr double kPi = 3.14159265358979323846;

TEST(AnswerParsing, Numbers) {
  struct {
    const wchar_t* text;
    std::optional<double> value;
  } cases[] = {
      {L"12", 12},
      {L"-3.5", -3.5},
      {L".5", 0.5},
      {L"-.25", -0.25},
      {L"+2", 2},
      {L"1e3", 1000},
      {L" 7 ", 7},
      {L"5.", 5},
      {L"", std::nullopt},
      {L"1,5", std::nullopt},
      {L"abc", std::nullopt},
      {L"1e999", std::nullopt},
      {L"3x", std::nullopt},
      {L"\u0663", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(standin::lisp::parseNumber(c.text), c.value) << c.text;
}

TEST(AnswerParsing, IntegersAndDistances) {
  EXPECT_EQ(standin::lisp::parseInteger(L"42"), 42);
  EXPECT_EQ(standin::lisp::parseInteger(L"-7"), -7);
  EXPECT_EQ(standin::lisp::parseInteger(L"4.0"), std::nullopt);
  EXPECT_EQ(standin::lisp::parseInteger(L"2147483648"), std::nullopt);
  struct {
    const wchar_t* text;
    std::optional<double> inches;
  } cases[] = {
      {L"2.5", 2.5},
      {L"5'", 60},
      {L"5'6\"", 66},
      {L"5'-6 1/2\"", 66.5},
      {L"6\"", 6},
      {L"1/2\"", 0.5},
      {L"-1'", -12},
      {L"1'6", 18},
      {L"5''", std::nullopt},
      {L"\"", std::nullopt},
      {L"x'", std::nullopt},
      {L"1/0\"", std::nullopt},
      // A fraction has one slash; a length is finite once in inches.
      {L"1/2/4\"", std::nullopt},
      {L"1e308'", std::nullopt},
      {L"-1e308'", std::nullopt},
      {L"1e307'", 1.2e308},
  };
  for (const auto& c : cases) {
    std::optional<double> got = standin::lisp::parseDistance(c.text);
    ASSERT_EQ(got.has_value(), c.inches.has_value()) << c.text;
    if (got) {
      EXPECT_DOUBLE_EQ(*got, *c.inches);
    }
  }
}

// Answers far longer than the command line takes, as a fuzzer or an
// application's `command` hands them over: refused in work linear in their
// length (the fraction parser called itself once per slash and ran out of
// stack; a keyword's underscores were stripped one copy at a time).
TEST(AnswerParsing, HugeAnswers) {
  std::wstring slashes;
  for (int i = 0; i < 200000; ++i) slashes += L"1/";
  slashes += L"1\"";
  EXPECT_EQ(standin::lisp::parseDistance(slashes), std::nullopt);
  EXPECT_EQ(standin::lisp::parsePoint(slashes + L"," + slashes, {}), std::nullopt);
  std::wstring commas(500000, L',');
  EXPECT_EQ(standin::lisp::parsePoint(commas, {}), std::nullopt);
  std::wstring underscores(500000, L'_');
  EXPECT_EQ(Keywords(L"Yes No").match(underscores + L"Y"), std::nullopt);
}

TEST(AnswerParsing, Angles) {
  struct {
    const wchar_t* text;
    std::optional<double> radians;
  } cases[] = {
      {L"90", kPi / 2},       {L"45d", kPi / 4},  {L"1r", 1},
      {L"100g", kPi / 2},     {L"-30", -kPi / 6}, {L"r", std::nullopt},
      {L"90x", std::nullopt},
  };
  for (const auto& c : cases) {
    std::optional<double> got = standin::lisp::parseAngle(c.text);
    ASSERT_EQ(got.has_value(), c.radians.has_value());
    if (got) {
      EXPECT_NEAR(*got, *c.radians, 1e-12);
    }
  }
}

TEST(AnswerParsing, Points) {
  Point3 last{10, 20, 3};
  struct {
    const wchar_t* text;
    std::optional<Point3> point;
  } cases[] = {
      {L"1,2", Point3{1, 2, 0}},     {L"1,2,5", Point3{1, 2, 5}},    {L"@1,2", Point3{11, 22, 3}},
      {L"@", Point3{10, 20, 3}},     {L"@0,0,1", Point3{10, 20, 4}}, {L"2<90", Point3{0, 2, 0}},
      {L"@2<180", Point3{8, 20, 3}}, {L"1',6\"", Point3{12, 6, 0}},  {L"1", std::nullopt},
      {L"1,2,3,4", std::nullopt},    {L"1,,2", std::nullopt},        {L"a,b", std::nullopt},
      {L"2<", std::nullopt},         {L"1e308',0", std::nullopt},
  };
  for (const auto& c : cases) {
    std::optional<Point3> got = standin::lisp::parsePoint(c.text, last);
    ASSERT_EQ(got.has_value(), c.point.has_value()) << c.text;
    if (!got) continue;
    EXPECT_NEAR(got->x, c.point->x, 1e-12);
    EXPECT_NEAR(got->y, c.point->y, 1e-12);
    EXPECT_NEAR(got->z, c.point->z, 1e-12);
  }
}

TEST(AnswerParsing, Keywords) {
  struct {
    const wchar_t* list;
    const wchar_t* answer;
    std::optional<std::wstring> keyword;
  } cases[] = {
      {L"Yes No", L"y", L"Yes"},
      {L"Yes No", L"YES", L"Yes"},
      {L"Yes No", L"yesno", std::nullopt},
      {L"Yes No", L"", std::nullopt},
      {L"LType Lweight", L"l", L"Lweight"},
      {L"LType Lweight", L"lt", L"LType"},
      {L"LType Lweight", L"lw", L"Lweight"},
      {L"LType Lweight", L"lty", L"LType"},
      {L"eXit Undo", L"x", L"eXit"},
      {L"eXit Undo", L"ex", L"eXit"},
      {L"eXit Undo", L"e", std::nullopt},
      {L"LTYPE,LT Color", L"lt", L"LTYPE"},
      {L"LTYPE,LT Color", L"l", std::nullopt},
      {L"Oui Non _ Yes No", L"o", L"Yes"},
      {L"Oui Non _ Yes No", L"_No", L"No"},
      {L"Make Set", L"_M", L"Make"},
      // One underscore, not any number of them.
      {L"Yes No", L"_y", L"Yes"},
      {L"Yes No", L"__y", std::nullopt},
      {L"Yes No", L"_____Y", std::nullopt},
      {L"Oui Non _ Yes No", L"__No", std::nullopt},
      {L"whole", L"who", std::nullopt},
      {L"whole", L"WHOLE", L"whole"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Keywords(c.list).match(c.answer), c.keyword) << c.list << " / " << c.answer;
}

}  // namespace
