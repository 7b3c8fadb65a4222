// A fresh stand-in host per test, in checked mode, with its command line
// captured and, where a test asks, the real module loaded into it.
#ifndef NORVALE_TESTS_TEST_HOST_H
#define NORVALE_TESTS_TEST_HOST_H

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "host.h"
#include "host_api.h"

namespace testing_support {

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads the built norvale.arx; fails the test when it cannot.
  void loadModule();

  // Invokes a defined function with the given argument list.
  bool call(const std::wstring& name, resbuf* arguments = nullptr);

  // AutoLISP symbols as the module sees them through acedGetSym.
  void setSymbol(const std::wstring& name, const std::wstring& text);
  void setSymbolNumber(const std::wstring& name, double value);

  // What was printed on the command line since the test began (or since
  // the last clearOutput), as wide text.
  const std::wstring& output() const { return output_; }
  void clearOutput() { output_.clear(); }

  // A folder of the test's own, removed afterwards.
  const std::filesystem::path& tempDir();
  std::filesystem::path writeFile(const std::string& name, const std::string& bytes);

  standin::Host& host() { return standin::Host::instance(); }

 private:
  std::wstring output_;
  std::map<std::wstring, resbuf*> symbols_;
  std::filesystem::path temp_;
};

// Builds argument lists: args({text(L"a"), shortValue(3)}).
struct Arg {
  int type;
  double real = 0;
  int integer = 0;
  std::wstring text;
};
Arg text(const std::wstring& value);
Arg shortValue(int value);
Arg longValue(int value);
Arg real(double value);
Arg nil();
resbuf* args(const std::vector<Arg>& values);

std::filesystem::path sharedDir();

// Sets the character-type locale for a scope; `active` is false when the
// locale is not installed (the old one stays).
struct LocaleScope {
  explicit LocaleScope(const char* name) : saved(std::setlocale(LC_CTYPE, nullptr)) {
    active = std::setlocale(LC_CTYPE, name) != nullptr;
  }
  ~LocaleScope() { std::setlocale(LC_CTYPE, saved.c_str()); }
  LocaleScope(const LocaleScope&) = delete;
  LocaleScope& operator=(const LocaleScope&) = delete;
  std::string saved;
  bool active;
};

}  // namespace testing_support

#endif
