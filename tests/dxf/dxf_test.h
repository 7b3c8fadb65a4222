// Imports through the host with the real module loaded: the lists the
// module sends to acdbEntMake are captured as text, the command line as
// printed, and the catalog prints every message as "<number>".
#ifndef NORVALE_TESTS_DXF_DXF_TEST_H
#define NORVALE_TESTS_DXF_DXF_TEST_H

#include <string>
#include <utility>
#include <vector>

#include "test_host.h"

namespace dxf_test {

// One entity description list as text: the type name, then "code=value"
// for each pair, separated by "|". Reals with `precision` significant
// digits, points as x,y,z, texts as UTF-8.
std::string listText(const resbuf* list, int precision = 15);

// DXF text from (code, value) pairs, one line each, line feeds.
using Pairs = std::vector<std::pair<int, std::string>>;
std::string dxf(const Pairs& pairs);
// A file holding just an ENTITIES section with these pairs in it.
std::string entitiesFile(const Pairs& body);
Pairs join(Pairs first, const Pairs& second);

// A LINE on layer L from (1, 2) to (3, 4), and the list it gives.
extern const Pairs kLinePairs;
extern const char* const kLineList;

// An ENTITIES section's pairs and the lists their import sends.
struct ImportCase {
  const char* name;
  Pairs body;
  std::vector<std::string> lists;
};

class DxfImportTest : public testing_support::HostTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes `bytes` to a file and calls DXF_TO_ENTITY on it.
  void import(const std::string& bytes);
  void importPath(const std::wstring& path);
  // Imports each case (after forget()) and compares the lists sent; the
  // file being whole, message 69 must not appear.
  void expectLists(const std::vector<ImportCase>& cases);

  struct Sent {
    std::string list;
    int status;
    std::size_t printedBefore;  // length of the output when it was sent
  };
  const std::vector<Sent>& sent() const { return sent_; }
  // Just the lists, in the order sent.
  std::vector<std::string> lists() const;
  // Text printed after call `index` (0-based) up to the next call.
  std::wstring printedAfter(std::size_t index) const;
  // The output without the refusal messages 63 to 67, whose appearance
  // depends on what the drawing accepts (checked for every call apart).
  std::wstring progress() const;
  // Clears what was sent and printed, for several imports in one test.
  void forget();
  // Significant digits of the reals in captured lists (15 unless set).
  void setListPrecision(int digits) { precision_ = digits; }

 private:
  void checkRefusalMessages();

  std::vector<Sent> sent_;
  int precision_ = 15;
};

}  // namespace dxf_test

#endif
