// Numbered messages from lang.msg in the folder m_adir names.
#include "catalog.h"

#include <cstring>
#include <fstream>

#include "test_host.h"

namespace {

using testing_support::HostTest;

class CatalogTest : public HostTest {
 protected:
  // Writes a catalog and points m_adir at its folder.
  void catalog(const std::string& bytes) {
    writeFile("lang.msg", bytes);
    setSymbol(L"m_adir", tempDir().wstring() + L"/");
  }
  std::string lookup(int number) {
    char text[norvale::kTextLimit];
    std::memset(text, 'x', sizeof text);
    norvale::lookupMessage(number, text);
    return text;
  }
};

struct LookupCase {
  const char* name;
  std::string catalog;
  int number;
  std::string expected;
};

TEST_F(CatalogTest, LineRules) {
  const std::string longText(250, 'a');
  const LookupCase cases[] = {
      {"last line wins", "12 Hello\n12 World\n", 12, "World"},
      {"blanks trimmed both ends", "   12    Hello world   \n", 12, "Hello world"},
      {"hash in column one is a comment", "#12 Hello\n", 12, ""},
      {"hash behind a blank reads as 0", " #12 Hello\n", 0, "Hello"},
      {"no blank: nothing", "12Hello\n12\n", 12, ""},
      {"tab is no separator", "12\tHello\n", 12, ""},
      {"tabs inside stay", "12 a\tb\t\n", 12, "a\tb\t"},
      {"digits then letters read as the digits", "12abc Hello\n", 12, "Hello"},
      {"letters alone read as 0", "abc Hello\n", 0, "Hello"},
      {"signed number", "-3 Minus\n+7 Plus\n", 7, "Plus"},
      {"crlf line ends", "12 Hello\r\n13 There\r\n", 12, "Hello"},
      {"last line without line end", "12 Hello\n13 There", 13, "There"},
      {"per-cent kept", "12 100% %s done\n", 12, "100% %s done"},
      {"empty catalog", "", 12, ""},
      {"other number", "11 Eleven\n", 12, ""},
      // A long line is one line: its tail defines nothing.
      {"long line whole", "12 " + std::string(200, 'b') + " 13 Tail\n", 13, ""},
      {"long text cut to 199", "12 " + longText + "\n", 12, longText.substr(0, 199)},
      {"huge number saturates", "99999999999 Big\n", 12, ""},
  };
  for (const LookupCase& c : cases) {
    catalog(c.catalog);
    EXPECT_EQ(lookup(c.number), c.expected) << c.name;
  }
}

TEST_F(CatalogTest, DirectoryRules) {
  writeFile("lang.msg", "70 Wrong type\n");
  // No m_adir, a number, or a folder without a catalog: empty.
  EXPECT_EQ(lookup(70), "");
  setSymbolNumber(L"m_adir", 3.0);
  EXPECT_EQ(lookup(70), "");
  setSymbol(L"m_adir", tempDir().wstring() + L"/missing/");
  EXPECT_EQ(lookup(70), "");
  // No separator is added: the folder's name runs into "lang.msg".
  setSymbol(L"m_adir", tempDir().wstring());
  EXPECT_EQ(lookup(70), "");
  writeFile("xlang.msg", "70 Joined\n");
  setSymbol(L"m_adir", (tempDir() / "x").wstring());
  EXPECT_EQ(lookup(70), "Joined");
}

TEST_F(CatalogTest, LongDirectoryIsUsedWhole) {
  std::filesystem::path deep = tempDir();
  while (deep.string().size() < 260) deep /= std::string(40, 'd');
  std::filesystem::create_directories(deep);
  std::ofstream(deep / "lang.msg") << "70 Deep\n";
  setSymbol(L"m_adir", deep.wstring() + L"/");
  EXPECT_EQ(lookup(70), "Deep");
}

TEST_F(CatalogTest, PrintIsLiteralAndBounded) {
  catalog("0 Zero\n12 100% %s %d\n63 Arc\n72 Last\n73 Beyond\n");
  struct Case {
    int number;
    const wchar_t* printed;
  };
  for (Case c : {Case{12, L"100% %s %d"}, Case{0, L"Zero"}, Case{72, L"Last"}, Case{73, L""},
                 Case{-1, L""}, Case{50, L""}}) {
    clearOutput();
    norvale::printMessage(c.number);
    EXPECT_EQ(output(), c.printed) << c.number;
  }
}

TEST_F(CatalogTest, ChangesTakeEffectAtTheNextMessage) {
  catalog("63 First\n");
  norvale::printMessage(63);
  catalog("63 Second\n");
  norvale::printMessage(63);
  EXPECT_EQ(output(), L"FirstSecond");
}

// The catalog the project ships has a text for every message it prints.
TEST_F(CatalogTest, ShippedCatalogCoversTheModulesMessages) {
  setSymbol(L"m_adir", std::filesystem::path(NORVALE_SOURCE_DIR "/examples/").wstring());
  for (int number = 63; number <= 71; ++number) EXPECT_NE(lookup(number), "") << number;
}

}  // namespace
