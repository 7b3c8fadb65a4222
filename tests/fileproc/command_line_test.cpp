// How the stand-in splits a Windows command line into a program's argv.
#include "command_line.h"

#include <gtest/gtest.h>

namespace {

using Words = std::vector<std::string>;

TEST(CommandLineTest, SplitsByTheWindowsRules) {
  struct Case {
    const char* line;
    Words words;
  };
  const Case cases[] = {
      {"", {}},
      {" \t ", {}},
      {"prog a b", {"prog", "a", "b"}},
      {"  prog \t a\t\tb  ", {"prog", "a", "b"}},
      // The program: quotes only group, backslashes are plain.
      {R"("C:\Program Files\app.exe" x)", {R"(C:\Program Files\app.exe)", "x"}},
      {R"("my prog"x y)", {"my progx", "y"}},
      {R"(C:\dir\"x y" z)", {R"(C:\dir\x y)", "z"}},
      {R"("" x)", {"", "x"}},
      // Arguments: inQuotes parts, backslashes before quotes, doubled quotes.
      {R"(p "a b c" d e)", {"p", "a b c", "d", "e"}},
      {R"(p "ab\"c" "\\" d)", {"p", R"(ab"c)", R"(\)", "d"}},
      {R"(p a\\\b d"e f"g h)", {"p", R"(a\\\b)", "de fg", "h"}},
      {R"(p a\\\"b c d)", {"p", R"(a\"b)", "c", "d"}},
      {R"(p a\\\\"b c" d e)", {"p", R"(a\\b c)", "d", "e"}},
      {R"(p a"b"" c d)", {"p", R"(ab" c d)"}},
      {R"(p "a""b")", {"p", R"(a"b)"}},
      {R"(p "" b "")", {"p", "", "b", ""}},
      {R"(p "open to the end)", {"p", "open to the end"}},
      {R"(p trailing\\ x\)", {"p", R"(trailing\\)", R"(x\)"}},
      {R"(p \"inQuotes\")", {"p", R"("inQuotes")"}},
      // Nothing else is special.
      {"p ; | $(x) && `y` 'a b' %PATH% ^&",
       {"p", ";", "|", "$(x)", "&&", "`y`", "'a", "b'", "%PATH%", "^&"}},
  };
  for (const Case& c : cases) EXPECT_EQ(standin::splitCommandLine(c.line), c.words) << c.line;
}

}  // namespace
