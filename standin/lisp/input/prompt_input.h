// Where the answers to prompts come from: the console hands the evaluator
// its input (a terminal, standard input or a script), and the get functions
// and the host's commands read from it. No input at all: every prompt is
// cancelled, so a headless run always ends.
#ifndef NORVALE_STANDIN_LISP_PROMPT_INPUT_H
#define NORVALE_STANDIN_LISP_PROMPT_INPUT_H

#include <string>

namespace standin::lisp {

class PromptInput {
 public:
  virtual ~PromptInput() = default;
  // Where an answer ends: at a space or a line end (as Enter), or only at
  // a line end (texts that hold spaces).
  enum class Until { Space, LineEnd };
  // The next answer after `prompt` has been printed; false when the input
  // has ended. An answer that opens a LISP form is the whole form.
  virtual bool answer(Until until, std::wstring& text) = 0;
  // Whether the answer is shown after its prompt (no one typed it).
  virtual bool echoes() const = 0;
};

// The input the prompts read; null: none.
void setPromptInput(PromptInput* input);
PromptInput* promptInput();

// Thrown by a prompt asked again, in the same top-level form, after one was
// cancelled because the input had ended: nothing in LISP catches it (an
// application retrying in vl-catch-all-apply would spin forever), and the
// run ends with it.
struct InputEnded {};
// A new top-level form may prompt once more after the input has ended.
void clearInputEnded();

// Prints `prompt`, reads an answer and shows it as the host's command line
// would; throws LispError "Function cancelled" when the input has ended,
// InputEnded when it had ended already.
std::wstring ask(const std::wstring& prompt, PromptInput::Until until = PromptInput::Until::Space);

}  // namespace standin::lisp

#endif
