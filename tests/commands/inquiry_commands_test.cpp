// AREA, DIST and ID: what they measure, kept in AREA, PERIMETER, DISTANCE
// and LASTPOINT for applications to read.
#include <vector>

#include "lisp_test.h"

namespace {

using lisp_testing::LispTest;

class InquiryCommandsTest : public LispTest {
 protected:
  void check(const std::vector<lisp_testing::Case>& cases) {
    for (const auto& c : cases) EXPECT_EQ(result(c.source), c.expected) << c.source;
  }
};

TEST_F(InquiryCommandsTest, AreaOfPointsAndObjects) {
  ASSERT_EQ(result(L"(setvar \"CMDECHO\" 0)"
                   L"(defun measured () (mapcar '(lambda (v) (/ (fix (+ (* (getvar v) 1e4) 0.5))"
                   L"  1e4)) '(\"AREA\" \"PERIMETER\")))"),
            L"MEASURED");
  check({
      // Points: closed back to the first; Undo takes the last back.
      {L"(command \"AREA\" \"0,0\" \"4,0\" \"9,9\" \"U\" \"4,3\" \"\") (measured)", L"(6.0 12.0)"},
      {L"(command \"CIRCLE\" \"5,5\" 1) (command \"AREA\" \"O\" (entlast)) (measured)",
       L"(3.1416 6.2832)"},
      // Two half circles as bulges: a disc of radius 1, whichever way round.
      {L"(entmake '((0 . \"LWPOLYLINE\") (90 . 2) (70 . 1)"
       L"  (10 0.0 0.0) (42 . -1.0) (10 2.0 0.0) (42 . -1.0)))"
       L"(command \"AREA\" \"\" \"L\") (measured)",
       L"(3.1416 6.2832)"},
      // An open polyline: its area as if closed, its length without the closing side.
      {L"(command \"PLINE\" \"0,0\" \"4,0\" \"4,3\" \"\" \"AREA\" \"O\" \"L\") (measured)",
       L"(6.0 7.0)"},
      // A line has no area: the last values stay.
      {L"(command \"LINE\" \"0,0\" \"1,1\" \"\" \"AREA\" \"O\" \"L\") (measured)", L"(6.0 7.0)"},
  });
}

TEST_F(InquiryCommandsTest, DistAndId) {
  check({
      {L"(setvar \"CMDECHO\" 0) (command \"DIST\" \"1,1\" \"4,5\") (getvar \"DISTANCE\")", L"5.0"},
      {L"(command \"ID\" \"1,2,3\") (getvar \"LASTPOINT\")", L"(1.0 2.0 3.0)"},
  });
}

}  // namespace
