// The application's Documents collection and the document's settings, system variables,
// objects by handle and ObjectID, PurgeAll, Save and SaveAs, and the methods it refuses.
#include <fstream>
#include <sstream>

#include "command_context.h"
#include "lisp_test.h"
#include "undo_log.h"

namespace {

using lisp_testing::Case;
using lisp_testing::LispTest;

class DocumentObjectTest : public LispTest {
 protected:
  void SetUp() override {
    LispTest::SetUp();
    standin::commands::commandHooks().savePath.clear();
    ASSERT_EQ(result(L"(setq app (vlax-get-acad-object) doc (vla-get-ActiveDocument app)"
                     L"      ms (vla-get-ModelSpace doc)"
                     L"      l (vla-AddLine ms (vlax-3d-point 0 0 0) (vlax-3d-point 4 0 0)))"
                     L"(type l)"),
              L"VLA-OBJECT");
  }
  void TearDown() override {
    standin::commands::commandHooks().savePath.clear();
    LispTest::TearDown();
  }
  void check(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(result(c.source), c.expected) << c.source;
  }
  static std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(DocumentObjectTest, DocumentsHoldTheOneDrawing) {
  check({
      {L"(setq docs (vla-get-Documents app)) (vla-get-Count docs)", L"1"},
      {L"(eq (vla-Item docs 0) doc)", L"T"},
      {L"(eq (vla-Item docs \"drawing1.dwg\") doc)", L"T"},
      {L"(vla-Item docs 1)", L"; error: Automation Error. Invalid index"},
      {L"(vla-Item docs \"Other.dwg\")", L"; error: Automation Error. Key not found"},
      {L"(setq n 0) (vlax-for d docs (if (eq d doc) (setq n (1+ n)))) n", L"1"},
      {L"(eq (vla-get-Application docs) app)", L"T"},
      {L"(eq (vla-get-Database doc) doc)", L"T"},
      {L"(vla-get-ReadOnly doc)", L":VLAX-FALSE"},
      {L"(vla-Activate doc)", L"nil"},
      {L"(vla-Close doc :vlax-false)", L"; error: Automation Error. Drawing is busy"},
  });
}

TEST_F(DocumentObjectTest, SettingsGoThroughTheSystemVariables) {
  check({
      {L"(vla-get-Name (vla-get-ActiveTextStyle doc))", L"\"STANDARD\""},
      {L"(vla-put-ActiveTextStyle doc (vla-Add (vla-get-TextStyles doc) \"NOTES\"))"
       L"(getvar \"TEXTSTYLE\")",
       L"\"NOTES\""},
      {L"(wcmatch (vl-catch-all-error-message (vl-catch-all-apply 'vla-put-ActiveTextStyle"
       L"  (list doc (vla-Item (vla-get-Layers doc) 0)))) \"bad argument type: VLA-OBJECT `#*\")",
       L"T"},
      {L"(vla-put-ActiveLinetype doc (vla-Add (vla-get-Linetypes doc) \"HIDDEN\"))"
       L"(list (getvar \"CELTYPE\") (vla-get-Name (vla-get-ActiveLinetype doc)))",
       L"(\"HIDDEN\" \"HIDDEN\")"},
      {L"(vla-get-ActiveSpace doc)", L"1"},
      {L"(vla-put-ActiveSpace doc acPaperSpace) (list (getvar \"TILEMODE\") "
       L"(vla-get-ActiveSpace doc))",
       L"(0 0)"},
      {L"(vla-put-ActiveSpace doc 2)", L"; error: Automation Error. Invalid input"},
      {L"(vlax-get doc 'Limits)", L"(0.0 0.0 12.0 9.0)"},
      {L"(vlax-put doc 'Limits '(-1 -2 100 50)) (list (getvar \"LIMMIN\") (getvar \"LIMMAX\"))",
       L"((-1.0 -2.0) (100.0 50.0))"},
      {L"(vlax-put doc 'Limits '(0 0 1))", L"; error: Automation Error. Invalid argument"},
      {L"(vla-put-ElevationModelSpace doc 2.5) (getvar \"ELEVATION\")", L"2.5"},
      {L"(vla-get-ElevationModelSpace doc)", L"2.5"},
      {L"(vlax-property-available-p doc 'Limits T)", L"T"},
      {L"(vlax-property-available-p doc 'ReadOnly T)", L"nil"},
      {L"(vla-GetVariable doc \"TEXTSTYLE\")", L"\"NOTES\""},
      {L"(vlax-invoke doc 'GetVariable \"LIMMAX\")", L"(100.0 50.0)"},
      {L"(vla-GetVariable doc \"NOSUCHVAR\")",
       L"; error: Automation Error. Error getting system variable"},
      {L"(vla-SetVariable doc \"USERI1\" 42) (getvar \"USERI1\")", L"42"},
      {L"(vla-SetVariable doc \"LIMMAX\" (vlax-3d-point 7 8 0)) (getvar \"LIMMAX\")", L"(7.0 8.0)"},
  });
}

TEST_F(DocumentObjectTest, ObjectsByHandleAndObjectId) {
  check({
      {L"(eq (vla-HandleToObject doc (vla-get-Handle l)) l)", L"T"},
      {L"(eq (vla-ObjectIdToObject doc (vla-get-ObjectID l)) l)", L"T"},
      {L"(vla-get-Name (vla-HandleToObject doc (cdr (assoc 5 (entget (tblobjname \"LAYER\" "
       L"\"0\"))))))",
       L"\"0\""},
      {L"(vla-HandleToObject doc \"FFFFFF\")", L"; error: Automation Error. Unknown handle"},
      {L"(vla-ObjectIdToObject doc 12)", L"; error: Automation Error. Unknown handle"},
      {L"(setq h (vla-get-Handle l)) (vla-Delete l) (vla-HandleToObject doc h)",
       L"; error: Automation Error. Object was erased"},
  });
}

// A block's layer is used only while the block is: one pass frees both, silently, as one step.
TEST_F(DocumentObjectTest, PurgeAllTakesOutWhatNothingUsesAsOneStep) {
  auto step = [&](const std::wstring& form) {
    standin::commands::undoLog().beginStep();
    return result(form);
  };
  const std::wstring tables =
      L"(mapcar '(lambda (x) (if (tblsearch (car x) (cadr x)) T)) '((\"LAYER\" \"UNUSED\")"
      L" (\"LAYER\" \"USED\") (\"LAYER\" \"INBLOCK\") (\"BLOCK\" \"PART\")"
      L" (\"STYLE\" \"SPARE\")))";
  ASSERT_EQ(step(L"(setvar \"CMDECHO\" 0)"
                 L"(foreach n '(\"UNUSED\" \"USED\" \"INBLOCK\") (vla-Add (vla-get-Layers doc) n))"
                 L"(vla-Add (vla-get-TextStyles doc) \"SPARE\") (vla-put-Layer l \"USED\")"
                 L"(entmake '((0 . \"BLOCK\") (2 . \"PART\") (70 . 0) (10 0 0 0)))"
                 L"(entmake '((0 . \"LINE\") (8 . \"INBLOCK\") (10 0 0 0) (11 1 0 0)))"
                 L"(entmake '((0 . \"ENDBLK\")))" +
                 tables),
            L"(T T T T T)");
  clearOutput();
  EXPECT_EQ(step(L"(vla-PurgeAll doc)" + tables), L"(nil T nil nil nil)");
  EXPECT_EQ(output(), L"");
  EXPECT_EQ(step(L"(command \"_.UNDO\" 1)" + tables), L"(T T T T T)");
}

TEST_F(DocumentObjectTest, SaveAsNamesTheFileThatSaveWrites) {
  std::filesystem::path file = tempDir() / "saved.dxf";
  std::wstring name = file.generic_wstring();
  check({
      {L"(vla-Save doc)", L"; error: Automation Error. The drawing has no file name: use SaveAs"},
      {L"(vla-SaveAs doc \"\")", L"; error: Automation Error. Invalid input"},
  });
  ASSERT_EQ(result(L"(vla-SaveAs doc \"" + name + L"\")"), L"nil");
  std::string first = contents(file);
  EXPECT_NE(first.find("LINE"), std::string::npos);
  EXPECT_EQ(first.find("CIRCLE"), std::string::npos);
  ASSERT_EQ(result(L"(vla-AddCircle ms '(0 0 0) 1.0) (vla-Save doc)"), L"nil");
  EXPECT_NE(contents(file).find("CIRCLE"), std::string::npos);
  // Written over without asking, as the host's SaveAs does.
  ASSERT_EQ(result(L"(vla-Delete l) (vla-SaveAs doc \"" + name + L"\")"), L"nil");
  EXPECT_EQ(contents(file).find("\nLINE"), std::string::npos);
}

}  // namespace
