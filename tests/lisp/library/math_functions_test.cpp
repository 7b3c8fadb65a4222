// Numbers: the reference's examples of each function and the errors that
// matter, with the host's 32-bit integers and its integer/real rules.
#include "lisp_test.h"

namespace {

using lisp_testing::Case;
using lisp_testing::LispTest;

class MathFunctionsTest : public LispTest {
 protected:
  void check(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(result(c.source), c.expected) << c.source;
  }
};

TEST_F(MathFunctionsTest, Operations) {
  check({
      {L"(*)", L"0"},
      {L"(* 2 3)", L"6"},
      {L"(* 2 3.0)", L"6.0"},
      {L"(* 65536 65536)", L"0"},  // wraps as the host's integers do
      {L"(+ 2147483646 3)", L"-2147483647"},
      {L"(+ 2147483648 2)", L"2.14748e+09"},
      {L"(/ 7 2)", L"3"},
      {L"(/ -7 2)", L"-3"},
      {L"(/ 7 2.0)", L"3.5"},
      {L"(/ 1 0)", L"; error: divide by zero"},
      {L"(~ 3)", L"-4"},
      {L"(~ 100)", L"-101"},
      {L"(~ -4)", L"3"},
      {L"(~ 1.5)", L"; error: bad argument type: fixnump: 1.5"},
      {L"(1+ 2147483647)", L"-2147483648"},
      {L"(1- -2147483648)", L"2147483647"},
  });
}

TEST_F(MathFunctionsTest, AbsFixFloat) {
  check({
      {L"(abs 100)", L"100"},
      {L"(abs -100)", L"100"},
      {L"(abs -99.25)", L"99.25"},
      {L"(abs -2147483648)", L"-2147483648"},
      {L"(abs \"1\")", L"; error: bad argument type: numberp: \"1\""},
      {L"(fix 3)", L"3"},
      {L"(fix 3.7)", L"3"},
      {L"(fix -3.7)", L"-3"},
      {L"(fix 1e10)", L"1.0e+10"},
      {L"(fix nil)", L"; error: bad argument type: numberp: nil"},
      {L"(float 3)", L"3.0"},
      {L"(float -3.75)", L"-3.75"},
      {L"(float 'a)", L"; error: bad argument type: numberp: A"},
  });
}

TEST_F(MathFunctionsTest, Transcendental) {
  check({
      {L"pi", L"3.14159"},
      {L"(atan 1)", L"0.785398"},
      {L"(atan 1.0)", L"0.785398"},
      {L"(atan 0.5 1.0)", L"0.463648"},
      {L"(atan 2.0 3.0)", L"0.588003"},
      {L"(atan -1 0)", L"-1.5708"},
      {L"(atan 1 2 3)", L"; error: too many arguments"},
      {L"(cos 0.0)", L"1.0"},
      {L"(cos pi)", L"-1.0"},
      {L"(sin 1.0)", L"0.841471"},
      {L"(sin 0.0)", L"0.0"},
      {L"(exp 1.0)", L"2.71828"},
      {L"(exp 2.2)", L"9.02501"},
      {L"(exp -0.4)", L"0.67032"},
      {L"(log 4.5)", L"1.50408"},
      {L"(log 1.22)", L"0.198851"},
      {L"(log 0)", L"; error: function undefined for argument: 0"},
      {L"(log -1.5)", L"; error: function undefined for argument: -1.5"},
      {L"(sqrt 4)", L"2.0"},
      {L"(sqrt 2.0)", L"1.41421"},
      {L"(sqrt -1)", L"; error: function undefined for argument: -1"},
      {L"(sin \"a\")", L"; error: bad argument type: numberp: \"a\""},
  });
}

TEST_F(MathFunctionsTest, Expt) {
  check({
      {L"(expt 2 4)", L"16"},
      {L"(expt 3.0 2.0)", L"9.0"},
      {L"(expt 2 31)", L"-2147483648"},
      {L"(expt 2 -1)", L"0"},
      {L"(expt -1 -3)", L"-1"},
      {L"(expt 0 -1)", L"; error: divide by zero"},
      {L"(expt 2 0.5)", L"1.41421"},
      {L"(expt 2)", L"; error: too few arguments"},
  });
}

TEST_F(MathFunctionsTest, Bits) {
  check({
      {L"(gcd 81 57)", L"3"},
      {L"(gcd 12 20)", L"4"},
      {L"(gcd 12 2.0)", L"; error: bad argument type: fixnump: 2.0"},
      {L"(logand 7 15 3)", L"3"},
      {L"(logand 2 3 15)", L"2"},
      {L"(logand 8 3)", L"0"},
      {L"(logand)", L"0"},
      {L"(logior 1 2 4)", L"7"},
      {L"(logior 9 3)", L"11"},
      {L"(logior 1 2.0)", L"; error: bad argument type: fixnump: 2.0"},
      {L"(lsh 2 1)", L"4"},
      {L"(lsh 2 -1)", L"1"},
      {L"(lsh 40 2)", L"160"},
      {L"(lsh 16384 1)", L"32768"},
      {L"(lsh 1 31)", L"-2147483648"},
      {L"(lsh -1 -28)", L"15"},  // zeros come in from the left
      {L"(lsh 1 32)", L"0"},
      {L"(boole 1 12 5)", L"4"},
      {L"(boole 6 6 5)", L"3"},
      {L"(boole 7 6 5)", L"7"},
      {L"(boole 8 0 0)", L"-1"},
      {L"(boole 4 3 14)", L"12"},
      {L"(boole 1 15 7 3)", L"3"},
      {L"(boole 1 1)", L"1"},
      {L"(boole 1)", L"; error: too few arguments"},
  });
}

TEST_F(MathFunctionsTest, MaxMinRem) {
  check({
      {L"(max 4.07 -144)", L"4.07"},
      {L"(max -88 19 5 2)", L"19"},
      {L"(max 2.1 4 8)", L"8.0"},
      {L"(max)", L"0"},
      {L"(min 683 -10.0)", L"-10.0"},
      {L"(min 73 2 48 5)", L"2"},
      {L"(min 2 4 6.7)", L"2.0"},
      {L"(max 1 \"2\")", L"; error: bad argument type: numberp: \"2\""},
      {L"(rem 42 12)", L"6"},
      {L"(rem 12.0 16)", L"12.0"},
      {L"(rem 26 7 2)", L"1"},
      {L"(rem -7 2)", L"-1"},
      {L"(rem 5.5 2)", L"1.5"},
      {L"(rem)", L"0"},
      {L"(rem 5)", L"5"},
      {L"(rem 5 0)", L"; error: divide by zero"},
  });
}

TEST_F(MathFunctionsTest, Predicates) {
  check({
      {L"(minusp -1)", L"T"},
      {L"(minusp -4.293)", L"T"},
      {L"(minusp 830.2)", L"nil"},
      {L"(minusp 0)", L"nil"},
      {L"(minusp 'a)", L"; error: bad argument type: numberp: A"},
      {L"(zerop 0)", L"T"},
      {L"(zerop 0.0)", L"T"},
      {L"(zerop 0.0001)", L"nil"},
      {L"(zerop nil)", L"; error: bad argument type: numberp: nil"},
      {L"(numberp 4)", L"T"},
      {L"(numberp 3.8348)", L"T"},
      {L"(numberp \"Howdy\")", L"nil"},
      {L"(numberp 'a)", L"nil"},
      {L"(setq a 123) (numberp a)", L"T"},
  });
}

}  // namespace
