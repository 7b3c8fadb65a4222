// The entmake log: one JSON line per call, the pairs exactly as the list
// held them.
#include "entmake_log.h"

#include <clocale>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "drawing.h"
#include "test_host.h"
#include "text_codec.h"

namespace {

using nlohmann::json;

class EntMakeLogTest : public testing_support::HostTest {
 protected:
  std::vector<std::string> lines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
};

const double kP[3] = {0.1, -2.5e-310, 1e300};

TEST_F(EntMakeLogTest, EveryValueKindReadsBackAsSent) {
  std::filesystem::path path = tempDir() / "log.jsonl";
  standin::EntMakeLog log;
  std::string error;
  ASSERT_TRUE(log.open(path, standin::Drawing::current(), error)) << error;
  const wchar_t* text = L"\"Quote\" back\\slash\ttab K\u00fcche \u03a9 \U0001F600";
  resbuf* list = acutBuildList(RTDXF0, L"TEXT", 62, 256, 8, L"0", 10, kP, 40, 5.0, 41, 1.0 / 3, 50,
                               -0.0, 71, 0, 90, 70000, 1, text, 0);
  EXPECT_EQ(acdbEntMake(list), RTNORM);
  acutRelRb(list);
  const double huge[3] = {std::numeric_limits<double>::infinity(), 0, 0};
  list = acutBuildList(RTDXF0, L"LINE", 10, huge, 11, kP, 0);
  EXPECT_EQ(acdbEntMake(list), RTERROR);
  acutRelRb(list);
  EXPECT_EQ(acdbEntMake(nullptr), RTERROR);
  ASSERT_TRUE(log.close(error)) << error;

  std::vector<std::string> got = lines(path);
  ASSERT_EQ(got.size(), 3u);
  // The format as written, for the parts a parser would hide.
  EXPECT_EQ(got[0].rfind("{\"status\": 5100, \"list\": [[5020, \"TEXT\"], [62, 256], ", 0), 0u);
  EXPECT_NE(got[0].find("[40, 5.0]"), std::string::npos);
  EXPECT_NE(got[0].find("[50, -0.0]"), std::string::npos);
  EXPECT_EQ(got[2], "{\"status\": -5001, \"list\": []}");

  json first = json::parse(got[0]);
  EXPECT_EQ(first["status"], RTNORM);
  const json& pairs = first["list"];
  std::vector<int> codes;
  for (const json& pair : pairs) codes.push_back(pair[0]);
  ASSERT_EQ(codes, (std::vector<int>{RTDXF0, 62, 8, 10, 40, 41, 50, 71, 90, 1}));
  EXPECT_EQ(pairs[1][1].get<int>(), 256);
  EXPECT_TRUE(pairs[1][1].is_number_integer());
  EXPECT_EQ(pairs[3][1][0].get<double>(), kP[0]);
  EXPECT_EQ(pairs[3][1][1].get<double>(), kP[1]);
  EXPECT_EQ(pairs[3][1][2].get<double>(), kP[2]);
  EXPECT_TRUE(pairs[4][1].is_number_float());
  EXPECT_EQ(pairs[5][1].get<double>(), 1.0 / 3);
  EXPECT_TRUE(std::signbit(pairs[6][1].get<double>()));
  EXPECT_EQ(pairs[8][1].get<long>(), 70000);
  EXPECT_EQ(pairs[9][1].get<std::string>(), standin::toUtf8(text));

  json second = json::parse(got[1]);
  EXPECT_EQ(second["status"], RTERROR);
  EXPECT_EQ(second["list"][1][1][0], "inf");
}

// The process locale may write numbers with a decimal comma; the log may
// not.
TEST_F(EntMakeLogTest, NumbersIgnoreTheLocale) {
  std::string previous = std::setlocale(LC_ALL, nullptr);
  // The second name is the Windows run-time's.
  if ((std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr &&
       std::setlocale(LC_ALL, "German_Germany.1252") == nullptr) ||
      std::strcmp(std::localeconv()->decimal_point, ",") != 0) {
    std::setlocale(LC_ALL, previous.c_str());
    GTEST_SKIP() << "no decimal-comma locale installed";
  }
  std::string line;
  resbuf* list = acutBuildList(RTDXF0, L"CIRCLE", 10, kP, 40, 1234.5, 0);
  standin::appendEntMakeLine(line, list, RTNORM);
  acutRelRb(list);
  std::setlocale(LC_ALL, previous.c_str());
  EXPECT_NE(line.find("[40, 1234.5]"), std::string::npos) << line;
}

TEST_F(EntMakeLogTest, ClosingUnhooksAndAFileThatCannotBeMadeIsAnError) {
  standin::Drawing& d = standin::Drawing::current();
  std::string error;
  {
    standin::EntMakeLog log;
    EXPECT_FALSE(log.open(tempDir() / "none" / "log.jsonl", d, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(d.observer);
    ASSERT_TRUE(log.open(tempDir() / "log.jsonl", d, error));
    EXPECT_TRUE(d.observer);
  }
  EXPECT_FALSE(d.observer);  // the log is gone: nothing points at it
}

// Many calls: buffered output still writes every line, in order.
TEST_F(EntMakeLogTest, ManyCallsAllArrive) {
  std::filesystem::path path = tempDir() / "many.jsonl";
  std::string error;
  {
    standin::EntMakeLog log;
    ASSERT_TRUE(log.open(path, standin::Drawing::current(), error));
    for (int i = 0; i < 5000; ++i) {
      double p[3] = {static_cast<double>(i), 0, 0};
      resbuf* list = acutBuildList(RTDXF0, L"POINT", 10, p, 0);
      acdbEntMake(list);
      acutRelRb(list);
    }
  }
  std::vector<std::string> got = lines(path);
  ASSERT_EQ(got.size(), 5000u);
  EXPECT_EQ(json::parse(got[4999])["list"][1][1][0].get<double>(), 4999.0);
}

}  // namespace
