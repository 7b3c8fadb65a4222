// The creation operations: the exact list each sends, and what each does
// when the host does not create the entity.
#include <functional>

#include "dxf_test.h"
#include "entity_creation.h"

namespace {

using dxf_test::DxfImportTest;
using dxf_test::entitiesFile;

const double kP[3] = {1.5, -2, 3};
const double kQ[3] = {4, 5, 6};

struct Operation {
  const char* name;
  std::function<int()> make;  // the operation's result; -1 for those without one
  std::string list;
  int message;  // printed when the host refuses; 0: none
};

const std::vector<Operation>& operations() {
  using namespace norvale;
  static const std::vector<Operation> all = {
      {"line", [] { return makeLine(kP, kQ, "L", "DASHED", 3), -1; },
       "LINE|6=DASHED|62=3|8=L|10=1.5,-2,3|11=4,5,6", 0},
      {"line with empty linetype", [] { return makeLine(kP, kQ, "L", "", 256), -1; },
       "LINE|6=|62=256|8=L|10=1.5,-2,3|11=4,5,6", 0},
      {"circle", [] { return makeCircle(kP, 2.5, "L", "DOT", 256), -1; },
       "CIRCLE|62=256|6=DOT|8=L|10=1.5,-2,3|40=2.5", 0},
      {"arc", [] { return makeArc(kP, 2, 0, 90, "L", "", 7), -1; },
       "ARC|6=|62=7|8=L|10=1.5,-2,3|40=2|50=0|51=1.570796326791", 63},
      {"point", [] { return makePoint(kP, "L", 1, 0.25), -1; },
       "POINT|62=1|8=L|10=1.5,-2,3|39=0.25", 0},
      {"insert", [] { return makeInsert("B", kP, 2, 3, 180, "L", 256), -1; },
       "INSERT|2=B|8=L|10=1.5,-2,3|41=2|42=3|50=3.141592653582|62=256", 64},
      {"text justified, styled",
       [] { return makeText(kP, 2, 0.8, "Hi", 4, "S", "L", 30, 2, 0, 3, kQ), -1; },
       "TEXT|62=4|7=S|8=L|10=1.5,-2,3|11=4,5,6|40=2|41=0.8|50=0.523598775597|71=2|72=0|73=3|1=Hi",
       0},
      {"text justified, no style",
       [] { return makeText(kP, 2, 1, "Hi", 256, "", "L", 0, 0, 4, 0, kQ), -1; },
       "TEXT|62=256|8=L|10=1.5,-2,3|11=4,5,6|40=2|41=1|50=0|71=0|72=4|73=0|1=Hi", 0},
      {"text plain, styled",
       [] { return makeText(kP, 2, 1, "Hi", 256, "STANDARD", "L", 0, 0, 0, 0, kQ), -1; },
       "TEXT|62=256|7=STANDARD|8=L|10=1.5,-2,3|40=2|41=1|50=0|71=0|1=Hi", 0},
      {"text plain, no style",
       [] { return makeText(kP, 2, 1, "", 256, "", "L", 0, 4, 0, 0, kQ), -1; },
       "TEXT|62=256|8=L|10=1.5,-2,3|40=2|41=1|50=0|71=4|1=", 0},
      {"polyline", [] { return makePolyline("L", "DASHED", 5, 1, 0.5, 0.25, 2); },
       "POLYLINE|6=DASHED|62=5|8=L|66=1|10=0,0,0|39=2|40=0.5|41=0.25|70=1", 65},
      {"polyline without linetype", [] { return makePolyline("L", "", 256, 0, 0, 0, 0); },
       "POLYLINE|62=256|8=L|66=1|10=0,0,0|39=0|40=0|41=0|70=0", 65},
      {"vertex", [] { return makeVertex(kP, 0.5, "L", 1, 2); },
       "VERTEX|8=L|10=1.5,-2,3|42=0.5|40=1|41=2", 66},
      {"seqend", [] { return makeSeqend("L"); }, "SEQEND|8=L", 67},
  };
  return all;
}

class CreationTest : public DxfImportTest {};

TEST_F(CreationTest, ListsPairByPair) {
  for (const Operation& op : operations()) {
    forget();
    int result = op.make();
    ASSERT_EQ(sent().size(), 1u) << op.name;
    EXPECT_EQ(sent()[0].list, op.list) << op.name;
    if (result != -1) {
      EXPECT_EQ(result, sent()[0].status == RTNORM ? 1 : 0) << op.name;
    }
  }
}

TEST_F(CreationTest, RefusedByTheHost) {
  for (const Operation& op : operations()) {
    forget();
    host().faults() = standin::Faults{};
    host().faults().refuseEntMakeCalls = {1};
    int result = op.make();
    ASSERT_EQ(sent().size(), 1u) << op.name;
    EXPECT_EQ(sent()[0].status, RTERROR) << op.name;
    std::wstring message = op.message != 0 ? L"<" + std::to_wstring(op.message) + L">" : L"";
    EXPECT_EQ(output(), message) << op.name;
    if (result != -1) {
      EXPECT_EQ(result, 0) << op.name;
    }
  }
}

// A list the host cannot build (a colour beyond 16 bits) reaches no
// acdbEntMake and counts as refused.
TEST_F(CreationTest, ListTheHostCannotBuild) {
  norvale::makeArc(kP, 1, 0, 90, "L", "", 70000);
  norvale::makeLine(kP, kQ, "L", "", 70000);
  EXPECT_EQ(norvale::makePolyline("L", "", 256, 1 << 20, 0, 0, 0), 0);
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(output(), L"<63><65>");
}

// Through an import: the host refusing any one entity prints that entity's
// message and the import goes on with the same lists.
TEST_F(CreationTest, RefusalsDuringAnImport) {
  const std::string file = entitiesFile({
      {0, "LINE"},   {8, "L"},        {10, "1"},     {20, "2"},         {11, "3"},     {21, "4"},
      {0, "CIRCLE"}, {8, "L"},        {10, "1"},     {20, "2"},         {40, "3"},     {0, "ARC"},
      {8, "L"},      {10, "1"},       {20, "2"},     {40, "3"},         {50, "0"},     {51, "90"},
      {0, "POINT"},  {8, "L"},        {10, "1"},     {20, "2"},         {0, "TEXT"},   {8, "L"},
      {10, "1"},     {20, "2"},       {40, "3"},     {1, "t"},          {0, "INSERT"}, {2, "B"},
      {8, "L"},      {0, "POLYLINE"}, {8, "L"},      {0, "VERTEX"},     {8, "L"},      {10, "1"},
      {20, "2"},     {0, "SEQEND"},   {8, "L"},      {0, "LWPOLYLINE"}, {8, "L"},      {70, "1"},
      {10, "1"},     {20, "2"},       {0, "ENDSEC"},
  });
  import(file);
  const std::vector<std::string> all = lists();
  ASSERT_EQ(all.size(), 13u);
  for (long refused = 1; refused <= static_cast<long>(all.size()); ++refused) {
    forget();
    host().faults() = standin::Faults{};
    host().faults().refuseEntMakeCalls = {refused};
    import(file);
    ASSERT_EQ(lists(), all) << "refused call " << refused;
    const std::string type = all[refused - 1].substr(0, all[refused - 1].find('|'));
    const std::map<std::string, std::wstring> messages = {{"ARC", L"<63>"},
                                                          {"INSERT", L"<64>"},
                                                          {"POLYLINE", L"<65>"},
                                                          {"VERTEX", L"<66>"},
                                                          {"SEQEND", L"<67>"}};
    auto message = messages.find(type);
    std::wstring after = printedAfter(static_cast<std::size_t>(refused - 1));
    if (message != messages.end()) {
      EXPECT_EQ(after.substr(0, 4), message->second) << type;
    } else {
      EXPECT_EQ(after.find(L'<'), std::wstring::npos) << type;
    }
  }
}

}  // namespace
