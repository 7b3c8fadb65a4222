// Variants and safe arrays: making, typing and converting variants, safe arrays of one and two
// dimensions with their bounds and elements, vlax-3d-point, vlax-tmatrix and the constants.
#include "lisp_test.h"

namespace {

using lisp_testing::Case;
using lisp_testing::LispTest;

class VariantTest : public LispTest {
 protected:
  void check(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(result(c.source), c.expected) << c.source;
  }
};

TEST_F(VariantTest, VariantsTakeTheirTypeFromTheValue) {
  check({
      {L"(vlax-variant-type (vlax-make-variant))", L"0"},
      {L"(vlax-variant-type (vlax-make-variant 5))", L"3"},
      {L"(vlax-variant-type (vlax-make-variant 5.0))", L"5"},
      {L"(vlax-variant-type (vlax-make-variant \"a\"))", L"8"},
      {L"(vlax-variant-type (vlax-make-variant :vlax-true))", L"11"},
      {L"(vlax-variant-type (vlax-make-variant (vlax-make-safearray vlax-vbDouble '(0 . 1))))",
       L"8197"},
      {L"(vlax-make-variant 10 vlax-vbDouble)", L"#<variant 5 10.0>"},
      {L"(vlax-variant-value (vlax-make-variant 7 vlax-vbInteger))", L"7"},
      {L"(vlax-make-variant 70000 vlax-vbInteger)",
       L"; error: lisp value has no coercion to VARIANT with this type:  70000"},
      {L"(vlax-variant-value (vlax-variant-change-type (vlax-make-variant 2.6) vlax-vbLong))",
       L"3"},
      {L"(vlax-variant-value (vlax-variant-change-type (vlax-make-variant 5) vlax-vbString))",
       L"\"5\""},
      {L"(vlax-variant-change-type (vlax-make-variant \"x\") vlax-vbDouble)", L"nil"},
      {L"(vlax-variant-type 5)", L"; error: bad argument type: variantp: 5"},
      {L"(list vlax-vbEmpty vlax-vbLong vlax-vbDouble vlax-vbString vlax-vbObject "
       L"vlax-vbBoolean vlax-vbVariant vlax-vbArray)",
       L"(0 3 5 8 9 11 12 8192)"},
      {L"(list vlax-true vlax-false :vlax-true)", L"(:VLAX-TRUE :VLAX-FALSE :VLAX-TRUE)"},
  });
}

TEST_F(VariantTest, SafeArraysOfOneAndTwoDimensions) {
  check({
      {L"(setq a (vlax-make-safearray vlax-vbDouble '(1 . 3))) (vlax-safearray->list a)",
       L"(0.0 0.0 0.0)"},
      {L"(vlax-safearray->list (vlax-safearray-fill a '(1 2 3)))", L"(1.0 2.0 3.0)"},
      {L"(vlax-safearray-put-element a 2 9) (vlax-safearray-get-element a 2)", L"9.0"},
      {L"(vlax-safearray-get-element a 4)", L"; error: Automation Error. Invalid index"},
      {L"(list (vlax-safearray-get-dim a) (vlax-safearray-get-l-bound a 1) "
       L"(vlax-safearray-get-u-bound a 1) (vlax-safearray-type a))",
       L"(1 1 3 5)"},
      {L"(vlax-safearray-fill a '(1 2 3 4))",
       L"; error: Too many elements in the initialization list"},
      {L"(setq m (vlax-make-safearray vlax-vbString '(0 . 1) '(1 . 2)))"
       L"(vlax-safearray-fill m '((\"a\" \"b\") (\"c\" \"d\"))) (vlax-safearray->list m)",
       L"((\"a\" \"b\") (\"c\" \"d\"))"},
      {L"(vlax-safearray-get-element m 1 2)", L"\"d\""},
      {L"(vlax-safearray-get-u-bound m 2)", L"2"},
      {L"(vlax-safearray-get-l-bound m 3)", L"; error: Automation Error. Invalid dimension"},
      {L"(type m)", L"SAFEARRAY"},
      {L"m", L"#<safearray...>"},
  });
}

TEST_F(VariantTest, PointsAndMatrices) {
  check({
      {L"(setq p (vlax-3d-point 1 2)) (vlax-variant-type p)", L"8197"},
      {L"(vlax-safearray->list (vlax-variant-value p))", L"(1.0 2.0 0.0)"},
      {L"(vlax-safearray->list (vlax-variant-value (vlax-3d-point '(4 5 6))))", L"(4.0 5.0 6.0)"},
      {L"(vlax-safearray->list (vlax-variant-value (vlax-tmatrix '((1 0 0 5) (0 1 0 6) "
       L"(0 0 1 0) (0 0 0 1)))))",
       L"((1.0 0.0 0.0 5.0) (0.0 1.0 0.0 6.0) (0.0 0.0 1.0 0.0) (0.0 0.0 0.0 1.0))"},
      {L"(vlax-tmatrix '((1 0) (0 1)))", L"; error: bad argument type: consp: (1 0)"},
  });
}

}  // namespace
