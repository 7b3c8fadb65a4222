// The system-variable table read row by row as data: every row must be one
// getvar and setvar can serve (a known type, an initial value of that type
// inside the row's own range, a range written as the table's syntax says),
// and the names must be unique and sorted so a lookup finds each once.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>
#include <vector>

#include "system_variables.h"

namespace {

struct Row {
  std::wstring name, type, initial, access, range;
};

const std::vector<Row>& tableRows() {
  static const std::vector<Row> rows = {
#define SYSVAR(name, type, initial, access, range) {name, L## #type, initial, L## #access, range},
#include "system_variables.inc"
#undef SYSVAR
  };
  return rows;
}

bool numberText(const std::wstring& text, double& value) {
  std::string ascii;
  for (wchar_t c : text) {
    if (c >= 128) return false;
    ascii.push_back(static_cast<char>(c));
  }
  if (ascii.empty()) return false;
  auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  return error == std::errc() && end == ascii.data() + ascii.size();
}

// The numbers a range names: its single values and the ends of its spans.
std::vector<std::wstring> rangeNumbers(const std::wstring& range) {
  std::vector<std::wstring> numbers;
  std::wstring part;
  auto flush = [&] {
    if (part == L">0" || part == L"<0" || part.empty()) return;
    std::size_t dots = part.find(L"..");
    if (dots == std::wstring::npos) {
      numbers.push_back(part);
    } else {
      if (dots > 0) numbers.push_back(part.substr(0, dots));
      if (dots + 2 < part.size()) numbers.push_back(part.substr(dots + 2));
    }
  };
  for (wchar_t c : range) {
    if (c == L'|') {
      flush();
      part.clear();
    } else {
      part.push_back(c);
    }
  }
  flush();
  return numbers;
}

bool isInteger(double x) { return std::floor(x) == x; }

TEST(SystemVariableTable, EveryRowIsWellFormed) {
  const std::vector<Row>& rows = tableRows();
  ASSERT_FALSE(rows.empty());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(row.name);
    for (wchar_t c : row.name)
      EXPECT_TRUE((c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'_')
          << "name character";
    if (i > 0) {
      EXPECT_LT(rows[i - 1].name, row.name) << "names unique and sorted";
    }
    EXPECT_TRUE(row.access == L"Writable" || row.access == L"ReadOnly");
    EXPECT_TRUE(standin::rangeWellFormed(row.range)) << row.range;

    const bool integer = row.type == L"Short" || row.type == L"Long";
    if (integer || row.type == L"Real") {
      double value = 0;
      ASSERT_TRUE(numberText(row.initial, value)) << row.initial;
      EXPECT_TRUE(standin::rangeAccepts(row.range, value))
          << row.initial << " outside " << row.range;
      if (integer) {
        EXPECT_TRUE(isInteger(value)) << row.initial;
      }
      if (row.type == L"Short") {
        EXPECT_TRUE(value >= -32768 && value <= 32767) << row.initial;
      }
      for (const std::wstring& bound : rangeNumbers(row.range)) {
        double b = 0;
        ASSERT_TRUE(numberText(bound, b)) << bound;
        if (integer) {
          EXPECT_TRUE(isInteger(b)) << "range " << row.range;
        }
        if (row.type == L"Short") {
          EXPECT_TRUE(b >= -32768 && b <= 32767) << "range " << row.range;
        }
      }
    } else if (row.type == L"Point2" || row.type == L"Point3") {
      std::vector<std::wstring> coordinates;
      std::size_t start = 0;
      for (;;) {
        std::size_t comma = row.initial.find(L',', start);
        coordinates.push_back(row.initial.substr(start, comma - start));
        if (comma == std::wstring::npos) break;
        start = comma + 1;
      }
      EXPECT_EQ(coordinates.size(), row.type == L"Point2" ? 2u : 3u) << row.initial;
      for (const std::wstring& c : coordinates) {
        double ignored = 0;
        EXPECT_TRUE(numberText(c, ignored)) << row.initial;
      }
      EXPECT_TRUE(row.range.empty()) << "no range for a point";
    } else {
      EXPECT_EQ(row.type, L"Text");
      EXPECT_TRUE(row.range.empty()) << "no range for a text";
    }
  }
}

// The range syntax itself: what it lets in, and what is not written right.
TEST(SystemVariableTable, RangesSayWhatTheyLetIn) {
  struct Case {
    const wchar_t* range;
    double value;
    bool accepts;
  };
  const Case cases[] = {
      {L"", -1e9, true},
      {L"0|1", 1, true},
      {L"0|1", 2, false},
      {L"0..63", 63, true},
      {L"0..63", 64, false},
      {L"-90..90", -91, false},
      {L"0..", 1e9, true},
      {L"..0", 0.5, false},
      {L">0", 0, false},
      {L"<0|>0", -0.5, true},  // any value but zero
      {L"<0|>0", 0, false},
      {L"-100..-1|1..100", 0, false},  // a list of spans
      {L"-100..-1|1..100", -6, true},
      {L"5|10|90..180", 100, true},
      {L"5|10|90..180", 7, false},
      {L"0.01..10", 0.005, false},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(standin::rangeWellFormed(c.range)) << c.range;
    EXPECT_EQ(standin::rangeAccepts(c.range, c.value), c.accepts) << c.range << " " << c.value;
  }
  for (const wchar_t* bad : {L"0..x", L"..", L"1||2", L"|1", L"5..1", L"0,1", L">1", L"1 .. 2"})
    EXPECT_FALSE(standin::rangeWellFormed(bad)) << bad;
}

}  // namespace
