// The module as the host sees it: loading, the three messages it acts on,
// its function table, definition and dispatch.
#include <algorithm>

#include "function_table.h"
#include "host_rx.h"
#include "test_host.h"

namespace {

using testing_support::HostTest;

const wchar_t* const kNames[] = {L"DXF_TO_ENTITY", L"START_WAIT_EXE",  L"DELETE_FILE",
                                 L"RENAME_FILE",   L"UNIT_VAL_TO_STR", L"UNIT_STR_TO_VAL"};

class EntryTest : public HostTest {};

TEST_F(EntryTest, LoadingDefinesTheSixFunctionsWithCodesInTableOrder) {
  loadModule();
  for (int code = 0; code < 6; ++code) {
    const standin::DefinedFunction* f = host().findFunction(kNames[code]);
    ASSERT_NE(f, nullptr) << code;
    EXPECT_EQ(f->code, code);
  }
  EXPECT_EQ(host().faults().defunCalls, 6);
}

TEST_F(EntryTest, InitUnlocksAndDeclaresMdiAwarenessForItsOwnApplicationId) {
  loadModule();
  ASSERT_EQ(host().unlockedApplications.size(), 1u);
  ASSERT_EQ(host().mdiAwareApplications.size(), 1u);
  EXPECT_EQ(host().unlockedApplications[0], host().mdiAwareApplications[0]);
  EXPECT_NE(host().unlockedApplications[0], nullptr);
}

TEST_F(EntryTest, RefusedDefinitionStopsTheRowsAfterIt) {
  for (int refused = 1; refused <= 6; ++refused) {
    host().reset();
    host().setPrintSink(nullptr);
    host().faults().refuseDefunCall = refused;
    loadModule();
    for (int code = 0; code < 6; ++code)
      EXPECT_EQ(host().findFunction(kNames[code]) != nullptr, code < refused - 1)
          << "refused call " << refused << ", code " << code;
    EXPECT_EQ(host().faults().defunCalls, refused);
  }
}

TEST_F(EntryTest, EveryMessageIsAnsweredOkAndOnlyThreeAct) {
  loadModule();
  auto* module = host().findFunction(L"DXF_TO_ENTITY")->module;
  int defunsBefore = host().faults().defunCalls;
  for (int message : {0, 2, 4, 6, 7, 99, -1}) {
    EXPECT_EQ(host().send(*module, static_cast<AcRx::AppMsgCode>(message)), AcRx::kRetOK)
        << message;
  }
  EXPECT_EQ(host().faults().defunCalls, defunsBefore);
  EXPECT_EQ(host().unlockedApplications.size(), 1u);
  // A second drawing: the functions are defined again.
  EXPECT_EQ(host().send(*module, AcRx::kLoadDwgMsg), AcRx::kRetOK);
  EXPECT_EQ(host().faults().defunCalls, defunsBefore + 6);
}

// Dispatch of codes outside the table, driven through the host's call.
TEST_F(EntryTest, CodesOutsideTheTableCallNoHandler) {
  loadModule();
  auto* module = host().findFunction(L"DXF_TO_ENTITY")->module;
  for (std::int16_t code :
       {std::int16_t{6}, std::int16_t{7}, std::int16_t{-1}, std::int16_t{32767}}) {
    host().define(L"BOGUS", module, code);
    // A handler would take the argument (message 70 for DXF_TO_ENTITY and
    // the units; a rename for the file functions): none may run.
    setSymbol(L"m_adir", L"/nonexistent/");
    EXPECT_TRUE(call(L"BOGUS", testing_support::args({testing_support::real(1.0)})));
    EXPECT_EQ(output(), L"");
  }
}

// The same in-process, where dispatch's result is seen: RTERROR for a code
// outside the table, the handler's status otherwise.
int lastDispatch = 0;
AcRx::AppRetCode probeEntry(AcRx::AppMsgCode message, void*) {
  if (message == AcRx::kInvkSubrMsg) lastDispatch = norvale::dispatchFunction();
  return AcRx::kRetOK;
}

TEST_F(EntryTest, DispatchAnswersErrorOutsideTheTableAndTheStatusInside) {
  standin::Module probe;
  probe.entryPoint = probeEntry;
  struct Case {
    std::int16_t code;
    int expected;
  };
  // With no arguments every handler refuses with 0.
  for (Case c :
       {Case{6, RTERROR}, Case{-1, RTERROR}, Case{-32768, RTERROR}, Case{0, 0}, Case{5, 0}}) {
    host().define(L"PROBE", &probe, c.code);
    lastDispatch = 12345;
    ASSERT_TRUE(call(L"PROBE"));
    EXPECT_EQ(lastDispatch, c.expected) << c.code;
  }
}

}  // namespace
