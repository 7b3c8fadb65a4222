// What each reader sends for the groups it finds: which groups it needs,
// which it takes, and the lists that result.
#include "dxf_test.h"

namespace {

using dxf_test::DxfImportTest;
using dxf_test::kLineList;

class ReadersTest : public DxfImportTest {};

TEST_F(ReadersTest, Line) {
  expectLists({
      {"any order",
       {{0, "LINE"}, {21, "4"}, {11, "3"}, {8, "L"}, {20, "2"}, {10, "1"}},
       {kLineList}},
      {"all its groups, z dropped",
       {{0, "LINE"},
        {8, "L"},
        {6, "DASHED"},
        {62, "3"},
        {10, "1"},
        {20, "2"},
        {30, "9"},
        {11, "3"},
        {21, "4"},
        {31, "9"},
        {39, "5"}},
       {"LINE|6=DASHED|62=3|8=L|10=1,2,0|11=3,4,0"}},
      {"empty linetype is sent empty",
       {{0, "LINE"}, {6, ""}, {8, "L"}, {10, "1"}, {20, "2"}, {11, "3"}, {21, "4"}},
       {"LINE|6=|62=256|8=L|10=1,2,0|11=3,4,0"}},
      {"last colour wins",
       {{0, "LINE"}, {62, "1"}, {8, "L"}, {10, "1"}, {20, "2"}, {11, "3"}, {21, "4"}, {62, "5"}},
       {"LINE|6=CONTINUOUS|62=5|8=L|10=1,2,0|11=3,4,0"}},
      {"an empty layer group beside a named one",
       {{0, "LINE"}, {8, ""}, {8, "L"}, {10, "1"}, {20, "2"}, {11, "3"}, {21, "4"}},
       {kLineList}},
      {"no layer", {{0, "LINE"}, {10, "1"}, {20, "2"}, {11, "3"}, {21, "4"}}, {}},
      {"empty layer", {{0, "LINE"}, {8, ""}, {10, "1"}, {20, "2"}, {11, "3"}, {21, "4"}}, {}},
      {"two layers",
       {{0, "LINE"}, {8, "A"}, {8, "B"}, {10, "1"}, {20, "2"}, {11, "3"}, {21, "4"}},
       {}},
      {"x twice",
       {{0, "LINE"}, {8, "L"}, {10, "1"}, {10, "1"}, {20, "2"}, {11, "3"}, {21, "4"}},
       {}},
      // Three layer groups do not stand in for a missing x.
      {"three layers, no x",
       {{0, "LINE"}, {8, "A"}, {8, "B"}, {8, "C"}, {20, "2"}, {11, "3"}, {21, "4"}},
       {}},
      {"no end y", {{0, "LINE"}, {8, "L"}, {10, "1"}, {20, "2"}, {11, "3"}}, {}},
  });
}

TEST_F(ReadersTest, CircleArcPoint) {
  expectLists({
      {"circle",
       {{0, "CIRCLE"}, {8, "L"}, {6, "DOT"}, {62, "2"}, {10, "1"}, {20, "2"}, {30, "3"}, {40, "5"}},
       {"CIRCLE|62=2|6=DOT|8=L|10=1,2,0|40=5"}},
      {"circle without radius", {{0, "CIRCLE"}, {8, "L"}, {10, "1"}, {20, "2"}}, {}},
      {"circle with two radii",
       {{0, "CIRCLE"}, {8, "L"}, {10, "1"}, {20, "2"}, {40, "5"}, {40, "6"}},
       {}},
      {"arc, angles in radians by the old factor",
       {{0, "ARC"}, {8, "L"}, {10, "1"}, {20, "2"}, {40, "5"}, {50, "0"}, {51, "90"}},
       {"ARC|6=CONTINUOUS|62=256|8=L|10=1,2,0|40=5|50=0|51=1.570796326791"}},
      {"arc without end angle",
       {{0, "ARC"}, {8, "L"}, {10, "1"}, {20, "2"}, {40, "5"}, {50, "0"}},
       {}},
      {"point ignores thickness and linetype",
       {{0, "POINT"}, {8, "L"}, {6, "DOT"}, {10, "1"}, {20, "2"}, {39, "4"}, {62, "7"}},
       {"POINT|62=7|8=L|10=1,2,0|39=0"}},
      {"point without y", {{0, "POINT"}, {8, "L"}, {10, "1"}}, {}},
  });
}

TEST_F(ReadersTest, Text) {
  const std::string longText(197, 't');
  expectLists({
      {"plain text keeps its rotation",
       {{0, "TEXT"}, {8, "L"}, {10, "1"}, {20, "2"}, {40, "3"}, {1, "Hi"}, {50, "90"}, {41, "0.5"}},
       {"TEXT|62=256|7=STANDARD|8=L|10=1,2,0|40=3|41=0.5|50=1.570796326791|71=0|1=Hi"}},
      {"style, flags, colour; no linetype",
       {{0, "TEXT"},
        {6, "DOT"},
        {7, "ROMANS"},
        {62, "4"},
        {71, "2"},
        {8, "L"},
        {10, "1"},
        {20, "2"},
        {40, "3"},
        {1, "Hi"}},
       {"TEXT|62=4|7=ROMANS|8=L|10=1,2,0|40=3|41=1|50=0|71=2|1=Hi"}},
      {"empty style sends no style",
       {{0, "TEXT"}, {7, ""}, {8, "L"}, {10, "1"}, {20, "2"}, {40, "3"}, {1, "Hi"}},
       {"TEXT|62=256|8=L|10=1,2,0|40=3|41=1|50=0|71=0|1=Hi"}},
      {"justified by its vertical code alone",
       {{0, "TEXT"},
        {8, "L"},
        {10, "1"},
        {20, "2"},
        {40, "3"},
        {1, "Hi"},
        {73, "3"},
        {11, "5"},
        {21, "6"},
        {31, "7"}},
       {"TEXT|62=256|7=STANDARD|8=L|10=1,2,0|11=5,6,0|40=3|41=1|50=0|71=0|72=0|73=3|1=Hi"}},
      {"justified without style or alignment point",
       {{0, "TEXT"}, {7, ""}, {72, "1"}, {8, "L"}, {10, "1"}, {20, "2"}, {40, "3"}, {1, "Hi"}},
       {"TEXT|62=256|8=L|10=1,2,0|11=0,0,0|40=3|41=1|50=0|71=0|72=1|73=0|1=Hi"}},
      {"empty text value",
       {{0, "TEXT"}, {8, "L"}, {10, "1"}, {20, "2"}, {40, "3"}, {1, ""}},
       {"TEXT|62=256|7=STANDARD|8=L|10=1,2,0|40=3|41=1|50=0|71=0|1="}},
      {"the longest value arrives whole",
       {{0, "TEXT"}, {8, "L"}, {10, "1"}, {20, "2"}, {40, "3"}, {1, longText}},
       {"TEXT|62=256|7=STANDARD|8=L|10=1,2,0|40=3|41=1|50=0|71=0|1=" + longText}},
      {"no text value", {{0, "TEXT"}, {8, "L"}, {10, "1"}, {20, "2"}, {40, "3"}}, {}},
      {"no height", {{0, "TEXT"}, {8, "L"}, {10, "1"}, {20, "2"}, {1, "Hi"}}, {}},
      {"two text values",
       {{0, "TEXT"}, {8, "L"}, {10, "1"}, {20, "2"}, {40, "3"}, {1, "a"}, {1, "b"}},
       {}},
  });
}

TEST_F(ReadersTest, Insert) {
  expectLists({
      {"defaults",
       {{0, "INSERT"}, {2, "B"}, {8, "L"}, {10, "1"}, {20, "2"}},
       {"INSERT|2=B|8=L|10=1,2,0|41=1|42=1|50=0|62=256"}},
      {"scales, rotation, colour; z scale and linetype not read",
       {{0, "INSERT"},
        {2, "B"},
        {8, "L"},
        {6, "DOT"},
        {10, "1"},
        {20, "2"},
        {41, "2"},
        {42, "3"},
        {43, "4"},
        {50, "180"},
        {62, "5"}},
       {"INSERT|2=B|8=L|10=1,2,0|41=2|42=3|50=3.141592653582|62=5"}},
      {"handed on without anything",
       {{0, "INSERT"}},
       {"INSERT|2=|8=|10=0,0,0|41=1|42=1|50=0|62=256"}},
      {"empty names are ignored",
       {{0, "INSERT"}, {2, "B"}, {2, ""}, {8, "L"}, {8, ""}},
       {"INSERT|2=B|8=L|10=0,0,0|41=1|42=1|50=0|62=256"}},
  });
}

// Names are taken whole, however long the group value.
TEST_F(ReadersTest, LongNamesAreNotCut) {
  const std::string name(197, 'n');
  expectLists({
      {"line",
       {{0, "LINE"}, {8, name}, {6, name}, {10, "1"}, {20, "2"}, {11, "3"}, {21, "4"}},
       {"LINE|6=" + name + "|62=256|8=" + name + "|10=1,2,0|11=3,4,0"}},
      {"insert",
       {{0, "INSERT"}, {2, name}, {8, name}},
       {"INSERT|2=" + name + "|8=" + name + "|10=0,0,0|41=1|42=1|50=0|62=256"}},
      {"text style",
       {{0, "TEXT"}, {7, name}, {8, "L"}, {10, "1"}, {20, "2"}, {40, "3"}, {1, "x"}},
       {"TEXT|62=256|7=" + name + "|8=L|10=1,2,0|40=3|41=1|50=0|71=0|1=x"}},
  });
}

}  // namespace
