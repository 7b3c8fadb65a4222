// The stand-in host's AutoLISP evaluator: global symbols with dynamic
// binding for defun's parameters and locals, the built-in functions, calls
// of the functions loaded modules define, and the symbol source through
// which modules read symbols (acedGetSym).
#ifndef NORVALE_STANDIN_LISP_INTERPRETER_H
#define NORVALE_STANDIN_LISP_INTERPRETER_H

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cancel.h"
#include "value.h"

namespace standin::lisp {

// Ends a whole top-level evaluation with a value (vl-exit-with-value);
// neither vl-catch-all-apply nor *error* stops it.
struct ExitWithValue {
  ValuePtr value;
};

class Interpreter {
 public:
  // Installs itself as the host's symbol source.
  Interpreter();
  ~Interpreter();
  Interpreter(const Interpreter&) = delete;
  Interpreter& operator=(const Interpreter&) = delete;

  struct Outcome {
    ValuePtr value;
    bool failed = false;
    std::wstring error;    // text after "; error: "
    bool handled = false;  // the application's *error* was called with it
  };
  // Evaluates one top-level form: an error ends the form, not the session.
  // An error goes to the application's *error* when one is defined; else
  // the caller reports it.
  Outcome evaluate(const ValuePtr& form);
  // Prints "; error: MESSAGE" on a line of its own on the command line.
  static void reportError(const std::wstring& message);
  // Reads and evaluates every form of `source`, reporting each error; the
  // value is the last form's, `failed` and `error` tell the last failure.
  Outcome run(std::wstring_view source);

  // Evaluation proper; these throw LispError. eval is inline: the special
  // forms evaluate each of their forms through it.
  ValuePtr eval(const ValuePtr& form) {
    if (form && form->kind == Kind::Cons) return evalList(form);
    checkCancel();
    if (!form) return nullptr;
    if (form->kind == Kind::Symbol) return value(static_cast<const Symbol&>(*form));
    return form;  // numbers, strings and functions stand for themselves
  }
  ValuePtr evalEach(const ValuePtr& forms);  // the value of the last one
  ValuePtr call(const ValuePtr& function, const Arguments& arguments);
  // Evaluates every form of a source file; the last form's value.
  ValuePtr load(const std::string& path);

  // A symbol's value by upper-case name (nil when unbound). A name a loaded
  // module defined, and that LISP has not bound, is that module function.
  ValuePtr value(const std::wstring& name) const;
  void setValue(const std::wstring& name, ValuePtr value);
  // The same through an interned symbol, without looking its name up.
  ValuePtr value(const Symbol& symbol) const {
    if (symbol.id < slots_.size() && slots_[symbol.id]) return slots_[symbol.id];
    return unboundValue(symbol);
  }
  void setValue(const Symbol& symbol, ValuePtr value) { setSlot(symbol.id, std::move(value)); }
  // The value a symbol has outside every binding in force: the global
  // function a parameter or local of the same name hides.
  ValuePtr outerValue(const Symbol& symbol) const;
  // The ids of the symbols that have a value.
  std::vector<std::uint32_t> boundSymbols() const;

  void defineBuiltin(const wchar_t* name, Builtin::Function function, int minArgs, int maxArgs);
  void defineSpecialForm(const wchar_t* name, Builtin::SpecialForm form);

  // Saves symbols' values and puts them back when it goes, however the
  // evaluation in between ends: defun's parameters and locals, foreach.
  // Bindings nest: bind before a nested Binding starts.
  class Binding {
   public:
    explicit Binding(Interpreter& interpreter)
        : interpreter_(interpreter), base_(interpreter.saved_.size()) {}
    ~Binding() { interpreter_.restoreTo(base_); }
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;
    void bind(const std::wstring& name, ValuePtr value);
    void bind(std::uint32_t symbolId, ValuePtr value) {
      interpreter_.bindSlot(symbolId, std::move(value));
    }

   private:
    Interpreter& interpreter_;
    std::size_t base_;
  };

  // While one lives, errors are caught by its owner (vl-catch-all-apply)
  // rather than going to *error*.
  class ErrorTrap {
   public:
    explicit ErrorTrap(Interpreter& interpreter)
        : interpreter_(interpreter),
          handled_(interpreter.errorHandled_),
          failedForm_(interpreter.failedForm_) {
      ++interpreter_.traps_;
    }
    // The error it caught is gone: what was in flight before (a trap set
    // inside *error*) stands again.
    ~ErrorTrap() {
      --interpreter_.traps_;
      interpreter_.errorHandled_ = handled_;
      interpreter_.failedForm_ = std::move(failedForm_);
    }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

   private:
    Interpreter& interpreter_;
    bool handled_;
    ValuePtr failedForm_;
  };
  // Keeps the application's *error* from being called for the error about
  // to be thrown (vl-exit-with-error).
  void bypassErrorHandler() { errorHandled_ = true; }

  // What the host's command line does around a top-level form, set by the
  // commands: `formEnded` lets a command the form left unfinished take its
  // answers from the input (throws LispError as eval does); `cancelCommand`
  // ends it as Esc would, before an error reaches *error* and when the
  // evaluator goes.
  struct CommandLineHooks {
    std::function<void()> formEnded;
    std::function<void()> cancelCommand;
  };
  void setCommandLineHooks(CommandLineHooks hooks) { hooks_ = std::move(hooks); }
  // While one lives, the top-level forms run as one, as load runs a file's:
  // a command one leaves unfinished waits on for the next forms' calls.
  class FormsTogether {
   public:
    explicit FormsTogether(Interpreter& interpreter) : interpreter_(interpreter) {
      ++interpreter_.together_;
    }
    ~FormsTogether() { --interpreter_.together_; }
    FormsTogether(const FormsTogether&) = delete;
    FormsTogether& operator=(const FormsTogether&) = delete;

   private:
    Interpreter& interpreter_;
  };
  // After forms run together: the input answers the command they left
  // waiting; failed (and the error) when that failed.
  Outcome finishWaitingCommand();

  // The innermost form whose evaluation failed in the last error, to tell
  // the line it was read from; null when none.
  const ValuePtr& failedForm() const { return failedForm_; }

 private:
  friend class Binding;
  ValuePtr callSpecialForm(const Builtin& builtin, const ValuePtr& function,
                           const Arguments& arguments);
  // A list form: its function called, or a special form run. Checks for a
  // cancel request first, as eval does for every form.
  ValuePtr evalList(const ValuePtr& form);
  // The argument form that is `cell`'s car: atoms without a call of their
  // own.
  ValuePtr evalArgument(const Cons& cell);
  // A defun'ed function's call: its parameters bound to copies of the
  // arguments, or to the arguments themselves when the caller is done with
  // them; then its body, with *error* called for an error.
  ValuePtr callUser(const UserFunction& function, const Arguments& arguments);
  ValuePtr callUser(const UserFunction& function, Arguments&& arguments);
  ValuePtr runBody(const UserFunction& function);
  ValuePtr slot(std::uint32_t id) const { return id < slots_.size() ? slots_[id] : nullptr; }
  void setSlot(std::uint32_t id, ValuePtr value) {
    if (id < slots_.size())
      slots_[id] = std::move(value);
    else
      growSlots(id, std::move(value));
  }
  // A slot for `id` and for every symbol interned so far.
  void makeRoom(std::uint32_t id);
  void growSlots(std::uint32_t id, ValuePtr value);
  // The value of a symbol that has none in LISP: a module's function.
  ValuePtr unboundValue(const Symbol& symbol) const;
  // The hidden value moves aside rather than being copied: a call binds
  // every parameter.
  void bindSlot(std::uint32_t id, ValuePtr value) {
    if (id >= slots_.size()) makeRoom(id);
    saved_.emplace_back(id, std::move(slots_[id]));
    slots_[id] = std::move(value);
  }
  // Inline: every call of a defun'ed function ends with it.
  void restoreTo(std::size_t base) {
    while (saved_.size() > base) {
      slots_[saved_.back().first] = std::move(saved_.back().second);
      saved_.pop_back();
    }
  }
  // Calls the application's *error* with `message` unless one has seen
  // this error already or a trap is set; true when it was called.
  bool callErrorHandler(const std::wstring& message);
  void cancelCommand();
  // After a form that did not fail: a command it left waiting for answers
  // takes them from the input; a failure there makes the outcome's.
  void finishCommand(Outcome& outcome);

  std::vector<ValuePtr> slots_;  // by symbol id
  // Every built-in function, alive as long as the evaluator: a call of one
  // needs no reference of its own while its arguments are evaluated.
  std::vector<ValuePtr> builtins_;
  // The values bindings hid, innermost last.
  std::vector<std::pair<std::uint32_t, ValuePtr>> saved_;
  // The argument values of the call at each depth, reused.
  std::vector<Arguments> argumentPool_;
  int depth_ = 0;
  int traps_ = 0;
  bool errorHandled_ = false;    // *error* had its chance at the error in flight
  bool handlerRan_ = false;      // the application's *error* was called
  std::wstring handlerFailure_;  // the error *error* itself ended with
  ValuePtr failedForm_;
  CommandLineHooks hooks_;
  int together_ = 0;
};

// Deepest nesting of evaluations (recursion of defun'ed functions and of
// nested forms) before the evaluator refuses with an error.
constexpr int kMaxEvalDepth = 4000;

}  // namespace standin::lisp

#endif
