// The Windows build has no DXF files and no pictures; asking for them is an
// error that names what is missing, and the drawing stays as it was.
#include "drawing.h"
#include "drawing_files.h"
#include "render.h"
#include "test_host.h"

namespace {

class LeftOutTest : public testing_support::HostTest {};

TEST_F(LeftOutTest, DxfFilesAndPicturesSayTheyAreLeftOut) {
  standin::Drawing& drawing = standin::Drawing::current();
  std::filesystem::path dxf = writeFile("a.dxf", "0\nEOF\n");
  std::string error;
  EXPECT_FALSE(standin::openDrawing(dxf, drawing, error));
  EXPECT_NE(error.find("left out of the Windows build"), std::string::npos) << error;
  EXPECT_NE(error.find("dxflib"), std::string::npos) << error;
  struct Case {
    const char* name;
    bool (*write)(const standin::Drawing&, const std::filesystem::path&, std::string&);
    const char* missing;
  };
  const Case cases[] = {
      {"b.dxf",
       [](const standin::Drawing& d, const std::filesystem::path& p, std::string& e) {
         return standin::saveDrawing(d, p, e);
       },
       "dxflib"},
      {"b.png",
       [](const standin::Drawing& d, const std::filesystem::path& p, std::string& e) {
         return standin::renderPng(d, p, e);
       },
       "cairo"},
      {"b.svg",
       [](const standin::Drawing& d, const std::filesystem::path& p, std::string& e) {
         return standin::renderSvg(d, p, e);
       },
       "cairo"},
  };
  for (const Case& c : cases) {
    error.clear();
    std::filesystem::path path = tempDir() / c.name;
    EXPECT_FALSE(c.write(drawing, path, error)) << c.name;
    EXPECT_NE(error.find(c.missing), std::string::npos) << c.name << ": " << error;
    EXPECT_FALSE(std::filesystem::exists(path)) << c.name;
  }
}

}  // namespace
