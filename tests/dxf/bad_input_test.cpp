// Input that is not a tidy ASCII DXF file: the import ends cleanly, reads
// and writes nothing out of bounds, and releases every list (checked by
// the host).
#include <fstream>
#include <iterator>

#include "dxf_test.h"

namespace {

using dxf_test::dxf;
using dxf_test::DxfImportTest;
using dxf_test::entitiesFile;
using dxf_test::Pairs;

class BadInputTest : public DxfImportTest {
 protected:
  // Every POLYLINE header is followed by vertices and then its SEQEND.
  void expectPolylinesClosed(const std::string& context) {
    bool open = false;
    for (const std::string& list : lists()) {
      std::string type = list.substr(0, list.find('|'));
      if (type == "POLYLINE") {
        EXPECT_FALSE(open) << context;
        open = true;
      } else if (type == "SEQEND") {
        EXPECT_TRUE(open) << context;
        open = false;
      } else if (type == "VERTEX") {
        EXPECT_TRUE(open) << context;
      } else {
        EXPECT_FALSE(open) << context << ": " << list;
      }
    }
    EXPECT_FALSE(open) << context;
  }
};

TEST_F(BadInputTest, NotTextAtAll) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"NUL bytes", std::string(100000, '\0')},
      {"NUL bytes in lines",
       [] {
         std::string s;
         for (int i = 0; i < 5000; ++i) s += std::string("\0\n", 2);
         return s;
       }()},
      {"one 10 MB line", std::string(10 << 20, 'A')},
      {"random bytes",
       [] {
         std::string s;
         unsigned x = 12345;
         for (int i = 0; i < 200000; ++i) {
           x = x * 1103515245u + 12345u;
           s += static_cast<char>(x >> 23);
         }
         return s;
       }()},
  };
  for (const Case& c : cases) {
    forget();
    import(c.bytes);
    EXPECT_TRUE(lists().empty()) << c.name;
    expectPolylinesClosed(c.name);
  }
}

TEST_F(BadInputTest, BinaryDxf) {
  const std::filesystem::path folder = testing_support::sharedDir() / "dxf-samples";
  if (!std::filesystem::is_directory(folder))
    GTEST_SKIP() << "the shared DXF samples are not at " << folder;
  std::filesystem::path path = folder / "binary/ez_bin_dxf_r12.dxf";
  ASSERT_TRUE(std::filesystem::exists(path)) << path;
  importPath(path.wstring());
  EXPECT_EQ(output().substr(0, 5), L"\n<71>");
  expectPolylinesClosed("binary");
}

TEST_F(BadInputTest, LongLinesInsideEntities) {
  const std::string huge(10 << 20, 'h');
  import(entitiesFile({{0, "TEXT"},
                       {8, "L"},
                       {10, "1"},
                       {20, "2"},
                       {40, "3"},
                       {1, huge},
                       {999, huge},
                       {0, "LINE"},
                       {8, huge},
                       {10, "1"},
                       {20, "2"},
                       {11, "3"},
                       { 21,
                         "4" }}));
  const std::string kept(197, 'h');
  EXPECT_EQ(lists(), (std::vector<std::string>{
                         "TEXT|62=256|7=STANDARD|8=L|10=1,2,0|40=3|41=1|50=0|71=0|1=" + kept,
                         "LINE|6=CONTINUOUS|62=256|8=" + kept + "|10=1,2,0|11=3,4,0"}));
}

TEST_F(BadInputTest, HugeNumbers) {
  const std::string big = "1" + std::string(150, '0');
  // Colours beyond the host's 16 bits: those lists cannot be built, so
  // the arc and the point are not made (the arc says so).
  // Code lines beyond 32 bits name no group the readers take.
  import(dxf({{0, "SECTION"},  {2, "ENTITIES"}, {0, "ARC"},    {8, "L"},       {10, "1"},
              {20, "2"},       {40, "1"},       {50, "0"},     {51, "90"},     {62, "-70000"},
              {0, "POINT"},    {8, "L"},        {10, "1"},     {20, "2"},      {62, "99999999999"},
              {0, "LINE"},     {8, "L"},        {10, "1e999"}, {20, "-1e999"}, {11, big},
              { 21, "1e-999" }}) +
         "99999999999\n5\n-99999999999\n6\n4294967304\n7\n" +
         dxf(
             {{ 0,
                "EOF" }}));
  EXPECT_EQ(lists(),
            std::vector<std::string>{"LINE|6=CONTINUOUS|62=256|8=L|10=inf,-inf,0|11=1e+150,0,0"});
  EXPECT_EQ(output(), L"\n<71>.<63>");
}

// A small drawing of every kind, cut after every byte: whatever arrives
// is a whole entity, and every polyline that was begun is ended.
TEST_F(BadInputTest, CutAtEveryByte) {
  const std::string file =
      dxf({{999, "cut me"},
           {0, "SECTION"},
           {2, "HEADER"},
           {9, "$ACADVER"},
           {1, "AC1009"},
           {0, "ENDSEC"},
           {0, "SECTION"},
           {2, "ENTITIES"}}) +
      dxf({{0, "LINE"},   {8, "0"},      {10, "1.5"},   {20, "2"},         {11, "30"},
           {21, "4"},     {62, "1"},     {0, "CIRCLE"}, {8, "0"},          {10, "1"},
           {20, "2"},     {40, "12.25"}, {0, "ARC"},    {8, "0"},          {10, "1"},
           {20, "2"},     {40, "3"},     {50, "10"},    {51, "200"},       {0, "POINT"},
           {8, "0"},      {10, "1"},     {20, "2"},     {0, "TEXT"},       {8, "0"},
           {10, "1"},     {20, "2"},     {40, "3"},     {1, "abc"},        {72, "1"},
           {11, "5"},     {21, "6"},     {0, "INSERT"}, {2, "B"},          {8, "0"},
           {10, "1"},     {20, "2"},     {66, "1"},     {0, "ATTRIB"},     {8, "0"},
           {1, "v"},      {0, "SEQEND"}, {8, "0"},      {0, "POLYLINE"},   {8, "0"},
           {66, "1"},     {70, "1"},     {0, "VERTEX"}, {8, "0"},          {10, "1"},
           {20, "2"},     {42, "0.5"},   {0, "VERTEX"}, {8, "0"},          {10, "3"},
           {20, "4"},     {0, "SEQEND"}, {8, "0"},      {0, "LWPOLYLINE"}, {8, "0"},
           {90, "3"},     {70, "1"},     {10, "0"},     {20, "0"},         {40, "1"},
           {10, "10"},    {20, "0"},     {42, "-1"},    {10, "10"},        {20, "10"},
           {0, "ENDSEC"}, {0, "EOF"}});
  import(file);
  const std::vector<std::string> whole = lists();
  ASSERT_EQ(whole.size(), 16u);
  for (std::size_t cut = 0; cut < file.size(); ++cut) {
    forget();
    import(file.substr(0, cut));
    const std::string context = "cut at " + std::to_string(cut);
    expectPolylinesClosed(context);
    EXPECT_LE(lists().size(), whole.size()) << context;
    if (HasFailure()) break;
  }
}

}  // namespace
