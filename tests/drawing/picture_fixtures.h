// Small files of what plots show differently from a screen: point styles,
// layers that are not plotted and polylines with widths. Each keeps its
// entities inside the square from (0, 0) to (100, 100), whose corners are
// marked by points.
#ifndef NORVALE_TESTS_DRAWING_PICTURE_FIXTURES_H
#define NORVALE_TESTS_DRAWING_PICTURE_FIXTURES_H

#include <string>

namespace picture_fixtures {

inline std::string corners() {
  return "0\nPOINT\n8\n0\n10\n0\n20\n0\n30\n0\n0\nPOINT\n8\n0\n10\n100\n20\n100\n30\n0\n";
}

// A red point at (50, 50) in the point style of $PDMODE and $PDSIZE.
inline std::string pointStyle(int mode, double size) {
  return "0\nSECTION\n2\nHEADER\n9\n$PDMODE\n70\n" + std::to_string(mode) + "\n9\n$PDSIZE\n40\n" +
         std::to_string(size) + "\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + corners() +
         "0\nPOINT\n8\n0\n62\n1\n10\n50\n20\n50\n30\n0\n0\nENDSEC\n0\nEOF\n";
}

// Lines at y 20 (layer NOPLOT, not plotted, red), 50 (DEFPOINTS, green) and
// 80 (layer 0, blue).
inline const char* const kUnplottedLayers =
    "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n2\n"
    "0\nLAYER\n2\nNOPLOT\n70\n0\n62\n1\n6\nCONTINUOUS\n290\n0\n"
    "0\nLAYER\n2\nDEFPOINTS\n70\n0\n62\n3\n6\nCONTINUOUS\n"
    "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
    "0\nPOINT\n8\n0\n10\n0\n20\n0\n30\n0\n0\nPOINT\n8\n0\n10\n100\n20\n100\n30\n0\n"
    "0\nLINE\n8\nNOPLOT\n10\n10\n20\n20\n30\n0\n11\n90\n21\n20\n31\n0\n"
    "0\nLINE\n8\nDEFPOINTS\n10\n10\n20\n50\n30\n0\n11\n90\n21\n50\n31\n0\n"
    "0\nLINE\n8\n0\n62\n5\n10\n10\n20\n80\n30\n0\n11\n90\n21\n80\n31\n0\n"
    "0\nENDSEC\n0\nEOF\n";

// Red: an open polyline 10 wide from (20, 85) to (80, 85). Blue: a half
// circle clockwise from (20, 45) over the top to (80, 45), 0 wide at its
// start and 16 at its end. Green: from (20, 10) to (50, 10) 8 wide, then
// up to (50, 30) from 8 to 4 wide, a right-angled join.
inline const char* const kWidePolylines =
    "0\nSECTION\n2\nENTITIES\n"
    "0\nPOINT\n8\n0\n10\n0\n20\n0\n30\n0\n0\nPOINT\n8\n0\n10\n100\n20\n100\n30\n0\n"
    "0\nLWPOLYLINE\n8\n0\n62\n1\n90\n2\n70\n0\n43\n10\n10\n20\n20\n85\n10\n80\n20\n85\n"
    "0\nLWPOLYLINE\n8\n0\n62\n5\n90\n2\n70\n0\n10\n20\n20\n45\n40\n0\n41\n16\n42\n-1\n"
    "10\n80\n20\n45\n"
    "0\nLWPOLYLINE\n8\n0\n62\n3\n90\n3\n70\n0\n10\n20\n20\n10\n40\n8\n41\n8\n"
    "10\n50\n20\n10\n40\n8\n41\n4\n10\n50\n20\n30\n"
    "0\nENDSEC\n0\nEOF\n";

// A red MTEXT "HHHH" 8 high, attached at its top left to (80, 60), in a
// plane seen from below (extrusion 0, 0, -1), turned by `direction` (groups
// 11 to 31, or 50) to the world's -x: it reads leftwards from x 80 and
// hangs below y 60.
inline std::string mirroredMText(const std::string& direction) {
  return "0\nSECTION\n2\nENTITIES\n" + corners() +
         "0\nMTEXT\n8\n0\n62\n1\n10\n80\n20\n60\n30\n0\n40\n8\n71\n1\n1\nHHHH\n" + direction +
         "210\n0\n220\n0\n230\n-1\n0\nENDSEC\n0\nEOF\n";
}

// A red MTEXT 5 high at (10, 90), wrapped at a reference width of 40 (a
// blue line marks x 50): words of three capitals between runs of blanks.
inline const char* const kBlankRuns =
    "0\nSECTION\n2\nENTITIES\n"
    "0\nPOINT\n8\n0\n10\n0\n20\n0\n30\n0\n0\nPOINT\n8\n0\n10\n100\n20\n100\n30\n0\n"
    "0\nMTEXT\n8\n0\n62\n1\n10\n10\n20\n90\n30\n0\n40\n5\n41\n40\n71\n1\n"
    "1\nHHH    HHH    HHH    HHH    HHH    HHH\n"
    "0\nLINE\n8\n0\n62\n5\n10\n50\n20\n0\n30\n0\n11\n50\n21\n100\n31\n0\n"
    "0\nENDSEC\n0\nEOF\n";

// A red MTEXT `height` high attached at its top left to (x, y), wrapped at
// `width` (0: not wrapped); whole numbers keep the file the same in any
// locale.
inline std::string formattedMText(int x, int y, int height, int width, const std::string& value) {
  return "0\nSECTION\n2\nENTITIES\n" + corners() + "0\nMTEXT\n8\n0\n62\n1\n10\n" +
         std::to_string(x) + "\n20\n" + std::to_string(y) + "\n30\n0\n40\n" +
         std::to_string(height) + "\n41\n" + std::to_string(width) + "\n71\n1\n1\n" + value +
         "\n0\nENDSEC\n0\nEOF\n";
}

}  // namespace picture_fixtures

#endif
