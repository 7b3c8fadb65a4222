// The Windows build draws no pictures; asking for one is an error that
// names what is missing, and no file is made. DXF files open and save.
#include "drawing.h"
#include "drawing_files.h"
#include "render.h"
#include "test_host.h"

namespace {

class LeftOutTest : public testing_support::HostTest {};

TEST_F(LeftOutTest, PicturesSayTheyAreLeftOutAndDxfFilesWork) {
  standin::Drawing& drawing = standin::Drawing::current();
  std::filesystem::path dxf =
      writeFile("a.dxf",
                "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nWALLS\n10\n0\n20\n0\n11\n1\n21\n1\n"
                "0\nENDSEC\n0\nEOF\n");
  std::string error;
  ASSERT_TRUE(standin::openDrawing(dxf, drawing, error)) << error;
  EXPECT_EQ(drawing.modelSpace().size(), 1u);
  std::filesystem::path saved = tempDir() / "b.dxf";
  ASSERT_TRUE(standin::saveDrawing(drawing, saved, error)) << error;
  standin::Drawing back;
  ASSERT_TRUE(standin::openDrawing(saved, back, error)) << error;
  EXPECT_EQ(back.modelSpace().size(), 1u);
  EXPECT_TRUE(back.layers().find(L"WALLS"));

  struct Case {
    const char* name;
    bool (*write)(const standin::Drawing&, const std::filesystem::path&, std::string&);
  };
  const Case cases[] = {
      {"b.png", [](const standin::Drawing& d, const std::filesystem::path& p,
                   std::string& e) { return standin::renderPng(d, p, e); }},
      {"b.svg", [](const standin::Drawing& d, const std::filesystem::path& p,
                   std::string& e) { return standin::renderSvg(d, p, e); }},
  };
  for (const Case& c : cases) {
    error.clear();
    std::filesystem::path path = tempDir() / c.name;
    EXPECT_FALSE(c.write(drawing, path, error)) << c.name;
    EXPECT_NE(error.find("left out of the Windows build"), std::string::npos) << c.name;
    EXPECT_NE(error.find("cairo"), std::string::npos) << c.name << ": " << error;
    EXPECT_FALSE(std::filesystem::exists(path)) << c.name;
  }
}

}  // namespace
