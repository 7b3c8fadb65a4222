// Lists written as TYPE|code=value text, DXF files built from pairs, and the fixture's check that
// a refused ARC, INSERT, POLYLINE, VERTEX or SEQEND, and nothing else, prints its message at once.
#include "dxf_test.h"

#include <charconv>
#include <fstream>

#include "drawing.h"
#include "result_buffers.h"

namespace dxf_test {
namespace {

void appendReal(std::string& out, double value, int precision) {
  char digits[64];
  auto result =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, precision);
  out.append(digits, result.ptr);
}

void appendUtf8(std::string& out, const wchar_t* text) {
  for (; *text != L'\0'; ++text) {
    auto c = static_cast<std::uint32_t>(*text);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
}

// Messages whose printing depends on the drawing's verdict.
bool isRefusalMessage(std::wstring_view text) {
  for (int n = 63; n <= 67; ++n)
    if (text == L"<" + std::to_wstring(n) + L">") return true;
  return false;
}

int refusalMessageOf(const std::string& list) {
  const std::pair<const char*, int> messages[] = {
      {"ARC", 63}, {"INSERT", 64}, {"POLYLINE", 65}, {"VERTEX", 66}, {"SEQEND", 67}};
  std::string type = list.substr(0, list.find('|'));
  for (const auto& m : messages)
    if (type == m.first) return m.second;
  return 0;
}

}  // namespace

std::string listText(const resbuf* list, int precision) {
  std::string out;
  for (const resbuf* node = list; node != nullptr; node = node->rbnext) {
    if (node->restype == RTDXF0) {
      appendUtf8(out, node->resval.rstring);
      continue;
    }
    out += '|' + std::to_string(node->restype) + '=';
    switch (standin::valueKindOf(node->restype)) {
      case standin::ValueKind::Real:
        appendReal(out, node->resval.rreal, precision);
        break;
      case standin::ValueKind::Point:
        for (int i = 0; i < 3; ++i) {
          if (i > 0) out += ',';
          appendReal(out, node->resval.rpoint[i], precision);
        }
        break;
      case standin::ValueKind::Short:
        out += std::to_string(node->resval.rint);
        break;
      case standin::ValueKind::Long:
        out += std::to_string(node->resval.rlong);
        break;
      case standin::ValueKind::Text:
        appendUtf8(out, node->resval.rstring);
        break;
      case standin::ValueKind::None:
        break;
    }
  }
  return out;
}

std::string dxf(const Pairs& pairs) {
  std::string out;
  for (const auto& [code, value] : pairs) out += std::to_string(code) + '\n' + value + '\n';
  return out;
}

std::string entitiesFile(const Pairs& body) {
  return dxf({{0, "SECTION"}, {2, "ENTITIES"}}) + dxf(body) + dxf({{0, "ENDSEC"}, {0, "EOF"}});
}

Pairs join(Pairs first, const Pairs& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

const Pairs kLinePairs = {{0, "LINE"}, {8, "L"}, {10, "1"}, {20, "2"}, {11, "3"}, {21, "4"}};
const char* const kLineList = "LINE|6=CONTINUOUS|62=256|8=L|10=1,2,0|11=3,4,0";

void DxfImportTest::SetUp() {
  HostTest::SetUp();
  loadModule();
  std::string catalog;
  for (int n = 63; n <= 71; ++n) catalog += std::to_string(n) + " <" + std::to_string(n) + ">\n";
  writeFile("lang.msg", catalog);
  setSymbol(L"m_adir", tempDir().wstring() + L"/");
  standin::Drawing::current().observer = [this](const resbuf* list, int status) {
    sent_.push_back(Sent{listText(list, precision_), status, output().size()});
  };
}

void DxfImportTest::TearDown() {
  standin::Drawing::current().observer = nullptr;
  checkRefusalMessages();
  HostTest::TearDown();
}

void DxfImportTest::checkRefusalMessages() {
  // Whatever the drawing accepted: a refused ARC, INSERT, POLYLINE, VERTEX
  // or SEQEND is reported at once, anything else is not.
  for (std::size_t i = 0; i < sent_.size(); ++i) {
    int message = sent_[i].status == RTNORM ? 0 : refusalMessageOf(sent_[i].list);
    std::wstring after = printedAfter(i);
    std::wstring expected = message != 0 ? L"<" + std::to_wstring(message) + L">" : L"";
    bool startsWithRefusal = after.size() >= 4 && isRefusalMessage(after.substr(0, 4));
    if (message != 0)
      EXPECT_EQ(after.substr(0, 4), expected) << "call " << i + 1 << ": " << sent_[i].list;
    else
      EXPECT_FALSE(startsWithRefusal) << "call " << i + 1 << ": " << sent_[i].list;
  }
}

void DxfImportTest::import(const std::string& bytes) {
  importPath(writeFile("in.dxf", bytes).wstring());
}

void DxfImportTest::importPath(const std::wstring& path) {
  ASSERT_TRUE(call(L"DXF_TO_ENTITY", testing_support::args({testing_support::text(path)})));
}

void DxfImportTest::expectLists(const std::vector<ImportCase>& cases) {
  for (const ImportCase& c : cases) {
    forget();
    import(entitiesFile(c.body));
    EXPECT_EQ(lists(), c.lists) << c.name;
    EXPECT_EQ(output().find(L"<69>"), std::wstring::npos) << c.name << ": the file is whole";
  }
}

std::vector<std::string> DxfImportTest::lists() const {
  std::vector<std::string> out;
  for (const Sent& s : sent_) out.push_back(s.list);
  return out;
}

std::wstring DxfImportTest::printedAfter(std::size_t index) const {
  std::size_t begin = sent_[index].printedBefore;
  std::size_t end = index + 1 < sent_.size() ? sent_[index + 1].printedBefore : output().size();
  return output().substr(begin, end - begin);
}

std::wstring DxfImportTest::progress() const {
  std::wstring out;
  const std::wstring& all = output();
  for (std::size_t i = 0; i < all.size();) {
    if (all.size() - i >= 4 && isRefusalMessage(std::wstring_view(all).substr(i, 4))) {
      i += 4;
    } else {
      out += all[i++];
    }
  }
  return out;
}

void DxfImportTest::forget() {
  checkRefusalMessages();
  sent_.clear();
  clearOutput();
}

}  // namespace dxf_test
