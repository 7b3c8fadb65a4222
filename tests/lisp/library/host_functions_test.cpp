// The evaluator and the host: module functions called from LISP, symbols
// read by modules, system variables, loading files and modules.
#include <filesystem>
#include <fstream>

#include "host_api.h"
#include "lisp_test.h"
#include "source_location.h"

namespace {

using lisp_testing::Case;
using lisp_testing::LispTest;

// What the probe module saw in its last call: the argument list, and the
// value of m_adir read during the call.
std::wstring seenArguments;
std::wstring seenDirectory;

std::wstring describe(const resbuf* list) {
  std::wstring out;
  for (const resbuf* n = list; n != nullptr; n = n->rbnext) {
    if (!out.empty()) out += L"|";
    switch (n->restype) {
      case RTSHORT:
        out += L"SHORT " + std::to_wstring(n->resval.rint);
        break;
      case RTLONG:
        out += L"LONG " + std::to_wstring(n->resval.rlong);
        break;
      case RTREAL:
        out += L"REAL " + standin::lisp::formatReal(n->resval.rreal);
        break;
      case RTSTR:
        out += L"STR " + std::wstring(n->resval.rstring);
        break;
      case RTNIL:
        out += L"NIL";
        break;
      case RTT:
        out += L"T";
        break;
      case RTLB:
        out += L"LB";
        break;
      case RTLE:
        out += L"LE";
        break;
      default:
        out += std::to_wstring(n->restype);
    }
  }
  return out;
}

AcRx::AppRetCode probeEntry(AcRx::AppMsgCode message, void*) {
  if (message != AcRx::kInvkSubrMsg) return AcRx::kRetOK;
  seenArguments = describe(acedGetArgs());
  resbuf* directory = nullptr;
  acedGetSym(L"m_adir", &directory);
  seenDirectory = describe(directory);
  acutRelRb(directory);
  acutPrintf(L"[probe]");
  return AcRx::kRetOK;
}

class HostFunctionsTest : public LispTest {
 protected:
  void SetUp() override {
    LispTest::SetUp();
    probe_.entryPoint = probeEntry;
    host().define(L"PROBE", &probe_, 0);
  }
  standin::Module probe_;
};

TEST_F(HostFunctionsTest, ModuleFunctionArguments) {
  struct {
    const wchar_t* source;
    const wchar_t* arguments;
  } cases[] = {
      {L"(probe)", L""},
      {L"(probe 1 -32768 32767 32768 -32769 70000)",
       L"SHORT 1|SHORT -32768|SHORT 32767|LONG 32768|LONG -32769|LONG 70000"},
      {L"(probe 1.5 \"abc\" nil T)", L"REAL 1.5|STR abc|NIL|T"},
      {L"(probe (+ 1 2) (strcat \"a\" \"b\"))", L"SHORT 3|STR ab"},
      {L"(probe '(1 (2.0 \"x\") nil) 4)", L"LB|SHORT 1|LB|REAL 2.0|STR x|LE|NIL|LE|SHORT 4"},
      {L"(probe '(1 . 2))", L"LB|SHORT 1|5018|SHORT 2|LE"},
      {L"(probe 'sym)", L"STR SYM"},
  };
  for (const auto& c : cases) {
    seenArguments = L"<not called>";
    EXPECT_EQ(result(c.source), L"nil") << c.source;
    EXPECT_EQ(seenArguments, c.arguments) << c.source;
  }
}

TEST_F(HostFunctionsTest, ModuleFunctionsAreValuesAndPrintInOrder) {
  EXPECT_EQ(result(L"(type probe)"), L"EXRXSUBR");
  EXPECT_EQ(result(L"probe"), L"#<EXRXSUBR PROBE>");
  EXPECT_EQ(result(L"(setq f probe) (f 1)"), L"nil");
  EXPECT_EQ(seenArguments, L"SHORT 1");
  clearOutput();
  result(L"(princ \"a\") (probe) (princ \"b\")");
  EXPECT_EQ(output(), L"a[probe]b");
  // An error in the arguments stops the call before the module sees it.
  seenArguments = L"<not called>";
  EXPECT_EQ(result(L"(probe (car 1))"), L"; error: bad argument type: consp: 1");
  EXPECT_EQ(seenArguments, L"<not called>");
}

// The host hands texts to modules without their length: a string holding a
// NUL would reach the module cut short, so the call is refused before it.
TEST_F(HostFunctionsTest, StringsHoldingANulAreRefusedAsModuleArguments) {
  struct {
    const wchar_t* source;
    const wchar_t* expected;
    const wchar_t* arguments;
  } cases[] = {
      {L"(probe \"keep\\000.bak\")",
       L"; error: bad argument value: string holding a NUL: \"keep\\000.bak\"", L"<not called>"},
      {L"(probe 1 '(2 (\"\\000\")))",
       L"; error: bad argument value: string holding a NUL: \"\\000\"", L"<not called>"},
      {L"(probe \"keep.bak\")", L"nil", L"STR keep.bak"},
  };
  for (const auto& c : cases) {
    seenArguments = L"<not called>";
    EXPECT_EQ(result(c.source), c.expected) << c.source;
    EXPECT_EQ(seenArguments, c.arguments) << c.source;
  }
}

TEST_F(HostFunctionsTest, ModulesReadSymbolsThroughTheHost) {
  struct {
    const wchar_t* source;
    const wchar_t* seen;
  } cases[] = {
      {L"(setq m_adir \"C:\\\\lisp\\\\\") (probe)", L"STR C:\\lisp\\"},
      {L"(setq m_adir 5) (probe)", L"SHORT 5"},
      {L"(setq m_adir 100000) (probe)", L"LONG 100000"},
      {L"(setq m_adir 2.5) (probe)", L"REAL 2.5"},
      {L"(setq m_adir T) (probe)", L"T"},
      {L"(setq m_adir '(1 \"a\")) (probe)", L"LB|SHORT 1|STR a|LE"},
      {L"(setq m_adir nil) (probe)", L"NIL"},
      // A local binding is what the module sees during the call.
      {L"(setq m_adir \"global/\") (defun f (/ m_adir) (setq m_adir \"local/\") (probe)) (f)",
       L"STR local/"},
      {L"(f) (probe)", L"STR global/"},
  };
  for (const auto& c : cases) {
    result(c.source);
    EXPECT_EQ(seenDirectory, c.seen) << c.source;
  }
}

TEST_F(HostFunctionsTest, SystemVariables) {
  lisp_testing::Case cases[] = {
      {L"(setvar \"USERR1\" 2.5) (getvar \"userr1\")", L"2.5"},
      {L"(setvar \"USERR1\" 2)", L"2"},
      {L"(getvar \"USERR1\")", L"2.0"},  // an integer is taken for a real
      {L"(setvar \"USERR2\" 100000) (getvar \"USERR2\")", L"100000.0"},
      {L"(setvar \"USERS1\" \"abc\") (getvar \"USERS1\")", L"\"abc\""},
      {L"(setvar \"USERI1\" -7) (getvar \"USERI1\")", L"-7"},
      {L"(getvar \"NOSUCHVAR\")", L"nil"},
      {L"(setvar \"USERR1\" \"abc\")",
       L"; error: AutoCAD variable setting rejected: \"USERR1\" \"abc\""},
      {L"(setvar \"USERS1\" 1)", L"; error: AutoCAD variable setting rejected: \"USERS1\" 1"},
      {L"(setvar \"USERI1\" 70000)",
       L"; error: AutoCAD variable setting rejected: \"USERI1\" 70000"},
      {L"(setvar \"USERI1\" 1.0)", L"; error: AutoCAD variable setting rejected: \"USERI1\" 1.0"},
      {L"(setvar \"USERR1\" nil)", L"; error: AutoCAD variable setting rejected: \"USERR1\" nil"},
      {L"(setvar \"NOSUCHVAR\" 1)", L"; error: AutoCAD variable setting rejected: \"NOSUCHVAR\" 1"},
      {L"(getvar 1)", L"; error: bad argument type: stringp: 1"},
      // A quoted symbol names the variable too.
      {L"(setvar 'userr1 4.5) (getvar 'USERR1)", L"4.5"},
      {L"(getvar 'nosuchvar)", L"nil"},
      {L"(setvar 'userr1 2.0)", L"2.0"},
      {L"(getvar \"CLAYOUT\")", L"\"Model\""},
      {L"(setvar \"CLAYOUT\" \"model\")", L"\"model\""},
      {L"(setvar \"CLAYOUT\" \"Layout1\")",
       L"; error: AutoCAD variable setting rejected: \"CLAYOUT\" \"Layout1\""},
      {L"(list (getvar \"PRODUCT\") (getvar \"PROGRAM\") (getvar \"DIMASO\"))",
       L"(\"AutoCAD\" \"acad\" 1)"},
      {L"(setvar \"PRODUCT\" \"x\")",
       L"; error: AutoCAD variable setting rejected: \"PRODUCT\" \"x\""},
      // A refused setting leaves the value as it was.
      {L"(getvar \"USERR1\")", L"2.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(result(c.source), c.expected) << c.source;
  // The module sees what LISP set.
  resbuf* node = acutNewRb(RTSTR);
  ASSERT_EQ(acedGetVar(L"USERS1", node), RTNORM);
  EXPECT_EQ(std::wstring(node->resval.rstring), L"abc");
  acutRelRb(node);
}

std::wstring lispString(const std::filesystem::path& path) {
  std::wstring out = L"\"";
  for (wchar_t c : path.wstring()) {
    if (c == L'\\' || c == L'"') out += L'\\';
    out += c;
  }
  return out + L"\"";
}

TEST_F(HostFunctionsTest, Load) {
  std::filesystem::path lib =
      writeFile("lib.lsp", "(defun twice (x) (* 2 x))\n(setq loaded 1)\n'last");
  std::filesystem::path broken =
      writeFile("broken.lsp", "(setq before 1)\n(car 1)\n(setq after 1)");
  std::filesystem::path open = writeFile("open.lsp", "(setq x (list 1 2)");
  std::wstring stem = lispString(tempDir() / "lib");
  struct {
    std::wstring source;
    std::wstring expected;
  } cases[] = {
      {L"(load " + lispString(lib) + L")", L"LAST"},
      {L"(twice 4)", L"8"},
      {L"(setq loaded nil) (load " + stem + L") loaded", L"1"},  // ".lsp" added
      {L"(load " + lispString(broken) + L")", L"; error: bad argument type: consp: 1"},
      {L"(list before after)", L"(1 nil)"},
      {L"(load " + lispString(open) + L")", L"; error: malformed list on input"},
      {L"(load \"/no/such/file.lsp\")", L"; error: LOAD failed: \"/no/such/file.lsp\""},
      {L"(load \"/no/such/file.lsp\" 'missing)", L"MISSING"},
      {L"(load " + lispString(tempDir()) + L")", L"; error: LOAD failed: " + lispString(tempDir())},
  };
  for (const auto& c : cases) EXPECT_EQ(result(c.source), c.expected) << c.source;
}

// load and arxload take names no single code page holds (Greek and
// Cyrillic together): on Windows as wide paths, elsewhere as the locale's
// bytes.
TEST_F(HostFunctionsTest, LoadAndArxloadNamesBeyondTheCodePage) {
#if !defined(_WIN32)
  testing_support::LocaleScope scope("C.UTF-8");
  if (!scope.active) GTEST_SKIP() << "no C.UTF-8 locale";
#endif
  const std::wstring name = L"\x03bb\x03cc\x03b3\x03bf\x03c2-\x0444\x0430\x0439\x043b";
  const std::string utf8 =
      "\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82-\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB";
  std::filesystem::path folder = tempDir() / "beyond";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / std::filesystem::u8path(utf8 + ".lsp"), std::ios::binary)
      << "(setq beyond 7)\n'done\n";
  std::filesystem::copy_file(NORVALE_MODULE_PATH, folder / std::filesystem::u8path(utf8 + ".arx"),
                             std::filesystem::copy_options::overwrite_existing);
  std::wstring base = L"\"" + folder.generic_wstring() + L"/" + name;
  struct {
    std::wstring source;
    std::wstring expected;
  } cases[] = {
      {L"(load " + base + L".lsp\") beyond", L"7"},
      {L"(setq beyond nil) (load " + base + L"\") beyond", L"7"},  // ".lsp" added
      {L"(arxload " + base + L".arx\")", base + L".arx\""},
      {L"(arx)", L"(\"" + name + L".arx\")"},
      {L"(arxload " + base + L"\" 'twice)", L"TWICE"},  // already loaded, found by its name
      {L"(arxunload \"" + name + L"\")", L"\"" + name + L"\""},
      {L"(arx)", L"nil"},
  };
  for (const auto& c : cases) EXPECT_EQ(result(c.source), c.expected) << c.source;
}

std::string narrow(const std::wstring& ascii) { return std::string(ascii.begin(), ascii.end()); }

// An error inside a loaded file is placed at the line of the innermost
// form that failed, in the innermost file; inside a function defined in
// the file, at that function's form.
TEST_F(HostFunctionsTest, LoadErrorsNameTheFileAndLine) {
  std::filesystem::path inner = writeFile("inner.lsp", "(setq a 1)\n\n(list\n  (car 1))\n");
  std::filesystem::path outer =
      writeFile("outer.lsp", "; calls inner\n(load " + narrow(lispString(inner)) + ")\n");
  std::filesystem::path cut = writeFile("cut.lsp", "(setq b 2)\n(setq c \"open\n\n");
  std::filesystem::path called =
      writeFile("called.lsp", "(defun f (x)\n  (+ x\n     (car x)))\n\n(f\n 1)\n");
  struct {
    std::filesystem::path file;
    std::filesystem::path where;
    std::size_t line;
  } cases[] = {{inner, inner, 4}, {outer, inner, 4}, {cut, cut, 2}, {called, called, 3}};
  for (const auto& c : cases) {
    standin::lisp::takeErrorLocation();
    EXPECT_EQ(result(L"(load " + lispString(c.file) + L")").rfind(L"; error: ", 0), 0u);
    standin::lisp::SourceLocation at = standin::lisp::takeErrorLocation();
    EXPECT_EQ(at.file, c.where.string()) << c.file;
    EXPECT_EQ(at.line, c.line) << c.file;
  }
  result(L"(car 1)");  // not from a file
  EXPECT_EQ(standin::lisp::takeErrorLocation().file, "");
}

using testing_support::LocaleScope;

// Source bytes decode under the character-type locale; a byte that does
// not decode keeps its value.
TEST_F(HostFunctionsTest, SourceFilesDecodeUnderTheLocale) {
  std::filesystem::path latin = writeFile("latin.lsp", "(setq s \"caf\xe9\")");
  std::filesystem::path utf8 = writeFile("utf8.lsp", "(setq s \"caf\xc3\xa9 \xe2\x82\xac\")");
  for (const char* locale : {"C", "C.UTF-8"}) {
    LocaleScope scope(locale);
    if (!scope.active) continue;
    EXPECT_EQ(result(L"(load " + lispString(latin) + L") (strlen s)"), L"4") << locale;
    EXPECT_EQ(result(L"(substr s 4)"), L"\"\u00e9\"") << locale;
  }
  LocaleScope scope("C.UTF-8");
  if (!scope.active) GTEST_SKIP() << "no C.UTF-8 locale";
  EXPECT_EQ(result(L"(load " + lispString(utf8) + L") (strlen s)"), L"6");
  EXPECT_EQ(result(L"(substr s 6)"), L"\"\u20ac\"");
}

TEST_F(HostFunctionsTest, Arxload) {
  std::wstring module = lispString(NORVALE_MODULE_PATH);
  EXPECT_EQ(result(L"(type DXF_TO_ENTITY)"), L"nil");
  EXPECT_EQ(result(L"(arxload " + module + L")"), module);
  for (const wchar_t* name : {L"DXF_TO_ENTITY", L"START_WAIT_EXE", L"DELETE_FILE", L"RENAME_FILE",
                              L"UNIT_VAL_TO_STR", L"UNIT_STR_TO_VAL"})
    EXPECT_EQ(result(L"(type " + std::wstring(name) + L")"), L"EXRXSUBR") << name;
  std::wstring failed = result(L"(arxload \"/no/such/module.arx\")");
  EXPECT_EQ(failed.rfind(L"; error: ARXLOAD failed: \"/no/such/module.arx\" (", 0), 0u) << failed;
  EXPECT_EQ(result(L"(arxload \"/no/such/module.arx\" nil)"), L"nil");
}

}  // namespace
