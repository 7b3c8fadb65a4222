// What opening and saving must leave alone: the process locale, the
// entities' extrusion, every number and every name through a save and a
// reopen, and nothing of the file dropped without a word.
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <locale>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "drawing.h"
#include "drawing_files.h"
#include "fault_fixtures.h"
#include "opened_drawing.h"
#include "test_host.h"

namespace {

using standin::Drawing;

std::string contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The groups of a DXF text, as (code, value) pairs.
std::vector<std::pair<int, std::string>> groups(const std::string& text) {
  std::vector<std::pair<int, std::string>> out;
  std::istringstream in(text);
  std::string code, value;
  while (std::getline(in, code) && std::getline(in, value)) {
    if (!value.empty() && value.back() == '\r') value.pop_back();
    out.emplace_back(std::stoi(code), value);
  }
  return out;
}

class FaultsTest : public OpenedDrawingTest {
 protected:
  std::string save(const Drawing& d, const std::string& name) {
    std::string error;
    std::filesystem::path path = tempDir() / name;
    EXPECT_TRUE(standin::saveDrawing(d, path, error)) << error;
    return contents(path);
  }
  Drawing reopen(const std::string& saved) {
    Drawing d;
    std::string error;
    EXPECT_TRUE(standin::openDrawing(writeFile("again.dxf", saved), d, error)) << error;
    return d;
  }
};

// The console sets the character type from the environment; opening a
// drawing must not put it back to "C".
TEST_F(FaultsTest, OpeningLeavesTheProcessLocale) {
  testing_support::LocaleScope utf8("C.UTF-8");
  if (!utf8.active) GTEST_SKIP() << "no C.UTF-8 locale installed";
  std::string before = std::setlocale(LC_ALL, nullptr);
  open(testing_support::kMirroredEntities);
  EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
  EXPECT_EQ(std::mblen("\xc3\xa9", 2), 2);  // one character of two bytes

  // A host whose C++ locale reads decimal commas gets both locales back.
  std::locale previous;
  try {
    std::locale::global(std::locale("de_DE.UTF-8"));
  } catch (const std::runtime_error&) {
    return;
  }
  std::string c = std::setlocale(LC_ALL, nullptr);
  std::string cpp = std::locale().name();
  Drawing d = open(testing_support::kMirroredEntities);
  EXPECT_EQ(std::setlocale(LC_ALL, nullptr), c);
  EXPECT_EQ(std::locale().name(), cpp);
  std::locale::global(previous);
  std::setlocale(LC_ALL, before.c_str());
  EXPECT_EQ(d.modelSpace().size(), 8u);
}

// A mirrored entity's extrusion goes out with it: each saved entity that
// had one still has 210/220/230 (0, 0, -1), and reading it back keeps it.
TEST_F(FaultsTest, ExtrusionIsSavedWithItsEntity) {
  std::string first = save(open(testing_support::kMirroredEntities), "first.dxf");
  std::string second = save(reopen(first), "second.dxf");
  for (const std::string& text : {first, second}) {
    std::map<std::string, int> mirrored;
    std::string type;
    std::string section;
    for (const auto& [code, value] : groups(text)) {
      if (code == 0) type = value;
      if (code == 2 && type == "SECTION") section = value;
      if (code == 230 && section == "ENTITIES" && std::stod(value) == -1.0) ++mirrored[type];
    }
    EXPECT_EQ(mirrored,
              (std::map<std::string, int>{
                  {"ARC", 1}, {"CIRCLE", 1}, {"INSERT", 1}, {"POLYLINE", 2}, {"TEXT", 1}}));
  }
  EXPECT_EQ(first, second);
}

// The attribute of a mirrored block reference lies in the reference's
// mirrored plane: it keeps its extrusion, as a TEXT does.
TEST_F(FaultsTest, AttributesKeepTheirExtrusion) {
  Drawing d = open(
      "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nB\n70\n0\n10\n0\n20\n0\n30\n0\n"
      "0\nENDBLK\n8\n0\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
      "0\nINSERT\n8\n0\n66\n1\n2\nB\n10\n-20\n20\n30\n30\n0\n210\n0\n220\n0\n230\n-1\n"
      "0\nATTRIB\n8\n0\n10\n-25\n20\n30\n30\n0\n40\n2\n1\nv\n2\nTAG\n70\n0\n"
      "210\n0\n220\n0\n230\n-1\n0\nSEQEND\n8\n0\n0\nENDSEC\n0\nEOF\n");
  std::string first = save(d, "first.dxf");
  std::string type;
  int mirrored = 0;
  for (const auto& [code, value] : groups(first)) {
    if (code == 0) type = value;
    if (code == 230 && type == "ATTRIB" && std::stod(value) == -1.0) ++mirrored;
  }
  EXPECT_EQ(mirrored, 1) << first;
  EXPECT_EQ(save(reopen(first), "second.dxf"), first);
}

// Saved twice over, the file is the same: angles that came in as degrees
// go out as the same degrees, and names and texts keep every character.
TEST_F(FaultsTest, SaveAndReopenChangeNoNumberAndNoName) {
  const char* const degrees[] = {"2.329", "4.658", "9.316", "10.823", "1e-05", "359.9999"};
  std::string entities;
  for (const char* a : degrees) {
    entities +=
        std::string("0\nARC\n8\n0\n10\n0\n20\n0\n30\n0\n40\n1\n50\n") + a + "\n51\n" + a + "\n";
    entities += std::string("0\nINSERT\n8\n0\n66\n1\n2\nB\n10\n0\n20\n0\n30\n0\n50\n") + a +
                "\n0\nATTRIB\n8\n0\n10\n0\n20\n0\n30\n0\n40\n1\n1\nv\n2\nTAG\n70\n0\n50\n" + a +
                "\n0\nSEQEND\n8\n0\n";
    entities += std::string("0\nTEXT\n8\n0\n10\n0\n20\n0\n30\n0\n40\n1\n1\nt\n50\n") + a + "\n";
  }
  // Two layers told apart only by a control character; a character beyond
  // the first plane in a layer name and in a text.
  entities +=
      "0\nPOINT\n8\nA\\U+0001\n10\n0\n20\n0\n30\n0\n"
      "0\nPOINT\n8\nA\\U+0002\n10\n0\n20\n0\n30\n0\n"
      "0\nPOINT\n8\nSmile \xf0\x9f\x98\x80\n10\n0\n20\n0\n30\n0\n"
      "0\nTEXT\n8\n0\n10\n0\n20\n0\n30\n0\n40\n1\n1\nG-clef \xf0\x9d\x84\x9e\n";
  Drawing original = open(
      "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nB\n70\n0\n10\n0\n20\n0\n30\n0\n0\nENDBLK\n8\n0\n"
      "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" +
      entities + "0\nENDSEC\n0\nEOF\n");
  EXPECT_TRUE(original.layers().find(L"A\u0001"));
  EXPECT_TRUE(original.layers().find(L"A\u0002"));
  // Made, not read: a backslash that only looks like an escape.
  standin::Text made;
  made.height = 1;
  original.modelSpace().add(made, "literal \\U+0041 stays");

  std::string first = save(original, "first.dxf");
  Drawing back = reopen(first);
  std::string second = save(back, "second.dxf");
  EXPECT_EQ(first, second);

  ASSERT_EQ(back.layers().size(), original.layers().size());
  for (std::size_t i = 0; i < original.layers().size(); ++i)
    EXPECT_EQ(back.layers()[i].name, original.layers()[i].name) << i;

  std::vector<double> before, after;
  std::vector<std::string> textsBefore, textsAfter;
  auto collect = [](const standin::EntityList& list, std::vector<double>& angles,
                    std::vector<std::string>& texts) {
    list.visit([&](const auto& e) {
      using T = std::decay_t<decltype(e)>;
      if constexpr (std::is_same_v<T, standin::Arc>) {
        angles.push_back(e.startAngle);
        angles.push_back(e.endAngle);
      } else if constexpr (std::is_same_v<T, standin::Insert>) {
        angles.push_back(e.rotation);
      } else if constexpr (std::is_same_v<T, standin::Text>) {
        angles.push_back(e.rotation);
        texts.emplace_back(list.text(e));
      } else if constexpr (std::is_same_v<T, standin::Attribute>) {
        angles.push_back(e.text.rotation);
      }
    });
  };
  collect(original.modelSpace(), before, textsBefore);
  collect(back.modelSpace(), after, textsAfter);
  ASSERT_EQ(before.size(), after.size());
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i], after[i]) << i;
  EXPECT_EQ(textsAfter, textsBefore);
  EXPECT_EQ(textsBefore[textsBefore.size() - 2], "G-clef \xf0\x9d\x84\x9e");
  EXPECT_EQ(textsBefore.back(), "literal \\U+0041 stays");
}

}  // namespace
