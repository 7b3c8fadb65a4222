// The stand-in host's AutoLISP evaluator: global symbols with dynamic
// binding for defun's parameters and locals, the built-in functions, calls
// of the functions loaded modules define, and the symbol source through
// which modules read symbols (acedGetSym).
#ifndef NORVALE_STANDIN_LISP_INTERPRETER_H
#define NORVALE_STANDIN_LISP_INTERPRETER_H

#include <string>
#include <string_view>
#include <unordered_map>

#include "value.h"

namespace standin::lisp {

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
    std::wstring error;  // text after "; error: "
  };
  // Evaluates one top-level form: an error ends the form, not the session.
  Outcome evaluate(const ValuePtr& form);
  // Prints "; error: MESSAGE" on a line of its own on the command line.
  static void reportError(const std::wstring& message);
  // Reads and evaluates every form of `source`, reporting each error; the
  // value is the last form's, `failed` and `error` tell the last failure.
  Outcome run(std::wstring_view source);

  // Evaluation proper; these throw LispError.
  ValuePtr eval(const ValuePtr& form);
  ValuePtr evalEach(const ValuePtr& forms);  // the value of the last one
  ValuePtr call(const ValuePtr& function, const Arguments& arguments);
  // Evaluates every form of a source file; the last form's value.
  ValuePtr load(const std::string& path);

  // A symbol's value by upper-case name (nil when unbound). A name a loaded
  // module defined, and that LISP has not bound, is that module function.
  ValuePtr value(const std::wstring& name) const;
  void setValue(const std::wstring& name, ValuePtr value);

  void defineBuiltin(const wchar_t* name, Builtin::Function function, int minArgs, int maxArgs);
  void defineSpecialForm(const wchar_t* name, Builtin::SpecialForm form);

  // Saves symbols' values and puts them back when it goes, however the
  // evaluation in between ends: defun's parameters and locals, foreach.
  class Binding {
   public:
    explicit Binding(Interpreter& interpreter) : interpreter_(interpreter) {}
    ~Binding();
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;
    void bind(const std::wstring& name, ValuePtr value);

   private:
    Interpreter& interpreter_;
    std::vector<std::pair<std::wstring, ValuePtr>> saved_;
  };

 private:
  ValuePtr callUser(const UserFunction& function, const Arguments& arguments);

  std::unordered_map<std::wstring, ValuePtr> globals_;
  int depth_ = 0;
};

// Deepest nesting of evaluations (recursion of defun'ed functions and of
// nested forms) before the evaluator refuses with an error.
constexpr int kMaxEvalDepth = 4000;

}  // namespace standin::lisp

#endif
