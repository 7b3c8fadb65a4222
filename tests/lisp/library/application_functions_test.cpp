// Modules loaded and unloaded from LISP, the version, and what the display
// functions do on a headless command line.
#include <filesystem>
#include <string>

#include "lisp_test.h"

namespace {

using lisp_testing::Case;
using lisp_testing::LispTest;

class ApplicationFunctionsTest : public LispTest {
 protected:
  void check(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(result(c.source), c.expected) << c.source;
  }
};

// A path as a LISP string, forward slashes on every platform.
std::wstring lispPath(const std::filesystem::path& path) {
  std::wstring text = path.generic_wstring();
  return L"\"" + text + L"\"";
}

TEST_F(ApplicationFunctionsTest, LoadListAndUnloadModules) {
  std::filesystem::path module(NORVALE_MODULE_PATH);
  std::wstring path = lispPath(module);
  std::wstring file = module.filename().wstring();
  std::wstring stem = module.stem().wstring();
  check({{L"(arx)", L"nil"}});
  EXPECT_EQ(result(L"(arxload " + path + L")"), path);
  EXPECT_EQ(result(L"(arx)"), L"(\"" + file + L"\")");
  EXPECT_EQ(result(L"(type DXF_TO_ENTITY)"), L"EXRXSUBR");
  // Loaded once only.
  std::wstring again = result(L"(arxload " + path + L")");
  EXPECT_EQ(again.rfind(L"; error: ARXLOAD failed: " + path + L" (", 0), 0u) << again;
  EXPECT_NE(again.find(L"already loaded"), std::wstring::npos) << again;
  EXPECT_EQ(result(L"(arxload " + path + L" 'again)"), L"AGAIN");
  EXPECT_EQ(result(L"(arx)"), L"(\"" + file + L"\")");
  // Unloaded by its file name without extension: its functions go with it.
  EXPECT_EQ(result(L"(arxunload \"" + stem + L"\")"), L"\"" + stem + L"\"");
  check({{L"(arx)", L"nil"}, {L"(type DXF_TO_ENTITY)", L"nil"}});
  std::wstring gone = result(L"(arxunload \"" + stem + L"\")");
  EXPECT_EQ(gone.rfind(L"; error: ARXUNLOAD failed: \"" + stem + L"\" (", 0), 0u) << gone;
  EXPECT_EQ(result(L"(arxunload \"" + stem + L"\" nil)"), L"nil");
  // Loaded again without its extension, unloaded by its full path.
  std::wstring bare = lispPath(module.parent_path() / module.stem());
  if (module.extension() == ".arx") {
    EXPECT_EQ(result(L"(arxload " + bare + L")"), bare);
    EXPECT_EQ(result(L"(arx)"), L"(\"" + file + L"\")");
    EXPECT_EQ(result(L"(arxunload " + path + L")"), path);
  }
  check({
      {L"(arxload 5)", L"; error: bad argument type: stringp: 5"},
      {L"(arxunload)", L"; error: too few arguments"},
      {L"(arx 1)", L"; error: too many arguments"},
  });
}

// A module that does not unlock itself stays loaded.
TEST_F(ApplicationFunctionsTest, LockedModulesStay) {
  std::wstring path = lispPath(NORVALE_MODULE_PATH);
  EXPECT_EQ(result(L"(arxload " + path + L")"), path);
  standin::Host::instance().unlockedApplications.clear();
  std::wstring refused = result(L"(arxunload " + path + L")");
  EXPECT_NE(refused.find(L"is locked"), std::wstring::npos) << refused;
  EXPECT_EQ(result(L"(type DXF_TO_ENTITY)"), L"EXRXSUBR");
}

// A module whose start-up fails is unloaded again and arxload fails: it
// is neither listed nor kept registered, and loading it again fails the
// same way rather than as a module already there.
TEST_F(ApplicationFunctionsTest, ModuleThatFailsToStartIsUnloaded) {
  std::wstring path = lispPath(NORVALE_FAILING_MODULE_PATH);
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::wstring failed = result(L"(arxload " + path + L")");
    EXPECT_EQ(failed.rfind(L"; error: ARXLOAD failed: " + path + L" (", 0), 0u) << failed;
    EXPECT_NE(failed.find(L"failed to start"), std::wstring::npos) << failed;
    EXPECT_EQ(result(L"(arx)"), L"nil");
    EXPECT_TRUE(standin::Host::instance().unlockedApplications.empty());
  }
  EXPECT_EQ(result(L"(arxload " + path + L" 'refused)"), L"REFUSED");
  // The real module still loads beside it.
  std::wstring module = lispPath(NORVALE_MODULE_PATH);
  EXPECT_EQ(result(L"(arxload " + module + L")"), module);
}

TEST_F(ApplicationFunctionsTest, VersionAndTheRest) {
  check({
      {L"(ver)", L"\"Visual LISP 2026 (en)\""},
      {L"(ver 1)", L"; error: too many arguments"},
      {L"(vl-load-com)", L"nil"},
      {L"(textscr)", L"nil"},
      {L"(graphscr)", L"nil"},
      {L"(graphscr 1)", L"; error: too many arguments"},
      {L"(prompt 5)", L"; error: bad argument type: stringp: 5"},
      {L"(alert)", L"; error: too few arguments"},
  });
}

TEST_F(ApplicationFunctionsTest, PromptAndAlertPrintOnTheCommandLine) {
  clearOutput();
  EXPECT_EQ(result(L"(prompt \"Pick a point: \")"), L"nil");
  EXPECT_EQ(output(), L"Pick a point: ");
  EXPECT_EQ(result(L"(alert \"Done\")"), L"nil");
  EXPECT_EQ(output(), L"Pick a point: \nDone\n");  // on a line of its own
  EXPECT_EQ(result(L"(prompt \"a\\nb\")"), L"nil");
  EXPECT_EQ(output(), L"Pick a point: \nDone\na\nb");
}

}  // namespace
