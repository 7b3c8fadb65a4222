// A hatch made through AddHatch and its loops is drawn: filled inside its outer loop, left
// white in its island and outside.
#include "lisp_test.h"
#include "picture.h"

namespace {

using lisp_testing::LispTest;
using picture_test::Picture;

class ActiveXHatchPictureTest : public LispTest {};

TEST_F(ActiveXHatchPictureTest, AFilledHatchWithAnIsland) {
  // The picture's square, 0,0 to 100,100, marked by two points; a solid red
  // square from 10 to 60 with a round island about 35,35.
  ASSERT_EQ(
      result(L"(setq ms (vla-get-ModelSpace (vla-get-ActiveDocument (vlax-get-acad-object))))"
             L"(vla-AddPoint ms (vlax-3d-point 0 0 0)) (vla-AddPoint ms (vlax-3d-point 100 100 0))"
             L"(setq p (vlax-invoke ms 'AddLightWeightPolyline '(10 10 60 10 60 60 10 60))"
             L"      c (vla-AddCircle ms (vlax-3d-point 35 35 0) 10.0)"
             L"      h (vla-AddHatch ms acHatchPatternTypePreDefined \"SOLID\" :vlax-false))"
             L"(vla-put-Closed p :vlax-true)"
             L"(vla-AppendOuterLoop h p) (vla-AppendInnerLoop h c) (vla-put-Color h acRed)"
             L"(vla-get-NumberOfLoops h)"),
      L"2");
  std::filesystem::path path = tempDir() / "hatch.png";
  std::string error;
  ASSERT_TRUE(standin::renderPng(standin::Drawing::current(), path, error, picture_test::kSize))
      << error;
  Picture picture(path);
  ASSERT_TRUE(picture.ok());
  EXPECT_TRUE(picture.shows(15, 15, picture_test::kRed));
  EXPECT_TRUE(picture.shows(55, 50, picture_test::kRed));
  EXPECT_TRUE(picture.blank(35, 35));  // the island
  EXPECT_TRUE(picture.blank(80, 80));  // outside
}

}  // namespace
