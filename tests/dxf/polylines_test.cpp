// POLYLINE and LWPOLYLINE: header, vertices and end marker, the way each
// kind gives them, and files that end inside them.
#include "dxf_test.h"

namespace {

using dxf_test::dxf;
using dxf_test::DxfImportTest;
using dxf_test::join;
using dxf_test::kLineList;
using dxf_test::Pairs;

std::string header(const std::string& layer, int flags = 0, const std::string& rest = "") {
  return "POLYLINE|6=CONTINUOUS|62=256|8=" + layer +
         "|66=1|10=0,0,0|39=0|40=0|41=0|70=" + std::to_string(flags) + rest;
}
std::string vertex(const std::string& point, const std::string& layer = "W",
                   const std::string& bulgeAndWidths = "0|40=0|41=0") {
  return "VERTEX|8=" + layer + "|10=" + point + ",0|42=" + bulgeAndWidths;
}
std::string seqend(const std::string& layer) { return "SEQEND|8=" + layer; }

class PolylinesTest : public DxfImportTest {};

TEST_F(PolylinesTest, Polyline) {
  const Pairs threeVertices = {{0, "POLYLINE"}, {8, "P"},      {66, "1"},  {70, "1"},    {10, "7"},
                               {20, "7"},       {0, "VERTEX"}, {8, "P"},   {10, "1"},    {20, "2"},
                               {30, "9"},       {0, "VERTEX"}, {8, "P"},   {10, "3"},    {20, "4"},
                               {42, "0.5"},     {0, "VERTEX"}, {8, "Q"},   {10, "5"},    {20, "6"},
                               {40, "1"},       {41, "2"},     {70, "32"}, {0, "SEQEND"}};
  expectLists({
      // The scanner goes on with the value of the end marker's first group.
      {"three vertices",
       join(threeVertices, join({{8, "LINE"}}, Pairs(dxf_test::kLinePairs.begin() + 1,
                                                     dxf_test::kLinePairs.end()))),
       {header("P", 1), vertex("1,2", "P"), vertex("3,4", "P", "0.5|40=0|41=0"),
        vertex("5,6", "Q", "0|40=1|41=2"), seqend("P"), kLineList}},
      {"header groups",
       {{0, "POLYLINE"},
        {8, "P"},
        {6, "DASHED"},
        {62, "3"},
        {40, "0.5"},
        {41, "0.25"},
        {39, "2"},
        {0, "SEQEND"}},
       {"POLYLINE|6=DASHED|62=3|8=P|66=1|10=0,0,0|39=0|40=0.5|41=0.25|70=0", seqend("P")}},
      {"empty linetype leaves out group 6",
       {{0, "POLYLINE"}, {8, "P"}, {6, ""}, {0, "SEQEND"}},
       {"POLYLINE|62=256|8=P|66=1|10=0,0,0|39=0|40=0|41=0|70=0", seqend("P")}},
      {"empty layer counts",
       {{0, "POLYLINE"}, {8, ""}, {0, "VERTEX"}, {8, ""}, {10, "1"}, {20, "2"}, {0, "SEQEND"}},
       {header(""), vertex("1,2", ""), seqend("")}},
      {"no layer: its vertices and end marker pass",
       join({{0, "POLYLINE"},
             {0, "VERTEX"},
             {8, "P"},
             {10, "1"},
             {20, "2"},
             {0, "SEQEND"},
             {8, "P"}},
            dxf_test::kLinePairs),
       {kLineList}},
      {"two layers",
       {{0, "POLYLINE"},
        {8, "P"},
        {8, "P"},
        {0, "VERTEX"},
        {8, "P"},
        {10, "1"},
        {20, "2"},
        {0, "SEQEND"}},
       {}},
      {"incomplete vertices are skipped",
       {{0, "POLYLINE"}, {8, "P"},  {0, "VERTEX"}, {10, "1"}, {20, "2"}, {0, "VERTEX"}, {8, "P"},
        {10, "3"},       {20, "4"}, {0, "VERTEX"}, {8, "P"},  {10, "5"}, {10, "5"},     {20, "6"},
        {0, "vertex"},   {8, "P"},  {8, "P"},      {10, "7"}, {20, "8"}, {0, "seqend"}},
       {header("P"), vertex("3,4", "P"), seqend("P")}},
      {"no end marker: later entities become vertices",
       {{0, "POLYLINE"},
        {8, "P"},
        {0, "VERTEX"},
        {8, "P"},
        {10, "1"},
        {20, "2"},
        {0, "LINE"},
        {8, "L"},
        {10, "5"},
        {20, "6"},
        {11, "7"},
        {21, "8"},
        {0, "CIRCLE"},
        {8, "C"},
        {10, "9"},
        {20, "9"},
        {40, "1"},
        {0, "SEQEND"}},
       {header("P"), vertex("1,2", "P"), vertex("5,6", "L"), vertex("9,9", "C", "0|40=1|41=0"),
        seqend("P")}},
      {"end marker right after the header",
       join({{0, "POLYLINE"}, {8, "P"}, {66, "1"}, {0, "SEQEND"}, {8, "P"}}, dxf_test::kLinePairs),
       {header("P"), seqend("P"), kLineList}},
  });
}

TEST_F(PolylinesTest, LwPolyline) {
  const Pairs square = {{10, "0"}, {20, "0"}, {10, "1"}, {20, "0"},
                        {10, "1"}, {20, "1"}, {10, "0"}, {20, "1"}};
  const std::vector<std::string> squareVertices = {vertex("0,0"), vertex("1,0"), vertex("1,1"),
                                                   vertex("0,1")};
  auto lw = [&](const Pairs& headerGroups, const Pairs& vertices) {
    return join(join(join({{0, "LWPOLYLINE"}}, headerGroups), vertices), dxf_test::kLinePairs);
  };
  auto expect = [&](const std::string& head, std::vector<std::string> vertices) {
    vertices.insert(vertices.begin(), head);
    vertices.push_back(seqend("W"));
    vertices.push_back(kLineList);
    return vertices;
  };
  std::vector<std::string> closedSquare = squareVertices;
  closedSquare.push_back(vertex("0,0"));
  expectLists({
      {"open", lw({{8, "W"}, {90, "4"}, {70, "0"}, {43, "0"}, {38, "2"}}, square),
       expect(header("W"), squareVertices)},
      {"closed repeats the first vertex", lw({{8, "W"}, {70, "1"}}, square),
       expect(header("W", 1), closedSquare)},
      {"any positive flag closes", lw({{8, "W"}, {70, "128"}}, square),
       expect(header("W", 128), closedSquare)},
      {"a later flag does not reopen", lw({{8, "W"}, {70, "1"}, {70, "0"}}, square),
       expect(header("W", 0), closedSquare)},
      {"header groups",
       lw({{8, "W"}, {6, ""}, {62, "5"}, {40, "1"}, {41, "2"}}, {{10, "3"}, {20, "4"}}),
       expect("POLYLINE|62=5|8=W|66=1|10=0,0,0|39=0|40=1|41=2|70=0", {vertex("3,4")})},
      {"widths and y carry over, bulge does not",
       lw({{8, "W"}}, {{10, "0"}, {20, "9"}, {40, "1"}, {41, "2"}, {42, "0.5"}, {10, "5"}}),
       expect(header("W"),
              {vertex("0,9", "W", "0.5|40=1|41=2"), vertex("5,9", "W", "0|40=1|41=2")})},
      {"closing vertex repeats bulge and widths",
       lw({{8, "W"}, {70, "1"}},
          {{10, "0"}, {20, "0"}, {42, "1"}, {40, "2"}, {10, "5"}, {20, "5"}, {40, "3"}}),
       expect(header("W", 1), {vertex("0,0", "W", "1|40=2|41=0"), vertex("5,5", "W", "0|40=3|41=0"),
                               vertex("0,0", "W", "1|40=2|41=0")})},
      {"closed single vertex twice", lw({{8, "W"}, {70, "1"}}, {{10, "3"}, {20, "4"}}),
       expect(header("W", 1), {vertex("3,4"), vertex("3,4")})},
      {"header without vertex groups", lw({{8, "W"}, {70, "1"}}, {}), expect(header("W", 1), {})},
      {"empty layer counts",
       join({{0, "LWPOLYLINE"}, {8, ""}, {10, "1"}, {20, "2"}}, dxf_test::kLinePairs),
       {header(""), vertex("1,2", ""), seqend(""), kLineList}},
      {"no layer", lw({{70, "1"}}, square), {kLineList}},
      {"two layers", lw({{8, "W"}, {8, "W"}}, square), {kLineList}},
  });
}

// A file that ends inside a polyline: message 69 for each read that
// failed, the vertices read whole, and always the end marker.
TEST_F(PolylinesTest, FileEndsInside) {
  const std::string start = dxf({{0, "SECTION"}, {2, "ENTITIES"}});
  struct EndCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lists;
    std::wstring progress;
  };
  const EndCase cases[] = {
      {"lwpolyline vertices",
       start + dxf({{0, "LWPOLYLINE"},
                    {8, "W"},
                    {70, "1"},
                    {10, "0"},
                    {20, "0"},
                    {10, "1"},
                    {20, "1"},
                    {10, "2"}}),
       {header("W", 1), vertex("0,0"), vertex("1,1"), seqend("W")},
       L"\n<71>.<69>"},
      {"lwpolyline after its last y",
       start + dxf({{0, "LWPOLYLINE"}, {8, "W"}, {10, "0"}, {20, "0"}}),
       {header("W"), seqend("W")},
       L"\n<71>.<69>"},
      {"lwpolyline header after its layer",
       start + dxf({{0, "LWPOLYLINE"}, {8, "W"}, {70, "1"}}),
       {header("W", 1), seqend("W")},
       L"\n<71>.<69><69>"},
      {"lwpolyline header before its layer",
       start + dxf({{0, "LWPOLYLINE"}, {70, "1"}}),
       {},
       L"\n<71>.<69>"},
      {"polyline vertex list",
       start + dxf({{0, "POLYLINE"},
                    {8, "P"},
                    {0, "VERTEX"},
                    {8, "P"},
                    {10, "1"},
                    {20, "2"},
                    {0, "VERTEX"},
                    {8, "P"},
                    {10, "3"}}),
       {header("P"), vertex("1,2", "P"), seqend("P")},
       L"\n<71>.<69>"},
      {"polyline header after its layer",
       start + dxf({{0, "POLYLINE"}, {8, "P"}, {70, "1"}}),
       {header("P", 1), seqend("P")},
       L"\n<71>.<69><69>"},
      {"polyline end marker without line feed",
       start + dxf({{0, "POLYLINE"}, {8, "P"}, {0, "VERTEX"}, {8, "P"}, {10, "1"}, {20, "2"}}) +
           "0\nSEQEND",
       {header("P"), vertex("1,2", "P"), seqend("P")},
       L"\n<71>.<69>"},
      {"polyline right after its end marker",
       start + dxf({{0, "POLYLINE"}, {8, "P"}, {0, "SEQEND"}}),
       {header("P"), seqend("P")},
       L"\n<71>."},
  };
  for (const EndCase& c : cases) {
    forget();
    import(c.bytes);
    EXPECT_EQ(lists(), c.lists) << c.name;
    EXPECT_EQ(progress(), c.progress) << c.name;
  }
}

}  // namespace
