// Lists between host and module: building, ownership of argument lists,
// and the checked mode that catches leaks and double releases.
#include "result_buffers.h"

#include <cmath>

#include "test_host.h"

namespace {

using testing_support::HostTest;

TEST(BuildListTest, ValueKindFollowsTheCode) {
  const double p[3] = {1, 2, 3};
  resbuf* list = acutBuildList(RTDXF0, L"LINE", 8, L"0", 10, p, 40, 2.5, 62, 7, 90, 70000, RTSHORT,
                               3, RTLB, RTSTR, L"s", RTLE, 0);
  ASSERT_NE(list, nullptr);
  std::vector<int> types;
  for (resbuf* n = list; n; n = n->rbnext) types.push_back(n->restype);
  EXPECT_EQ(types, (std::vector<int>{RTDXF0, 8, 10, 40, 62, 90, RTSHORT, RTLB, RTSTR, RTLE}));
  EXPECT_EQ(std::wstring(list->resval.rstring), L"LINE");
  EXPECT_EQ(list->rbnext->rbnext->resval.rpoint[2], 3.0);
  EXPECT_EQ(list->rbnext->rbnext->rbnext->resval.rreal, 2.5);
  EXPECT_EQ(list->rbnext->rbnext->rbnext->rbnext->resval.rint, 7);
  EXPECT_EQ(list->rbnext->rbnext->rbnext->rbnext->rbnext->resval.rlong, 70000);
  acutRelRb(list);
}

TEST(BuildListTest, ValueKindsAtTheEdgesOfTheirRanges) {
  using standin::ValueKind;
  struct Case {
    int code;
    ValueKind kind;
  };
  for (Case c :
       {Case{-1, ValueKind::None},     Case{0, ValueKind::Text},    Case{9, ValueKind::Text},
        Case{10, ValueKind::Point},    Case{17, ValueKind::Point},  Case{18, ValueKind::Real},
        Case{59, ValueKind::Real},     Case{60, ValueKind::Short},  Case{80, ValueKind::None},
        Case{99, ValueKind::Long},     Case{112, ValueKind::Point}, Case{113, ValueKind::Real},
        Case{210, ValueKind::Point},   Case{211, ValueKind::Real},  Case{999, ValueKind::Text},
        Case{1071, ValueKind::Long},   Case{1072, ValueKind::None}, Case{RTNONE, ValueKind::None},
        Case{RTREAL, ValueKind::Real}, Case{5004, ValueKind::Real}, Case{RTLONG, ValueKind::Long},
        Case{RTDXF0, ValueKind::Text}, Case{RTT, ValueKind::None},  Case{RTT + 1, ValueKind::None},
        Case{RTNORM, ValueKind::None}})
    EXPECT_EQ(standin::valueKindOf(c.code), c.kind) << c.code;
}

TEST(BuildListTest, ValuesThatDoNotFitRefuseTheWholeList) {
  standin::setChecked(true);
  EXPECT_EQ(acutBuildList(RTDXF0, L"LINE", 62, 70000, 0), nullptr);
  EXPECT_EQ(acutBuildList(RTDXF0, static_cast<const wchar_t*>(nullptr), 0), nullptr);
  EXPECT_EQ(acutBuildList(-9999, 0), nullptr);
  standin::reportLeaksSince(0, "the refused builds");
  EXPECT_TRUE(standin::takeProblems().empty());
  standin::setChecked(false);
}

class OwnershipTest : public HostTest {};

// A module that releases its argument list and one that keeps it are both
// fine; releasing it twice is reported.
int releases = 0;
AcRx::AppRetCode releasingEntry(AcRx::AppMsgCode message, void*) {
  if (message == AcRx::kInvkSubrMsg)
    for (int i = 0; i < releases; ++i) acutRelRb(acedGetArgs());
  return AcRx::kRetOK;
}

TEST_F(OwnershipTest, ArgumentListsAreReclaimedByTheHost) {
  standin::Module probe;
  probe.entryPoint = releasingEntry;
  host().define(L"PROBE", &probe, 0);
  struct Case {
    int releases;
    std::size_t problems;
  };
  for (Case c : {Case{0, 0}, Case{1, 0}, Case{2, 1}}) {
    releases = c.releases;
    call(L"PROBE", testing_support::args({testing_support::text(L"a"), testing_support::real(2)}));
    EXPECT_EQ(standin::takeProblems().size(), c.problems) << c.releases;
  }
}

resbuf* leaked = nullptr;
AcRx::AppRetCode leakingEntry(AcRx::AppMsgCode message, void*) {
  if (message == AcRx::kInvkSubrMsg) {
    leaked = acutNewRb(RTSHORT);
    resbuf* twice = acutNewRb(RTREAL);
    acutRelRb(twice);
    acutRelRb(twice);
  }
  return AcRx::kRetOK;
}

TEST_F(OwnershipTest, CheckedModeReportsALeakAndADoubleRelease) {
  standin::Module probe;
  probe.entryPoint = leakingEntry;
  host().define(L"PROBE", &probe, 0);
  call(L"PROBE");
  std::vector<std::string> problems = standin::takeProblems();
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("twice"), std::string::npos);
  EXPECT_NE(problems[1].find("leaked"), std::string::npos);
  standin::freeChain(leaked);  // reported, so no longer tracked
}

TEST_F(OwnershipTest, GetSymTakesBackTheNodeItReplaces) {
  setSymbol(L"m_adir", L"/tmp/");
  resbuf* value = acutNewRb(RTSTR);
  ASSERT_EQ(acedGetSym(L"M_ADIR", &value), RTNORM);
  ASSERT_EQ(value->restype, RTSTR);
  EXPECT_EQ(std::wstring(value->resval.rstring), L"/tmp/");
  acutRelRb(value);
  value = nullptr;
  ASSERT_EQ(acedGetSym(L"unset", &value), RTNORM);
  EXPECT_EQ(value->restype, RTNIL);
  acutRelRb(value);
}

TEST_F(OwnershipTest, SystemVariablesCheckTypes) {
  resbuf* node = acutNewRb(RTSHORT);
  node->resval.rint = 4;
  EXPECT_EQ(acedSetVar(L"USERR1", node), RTNORM);  // an integer for a real
  EXPECT_EQ(acedSetVar(L"USERS1", node), RTERROR);
  EXPECT_EQ(acedSetVar(L"USERI1", node), RTNORM);
  EXPECT_EQ(acedSetVar(L"NOSUCHVAR", node), RTERROR);
  node->restype = RTREAL;
  node->resval.rreal = 1.5;
  EXPECT_EQ(acedSetVar(L"USERI1", node), RTERROR);
  resbuf* out = acutNewRb(RTREAL);
  ASSERT_EQ(acedGetVar(L"userr1", out), RTNORM);
  EXPECT_EQ(out->resval.rreal, 4.0);
  host().faults().failGetVar = true;
  EXPECT_EQ(acedGetVar(L"USERR1", out), RTERROR);
  host().faults().failSetVar = true;
  EXPECT_EQ(acedSetVar(L"USERR1", node), RTERROR);
  acutRelRb(out);
  acutRelRb(node);
}

}  // namespace
