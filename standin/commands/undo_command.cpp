// UNDO: a number of steps, BEgin/End groups, Mark and Back; U; REDO.
#include "command_table.h"
#include "undo_log.h"

namespace standin::commands {
namespace {

void undo(CommandContext& c) {
  c.say(L"Current settings: Auto = On, Control = All, Combine = Yes, Layer = Yes");
  lisp::Asker ask = c.asker(L"Auto Control BEgin End Mark Back", lisp::kNoZero | lisp::kNoNegative);
  Reply r = ask.integer(
      L"Enter the number of operations to undo or [Auto/Control/BEgin/End/Mark/Back] <1>: ");
  UndoLog& log = undoLog();
  if (r.kind == Reply::Kind::Text) {
    if (r.text == L"BEgin") log.beginGroup();
    if (r.text == L"End") log.endGroup();
    if (r.text == L"Mark") log.mark();
    if (r.text == L"Auto" || r.text == L"Control")
      c.keyword(L"Enter an option: ", L"ON OFF All None One Combine Layer");
    if (r.text == L"Back") {
      bool reachedMark = false;
      if (!log.back(reachedMark))
        c.say(L"Everything has been undone");
      else if (reachedMark)
        c.say(L"Mark encountered");
    }
    return;
  }
  std::size_t wanted = r.kind == Reply::Kind::Number ? static_cast<std::size_t>(r.number) : 1;
  std::size_t done = log.undo(wanted);
  if (done < wanted) c.say(L"Everything has been undone");
}

// U: one step back.
void u(CommandContext& c) {
  if (undoLog().undo(1) == 0) c.say(L"Everything has been undone");
}

// REDO: what the last UNDO or U took back, done again.
void redo(CommandContext& c) {
  if (!undoLog().redo()) c.say(L"Everything has been redone");
}

}  // namespace

void addUndoCommand(CommandTable& table) {
  table.add(L"UNDO", undo);
  table.add(L"U", u);
  table.add(L"REDO", redo);
}

}  // namespace standin::commands
