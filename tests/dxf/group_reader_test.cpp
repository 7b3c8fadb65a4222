// The pair reader and the number rules, directly on a stream of the test's
// own.
#include "group_reader.h"

#include <cmath>
#include <limits>
#include <memory>

#include "dxf_numbers.h"
#include "test_host.h"

namespace {

using norvale::DxfStream;
using norvale::GroupValue;

class GroupReaderTest : public testing_support::HostTest {
 protected:
  // Windows removes no folder that holds an open file.
  void TearDown() override {
    stream_.reset();
    HostTest::TearDown();
  }

  // Opens a stream on a file holding `bytes`.
  DxfStream& open(const std::string& bytes) {
    stream_ = std::make_unique<DxfStream>();
    std::wstring path = writeFile("pairs.dxf", bytes).wstring();
    EXPECT_TRUE(stream_->open(path.c_str()));
    return *stream_;
  }

  struct Read {
    int result;
    std::int32_t code;
    std::string value;
  };
  // Every read up to and including the first that fails.
  std::vector<Read> readAll(const std::string& bytes) {
    DxfStream& stream = open(bytes);
    std::vector<Read> reads;
    GroupValue value = "before";
    std::int32_t code = -1;
    for (;;) {
      int result = norvale::readGroupPair(stream, code, value);
      reads.push_back(Read{result, code, value});
      if (result == 0) break;
    }
    return reads;
  }

  std::string describe(const std::vector<Read>& reads) {
    std::string out;
    for (const Read& r : reads)
      out += std::to_string(r.result) + ":" + std::to_string(r.code) + ":" + r.value + ";";
    return out;
  }

 private:
  std::unique_ptr<DxfStream> stream_;
};

TEST_F(GroupReaderTest, LineRules) {
  const std::string v197(197, 'v');
  const std::string v198 = v197 + "w";
  struct Case {
    const char* name;
    std::string bytes;
    std::string reads;
  };
  const Case cases[] = {
      {"two pairs then end", "0\nLINE\n8\nwalls\n", "1:0:LINE;1:8:walls;0:8:walls;"},
      {"crlf", "0\r\nLINE\r\n8\r\nwalls\r\n", "1:0:LINE;1:8:walls;0:8:walls;"},
      {"lone cr stays", "1\na\rb\n1\n\r\r\n", "1:1:a\rb;1:1:\r;0:1:\r;"},
      {"empty value", "1\n\n", "1:1:;0:1:;"},
      {"code with blanks and sign", "  -12\nx\n\t+7junk\ny\n", "1:-12:x;1:7:y;0:7:y;"},
      {"code without number", "abc\nx\n\nempty code\n", "1:0:x;1:0:empty code;0:0:empty code;"},
      {"code beyond 32 bits saturates", "99999999999\nx\n-99999999999\ny\n",
       "1:2147483647:x;1:-2147483648:y;0:-2147483648:y;"},
      {"197 characters arrive whole", "1\n" + v197 + "\n2\nnext\n",
       "1:1:" + v197 + ";1:2:next;0:2:next;"},
      {"longer lines keep 197 and stay in step", "1\n" + v198 + "\n2\n" + v198 + "\r\n3\nz\n",
       "1:1:" + v197 + ";1:2:" + v197 + ";1:3:z;0:3:z;"},
      {"197 characters and crlf", "1\n" + v197 + "\r\n", "1:1:" + v197 + ";0:1:" + v197 + ";"},
      {"long code line", std::string(300, ' ') + "5\nx\n", "1:0:x;0:0:x;"},
      // The end of the file: the last line needs its line feed.
      {"last value without line feed", "1\na\n2\nEOF", "1:1:a;0:2:EOF;"},
      {"last code without line feed", "1\na\n2", "1:1:a;0:2:a;"},
      {"end right after a code line", "1\na\n2\n", "1:1:a;0:2:a;"},
      {"empty file leaves the buffer", "", "0:-1:before;"},
      {"cr before the end is kept", "1\nab\r", "0:1:ab\r;"},
  };
  for (const Case& c : cases) EXPECT_EQ(describe(readAll(c.bytes)), c.reads) << c.name;
}

TEST_F(GroupReaderTest, NulBytesEndTheValueButNotTheLine) {
  std::string bytes("1\nab\0cd\n2\nnext\n", 15);
  EXPECT_EQ(describe(readAll(bytes)), "1:1:ab;1:2:next;0:2:next;");
}

// Lines that straddle the reader's buffer read like any others.
TEST_F(GroupReaderTest, ManyPairsOfEveryLength) {
  std::string bytes;
  std::string expected;
  for (int i = 0; i < 4000; ++i) {
    std::string value(static_cast<std::size_t>(i * 37 % 260), static_cast<char>('a' + i % 26));
    bool crlf = i % 3 == 0;
    bytes += std::to_string(i) + (crlf ? "\r\n" : "\n") + value + (crlf ? "\r\n" : "\n");
    expected += "1:" + std::to_string(i) + ":" + value.substr(0, 197) + ";";
  }
  expected +=
      "0:3999:" + std::string(3999 * 37 % 260, static_cast<char>('a' + 3999 % 26)).substr(0, 197) +
      ";";
  EXPECT_EQ(describe(readAll(bytes)), expected);
}

TEST_F(GroupReaderTest, HugeSingleLine) {
  std::string bytes = "1\n" + std::string(10 << 20, 'x') + "\n2\nok\n";
  std::vector<Read> reads = readAll(bytes);
  ASSERT_EQ(reads.size(), 3u);
  EXPECT_EQ(reads[0].value, std::string(197, 'x'));
  EXPECT_EQ(reads[1].value, "ok");
}

TEST(DxfNumbersTest, Reals) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"1.5", 1.5},      {"  -2.25", -2.25}, {"\t+3", 3.0},
      {".5", 0.5},       {"5.", 5.0},        {"1e3", 1000.0},
      {"1.5E-2", 0.015}, {"-1e+2", -100.0},  {"1e", 1.0},
      {"2x", 2.0},       {"1,5", 1.0},       {"", 0.0},
      {"abc", 0.0},      {"-", 0.0},         {".", 0.0},
      {".e5", 0.0},      {"inf", 0.0},       {"-infinity", 0.0},
      {"nan", 0.0},      {"0x1A", 0.0},      {"1e999", inf},
      {"-1e999", -inf},  {"1e-999", 0.0},    {"0.0000e99999", 0.0},
      {"1 2", 1.0},      {"+-1", 0.0},       {"12345678901234567890", 12345678901234567890.0},
  };
  for (const Case& c : cases) EXPECT_EQ(norvale::readReal(c.text), c.value) << c.text;
  std::string longDigits(180, '9');
  EXPECT_EQ(norvale::readReal(longDigits.c_str()), 1e180);
}

TEST(DxfNumbersTest, Integers) {
  struct Case {
    const char* text;
    std::int32_t value;
  };
  const Case cases[] = {
      {"42", 42},
      {"  -7", -7},
      {"+8", 8},
      {"3.9", 3},
      {"", 0},
      {"x1", 0},
      {"\n\v\f\r 5", 5},
      {"2147483647", 2147483647},
      {"2147483648", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"-99999999999999999999", -2147483647 - 1},
      {"1e5", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(norvale::readInteger(c.text), c.value) << c.text;
}

}  // namespace
