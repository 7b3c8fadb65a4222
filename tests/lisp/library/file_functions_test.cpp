// Files by descriptor and by name, and the environment, each test in a
// folder of its own under the system's temporary folder. "$DIR" in a case
// stands for that folder as LISP writes it, with forward slashes.
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include "file_system.h"
#include "lisp_test.h"
#include "prompt_test.h"

namespace {

namespace fs = std::filesystem;
using lisp_testing::Case;
using lisp_testing::LispTest;

// What a text file's line ends are on disk.
#if defined(_WIN32)
const std::string kEol = "\r\n";
#else
const std::string kEol = "\n";
#endif

class FileFunctionsTest : public LispTest {
 protected:
  void SetUp() override {
    LispTest::SetUp();
    std::random_device random;
    folder_ = fs::temp_directory_path() / ("norvale-lisp-files-" + std::to_string(random()));
    fs::create_directories(folder_);
    dir_ = standin::lisp::textOf(folder_);
    for (wchar_t& c : dir_)
      if (c == L'\\') c = L'/';
    savedTmp_ = standin::lisp::environmentValue(L"TMP");
  }
  void TearDown() override {
    if (savedTmp_)
      standin::lisp::setEnvironmentValue(L"TMP", *savedTmp_);
    else
#if defined(_WIN32)
      _wputenv_s(L"TMP", L"");
#else
      unsetenv("TMP");
#endif
    LispTest::TearDown();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  std::wstring withDir(std::wstring text) const {
    for (std::size_t at = 0; (at = text.find(L"$DIR", at)) != std::wstring::npos;)
      text.replace(at, 4, dir_);
    return text;
  }
  void check(std::initializer_list<Case> cases) {
    for (const Case& c : cases)
      EXPECT_EQ(result(withDir(L"(setq dir \"$DIR\") " + std::wstring(c.source))),
                withDir(c.expected))
          << c.source;
  }
  std::string bytesOf(const char* name) const {
    std::ifstream in(folder_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void writeBytes(const char* name, const std::string& bytes) const {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }

  fs::path folder_;
  std::wstring dir_;
  std::optional<std::wstring> savedTmp_;
};

TEST_F(FileFunctionsTest, WritesAndReadsBack) {
  check({
      {L"(setq f (open (strcat dir \"/a.txt\") \"w\"))", L"#<file \"$DIR/a.txt\">"},
      {L"(type f)", L"FILE"},
      {L"(write-line \"first\" f)", L"\"first\""},
      {L"(write-char 65 f)", L"65"},
      {L"(princ \"x\" f)", L"\"x\""},
      {L"(prin1 \"q\" f)", L"\"q\""},
      {L"(print 'a f)", L"A"},
      {L"(close f)", L"nil"},
  });
  EXPECT_EQ(bytesOf("a.txt"), "first" + kEol + "Ax\"q\"" + kEol + "A ");
  check({
      {L"(setq f (open (strcat dir \"/a.txt\") \"R\"))", L"#<file \"$DIR/a.txt\">"},
      {L"(read-line f)", L"\"first\""},
      {L"(read-char f)", L"65"},
      {L"(read-char f)", L"120"},
      {L"(read-line f)", L"\"\\\"q\\\"\""},
      {L"(read-line f)", L"\"A \""},
      {L"(read-line f)", L"nil"},
      {L"(read-char f)", L"nil"},
      {L"(close f)", L"nil"},
      // Appending keeps what is there.
      {L"(setq f (open (strcat dir \"/a.txt\") \"a\")) (write-line \"more\" f) (close f)", L"nil"},
      {L"(setq f (open (strcat dir \"/a.txt\") \"w\")) (close f)", L"nil"},
  });
  EXPECT_EQ(bytesOf("a.txt"), "");  // writing starts the file afresh
}

TEST_F(FileFunctionsTest, LineEnds) {
  writeBytes("crlf.txt", "a\r\nb\nc\r");
  check({
      {L"(setq f (open (strcat dir \"/crlf.txt\") \"r\"))", L"#<file \"$DIR/crlf.txt\">"},
      {L"(read-line f)", L"\"a\""},
      {L"(read-char f)", L"98"},
      {L"(read-char f)", L"10"},
      {L"(read-line f)", L"\"c\\r\""},  // a lone CR is no line end
      {L"(read-line f)", L"nil"},
  });
}

TEST_F(FileFunctionsTest, OpeningFails) {
  fs::create_directory(folder_ / "sub");
  check({
      {L"(open (strcat dir \"/missing.txt\") \"r\")", L"nil"},
      {L"(open (strcat dir \"/no/such/folder.txt\") \"w\")", L"nil"},
      {L"(open (strcat dir \"/sub\") \"r\")", L"nil"},
      {L"(open (strcat dir \"/sub\") \"w\")", L"nil"},
      {L"(open (strcat dir \"/b.txt\") \"x\")", L"; error: bad argument value: \"x\""},
      {L"(open (strcat dir \"/b.txt\") \"rw\")", L"; error: bad argument value: \"rw\""},
      // An encoding the host does not know opens nothing.
      {L"(open (strcat dir \"/b.txt\") \"w\" \"latin9\")", L"nil"},
      {L"(open (strcat dir \"/b.txt\") \"a\" \"utf16le\")", L"nil"},
      {L"(open (strcat dir \"/missing.txt\") \"r\" \"utf-8\")", L"nil"},
      {L"(open 'name \"r\")", L"; error: bad argument type: stringp: NAME"},
      {L"(open (strcat dir \"/b.txt\"))", L"; error: too few arguments"},
  });
  EXPECT_FALSE(fs::exists(folder_ / "b.txt"));
}

#if !defined(_WIN32)
// A device never ends and a FIFO without a writer blocks: open refuses
// both as it refuses a file it cannot open. Writing to a device still works.
TEST_F(FileFunctionsTest, OnlyRegularFilesAreRead) {
  ASSERT_EQ(mkfifo((folder_ / "fifo").c_str(), 0600), 0);
  check({
      {L"(open \"/dev/zero\" \"r\")", L"nil"},
      {L"(open (strcat dir \"/fifo\") \"r\")", L"nil"},
      {L"(open (strcat dir \"/fifo\") \"w\")", L"nil"},
      {L"(setq f (open \"/dev/null\" \"w\")) (write-line \"x\" f) (close f)", L"nil"},
  });
}

// read-line and read-char read as they go: what is added to the file after
// open is read too, and a line the file breaks in two comes whole.
TEST_F(FileFunctionsTest, ReadsAsItGoes) {
  writeBytes("grow.txt", "one\n");
  check({{L"(setq f (open (strcat dir \"/grow.txt\") \"r\")) (read-line f)", L"\"one\""}});
  std::ofstream(folder_ / "grow.txt", std::ios::binary | std::ios::app) << "two\r\nthree";
  check({
      {L"(read-char f)", L"116"},
      {L"(read-line f)", L"\"wo\""},
      {L"(read-line f)", L"\"three\""},
      {L"(read-line f)", L"nil"},
      {L"(close f)", L"nil"},
  });
}

// Across file systems a rename is a copy and a delete.
TEST_F(FileFunctionsTest, RenameAcrossFileSystems) {
  fs::path other = "/dev/shm";
  struct stat here {
  }, there{};
  if (stat(folder_.c_str(), &here) != 0 || stat(other.c_str(), &there) != 0 ||
      here.st_dev == there.st_dev)
    GTEST_SKIP() << "no second file system at /dev/shm";
  fs::path moved = other / folder_.filename();
  writeBytes("a.txt", "12345");
  std::wstring target = standin::lisp::textOf(moved);
  check({{(L"(vl-file-rename (strcat dir \"/a.txt\") \"" + target + L"\")").c_str(), L"T"}});
  EXPECT_FALSE(fs::exists(folder_ / "a.txt"));
  std::ifstream in(moved, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
            "12345");
  std::error_code ignored;
  fs::remove(moved, ignored);
}
#endif

TEST_F(FileFunctionsTest, WrongDescriptorsAreErrors) {
  writeBytes("in.txt", "line\n");
  check({
      {L"(setq in (open (strcat dir \"/in.txt\") \"r\") out (open (strcat dir \"/out.txt\") "
       L"\"w\"))",
       L"#<file \"$DIR/out.txt\">"},
      {L"(write-line \"x\" in)", L"; error: bad argument type: streamp: #<file \"$DIR/in.txt\">"},
      {L"(princ \"x\" in)", L"; error: bad argument type: streamp: #<file \"$DIR/in.txt\">"},
      {L"(read-line out)", L"; error: bad argument type: streamp: #<file \"$DIR/out.txt\">"},
      {L"(read-char out)", L"; error: bad argument type: streamp: #<file \"$DIR/out.txt\">"},
      {L"(close in)", L"nil"},
      {L"(read-line in)", L"; error: bad argument type: streamp: #<file \"$DIR/in.txt\">"},
      {L"(close in)", L"; error: bad argument type: streamp: #<file \"$DIR/in.txt\">"},
      {L"(read-line \"in.txt\")", L"; error: bad argument type: filep: \"in.txt\""},
      {L"(princ 1 5)", L"; error: bad argument type: filep: 5"},
      {L"(close nil)", L"; error: bad argument type: filep: nil"},
      {L"(write-char 0 out)", L"; error: bad argument value: out of range: 0"},
      {L"(write-char \"a\" out)", L"; error: bad argument type: fixnump: \"a\""},
      {L"(write-line 1 out)", L"; error: bad argument type: stringp: 1"},
      {L"(read-line)", L"; error: Function cancelled"},  // no keyboard input at all
      {L"(close out)", L"nil"},
  });
}

// Without a file, read-line and read-char read what is typed: read-char a
// character at a time up to the line's end (10), read-line the rest of the
// line read-char began, else a new line.
TEST_F(FileFunctionsTest, ReadingTheKeyboard) {
  struct KeyboardCase {
    const wchar_t* source;
    std::vector<std::wstring> typed;
    const wchar_t* expected;
  };
  const KeyboardCase cases[] = {
      {L"(read-line)", {L"To boldly go"}, L"\"To boldly go\""},
      {L"(read-line nil)", {L""}, L"\"\""},
      {L"(list (read-char) (read-char) (read-char) (read-char))", {L"ABC"}, L"(65 66 67 10)"},
      {L"(list (read-char) (read-line))", {L"ABC"}, L"(65 \"BC\")"},
      {L"(list (read-char) (read-line) (read-char) (read-char))",
       {L"AB", L"x"},
       L"(65 \"B\" 120 10)"},
      {L"(read-char)", {L""}, L"10"},
      // What is left of a line waits for the next read, however long.
      {L"(read-char)", {L"xy"}, L"120"},
      {L"(list (read-line) (read-char) (read-char))", {L"\x20ac"}, L"(\"y\" 8364 10)"},
      {L"(list (read-char) (read-char))", {L"\U0001F600"}, L"(128512 10)"},
      {L"(progn (read-char) (read-char))", {L"z"}, L"10"},
      // Input that has ended cancels, as a get function's prompt does.
      {L"(read-char)", {}, L"; error: Function cancelled"},
      {L"(read-line)", {}, L"; error: Function cancelled"},
  };
  for (const KeyboardCase& c : cases) {
    lisp_testing::ScriptedAnswers typed(c.typed);
    EXPECT_EQ(result(c.source), c.expected) << c.source;
    EXPECT_EQ(typed.left(), 0u) << c.source;
  }
}

TEST_F(FileFunctionsTest, Encodings) {
  writeBytes("marked.txt",
             "\xEF\xBB\xBF"
             "caf\xC3\xA9\n");
  check({
      {L"(setq f (open (strcat dir \"/u.txt\") \"w\" \"utf8\")) (write-line \"caf\x00e9 \x20ac\" "
       L"f) "
       L"(write-char 128512 f) (close f)",
       L"nil"},
      {L"(setq f (open (strcat dir \"/u.txt\") \"r\" \"UTF8\")) (read-line f)",
       L"\"caf\x00e9 \x20ac\""},
      {L"(read-char f)", L"128512"},  // one character, however wide characters are
      {L"(read-char f)", L"nil"},
      {L"(close f)", L"nil"},
      {L"(setq f (open (strcat dir \"/b.txt\") \"w\" \"utf8-bom\")) (write-line \"\x00e9\" f) "
       L"(close f)",
       L"nil"},
      {L"(setq f (open (strcat dir \"/b.txt\") \"a\" \"utf8-bom\")) (write-line \"x\" f) (close f)",
       L"nil"},
      // A marked file reads as UTF-8 without being told, the mark left out.
      {L"(setq f (open (strcat dir \"/marked.txt\") \"r\")) (read-line f)", L"\"caf\x00e9\""},
      {L"(close f)", L"nil"},
      // Unmarked, in the locale's character set both ways.
      {L"(setq f (open (strcat dir \"/l.txt\") \"w\")) (write-line \"caf\x00e9\" f) (close f)",
       L"nil"},
      {L"(setq f (open (strcat dir \"/l.txt\") \"r\")) (read-line f)", L"\"caf\x00e9\""},
      {L"(close f)", L"nil"},
  });
  EXPECT_EQ(bytesOf("u.txt"), "caf\xC3\xA9 \xE2\x82\xAC" + kEol + "\xF0\x9F\x98\x80");
  EXPECT_EQ(bytesOf("b.txt"), "\xEF\xBB\xBF\xC3\xA9" + kEol + "x" + kEol);  // one mark only
}

TEST_F(FileFunctionsTest, NamesBeyondAscii) {
#if !defined(_WIN32)
  // Names are the locale's bytes here: one that has every character.
  testing_support::LocaleScope utf8("C.UTF-8");
  if (!utf8.active) GTEST_SKIP() << "no C.UTF-8 locale";
#endif
  check({
      {L"(setq f (open (strcat dir \"/\x00e9t\x00e9 \x0436.txt\") \"w\")) (write-line \"abc\" f) "
       L"(close f)",
       L"nil"},
      {L"(vl-directory-files dir \"*.txt\" 1)", L"(\"\x00e9t\x00e9 \x0436.txt\")"},
      {L"(vl-file-size (strcat dir \"/\x00e9t\x00e9 \x0436.txt\"))",
       kEol.size() == 2 ? L"5" : L"4"},
      {L"(setq f (open (strcat dir \"/\x00e9t\x00e9 \x0436.txt\") \"r\")) (read-line f)",
       L"\"abc\""},
      {L"(close f)", L"nil"},
      {L"(vl-file-rename (strcat dir \"/\x00e9t\x00e9 \x0436.txt\") (strcat dir \"/\x00fc.txt\"))",
       L"T"},
      {L"(vl-directory-files dir nil 1)", L"(\"\x00fc.txt\")"},
      {L"(vl-filename-base (findfile (strcat dir \"/\x00fc.txt\")))", L"\"\x00fc\""},
  });
#if defined(_WIN32)
  // The wide name itself, not the code page's guess at it.
  EXPECT_TRUE(fs::exists(folder_ / L"\x00fc.txt"));
#endif
}

TEST_F(FileFunctionsTest, FilesByName) {
  writeBytes("a.txt", "12345");
  writeBytes("b.dat", "xy");
  fs::create_directory(folder_ / "sub");
  check({
      {L"(vl-file-size (strcat dir \"/a.txt\"))", L"5"},
      {L"(vl-file-size (strcat dir \"/sub\"))", L"0"},
      {L"(vl-file-size (strcat dir \"/none\"))", L"nil"},
      {L"(vl-file-size 5)", L"; error: bad argument type: stringp: 5"},
      {L"(vl-file-directory-p (strcat dir \"/sub\"))", L"T"},
      {L"(vl-file-directory-p (strcat dir \"/a.txt\"))", L"nil"},
      {L"(vl-file-directory-p (strcat dir \"/none\"))", L"nil"},
      {L"(vl-file-copy (strcat dir \"/a.txt\") (strcat dir \"/c.txt\"))", L"5"},
      {L"(vl-file-copy (strcat dir \"/b.dat\") (strcat dir \"/c.txt\"))", L"nil"},  // exists
      {L"(vl-file-copy (strcat dir \"/b.dat\") (strcat dir \"/c.txt\") T)", L"2"},
      {L"(vl-file-copy (strcat dir \"/none\") (strcat dir \"/d.txt\"))", L"nil"},
      {L"(vl-file-copy (strcat dir \"/sub\") (strcat dir \"/d.txt\"))", L"nil"},
      {L"(vl-file-copy (strcat dir \"/a.txt\") (strcat dir \"/sub\"))", L"nil"},
      {L"(vl-file-rename (strcat dir \"/c.txt\") (strcat dir \"/a.txt\"))", L"nil"},  // exists
      {L"(vl-file-rename (strcat dir \"/c.txt\") (strcat dir \"/d.txt\"))", L"T"},
      {L"(vl-file-rename (strcat dir \"/c.txt\") (strcat dir \"/e.txt\"))", L"nil"},
      {L"(vl-file-delete (strcat dir \"/sub\"))", L"nil"},  // a folder stays
      {L"(vl-file-delete (strcat dir \"/b.dat\"))", L"T"},
      {L"(vl-file-delete (strcat dir \"/b.dat\"))", L"nil"},
      {L"(vl-mkdir (strcat dir \"/new\"))", L"T"},
      {L"(vl-mkdir (strcat dir \"/new\"))", L"nil"},
      {L"(vl-mkdir (strcat dir \"/no/such\"))", L"nil"},
      {L"(vl-directory-files dir)", L"(\".\" \"..\" \"a.txt\" \"d.txt\" \"new\" \"sub\")"},
      {L"(vl-directory-files dir \"*.txt\")", L"(\"a.txt\" \"d.txt\")"},
      {L"(vl-directory-files dir \"?.TXT\" 1)", L"(\"a.txt\" \"d.txt\")"},
      {L"(vl-directory-files dir nil -1)", L"(\".\" \"..\" \"new\" \"sub\")"},
      {L"(vl-directory-files dir \"s*\" -1)", L"(\"sub\")"},
      {L"(vl-directory-files dir \"*\" 1)", L"(\"a.txt\" \"d.txt\")"},
      {L"(vl-directory-files dir \"x*\")", L"nil"},
      {L"(vl-directory-files (strcat dir \"/none\"))", L"nil"},
  });
  EXPECT_EQ(bytesOf("d.txt"), "12345xy");
}

TEST_F(FileFunctionsTest, ModificationTime) {
  writeBytes("a.txt", "x");
  std::time_t now = std::time(nullptr);
  int year = std::localtime(&now)->tm_year + 1900;
  check({
      {L"(setq tm (vl-file-systime (strcat dir \"/a.txt\"))) (length tm)", L"8"},
      {L"(vl-every '(lambda (n) (eq (type n) 'INT)) tm)", L"T"},
      {L"(and (<= 1 (nth 1 tm) 12) (<= 0 (nth 2 tm) 6) (<= 1 (nth 3 tm) 31) (<= 0 (nth 4 tm) 23) "
       L"(<= 0 (nth 7 tm) 999))",
       L"T"},
      {L"(vl-file-systime (strcat dir \"/none\"))", L"nil"},
  });
  // A file written now has this year, unless the year turned in between.
  std::wstring got = result(L"(car tm)");
  EXPECT_TRUE(got == std::to_wstring(year) || got == std::to_wstring(year + 1)) << got;
}

TEST_F(FileFunctionsTest, FileNamesTakenApart) {
  check({
      {L"(vl-filename-base \"c:\\\\acadwin\\\\acad.exe\")", L"\"acad\""},
      {L"(vl-filename-base \"c:\\\\acadwin\")", L"\"acadwin\""},
      {L"(vl-filename-base \"/home/me/plan.v2.dxf\")", L"\"plan.v2\""},
      {L"(vl-filename-base \"c:plan\")", L"\"plan\""},
      {L"(vl-filename-directory \"c:\\\\acadwin\\\\acad.exe\")", L"\"c:\\\\acadwin\""},
      {L"(vl-filename-directory \"acad.exe\")", L"\"\""},
      {L"(vl-filename-directory \"/home/me/plan.dxf\")", L"\"/home/me\""},
      {L"(vl-filename-directory \"/plan.dxf\")", L"\"/\""},
      {L"(vl-filename-directory \"c:/plan.dxf\")", L"\"c:/\""},
      {L"(vl-filename-directory \"c:plan.dxf\")", L"\"c:\""},
      {L"(vl-filename-extension \"c:\\\\acadwin\\\\acad.exe\")", L"\".exe\""},
      {L"(vl-filename-extension \"c:\\\\acadwin\\\\acad\")", L"nil"},
      {L"(vl-filename-extension \"c:/my.folder/acad\")", L"nil"},
      {L"(vl-filename-extension \"plan.v2.dxf\")", L"\".dxf\""},
      {L"(vl-filename-base 5)", L"; error: bad argument type: stringp: 5"},
  });
}

TEST_F(FileFunctionsTest, TemporaryNames) {
  check({
      {L"(setq a (vl-filename-mktemp \"myapp.del\" dir)) (vl-filename-directory a)", L"\"$DIR\""},
      {L"(wcmatch (vl-filename-base a) \"myapp###\")", L"T"},
      {L"(vl-filename-extension a)", L"\".del\""},
      {L"(close (open a \"w\")) (setq b (vl-filename-mktemp \"myapp.del\" dir)) (/= a b)", L"T"},
      {L"(findfile b)", L"nil"},  // named, not made
      {L"(setq c (vl-filename-mktemp \"myapp\" dir \".tmp\")) (vl-filename-extension c)",
       L"\".tmp\""},
      {L"(setenv \"TMP\" dir) (setq d (vl-filename-mktemp)) (vl-filename-directory d)",
       L"\"$DIR\""},
      {L"(list (substr (vl-filename-base d) 1 5) (strlen (vl-filename-base d)))", L"(\"$VL~~\" 8)"},
      {L"(vl-filename-directory (vl-filename-mktemp (strcat dir \"/sub/x.y\")))", L"\"$DIR/sub\""},
      {L"(vl-filename-mktemp 5)", L"; error: bad argument type: stringp: 5"},
  });
}

TEST_F(FileFunctionsTest, Environment) {
  check({
      {L"(setenv \"NORVALE_LISP_TEST\" \"a b\")", L"\"a b\""},
      {L"(getenv \"NORVALE_LISP_TEST\")", L"\"a b\""},
      {L"(getenv \"NORVALE_LISP_SURELY_UNSET\")", L"nil"},
      {L"(setenv \"A=B\" \"x\")", L"; error: bad argument value: \"A=B\" \"x\""},
      {L"(setenv \"\" \"x\")", L"; error: bad argument value: \"\" \"x\""},
      {L"(getenv 'path)", L"; error: bad argument type: stringp: PATH"},
      {L"(setenv \"NORVALE_LISP_TEST\")", L"; error: too few arguments"},
  });
  // The process's own environment, which programs it starts inherit.
  const char* value = std::getenv("NORVALE_LISP_TEST");
  ASSERT_NE(value, nullptr);
  EXPECT_STREQ(value, "a b");
}

}  // namespace
