// -BLOCK and REGION: a block defined from a selection, which is erased;
// redefinition, the host's prompts and refusals, UNDO taking the
// definition back with the selection; REGION's answer without a modeller.
#include <string>
#include <vector>

#include "lisp_test.h"
#include "prompt_test.h"

namespace {

using lisp_testing::LispTest;

class BlockCommandsTest : public LispTest {
 protected:
  void SetUp() override {
    LispTest::SetUp();
    // (kinds NAME): the types of the block's entities; (count) of model space.
    ASSERT_EQ(
        result(L"(setvar \"CMDECHO\" 0)"
               L"(defun count () (if (ssget \"X\") (sslength (ssget \"X\")) 0))"
               L"(defun kinds (name / e out) (setq e (cdr (assoc -2 (tblsearch \"BLOCK\" name))))"
               L"  (while e (setq out (cons (cdr (assoc 0 (entget e))) out) e (entnext e)))"
               L"  (reverse out))"
               L"(command \"LINE\" \"0,0\" \"10,0\" \"\" \"CIRCLE\" \"5,5\" 2)"
               L"T"),
        L"T");
  }
  void check(const std::vector<lisp_testing::Case>& cases) {
    for (const lisp_testing::Case& c : cases) EXPECT_EQ(result(c.source), c.expected) << c.source;
  }
};

TEST_F(BlockCommandsTest, DefineFromASelection) {
  check({
      {L"(command \"-BLOCK\" \"Door\" \"1,2\" \"ALL\" \"\")"
       L"(list (count) (kinds \"DOOR\") (cdr (assoc 10 (tblsearch \"BLOCK\" \"door\"))))",
       L"(0 (\"LINE\" \"CIRCLE\") (1.0 2.0 0.0))"},
      // Its base point goes where the reference is inserted.
      {L"(command \"INSERT\" \"door\" \"11,2\" 1 1 0) (command \"EXPLODE\" (entlast) \"\")"
       L"(cdr (assoc 11 (entget (ssname (ssget \"X\" '((0 . \"LINE\"))) 0))))",
       L"(20.0 0.0 0.0)"},
      // Yes redefines it in place; No leaves it.
      {L"(command \"CIRCLE\" \"0,0\" 1 \"-BLOCK\" \"DOOR\" \"_Y\" \"0,0\" (entlast) \"\")"
       L"(list (kinds \"DOOR\") (cdr (assoc 10 (tblsearch \"BLOCK\" \"DOOR\"))))",
       L"((\"CIRCLE\") (0.0 0.0 0.0))"},
      {L"(command \"-BLOCK\" \"DOOR\" \"N\") (kinds \"DOOR\")", L"(\"CIRCLE\")"},
      // UNDO puts the definition before back, and the selection with it.
      {L"(setq before (count)) (command \"UNDO\" 1) (list (- (count) before) (kinds \"DOOR\"))",
       L"(1 (\"LINE\" \"CIRCLE\"))"},
      {L"(command \"UNDO\" 1) (- (count) before)", L"0"},
      {L"(command \"UNDO\" 3) (list (count) (tblsearch \"BLOCK\" \"DOOR\"))", L"(2 nil)"},
      // REDO does the definition, the reference and its explosion again.
      {L"(command \"REDO\") (list (count) (kinds \"DOOR\"))", L"(2 (\"LINE\" \"CIRCLE\"))"},
  });
}

TEST_F(BlockCommandsTest, PromptsAndRefusals) {
  ASSERT_EQ(result(L"(command \"-BLOCK\" \"SEAT\" \"0,0\" \"ALL\" \"\""
                   L"         \"INSERT\" \"SEAT\" \"20,0\" 1 1 0)"
                   L"(setvar \"CMDECHO\" 1)"),
            L"1");
  struct PromptCase {
    const wchar_t* source;
    const wchar_t* shown;
  };
  for (const PromptCase& c : std::vector<PromptCase>{
           {L"(command \"-BLOCK\" \"a<b\" \"SEAT\" \"Y\" \"0,0\" (entlast) \"\")",
            L"Enter block name or [?]: a<b\nInvalid block name.\n"
            L"Enter block name or [?]: SEAT\n"
            L"Block \"SEAT\" already exists. Redefine it? [Yes/No] <N>: Y\n"
            L"Specify insertion base point or [Annotative]: 0,0\n"
            L"Select objects: <Entity name: 7ff600002000>\n1 found\nSelect objects: \n"
            L"Block \"SEAT\" references itself.\n"},
           {L"(command \"-BLOCK\" \"EMPTY\" \"0,0\" \"\")",
            L"Enter block name or [?]: EMPTY\n"
            L"Specify insertion base point or [Annotative]: 0,0\n"
            L"Select objects: \nNo objects selected.\n"},
           {L"(command \"REGION\" \"ALL\" \"\")",
            L"Select objects: ALL\n1 found\nSelect objects: \n"
            L"REGION needs the host's solid modeler, which the console does not have: "
            L"0 regions created.\n"},
       }) {
    clearOutput();
    EXPECT_EQ(result(c.source), L"nil") << c.source;
    EXPECT_EQ(output(), c.shown) << c.source;
  }
  EXPECT_EQ(result(L"(list (count) (tblsearch \"BLOCK\" \"EMPTY\") (kinds \"SEAT\"))"),
            L"(1 nil (\"LINE\" \"CIRCLE\"))");
}

}  // namespace
