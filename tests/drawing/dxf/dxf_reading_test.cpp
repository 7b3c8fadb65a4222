// Reading DXF files within bounds: values that are no numbers, files cut
// short, lines without end, devices and directories all stop the open with
// a message that says where; pipes and binary files read as files do; and
// what a save cannot keep is named.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "drawing.h"
#include "drawing_files.h"
#include "fault_fixtures.h"
#include "opened_drawing.h"
#include "test_host.h"

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

namespace {

using standin::Drawing;
using testing_support::readingFile;

std::string contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class DxfReadingTest : public OpenedDrawingTest {
 protected:
  // The error of an open that must fail; the drawing must stay as it was.
  std::string refused(const std::filesystem::path& path) {
    Drawing d;
    d.layers().intern(L"KEEP");
    std::string error;
    EXPECT_FALSE(standin::openDrawing(path, d, error)) << path;
    EXPECT_TRUE(d.layers().find(L"KEEP")) << path;
    return error;
  }
};

std::string lineWith(const std::string& realLine) {
  return "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n1\n20\n" + realLine +
         "\n30\n0\n11\n2\n21\n2\n31\n0\n0\nENDSEC\n0\nEOF\n";
}

// A real that is empty, blank, NUL or no number at all is refused with its
// line, never read as whatever memory held.
TEST_F(DxfReadingTest, ValuesThatAreNoNumbersAreRefusedWithTheirLine) {
  EXPECT_NE(refused(readingFile("blank_real.dxf")).find("line 12: group 20 needs a number"),
            std::string::npos);
  const std::string cases[] = {"",    "   ", std::string(1, '\0'), "1,5", "abc", "1e999",
                               "nan", "2 3"};
  for (const std::string& value : cases) {
    std::string error = refused(writeFile("bad.dxf", lineWith(value)));
    EXPECT_NE(error.find("line 12: group 20 needs a number"), std::string::npos)
        << "\"" << value << "\": " << error;
  }
  // An integer where one belongs is checked too.
  std::string error = refused(
      writeFile("colour.dxf", "0\nSECTION\n2\nENTITIES\n0\nPOINT\n62\n1.5\n0\nENDSEC\n0\nEOF\n"));
  EXPECT_NE(error.find("line 8: group 62 needs an integer"), std::string::npos) << error;
  // Blanks around a number are no fault.
  Drawing d = open(lineWith("  7.5 "));
  EXPECT_EQ(d.modelSpace().size(), 1u);
}

// A file cut short inside an entity or a section fails, naming where the
// unfinished part began; one cut between sections, lacking only its EOF,
// fails naming the last group read.
TEST_F(DxfReadingTest, FilesThatEndInsideAnObjectOrASectionAreRefused) {
  EXPECT_NE(refused(readingFile("ends_inside_line.dxf")).find("ends inside the ENTITIES section"),
            std::string::npos);
  struct Case {
    const char* bytes;
    const char* says;
  } cases[] = {
      {"0\nLINE\n8\n0\n10\n1\n", "ends inside the LINE begun on line 1"},
      {"0\nSECTION\n2\nHEADER\n9\n$LTSCALE\n40\n2\n", "ends inside the HEADER section"},
      {"0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n", "line 9: the file ends after a group code"},
  };
  for (const Case& c : cases) {
    std::string error = refused(writeFile("cut.dxf", c.bytes));
    EXPECT_NE(error.find(c.says), std::string::npos) << c.bytes << ": " << error;
  }
  std::string error =
      refused(writeFile("cut.dxf", "0\nSECTION\n2\nENTITIES\n0\nPOINT\n10\n1\n20\n1\n0\nENDSEC\n"));
  EXPECT_NE(error.find("the file ends without its EOF, after the group on line 11"),
            std::string::npos)
      << error;
  Drawing d = open("0\nSECTION\n2\nENTITIES\n0\nPOINT\n10\n1\n20\n1\n0\nENDSEC\n0\nEOF\n");
  EXPECT_EQ(d.modelSpace().size(), 1u);
}

// No line longer than the format needs is held: one is refused with its
// number, whether it is a code, a value, or a file without any line end.
TEST_F(DxfReadingTest, OverlongLinesAreRefusedWithTheirNumber) {
  const std::string longLine(70 * 1024, 'x');
  struct Case {
    std::string bytes;
    const char* says;
  } cases[] = {
      {"0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\n" + longLine + "\n0\nENDSEC\n0\nEOF\n", "line 8:"},
      {"0\nSECTION\n2\nENTITIES\n0\nTEXT\n1\n" + longLine, "line 8:"},
      {std::string(70 * 1024, '\0'), "line 1:"},
      {"0\n" + longLine + "\n", "line 2:"},
  };
  for (const Case& c : cases) {
    std::string error = refused(writeFile("long.dxf", c.bytes));
    EXPECT_NE(error.find(c.says), std::string::npos) << c.says << ": " << error;
    EXPECT_NE(error.find("a line longer than 65536 bytes"), std::string::npos) << error;
  }
  // Just within the bound, a value is read (and cut to what a text keeps).
  Drawing d = open("0\nSECTION\n2\nENTITIES\n0\nTEXT\n40\n1\n1\n" + std::string(65536, 'y') +
                   "\n0\nENDSEC\n0\nEOF\n");
  EXPECT_EQ(d.modelSpace().size(), 1u);
}

// Directories and devices are no drawings: reading /dev/zero would never
// end.
TEST_F(DxfReadingTest, DirectoriesAndDevicesAreRefused) {
  EXPECT_NE(refused(tempDir()).find("is a directory"), std::string::npos);
#if !defined(_WIN32)
  if (std::filesystem::exists("/dev/zero")) {
    EXPECT_NE(refused("/dev/zero").find("is a device"), std::string::npos);
  }
#endif
}

#if !defined(_WIN32)
std::vector<std::string> layersOfLines(const Drawing& d) {
  std::vector<std::string> out;
  d.modelSpace().visit([&](const auto& e) {
    if constexpr (std::is_same_v<std::decay_t<decltype(e)>, standin::Line>) {
      const std::wstring& name = d.layers()[e.properties.layer].name;
      out.emplace_back(name.begin(), name.end());
    }
  });
  return out;
}

// A pipe cannot go back: the file's first bytes must be read once, and a
// file whose first entity is in them keeps it.
TEST_F(DxfReadingTest, PipesReadAsFilesDo) {
  for (const char* name : {"entities_only.dxf", "orphan_attrib.dxf"}) {
    std::string bytes = contents(readingFile(name));
    Drawing fromFile;
    std::string error;
    ASSERT_TRUE(standin::openDrawing(readingFile(name), fromFile, error)) << error;
    std::filesystem::path fifo = tempDir() / "pipe";
    std::filesystem::remove(fifo);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::thread writer([&] {
      std::FILE* out = std::fopen(fifo.c_str(), "wb");
      if (out == nullptr) return;
      // In small pieces, so that the reader sees the pipe run dry.
      for (std::size_t i = 0; i < bytes.size(); i += 7)
        std::fwrite(bytes.data() + i, 1, std::min<std::size_t>(7, bytes.size() - i), out);
      std::fclose(out);
    });
    Drawing fromPipe;
    bool opened = standin::openDrawing(fifo, fromPipe, error);
    writer.join();
    ASSERT_TRUE(opened) << name << ": " << error;
    EXPECT_EQ(fromPipe.modelSpace().size(), fromFile.modelSpace().size()) << name;
    EXPECT_EQ(layersOfLines(fromPipe), layersOfLines(fromFile)) << name;
  }
  Drawing d;
  std::string error;
  ASSERT_TRUE(standin::openDrawing(readingFile("entities_only.dxf"), d, error)) << error;
  EXPECT_EQ(layersOfLines(d), (std::vector<std::string>{"FIRST", "SECOND"}));
}

// A save whose file cannot take it all fails.
TEST_F(DxfReadingTest, WriteErrorsFailTheSave) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  Drawing d = open(contents(readingFile("entities_only.dxf")));
  std::string error;
  EXPECT_FALSE(standin::saveDrawing(d, "/dev/full", error));
  EXPECT_NE(error.find("writing /dev/full failed"), std::string::npos) << error;
}
#endif

// The groups of an ASCII DXF text as a binary DXF file: one-byte codes
// (release 12) or two-byte codes (release 13 on).
std::string binaryOf(const std::vector<std::pair<int, std::string>>& groups, bool wideCodes) {
  std::string out("AutoCAD Binary DXF\r\n\x1a\0", 22);
  auto little = [&](std::uint64_t v, int size) {
    for (int i = 0; i < size; ++i) out.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
  };
  for (const auto& [code, value] : groups) {
    if (wideCodes) {
      little(static_cast<std::uint16_t>(code), 2);
    } else if (code < 255) {
      out.push_back(static_cast<char>(code));
    } else {
      out.push_back('\xff');
      little(static_cast<std::uint16_t>(code), 2);
    }
    if ((code >= 10 && code < 60) || (code >= 210 && code < 240)) {
      double d = std::stod(value);
      std::uint64_t bits;
      std::memcpy(&bits, &d, 8);
      little(bits, 8);
    } else if ((code >= 60 && code < 80) || (code >= 370 && code < 390)) {
      little(static_cast<std::uint16_t>(std::stoi(value)), 2);
    } else if (code >= 90 && code < 100) {
      little(static_cast<std::uint32_t>(std::stol(value)), 4);
    } else {
      out += value;
      out.push_back('\0');
    }
  }
  return out;
}

// A binary file opens to the same drawing as its ASCII twin.
TEST_F(DxfReadingTest, BinaryFilesOpenAsTheirAsciiTwins) {
  const std::vector<std::pair<int, std::string>> groups = {
      {0, "SECTION"},     {2, "TABLES"}, {0, "TABLE"},   {2, "LAYER"},      {0, "LAYER"},
      {2, "WALLS"},       {70, "0"},     {62, "-3"},     {6, "CONTINUOUS"}, {370, "50"},
      {0, "ENDTAB"},      {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"},   {0, "LINE"},
      {8, "WALLS"},       {62, "5"},     {10, "0.1"},    {20, "-2.5"},      {30, "0"},
      {11, "1e10"},       {21, "3"},     {31, "0"},      {0, "LWPOLYLINE"}, {8, "0"},
      {90, "2"},          {70, "1"},     {10, "1"},      {20, "2"},         {42, "0.5"},
      {10, "3"},          {20, "4"},     {210, "0"},     {220, "0"},        {230, "-1"},
      {0, "TEXT"},        {8, "0"},      {10, "1"},      {20, "1"},         {40, "2.5"},
      {1, "caf\xc3\xa9"}, {0, "ENDSEC"}, {0, "EOF"}};
  std::string ascii;
  for (const auto& [code, value] : groups) ascii += std::to_string(code) + "\n" + value + "\n";
  std::string saved[3];
  saved[0] = contents([&] {
    Drawing d = open(ascii);
    std::string error;
    std::filesystem::path path = tempDir() / "ascii-saved.dxf";
    EXPECT_TRUE(standin::saveDrawing(d, path, error)) << error;
    return path;
  }());
  for (int wide = 0; wide < 2; ++wide) {
    Drawing d = open(binaryOf(groups, wide == 1), "binary.dxf");
    EXPECT_EQ(d.modelSpace().size(), 3u) << wide;
    std::string error;
    std::filesystem::path path = tempDir() / "binary-saved.dxf";
    ASSERT_TRUE(standin::saveDrawing(d, path, error)) << error;
    saved[wide + 1] = contents(path);
    EXPECT_EQ(saved[wide + 1], saved[0]) << wide;
  }
  // Cut short inside a real, it fails with the byte where the group began.
  std::string cut = binaryOf(groups, false);
  cut.resize(cut.find("LINE") + 20);
  std::string error = refused(writeFile("cut.dxf", cut));
  EXPECT_NE(error.find("byte "), std::string::npos) << error;
  EXPECT_NE(error.find("ends inside a group"), std::string::npos) << error;
  // Cut after its first section, it fails rather than open without entities.
  cut = binaryOf(groups, false);
  cut.resize(cut.find("ENDSEC") + 7);
  error = refused(writeFile("cut.dxf", cut));
  EXPECT_NE(error.find("ends without its EOF, after the group on byte "), std::string::npos)
      << error;
}

// An ATTRIB with no INSERT before it can only be saved as TEXT: the save
// says so, and the ATTRIB that has its INSERT stays one.
TEST_F(DxfReadingTest, AnAttributeWithoutItsInsertIsNamedInTheSaveReport) {
  Drawing d;
  std::string error;
  ASSERT_TRUE(standin::openDrawing(readingFile("orphan_attrib.dxf"), d, error)) << error;
  std::filesystem::path path = tempDir() / "saved.dxf";
  std::string notSaved;
  ASSERT_TRUE(standin::saveDrawing(d, path, error, &notSaved)) << error;
  EXPECT_EQ(notSaved, "1 ATTRIB without an INSERT saved as TEXT, its tag not saved");
  std::string text = contents(path);
  EXPECT_NE(text.find("  0\nTEXT\n"), std::string::npos);
  EXPECT_NE(text.find("\nvalue\n"), std::string::npos);
  EXPECT_EQ(text.find("\nTAG\n"), std::string::npos);
  EXPECT_NE(text.find("\nKEPT\n"), std::string::npos);  // the one after its INSERT
}

// The report names kinds as the file spelt them, but a terminal must not
// take their control bytes for commands.
TEST_F(DxfReadingTest, TheSaveReportEscapesControlBytes) {
  Drawing d = open("0\nSECTION\n2\nENTITIES\n0\nODD\x1b[2J\\\x7f\n8\n0\n0\nENDSEC\n0\nEOF\n");
  std::string error;
  std::string notSaved;
  ASSERT_TRUE(standin::saveDrawing(d, tempDir() / "saved.dxf", error, &notSaved)) << error;
  EXPECT_EQ(notSaved, "1 ODD\\x1B[2J\\x5C\\x7F");
}

// A SECTION entity (a section plane) inside ENTITIES or a block is an
// entity not kept, not the start of another section: what follows it is
// still read.
TEST_F(DxfReadingTest, SectionEntitiesDoNotEndTheirSection) {
  const std::string line = "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n";
  const std::string plane = "0\nSECTION\n8\n0\n1\nSection1\n70\n0\n";
  Drawing d = open("0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nCUT\n70\n0\n10\n0\n20\n0\n30\n0\n" +
                   plane + line + "0\nENDBLK\n8\n0\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + plane +
                   line + "0\nENDSEC\n0\nEOF\n");
  EXPECT_EQ(d.modelSpace().count(standin::EntityKind::Line), 1u);
  ASSERT_TRUE(d.blocks().find(L"CUT").has_value());
  EXPECT_EQ(d.blocks()[*d.blocks().find(L"CUT")].entities.count(standin::EntityKind::Line), 1u);
  EXPECT_EQ(d.notKept.at("SECTION"), 2u);
}

}  // namespace
