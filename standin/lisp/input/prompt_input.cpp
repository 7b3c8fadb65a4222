// The one input in use, and ask: the prompt printed, the answer read and echoed unless a person
// typed it, and the cancel error when there is no input or it has ended.
#include "prompt_input.h"

#include "host.h"
#include "value.h"

namespace standin::lisp {
namespace {

PromptInput* current = nullptr;
bool cancelledAtEnd = false;

}  // namespace

void setPromptInput(PromptInput* input) {
  current = input;
  cancelledAtEnd = false;
}
void clearInputEnded() { cancelledAtEnd = false; }
PromptInput* promptInput() { return current; }

std::wstring ask(const std::wstring& prompt, PromptInput::Until until) {
  Host& host = Host::instance();
  host.print(prompt);
  std::wstring text;
  if (current == nullptr || !current->answer(until, text)) {
    host.print(L"*Cancel*\n");
    if (cancelledAtEnd) throw InputEnded{};
    cancelledAtEnd = true;
    throw LispError{L"Function cancelled"};
  }
  // A person's typing is on the screen already, line end included.
  if (current->echoes()) host.print(text + L"\n");
  return text;
}

}  // namespace standin::lisp
