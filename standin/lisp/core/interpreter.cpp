// Evaluation and calls: symbols in slots, bindings undone on return, depth bounded, module
// functions handed their arguments as host lists, *error* run before the locals go, and load.
#include "interpreter.h"

#include <new>

#include "builtins.h"
#include "cancel.h"
#include "host.h"
#include "host_api.h"
#include "locale_text.h"
#include "names.h"
#include "printer.h"
#include "reader.h"
#include "result_buffers.h"
#include "source_location.h"

namespace standin::lisp {
namespace {

// Keeps count of nested evaluations so runaway recursion ends in an error
// rather than in a crash.
class DepthGuard {
 public:
  explicit DepthGuard(int& depth) : depth_(depth) {
    if (++depth_ > kMaxEvalDepth) {
      --depth_;
      throw LispError{L"LISP stack overflow"};
    }
  }
  ~DepthGuard() { --depth_; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  int& depth_;
};

// Module functions receive texts without their length, so a string holding
// a NUL would reach them cut short (a shorter file name, a shorter command):
// such a call is refused.
void refuseTextsWithNul(const ValuePtr& value) {
  if (is(value, Kind::String)) {
    if (as<String>(value).text.find(L'\0') != std::wstring::npos)
      throw LispError{L"bad argument value: string holding a NUL: " + printed(value, true)};
  } else if (is(value, Kind::Cons)) {
    for (ValuePtr rest = value; is(rest, Kind::Cons); rest = as<Cons>(rest).cdr) {
      refuseTextsWithNul(as<Cons>(rest).car);
      if (!is(as<Cons>(rest).cdr, Kind::Cons)) refuseTextsWithNul(as<Cons>(rest).cdr);
    }
  }
}

// Empties the argument vector of a call however the call ends, so it holds
// no values for longer than the call.
class ClearOnExit {
 public:
  explicit ClearOnExit(Arguments& arguments) : arguments_(arguments) {}
  ~ClearOnExit() { arguments_.clear(); }
  ClearOnExit(const ClearOnExit&) = delete;
  ClearOnExit& operator=(const ClearOnExit&) = delete;

 private:
  Arguments& arguments_;
};

// A built-in function that takes values (not a special form).
ValuePtr callBuiltin(Interpreter& lisp, const Builtin& builtin, const Arguments& arguments) {
  auto count = static_cast<int>(arguments.size());
  if (count < builtin.minArgs) throw LispError{L"too few arguments"};
  if (builtin.maxArgs >= 0 && count > builtin.maxArgs) throw LispError{L"too many arguments"};
  return builtin.function(lisp, arguments);
}

}  // namespace

Interpreter::Interpreter() : argumentPool_(kMaxEvalDepth + 2) {
  setValue(L"T", trueValue());
  addSpecialForms(*this);
  addArithmetic(*this);
  addListAndStringFunctions(*this);
  addHostFunctions(*this);
  addListFunctions(*this);
  addTextFunctions(*this);
  addDrawingFunctions(*this);
  addMathFunctions(*this);
  addSymbolFunctions(*this);
  addErrorFunctions(*this);
  addListManipulationFunctions(*this);
  addStringFunctions(*this);
  addFileFunctions(*this);
  addFileNameFunctions(*this);
  addEnvironmentFunctions(*this);
  addNamespaceFunctions(*this);
  addMemoryFunctions(*this);
  addConversionFunctions(*this);
  addGeometricFunctions(*this);
  addApplicationFunctions(*this);
  addDisplayFunctions(*this);
  addGetFunctions(*this);
  addPickFunctions(*this);
  addCommandFunctions(*this);
  Host::instance().setSymbolSource([this](const std::wstring& name) -> resbuf* {
    return toResultBuffers(value(upperName(name)), acutNewRb, true);
  });
}

Interpreter::~Interpreter() {
  cancelCommand();
  Host::instance().setSymbolSource(nullptr);
}

void Interpreter::cancelCommand() {
  if (hooks_.cancelCommand) hooks_.cancelCommand();
}

void Interpreter::defineBuiltin(const wchar_t* name, Builtin::Function function, int minArgs,
                                int maxArgs) {
  builtins_.push_back(newValue<Builtin>(name, function, minArgs, maxArgs));
  setValue(name, builtins_.back());
}

void Interpreter::defineSpecialForm(const wchar_t* name, Builtin::SpecialForm form) {
  builtins_.push_back(newValue<Builtin>(name, form));
  setValue(name, builtins_.back());
}

ValuePtr Interpreter::value(const std::wstring& name) const {
  std::uint32_t id = 0;
  if (findSymbolId(name, id))
    if (ValuePtr bound = slot(id)) return bound;
  if (Host::instance().findFunction(name) != nullptr) return newValue<ModuleFunction>(name);
  return nullptr;
}

ValuePtr Interpreter::unboundValue(const Symbol& symbol) const {
  if (Host::instance().findFunction(symbol.name) != nullptr)
    return newValue<ModuleFunction>(symbol.name);
  return nullptr;
}

void Interpreter::setValue(const std::wstring& name, ValuePtr value) {
  setSlot(symbolId(name), std::move(value));
}

void Interpreter::makeRoom(std::uint32_t id) {
  slots_.resize(std::max<std::size_t>(symbolCount(), id + 1));
}

void Interpreter::growSlots(std::uint32_t id, ValuePtr value) {
  if (!value) return;
  makeRoom(id);
  slots_[id] = std::move(value);
}

ValuePtr Interpreter::outerValue(const Symbol& symbol) const {
  for (const auto& [id, hidden] : saved_)
    if (id == symbol.id) return hidden;  // the first saved is the outermost
  return value(symbol);
}

std::vector<std::uint32_t> Interpreter::boundSymbols() const {
  std::vector<std::uint32_t> ids;
  for (std::uint32_t id = 0; id < slots_.size(); ++id)
    if (slots_[id]) ids.push_back(id);
  return ids;
}

void Interpreter::Binding::bind(const std::wstring& name, ValuePtr value) {
  interpreter_.bindSlot(symbolId(name), std::move(value));
}

inline ValuePtr Interpreter::evalArgument(const Cons& cell) {
  // The form whose argument this is has just checked for a cancel request.
  // A symbol's slot is found by the id its cons keeps.
  const ValuePtr& form = cell.car;
  if (cell.carSymbol != 0) {
    std::uint32_t id = cell.carSymbol - 1;
    if (id < slots_.size() && slots_[id]) return slots_[id];
    return unboundValue(as<Symbol>(form));
  }
  if (!form) return nullptr;
  if (form->kind == Kind::Symbol) return value(as<Symbol>(form));
  if (form->kind != Kind::Cons) return form;
  return evalList(form);
}

ValuePtr Interpreter::evalList(const ValuePtr& form) {
  checkCancel();
  DepthGuard guard(depth_);
  try {
    const Cons& list = as<Cons>(form);
    // A built-in function is borrowed from its symbol's slot (builtins_
    // keeps it alive); any other function is held, as evaluating the
    // arguments may bind its symbol anew.
    const ValuePtr* function = nullptr;
    ValuePtr held;
    if (list.carSymbol != 0) {
      const Symbol& name = as<Symbol>(list.car);
      std::uint32_t id = list.carSymbol - 1;
      if (id < slots_.size() && slots_[id]) {
        function = &slots_[id];
        if ((*function)->kind != Kind::Builtin) {
          held = *function;
          function = &held;
        }
      } else {
        held = unboundValue(name);
        function = &held;
      }
      if (!isFunction(*function) && !isFunctionList(*function))
        throw LispError{L"no function definition: " + name.name};
    } else {
      held = eval(list.car);
      function = &held;
      if (!isFunction(held)) throw LispError{L"bad function: " + printed(held, true)};
    }
    const Value& called = **function;
    if (called.kind == Kind::Builtin && static_cast<const Builtin&>(called).special != nullptr)
      return static_cast<const Builtin&>(called).special(*this, list.cdr);

    Arguments& arguments = argumentPool_[static_cast<std::size_t>(depth_)];
    ClearOnExit clear(arguments);
    // The form outlives its evaluation (its caller holds it), so its list
    // is walked without counting references.
    const Value* rest = list.cdr.get();
    for (; rest != nullptr && rest->kind == Kind::Cons;
         rest = static_cast<const Cons*>(rest)->cdr.get())
      arguments.push_back(evalArgument(*static_cast<const Cons*>(rest)));
    if (rest != nullptr) throw LispError{L"bad argument list: " + printed(form, true)};
    // The arguments are this call's own: a defun'ed function takes them
    // over rather than copying them.
    if (called.kind == Kind::UserFunction)
      return callUser(static_cast<const UserFunction&>(called), std::move(arguments));
    if (called.kind == Kind::Builtin) {
      const Builtin& builtin = static_cast<const Builtin&>(called);
      auto count = static_cast<int>(arguments.size());
      if (count < builtin.minArgs || (builtin.maxArgs >= 0 && count > builtin.maxArgs))
        return callBuiltin(*this, builtin, arguments);  // which refuses the count
      return builtin.function(*this, arguments);
    }
    return call(held, arguments);
  } catch (const LispError&) {
    if (!failedForm_) failedForm_ = form;
    throw;
  }
}

ValuePtr Interpreter::evalEach(const ValuePtr& forms) {
  // The last form's value is returned as it comes: most bodies are one form.
  const Value* rest = forms.get();
  if (rest == nullptr || rest->kind != Kind::Cons) return nullptr;
  for (;;) {
    const Cons& form = static_cast<const Cons&>(*rest);
    rest = form.cdr.get();
    if (rest == nullptr || rest->kind != Kind::Cons) return eval(form.car);
    eval(form.car);
  }
}

ValuePtr Interpreter::call(const ValuePtr& function, const Arguments& arguments) {
  switch (function->kind) {
    case Kind::Builtin: {
      const Builtin& builtin = as<Builtin>(function);
      if (builtin.function == nullptr) return callSpecialForm(builtin, function, arguments);
      return callBuiltin(*this, builtin, arguments);
    }
    case Kind::UserFunction:
      return callUser(as<UserFunction>(function), arguments);
    case Kind::ModuleFunction: {
      const std::wstring& name = as<ModuleFunction>(function).name;
      for (const ValuePtr& argument : arguments) refuseTextsWithNul(argument);
      resbuf* head = nullptr;
      resbuf** tail = &head;
      try {
        for (const ValuePtr& argument : arguments) {
          *tail = toResultBuffers(argument, newNode, false);
          while (*tail != nullptr) tail = &(*tail)->rbnext;
        }
      } catch (...) {
        freeChain(head);
        throw;
      }
      // The host takes the list over. The module sets no result: nil.
      if (!Host::instance().invoke(name, head)) throw LispError{L"no function definition: " + name};
      return nullptr;
    }
    case Kind::Cons:
      if (isFunctionList(function)) {
        // A function defun-q made: (PARAMETERS FORM ...).
        ValuePtr made =
            makeUserFunction(L"-defun-q-", as<Cons>(function).car, as<Cons>(function).cdr);
        return callUser(as<UserFunction>(made), arguments);
      }
      throw LispError{L"bad function: " + printed(function, true)};
    default:
      throw LispError{L"bad function: " + printed(function, true)};
  }
}

// apply and mapcar hand the special forms whose forms may be values (and,
// or, progn, if, and setq's values) each value quoted; the others want
// their forms.
ValuePtr Interpreter::callSpecialForm(const Builtin& builtin, const ValuePtr& function,
                                      const Arguments& arguments) {
  const std::wstring& name = builtin.name;
  bool assigning = name == L"SETQ";
  if (!assigning && name != L"AND" && name != L"OR" && name != L"PROGN" && name != L"IF")
    throw LispError{L"bad function: " + printed(function, true)};
  ValuePtr quote = makeSymbol(L"QUOTE");
  Arguments forms;
  for (std::size_t i = 0; i < arguments.size(); ++i)
    forms.push_back(assigning && i % 2 == 0 ? arguments[i] : makeList({quote, arguments[i]}));
  return builtin.special(*this, makeList(forms));
}

namespace {
inline void checkArgumentCount(const UserFunction& function, const Arguments& arguments) {
  if (arguments.size() < function.parameters.size()) throw LispError{L"too few arguments"};
  if (arguments.size() > function.parameters.size()) throw LispError{L"too many arguments"};
}
}  // namespace

ValuePtr Interpreter::callUser(const UserFunction& function, const Arguments& arguments) {
  checkArgumentCount(function, arguments);
  DepthGuard guard(depth_);
  Binding binding(*this);
  std::size_t i = 0;
  for (; i < arguments.size(); ++i) bindSlot(function.boundIds[i], arguments[i]);
  for (; i < function.boundIds.size(); ++i) bindSlot(function.boundIds[i], nullptr);
  return runBody(function);
}

ValuePtr Interpreter::callUser(const UserFunction& function, Arguments&& arguments) {
  checkArgumentCount(function, arguments);
  DepthGuard guard(depth_);
  Binding binding(*this);
  std::size_t i = 0;
  for (; i < arguments.size(); ++i) bindSlot(function.boundIds[i], std::move(arguments[i]));
  for (; i < function.boundIds.size(); ++i) bindSlot(function.boundIds[i], nullptr);
  return runBody(function);
}

ValuePtr Interpreter::runBody(const UserFunction& function) {
  try {
    return evalEach(function.body);
  } catch (const LispError& error) {
    // *error* runs before the locals go, so it sees them as applications
    // expect.
    callErrorHandler(error.message);
    throw;
  }
}

bool Interpreter::callErrorHandler(const std::wstring& message) {
  if (errorHandled_ || traps_ > 0) return false;
  errorHandled_ = true;
  // As in the host, the error ends the command under way first, so that
  // *error* starts at the Command: prompt.
  cancelCommand();
  ValuePtr handler = value(L"*ERROR*");
  if (!isFunction(handler) && !isFunctionList(handler)) return false;
  handlerRan_ = true;
  Arguments argument{makeString(message)};
  try {
    call(handler, argument);
  } catch (const LispError& error) {
    // A failing handler: its own error is what the command line shows.
    handlerFailure_ = error.message;
  }
  return true;
}

ValuePtr Interpreter::load(const std::string& path) {
  std::wstring source;
  if (!readTextFile(path, source))
    throw LispError{L"LOAD failed: " + printed(makeString(decodeBytes(path)), true)};
  Reader reader(source);
  Reader::Positions positions;
  reader.notePositions(&positions);
  std::vector<ValuePtr> forms;  // keeps the positions' lists alive
  ValuePtr result;
  for (;;) {
    Reader::Result next = reader.next();
    if (next.status == Reader::Status::End) return result;
    forms.push_back(next.form);
    try {
      if (next.status != Reader::Status::Form) throw LispError{next.error};
      result = eval(next.form);
    } catch (const LispError&) {
      noteErrorLocation(path, lineOf(source, failedOffset(positions, failedForm_, next.begin)));
      throw;
    }
  }
}

Interpreter::Outcome Interpreter::evaluate(const ValuePtr& form) {
  Outcome outcome;
  int depth = depth_;
  errorHandled_ = false;
  handlerRan_ = false;
  handlerFailure_.clear();
  failedForm_.reset();
  try {
    outcome.value = eval(form);
  } catch (const LispError& error) {
    outcome.failed = true;
    outcome.error = error.message;
  } catch (const std::bad_alloc&) {
    outcome.failed = true;
    outcome.error = L"insufficient memory";
  } catch (const ExitWithValue& exit) {
    outcome.value = exit.value;
  }
  depth_ = depth;
  if (!outcome.failed) {
    finishCommand(outcome);
    return outcome;
  }
  try {
    // An error outside every defun'ed function has not met *error* yet.
    callErrorHandler(outcome.error);
  } catch (const ExitWithValue& exit) {
    depth_ = depth;
    return Outcome{exit.value, false, {}, false};
  }
  outcome.handled = handlerRan_ && handlerFailure_.empty();
  if (!handlerFailure_.empty()) outcome.error = handlerFailure_;
  return outcome;
}

Interpreter::Outcome Interpreter::finishWaitingCommand() {
  Outcome outcome;
  finishCommand(outcome);
  return outcome;
}

void Interpreter::finishCommand(Outcome& outcome) {
  if (!hooks_.formEnded || together_ > 0) return;
  try {
    hooks_.formEnded();
  } catch (const LispError& error) {
    // The application has ended: the failure is the command line's, not
    // its *error*'s.
    outcome = Outcome{nullptr, true, error.message, false};
  } catch (const ExitWithValue& exit) {
    outcome.value = exit.value;
  }
}

void Interpreter::reportError(const std::wstring& message) {
  Host& host = Host::instance();
  host.freshLine();
  host.print(L"; error: " + message + L"\n");
}

Interpreter::Outcome Interpreter::run(std::wstring_view source) {
  Reader reader(source);
  Outcome last;
  bool anyFailed = false;
  std::wstring lastError;
  for (;;) {
    Reader::Result next = reader.next();
    if (next.status == Reader::Status::End) break;
    if (next.status == Reader::Status::Form) {
      last = evaluate(next.form);
    } else {
      last = Outcome{nullptr, true, next.error};
    }
    if (last.failed) {
      if (!last.handled) reportError(last.error);
      anyFailed = true;
      lastError = last.error;
    }
  }
  last.failed = anyFailed;
  last.error = lastError;
  return last;
}

}  // namespace standin::lisp
