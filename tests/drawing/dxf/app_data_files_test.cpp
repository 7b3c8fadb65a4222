// What LISP keeps beside the entities, read from DXF files and saved to
// them: registered applications, entities' extended data and handles, and
// the current layer.
#include <sstream>
#include <string>
#include <vector>

#include "drawing.h"
#include "drawing_files.h"
#include "fault_fixtures.h"
#include "opened_drawing.h"
#include "text_codec.h"

namespace {

using standin::Drawing;
using standin::EntityKey;
using testing_support::readingFile;

// An entity's extended data as "APP[code:value ...] ...", empty for none.
std::string describe(const Drawing& d, const EntityKey& key) {
  const std::vector<standin::ExtendedData>* all = d.extras.extendedData(key);
  if (all == nullptr) return "";
  std::ostringstream out;
  for (const standin::ExtendedData& data : *all) {
    out << (out.tellp() > 0 ? " " : "")
        << standin::toUtf8(d.extras.applicationName(data.application)) << "[";
    const char* gap = "";
    for (const standin::ExtendedGroup& g : data.groups) {
      out << gap << g.code << ":";
      gap = " ";
      if (g.code >= 1010 && g.code <= 1013)
        out << g.point.x << "," << g.point.y << "," << g.point.z;
      else if (g.code >= 1040 && g.code <= 1042)
        out << g.real;
      else if (g.code == 1070 || g.code == 1071)
        out << g.integer;
      else
        out << standin::toUtf8(g.text);
    }
    out << "]";
  }
  return out.str();
}

struct DataCase {
  EntityKey key;
  const char* data;
};

// Every entity of app_data.dxf: model space's LINE, POLYLINE (its vertices
// and SEQEND as parts), CIRCLE, INSERT (its SEQEND as part 1) and ATTRIB,
// and the POINT of block B.
const DataCase kDataCases[] = {
    {{0, 0, 0},
     "NORV_A[1000:door 1002:{ 1070:3 1040:2.5 1010:1,2,3 1002:} 1071:70000 1005:2A] "
     "NORV_B[1041:0.5 1011:4,5,6]"},
    {{0, 1, 0}, ""},
    {{0, 1, 1}, "NORV_A[1000:first]"},
    {{0, 1, 2}, ""},
    {{0, 1, 3}, "NORV_B[1070:-2]"},
    {{0, 2, 0}, "NORV_C[1003:WALLS 1042:2]"},
    {{0, 3, 0}, "NORV_A[1000:ref]"},
    {{0, 4, 0}, "NORV_B[1070:9]"},
    {{0, 3, 1}, "NORV_A[1000:end]"},
    {{1, 0, 0}, "NORV_B[1000:in block]"},
};

struct HandleCase {
  EntityKey key;
  std::uint64_t handle;
};
const HandleCase kHandleCases[] = {
    {{0, 0, 0}, 0x2A}, {{0, 1, 0}, 0x2B}, {{0, 1, 1}, 0x2C}, {{0, 1, 2}, 0x2D}, {{0, 1, 3}, 0x2E},
    {{0, 3, 0}, 0x40}, {{0, 4, 0}, 0x41}, {{0, 3, 1}, 0x42}, {{1, 0, 0}, 0x30},
};

class AppDataFilesTest : public OpenedDrawingTest {
 protected:
  Drawing openFixture() {
    Drawing d;
    std::string error;
    EXPECT_TRUE(standin::openDrawing(readingFile("app_data.dxf"), d, error)) << error;
    return d;
  }
  Drawing saveAndReopen(const Drawing& d) {
    std::filesystem::path path = tempDir() / "saved.dxf";
    std::string error;
    EXPECT_TRUE(standin::saveDrawing(d, path, error)) << error;
    Drawing again;
    EXPECT_TRUE(standin::openDrawing(path, again, error)) << error;
    return again;
  }
  static std::vector<std::wstring> applications(const Drawing& d) {
    std::vector<std::wstring> names;
    for (std::size_t i = 0; i < d.extras.applicationCount(); ++i)
      names.push_back(d.extras.applicationName(i));
    return names;
  }
};

// The APPID table's records, and an application that only extended data
// names, are registered in the order read.
TEST_F(AppDataFilesTest, ApplicationsAreRegistered) {
  Drawing d = openFixture();
  EXPECT_EQ(applications(d), (std::vector<std::wstring>{L"ACAD", L"NORV_A", L"NORV_B", L"NORV_C"}));
  // A nameless application registers nothing, and its groups are dropped.
  Drawing nameless = open(
      "0\nSECTION\n2\nENTITIES\n0\nPOINT\n8\n0\n10\n0\n20\n0\n1001\n\n1000\nx\n"
      "0\nENDSEC\n0\nEOF\n");
  EXPECT_EQ(applications(nameless), std::vector<std::wstring>{L"ACAD"});
  EXPECT_EQ(describe(nameless, {0, 0, 0}), "");
}

TEST_F(AppDataFilesTest, ExtendedDataGoesToItsEntity) {
  Drawing d = openFixture();
  for (const DataCase& c : kDataCases)
    EXPECT_EQ(describe(d, c.key), c.data) << c.key[0] << "/" << c.key[1] << "/" << c.key[2];
}

TEST_F(AppDataFilesTest, HandlesGoToTheirEntities) {
  Drawing d = openFixture();
  for (const HandleCase& c : kHandleCases) {
    EXPECT_EQ(d.extras.handleOf(c.key), c.handle) << c.key[1] << "/" << c.key[2];
    EXPECT_EQ(d.extras.entityOf(c.handle), c.key);
  }
  // An entity without one gets a handle no other entity has.
  std::uint64_t made = d.extras.handleOf({0, 2, 0});
  for (const HandleCase& c : kHandleCases) EXPECT_NE(made, c.handle);
}

// $CLAYER names the current layer when the layer exists, in its own case.
TEST_F(AppDataFilesTest, CurrentLayerIsReadWhenItExists) {
  struct Case {
    const char* header;
    const wchar_t* current;
  };
  const Case cases[] = {
      {"9\n$CLAYER\n8\nWALLS\n", L"WALLS"},
      {"9\n$CLAYER\n8\nwalls\n", L"WALLS"},
      {"9\n$CLAYER\n8\nNOPE\n", L"0"},
      {"9\n$CLAYER\n8\n\n", L"0"},
      {"", L"0"},
  };
  for (const Case& c : cases) {
    Drawing d = open(std::string("0\nSECTION\n2\nHEADER\n") + c.header +
                     "0\nENDSEC\n0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n1\n"
                     "0\nLAYER\n2\nWALLS\n70\n0\n62\n1\n6\nCONTINUOUS\n0\nENDTAB\n0\nENDSEC\n"
                     "0\nEOF\n");
    EXPECT_EQ(d.currentLayer, c.current) << c.header;
  }
}

// Saving and opening again keeps applications, extended data and the
// current layer as they were.
TEST_F(AppDataFilesTest, SavingAndReopeningChangesNothing) {
  Drawing d = openFixture();
  Drawing again = saveAndReopen(d);
  EXPECT_EQ(applications(again), applications(d));
  EXPECT_EQ(again.currentLayer, L"WALLS");
  for (const DataCase& c : kDataCases)
    EXPECT_EQ(describe(again, c.key), c.data) << c.key[0] << "/" << c.key[1] << "/" << c.key[2];
}

// What LISP made (an application and data on a new entity) is saved too.
TEST_F(AppDataFilesTest, DataMadeInTheDrawingIsSaved) {
  Drawing d;
  d.modelSpace().add(standin::Line{{}, {0, 0, 0}, {1, 0, 0}});
  std::uint32_t app = d.extras.registerApplication(L"MINE");
  standin::ExtendedGroup text;
  text.text = L"made";
  standin::ExtendedGroup number;
  number.code = 1070;
  number.integer = 7;
  d.extras.setExtendedData({0, 0, 0}, app, {text, number});
  d.layers().intern(L"TOP");
  d.currentLayer = L"TOP";
  Drawing again = saveAndReopen(d);
  EXPECT_EQ(applications(again), (std::vector<std::wstring>{L"ACAD", L"MINE"}));
  EXPECT_EQ(describe(again, {0, 0, 0}), "MINE[1000:made 1070:7]");
  EXPECT_EQ(again.currentLayer, L"TOP");
}

}  // namespace
