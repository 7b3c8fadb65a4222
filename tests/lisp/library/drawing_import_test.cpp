// A LISP application (apps/survey.lsp) checks what the module's import
// made, through the drawing functions: on a drawing of our own, and on
// shared samples compared with a plain reading of their ENTITIES section.
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "drawing.h"
#include "lisp_test.h"

namespace {

using lisp_testing::LispTest;

class DrawingImportTest : public LispTest {
 protected:
  void SetUp() override {
    LispTest::SetUp();
    loadModule();
    writeFile("lang.msg", "");
    ASSERT_EQ(result(L"(setq m_adir \"" + tempDir().generic_wstring() +
                     L"/\")"
                     L"(load \"" NORVALE_SOURCE_DIR "/tests/lisp/apps/survey.lsp\")"),
              L"SURVEY-FIRST");
  }

  void import(const std::filesystem::path& path) {
    ASSERT_EQ(result(L"(DXF_TO_ENTITY \"" + path.generic_wstring() + L"\")"), L"nil");
  }
};

std::string pairs(std::initializer_list<std::pair<int, const char*>> groups) {
  std::string out;
  for (const auto& [code, value] : groups) out += std::to_string(code) + "\n" + value + "\n";
  return out;
}

TEST_F(DrawingImportTest, OurOwnDrawing) {
  import(writeFile(
      "plan.dxf",
      pairs({{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"},     {8, "WALLS"},  {62, "1"},
             {10, "0"},      {20, "0"},       {11, "12.5"},    {21, "0"},     {0, "LINE"},
             {8, "WALLS"},   {10, "0"},       {20, "0"},       {11, "0"},     {21, "8"},
             {0, "CIRCLE"},  {8, "FIXTURES"}, {10, "3"},       {20, "4"},     {40, "0.5"},
             {0, "ARC"},     {8, "DOORS"},    {10, "1"},       {20, "1"},     {40, "0.9"},
             {50, "0"},      {51, "90"},      {0, "POLYLINE"}, {8, "ROOM"},   {66, "1"},
             {70, "1"},      {0, "VERTEX"},   {8, "ROOM"},     {10, "0"},     {20, "0"},
             {0, "VERTEX"},  {8, "ROOM"},     {10, "4"},       {20, "0"},     {0, "VERTEX"},
             {8, "ROOM"},    {10, "4"},       {20, "3"},       {0, "SEQEND"}, {0, "TEXT"},
             {8, "NOTES"},   {10, "1"},       {20, "2"},       {40, "0.25"},  {1, "Kitchen"},
             {0, "ENDSEC"},  { 0, "EOF" }})));
  EXPECT_EQ(
      result(L"(survey-counts '(\"LINE\" \"CIRCLE\" \"ARC\" \"POLYLINE\" \"TEXT\" \"INSERT\"))"),
      L"((\"LINE\" . 2) (\"CIRCLE\" . 1) (\"ARC\" . 1) (\"POLYLINE\" . 1) (\"TEXT\" . 1)"
      L" (\"INSERT\" . 0))");
  EXPECT_EQ(result(L"(survey-walk)"), L"10");
  EXPECT_EQ(result(L"(survey-first \"LINE\" '(0 8 62 10 11))"),
            L"(\"LINE\" \"WALLS\" 1 (0.0 0.0 0.0) (12.5 0.0 0.0))");
  EXPECT_EQ(result(L"(survey-first \"ARC\" '(10 40 50 51))"), L"((1.0 1.0 0.0) 0.9 0.0 1.5708)");
  EXPECT_EQ(result(L"(survey-first \"TEXT\" '(8 1 40))"), L"(\"NOTES\" \"Kitchen\" 0.25)");
  EXPECT_EQ(result(L"(survey-count \"~*LINE\")"), L"3");
  EXPECT_EQ(result(L"(sslength (ssget \"X\" '((8 . \"W*,R*\"))))"), L"3");
  EXPECT_EQ(result(L"(cdr (assoc 2 (tblsearch \"LAYER\" \"fixtures\")))"), L"\"FIXTURES\"");
}

// What a plain reading of a file's ENTITIES section finds.
struct Reading {
  std::map<std::string, int> counts;
  std::map<int, std::string> firstLine;  // groups of the first LINE
};

Reading readEntities(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::pair<int, std::string>> groups;
  std::string code;
  std::string value;
  while (std::getline(in, code) && std::getline(in, value)) {
    if (!value.empty() && value.back() == '\r') value.pop_back();
    std::size_t start = value.find_first_not_of(' ');
    groups.emplace_back(std::stoi(code), start == std::string::npos ? "" : value.substr(start));
  }
  Reading reading;
  bool inEntities = false;
  int lines = 0;
  std::string type;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const auto& [c, v] = groups[i];
    if (c == 2 && i > 0 && groups[i - 1].second == "SECTION") inEntities = v == "ENTITIES";
    if (!inEntities) continue;
    if (c == 0) {
      type = v;
      if (v == "ENDSEC") {
        inEntities = false;
        continue;
      }
      ++reading.counts[v];
      if (v == "LINE") ++lines;
    } else if (type == "LINE" && lines == 1) {
      reading.firstLine[c] = v;
    }
  }
  return reading;
}

std::wstring number(const std::map<int, std::string>& groups, int code) {
  auto it = groups.find(code);
  return it == groups.end() ? L"0" : std::wstring(it->second.begin(), it->second.end());
}

TEST_F(DrawingImportTest, SharedSamples) {
  const std::filesystem::path folder = testing_support::sharedDir() / "dxf-samples";
  if (!std::filesystem::is_directory(folder))
    GTEST_SKIP() << "the shared DXF samples are not at " << folder;
  for (const char* name : {"lm_squarewithcircleholesimpler12.dxf", "lm_gear.dxf"}) {
    SCOPED_TRACE(name);
    const std::filesystem::path path = folder / name;
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    Reading reading = readEntities(path);
    ASSERT_FALSE(reading.counts.empty());
    standin::Drawing::current().clear();
    import(path);

    std::wstring expected = L"(";
    int walk = 0;
    for (const char* type : {"LINE", "ARC", "CIRCLE", "POLYLINE"}) {
      int n = reading.counts.count(type) ? reading.counts[type] : 0;
      expected += std::wstring(expected.size() > 1 ? L" " : L"") + L"(\"" +
                  std::wstring(type, type + std::strlen(type)) + L"\" . " + std::to_wstring(n) +
                  L")";
    }
    expected += L")";
    for (const auto& [type, n] : reading.counts) walk += n;
    EXPECT_EQ(result(L"(survey-counts '(\"LINE\" \"ARC\" \"CIRCLE\" \"POLYLINE\"))"), expected);
    EXPECT_EQ(result(L"(survey-walk)"), std::to_wstring(walk));
    if (reading.firstLine.empty()) continue;
    const auto& g = reading.firstLine;
    std::wstring layer(g.at(8).begin(), g.at(8).end());
    EXPECT_EQ(result(L"(equal (survey-first \"LINE\" '(8 10 11)) '(\"" + layer + L"\" (" +
                     number(g, 10) + L" " + number(g, 20) + L" " + number(g, 30) + L") (" +
                     number(g, 11) + L" " + number(g, 21) + L" " + number(g, 31) + L")) 1e-9)"),
              L"T")
        << result(L"(survey-first \"LINE\" '(8 10 11))");
  }
}

}  // namespace
