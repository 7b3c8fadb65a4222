// What the ActiveX document's methods need of the commands: StartUndoMark and EndUndoMark as
// one UNDO group, SendCommand, which runs its text as a script line, Save and SaveAs, which
// save as QSAVE and SAVEAS do, and PurgeAll, which purges as PURGE's All does.
#include "activex.h"
#include "command_context.h"
#include "command_table.h"
#include "drawing_files.h"
#include "file_system.h"
#include "locale_text.h"
#include "prompt_input.h"
#include "table_purge.h"
#include "undo_log.h"

namespace standin::commands {
namespace {

// A script line's answers: each ends at a space or a line end, a LISP form
// is whole; when the text runs out the input has ended.
class TextInput : public lisp::PromptInput {
 public:
  explicit TextInput(std::wstring text) : text_(std::move(text)) {}
  bool answer(Until until, std::wstring& out) override {
    out.clear();
    if (at_ >= text_.size()) return false;
    if (text_[at_] == L'(') {
      int depth = 0;
      bool quoted = false;
      for (; at_ < text_.size(); ++at_) {
        wchar_t c = text_[at_];
        out.push_back(c);
        if (quoted) {
          if (c == L'\\' && at_ + 1 < text_.size()) out.push_back(text_[++at_]);
          if (c == L'"') quoted = false;
        } else if (c == L'"') {
          quoted = true;
        } else if (c == L'(') {
          ++depth;
        } else if (c == L')' && --depth == 0) {
          ++at_;
          break;
        }
      }
      if (at_ < text_.size() && (text_[at_] == L' ' || text_[at_] == L'\n')) ++at_;
      return true;
    }
    while (at_ < text_.size()) {
      wchar_t c = text_[at_++];
      if (c == L'\n' || c == L'\r' || (c == L' ' && until == Until::Space)) break;
      out.push_back(c);
    }
    return true;
  }
  bool echoes() const override { return true; }
  bool done() const { return at_ >= text_.size(); }

 private:
  std::wstring text_;
  std::size_t at_ = 0;
};

void startUndoMark() { undoLog().beginGroup(); }
void endUndoMark() { undoLog().endGroup(); }

// Commands (and LISP forms) one after another until the text is used up.
void sendCommand(lisp::Interpreter& lisp, const std::wstring& text) {
  TextInput input(text);
  lisp::PromptInput* before = lisp::promptInput();
  lisp::setPromptInput(&input);
  try {
    std::wstring word;
    while (input.answer(lisp::PromptInput::Until::Space, word)) {
      if (word.empty()) continue;
      if (word[0] == L'(') {
        lisp.run(word);
        continue;
      }
      lisp::ValuePtr value;
      runCommandLine(lisp, word, value);
    }
  } catch (...) {
    lisp::setPromptInput(before);
    throw;
  }
  lisp::setPromptInput(before);
}

// No prompt to replace a file: the host's SaveAs writes over it.
std::wstring save(const std::wstring& path) {
  std::filesystem::path& current = commandHooks().savePath;
  std::filesystem::path to = path.empty() ? current : lisp::pathOf(path);
  if (to.empty()) return L"The drawing has no file name: use SaveAs";
  std::string error;
  if (!saveDrawing(Drawing::current(), to, error)) return lisp::decodeBytes(error);
  current = to;
  return L"";
}

// Every table in PURGE's order, each seeing what the one before freed;
// one step UNDO takes back. The host's PurgeAll says nothing.
void purgeAll() {
  Drawing& d = Drawing::current();
  undoLog().purging();
  std::vector<PurgedRecords> done;
  for (PurgedTable table :
       {PurgedTable::Blocks, PurgedTable::Layers, PurgedTable::Linetypes, PurgedTable::Styles}) {
    PurgedRecords p;
    p.table = table;
    p.indices = unusedRecords(d, table);
    if (p.indices.empty()) continue;
    purgeRecords(d, p);
    done.push_back(std::move(p));
  }
  if (!done.empty()) undoLog().purged(std::move(done));
}

}  // namespace

void installDocumentCommands() {
  lisp::activex::DocumentCommands& hooks = lisp::activex::documentCommands();
  hooks.startUndoMark = startUndoMark;
  hooks.endUndoMark = endUndoMark;
  hooks.sendCommand = sendCommand;
  hooks.save = save;
  hooks.purgeAll = purgeAll;
  hooks.blockChanging = [](std::uint32_t block) { undoLog().blockChanging(block); };
}

}  // namespace standin::commands
