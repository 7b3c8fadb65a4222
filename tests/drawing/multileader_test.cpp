// MULTILEADER: read from a small file ezdxf wrote (tests/drawing/pictures,
// write_fixtures.py), ASCII and binary alike, pictured as the leaders,
// landings, text and block ezdxf's own rendering of it gives, bounded, and
// left out of a release-12 save, which says so.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "drawing.h"
#include "drawing_files.h"
#include "drawn_picture.h"
#include "dxf_groups.h"
#include "extents.h"
#include "leader_table_shapes.h"
#include "multileader_shapes.h"
#include "picture.h"

namespace {

using picture_test::kBlack;
using picture_test::kBlue;
using picture_test::kRed;
using picture_test::Picture;
using standin::Drawing;
using standin::MultiLeader;

std::string fixture() {
  std::ifstream in(std::filesystem::path(NORVALE_SOURCE_DIR) / "tests" / "drawing" / "pictures" /
                   "multileader.dxf");
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The same groups as a binary file of two-byte codes, each value in the
// form its code's kind takes there.
std::string binaryOf(const std::string& ascii) {
  std::string out("AutoCAD Binary DXF\r\n\x1a\0", 22);
  auto little = [&](std::uint64_t v, int size) {
    for (int i = 0; i < size; ++i) out.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
  };
  std::istringstream in(ascii);
  std::string codeLine, value;
  while (std::getline(in, codeLine) && std::getline(in, value)) {
    if (!value.empty() && value.back() == '\r') value.pop_back();
    int code = std::stoi(codeLine);
    little(static_cast<std::uint16_t>(code), 2);
    switch (standin::dxf::valueKind(code)) {
      case standin::dxf::ValueKind::Real: {
        double d = std::stod(value);
        std::uint64_t bits;
        std::memcpy(&bits, &d, 8);
        little(bits, 8);
        break;
      }
      case standin::dxf::ValueKind::Bool:
        little(static_cast<std::uint64_t>(std::stoll(value)), 1);
        break;
      case standin::dxf::ValueKind::Int16:
        little(static_cast<std::uint64_t>(std::stoll(value)), 2);
        break;
      case standin::dxf::ValueKind::Int32:
        little(static_cast<std::uint64_t>(std::stoll(value)), 4);
        break;
      case standin::dxf::ValueKind::Int64:
        little(static_cast<std::uint64_t>(std::stoll(value)), 8);
        break;
      case standin::dxf::ValueKind::Chunk:
        out.push_back(static_cast<char>(value.size() / 2));
        for (std::size_t i = 0; i + 1 < value.size(); i += 2)
          out.push_back(static_cast<char>(std::stoi(value.substr(i, 2), nullptr, 16)));
        break;
      case standin::dxf::ValueKind::Text:
        out += value;
        out.push_back('\0');
        break;
    }
  }
  return out;
}

using Lines = std::vector<std::vector<standin::Point3>>;

// The points of its lines as the pictures draw them, each line apart.
Lines linesOf(const standin::EntityList& list, const MultiLeader& e) {
  std::vector<std::vector<standin::Point3>> out;
  for (const standin::Leader& line : standin::multiLeaderLines(list, e))
    out.push_back(standin::leaderPath(list, line));
  return out;
}

class MultiLeaderTest : public DrawnPictureTest {};

// Where ezdxf's rendering of the two puts their parts (its virtual
// entities): the text's leader from its arrow at (20, 20) to (40, 57.5),
// its landing on to (48, 57.5), "AB" 5 high with its top left at (50, 60);
// the block's leader from (95, 90) to (75, 13), its landing up to (75, 21),
// the block at (75, 25) scaled 2 and turned a quarter.
TEST_F(MultiLeaderTest, LeaderLinesLandingsAndContentAsEzdxfPlacesThem) {
  Drawing d = open(fixture());
  EXPECT_TRUE(d.notKept.empty());
  const standin::EntityList& list = d.modelSpace();
  std::vector<MultiLeader> m = entitiesOf<MultiLeader>(list);
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].content, MultiLeader::Content::Text);
  EXPECT_EQ(list.text(m[0]), "AB");
  EXPECT_EQ(m[1].content, MultiLeader::Content::Block);
  ASSERT_NE(m[1].block, standin::kNoBlock);
  EXPECT_EQ(d.blocks()[m[1].block].name, L"MARK");
  auto same = [](const Lines& got, const Lines& want) {
    if (got.size() != want.size()) return false;
    for (std::size_t i = 0; i < got.size(); ++i) {
      if (got[i].size() != want[i].size()) return false;
      for (std::size_t k = 0; k < got[i].size(); ++k)
        if (std::abs(got[i][k].x - want[i][k].x) > 1e-9 ||
            std::abs(got[i][k].y - want[i][k].y) > 1e-9)
          return false;
    }
    return true;
  };
  EXPECT_TRUE(
      same(linesOf(list, m[0]), {{{20, 20, 0}, {40, 57.5, 0}}, {{40, 57.5, 0}, {48, 57.5, 0}}}));
  EXPECT_TRUE(same(linesOf(list, m[1]), {{{95, 90, 0}, {75, 13, 0}}, {{75, 13, 0}, {75, 21, 0}}}));

  Picture p = picture(d);
  struct Probe {
    const char* what;
    double x, y;
    const picture_test::Rgb* colour;  // null: blank
  };
  const Probe probes[] = {
      {"text's leader line", 30, 38.75, &kRed},
      {"its arrow, filled", 21.2, 22.2, &kRed},
      {"its landing", 44, 57.5, &kRed},
      {"no landing past the leader's end", 36, 57.5, nullptr},
      {"the gap before its text", 49, 57.5, nullptr},
      {"block's leader line", 85, 51.5, &kBlue},
      {"its arrow, filled", 94.4, 87.6, &kBlue},
      {"its landing, turned with it", 75, 17, &kBlue},
      {"the block's circle, scaled", 79, 25, &kBlack},
      {"the block's line, turned", 75, 29, &kBlack},
      {"not unturned", 76.5, 24.7, nullptr},
  };
  for (const Probe& probe : probes) {
    if (probe.colour == nullptr)
      EXPECT_TRUE(p.blank(probe.x, probe.y)) << probe.what;
    else
      EXPECT_TRUE(p.shows(probe.x, probe.y, *probe.colour)) << probe.what;
  }
  // The text's capitals, 5 high from 55 to 60, begin at 50.
  EXPECT_GT(p.count(50, 55, 60, 60, kRed), 20);
  EXPECT_EQ(p.count(50, 61, 60, 64, kRed), 0);
  EXPECT_EQ(p.count(50, 50, 60, 54, kRed), 0);

  Drawing only = open(fixture());
  only.modelSpace().setErased(0, true);  // the corner points
  only.modelSpace().setErased(1, true);
  standin::Point3 low, high;
  ASSERT_TRUE(standin::modelSpaceExtents(only, low, high));
  EXPECT_NEAR(low.x, 20, 1e-9);
  EXPECT_NEAR(low.y, 13, 1e-9);
  EXPECT_NEAR(high.x, 95, 1e-9);
  EXPECT_NEAR(high.y, 90, 1e-9);
}

// A binary file's numbers come as numbers: the same groups are kept, the
// same lines drawn.
TEST_F(MultiLeaderTest, BinaryFileKeepsWhatItsAsciiTwinKeeps) {
  Drawing ascii = open(fixture());
  Drawing binary = open(binaryOf(fixture()), "binary.dxf");
  std::vector<MultiLeader> a = entitiesOf<MultiLeader>(ascii.modelSpace());
  std::vector<MultiLeader> b = entitiesOf<MultiLeader>(binary.modelSpace());
  ASSERT_EQ(a.size(), 2u);
  ASSERT_EQ(b.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(ascii.modelSpace().groups(a[i]), binary.modelSpace().groups(b[i])) << i;
    EXPECT_EQ(linesOf(ascii.modelSpace(), a[i]).size(), linesOf(binary.modelSpace(), b[i]).size());
    EXPECT_EQ(a[i].block == standin::kNoBlock, b[i].block == standin::kNoBlock);
  }
  EXPECT_NE(ascii.modelSpace().groups(a[0]).find("304\nAB\n"), std::string::npos);
  EXPECT_NE(ascii.modelSpace().groups(a[0]).find("CONTEXT_DATA{\n40\n1\n"), std::string::npos);
}

// A file without subclass markers is read from its context data on; a
// leader line of more vertices than a MULTILEADER keeps is cut, and so are
// its groups past their bound, both counted.
TEST_F(MultiLeaderTest, BoundedAndWithoutSubclassMarkers) {
  auto file = [](int vertices) {
    std::string out =
        "0\nSECTION\n2\nENTITIES\n0\nMULTILEADER\n8\n0\n300\nCONTEXT_DATA{\n290\n0\n296\n0\n"
        "302\nLEADER{\n10\n50\n20\n50\n30\n0\n11\n1\n21\n0\n31\n0\n40\n5\n"
        "304\nLEADER_LINE{\n";
    for (int i = 0; i < vertices; ++i) out += "10\n" + std::to_string(i % 100) + "\n20\n0\n30\n0\n";
    return out + "305\n}\n303\n}\n301\n}\n0\nENDSEC\n0\nEOF\n";
  };
  struct Case {
    int vertices;
    std::size_t lineVertices;  // the leader line's, its end included
    bool counted;
  };
  const std::size_t most = standin::kMostPathVertices;
  for (const Case& c : {Case{3, 4, false}, Case{7000, most - 2, true}}) {
    Drawing d = open(file(c.vertices));
    std::vector<MultiLeader> m = entitiesOf<MultiLeader>(d.modelSpace());
    ASSERT_EQ(m.size(), 1u) << c.vertices;
    Lines lines = linesOf(d.modelSpace(), m[0]);
    ASSERT_EQ(lines.size(), 2u) << c.vertices;  // the leader line and its landing
    EXPECT_EQ(lines[0].size(), c.lineVertices) << c.vertices;
    EXPECT_EQ(lines[0].back().x, 50) << c.vertices;  // it still ends at its node
    EXPECT_EQ(lines[1].back().x, 55) << c.vertices;
    EXPECT_EQ(d.notKept.count("MULTILEADER groups or vertices past the bounds"),
              c.counted ? 1u : 0u);
    std::string_view groups = d.modelSpace().groups(m[0]);
    EXPECT_LE(std::count(groups.begin(), groups.end(), '\n'), 2 * 20000) << c.vertices;
  }
}

// Release 12 has no MULTILEADER: the save leaves both out and says so, and
// a save of what it wrote is the same file.
TEST_F(MultiLeaderTest, ReleaseTwelveSaveLeavesItOut) {
  Drawing d = open(fixture());
  std::string error, report;
  std::filesystem::path first = tempDir() / "first.dxf";
  ASSERT_TRUE(standin::saveDrawing(d, first, error, &report)) << error;
  EXPECT_NE(report.find("2 MULTILEADER not saved"), std::string::npos) << report;
  Drawing reopened;
  ASSERT_TRUE(standin::openDrawing(first, reopened, error)) << error;
  EXPECT_EQ(reopened.modelSpace().count(standin::EntityKind::MultiLeader), 0u);
  EXPECT_TRUE(reopened.blocks().find(L"MARK").has_value());
  std::string text[2];
  ASSERT_TRUE(standin::saveDrawingText(d, text[0], error)) << error;
  ASSERT_TRUE(standin::saveDrawingText(reopened, text[1], error)) << error;
  EXPECT_EQ(text[0], text[1]);
}

}  // namespace
