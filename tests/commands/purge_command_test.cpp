// -PURGE on an opened drawing: unused blocks, layers, linetypes and text
// styles taken out while entities keep naming the records after them,
// names by wildcards, verified one by one, the host's prompts, and UNDO and
// REDO of each purge.
#include <string>
#include <vector>

#include "drawing_files.h"
#include "lisp_test.h"
#include "prompt_test.h"

namespace {

using lisp_testing::LispTest;

// Each unused record comes before a used one, so that a purge must
// renumber what entities hold. Block SPARE's line is what uses layer A.
constexpr const char* kDrawing =
    "0\nSECTION\n2\nTABLES\n"
    "0\nTABLE\n2\nLTYPE\n70\n4\n"
    "0\nLTYPE\n2\nCONTINUOUS\n70\n0\n3\nSolid\n72\n65\n73\n0\n40\n0\n"
    "0\nLTYPE\n2\nCENTER\n70\n0\n3\nCenter\n72\n65\n73\n2\n40\n1.5\n49\n1.25\n49\n-0.25\n"
    "0\nLTYPE\n2\nHIDDEN\n70\n0\n3\nHidden\n72\n65\n73\n2\n40\n0.375\n49\n0.25\n49\n-0.125\n"
    "0\nLTYPE\n2\nDASHED\n70\n0\n3\nDashed\n72\n65\n73\n2\n40\n0.75\n49\n0.5\n49\n-0.25\n"
    "0\nENDTAB\n"
    "0\nTABLE\n2\nLAYER\n70\n5\n"
    "0\nLAYER\n2\n0\n70\n0\n62\n7\n6\nCONTINUOUS\n"
    "0\nLAYER\n2\nD\n70\n0\n62\n1\n6\nCONTINUOUS\n"
    "0\nLAYER\n2\nA\n70\n0\n62\n2\n6\nCONTINUOUS\n"
    "0\nLAYER\n2\nB\n70\n0\n62\n3\n6\nCONTINUOUS\n"
    "0\nLAYER\n2\nC\n70\n0\n62\n4\n6\nDASHED\n"
    "0\nENDTAB\n"
    "0\nTABLE\n2\nSTYLE\n70\n3\n"
    "0\nSTYLE\n2\nSTANDARD\n70\n0\n40\n0\n41\n1\n3\ntxt\n"
    "0\nSTYLE\n2\nNOTES\n70\n0\n40\n0\n41\n1\n3\ntxt\n"
    "0\nSTYLE\n2\nTITLE\n70\n0\n40\n0\n41\n1\n3\ntxt\n"
    "0\nENDTAB\n0\nENDSEC\n"
    "0\nSECTION\n2\nBLOCKS\n"
    "0\nBLOCK\n8\n0\n2\nSPARE\n70\n0\n10\n0\n20\n0\n30\n0\n"
    "0\nLINE\n8\nA\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n0\nENDBLK\n8\n0\n"
    "0\nBLOCK\n8\n0\n2\nUSED\n70\n0\n10\n0\n20\n0\n30\n0\n"
    "0\nCIRCLE\n8\n0\n10\n0\n20\n0\n30\n0\n40\n1\n0\nENDBLK\n8\n0\n"
    "0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n"
    "0\nLINE\n8\nB\n6\nHIDDEN\n10\n0\n20\n0\n30\n0\n11\n5\n21\n0\n31\n0\n"
    "0\nTEXT\n8\nC\n7\nTITLE\n10\n0\n20\n2\n30\n0\n40\n1\n1\nPlan\n"
    "0\nINSERT\n8\nB\n2\nUSED\n10\n9\n20\n9\n30\n0\n"
    "0\nENDSEC\n0\nEOF\n";

class PurgeCommandTest : public LispTest {
 protected:
  void SetUp() override {
    LispTest::SetUp();
#if defined(_WIN32)
    GTEST_SKIP() << "the Windows build opens no DXF files";
#endif
    std::string error;
    ASSERT_TRUE(
        standin::openDrawing(writeFile("purge.dxf", kDrawing), standin::Drawing::current(), error))
        << error;
    // (names TABLE): the table's records; (uses): what the entities name.
    ASSERT_EQ(result(L"(setvar \"CMDECHO\" 0)"
                     L"(defun names (table / r out) (setq r (tblnext table T))"
                     L"  (while r (setq out (cons (cdr (assoc 2 r)) out) r (tblnext table)))"
                     L"  (reverse out))"
                     L"(defun uses (/ e out) (setq e (entnext))"
                     L"  (while e (setq out (cons (mapcar '(lambda (c) (cdr (assoc c (entget e))))"
                     L"                                   '(8 6 7 2)) out) e (entnext e)))"
                     L"  (list (reverse out) (cdr (assoc 6 (tblsearch \"LAYER\" \"C\")))))"
                     L"(setq all (list (names \"BLOCK\") (names \"LAYER\") (names \"LTYPE\")"
                     L"                (names \"STYLE\") (uses)))"
                     L"T"),
              L"T");
  }
  void check(const std::vector<lisp_testing::Case>& cases) {
    for (const lisp_testing::Case& c : cases) EXPECT_EQ(result(c.source), c.expected) << c.source;
  }
};

constexpr const wchar_t* kUses =
    L"(((\"B\" \"HIDDEN\" nil nil) (\"C\" nil \"TITLE\" nil) (\"B\" nil nil \"USED\")) \"DASHED\")";

TEST_F(PurgeCommandTest, EachTable) {
  check({
      {L"(command \"-PURGE\" \"LA\" \"*\" \"N\") (list (names \"LAYER\") (uses))",
       (std::wstring(L"((\"0\" \"A\" \"B\" \"C\") ") + kUses + L")").c_str()},
      {L"(command \"-PURGE\" \"B\" \"*\" \"N\") (list (names \"BLOCK\") (uses))",
       (std::wstring(L"((\"USED\") ") + kUses + L")").c_str()},
      {L"(command \"-PURGE\" \"LT\" \"*\" \"N\") (list (names \"LTYPE\") (uses))",
       (std::wstring(L"((\"CONTINUOUS\" \"HIDDEN\" \"DASHED\") ") + kUses + L")").c_str()},
      {L"(command \"-PURGE\" \"ST\" \"*\" \"N\") (list (names \"STYLE\") (uses))",
       (std::wstring(L"((\"STANDARD\" \"TITLE\") ") + kUses + L")").c_str()},
      // With SPARE gone, nothing uses layer A.
      {L"(command \"PURGE\" \"LA\" \"\" \"N\") (names \"LAYER\")", L"(\"0\" \"B\" \"C\")"},
      // UNDO takes each purge back in turn, the entities naming the same.
      {L"(command \"UNDO\" 5) (equal all (list (names \"BLOCK\") (names \"LAYER\") (names "
       L"\"LTYPE\") (names \"STYLE\") (uses)))",
       L"T"},
      {L"(command \"REDO\") (list (names \"BLOCK\") (names \"LAYER\") (names \"STYLE\") (uses))",
       (std::wstring(L"((\"USED\") (\"0\" \"B\" \"C\") (\"STANDARD\" \"TITLE\") ") + kUses + L")")
           .c_str()},
  });
}

// All of them at once, by name patterns, and verified one by one.
TEST_F(PurgeCommandTest, NamesAndVerifying) {
  check({
      {L"(command \"-PURGE\" \"_A\" \"D,SP*,NOTES\" \"N\")"
       L"(list (names \"BLOCK\") (names \"LAYER\") (names \"LTYPE\") (names \"STYLE\"))",
       L"((\"USED\") (\"0\" \"A\" \"B\" \"C\") (\"CONTINUOUS\" \"CENTER\" \"HIDDEN\" \"DASHED\")"
       L" (\"STANDARD\" \"TITLE\"))"},
      {L"(command \"-PURGE\" \"A\" \"*\" \"Y\" \"N\" \"Y\") (list (names \"LAYER\") (names "
       L"\"LTYPE\"))",
       L"((\"0\" \"A\" \"B\" \"C\") (\"CONTINUOUS\" \"HIDDEN\" \"DASHED\"))"},
      {L"(command \"UNDO\" 2) (equal all (list (names \"BLOCK\") (names \"LAYER\") (names "
       L"\"LTYPE\") (names \"STYLE\") (uses)))",
       L"T"},
  });
}

// The kinds only files make keep their layers when an unused layer before
// theirs goes.
TEST_F(PurgeCommandTest, KindsReadFromFilesKeepTheirLayers) {
  std::string error;
  ASSERT_TRUE(standin::openDrawing(
      writeFile("kinds.dxf",
                "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n3\n"
                "0\nLAYER\n2\n0\n70\n0\n62\n7\n6\nCONTINUOUS\n"
                "0\nLAYER\n2\nD\n70\n0\n62\n1\n6\nCONTINUOUS\n"
                "0\nLAYER\n2\nB\n70\n0\n62\n3\n6\nCONTINUOUS\n0\nENDTAB\n0\nENDSEC\n"
                "0\nSECTION\n2\nENTITIES\n"
                "0\nXLINE\n8\nB\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n"
                "0\nMLINE\n8\nB\n2\nSTANDARD\n40\n1\n70\n0\n71\n1\n72\n0\n73\n2\n"
                "0\nMULTILEADER\n8\nB\n100\nAcDbMLeader\n0\nENDSEC\n0\nEOF\n"),
      standin::Drawing::current(), error))
      << error;
  check({
      {L"(command \"-PURGE\" \"LA\" \"*\" \"N\") (names \"LAYER\")", L"(\"0\" \"B\")"},
      {L"(mapcar '(lambda (e) (cdr (assoc 8 (entget e))))"
       L" (list (entnext) (entnext (entnext)) (entlast)))",
       L"(\"B\" \"B\" \"B\")"},
  });
}

TEST_F(PurgeCommandTest, Prompts) {
  ASSERT_EQ(result(L"(setvar \"CMDECHO\" 1)"), L"1");
  clearOutput();
  EXPECT_EQ(result(L"(command \"-PURGE\" \"LA\" \"*\" \"Y\" \"Y\")"), L"nil");
  EXPECT_EQ(output(),
            L"Enter type of unused objects to purge "
            L"[Blocks/DEtailviewstyles/Dimstyles/Groups/LAyers/LTypes/MAterials/MUltileaderstyles/"
            L"Plotstyles/SHapes/textSTyles/Mlinestyles/SEctionviewstyles/Tablestyles/"
            L"Visualstyles/Regapps/Zero-length geometry/Empty text objects/Orphaned data/All]: LA\n"
            L"Enter name(s) to purge <*>: *\n"
            L"Verify each name to be purged? [Yes/No] <Y>: Y\n"
            L"Purge layer \"D\"? [Yes/No] <N>: Y\n"
            L"Deleting layer \"D\".\n"
            L"1 layer deleted.\n");
  clearOutput();
  EXPECT_EQ(result(L"(command \"-PURGE\" \"LA\" \"*\" \"N\")"), L"nil");
  EXPECT_NE(output().find(L"No unreferenced layers found.\n"), std::wstring::npos) << output();
}

}  // namespace
